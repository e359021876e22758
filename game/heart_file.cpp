// The best-rating file, the game's only saved state: the 50 regular stages' best ratings,
// each a decimal integer followed directly by a comma, nothing else.
#include "heart_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/luna/luna.h"
#include "stage_entries.h"

namespace {

constexpr const char* kHeartPath = "./data/heart.dat";
// Written whole beside the real file, then renamed over it.
constexpr const char* kHeartTempPath = "./data/heart.dat.new";

} // namespace

// Reads the ratings over the ones in memory. A rating the file does not reach (it ends
// early, or a character stops the reading) keeps its value in memory, and so does every
// later one. Without a file no stage has been saved as cleared: every rating is 0, so that a
// rating never saved (a stage left through the pause) is not shown either.
void LoadHearts() {
    FILE* file = std::fopen(kHeartPath, "r");
    if (file == nullptr) {
        Luna::Log("best ratings %s cannot be opened: every stage starts uncleared\n", kHeartPath);
        for (int i = 0; i < kRegularStageCount; ++i) {
            g_stageEntries[i].bestHearts = 0;
        }
        return;
    }
    for (int i = 0; i < kRegularStageCount; ++i) {
        if (std::fscanf(file, "%d,", &g_stageEntries[i].bestHearts) != 1) {
            break;
        }
    }
    std::fclose(file);
}

// Writes the ratings to a new file and renames it over the old one only once it is safely
// on disk, so a crash or a full disk in the middle of a save keeps the ratings saved before.
void SaveHearts() {
    FILE* file = std::fopen(kHeartTempPath, "w");
    if (file == nullptr) {
        Luna::Log("best ratings %s cannot be created (%s): %s is left as it was\n", kHeartTempPath,
                  std::strerror(errno), kHeartPath);
        return;
    }
    bool written = true;
    for (int i = 0; i < kRegularStageCount && written; ++i) {
        written = std::fprintf(file, "%d,", g_stageEntries[i].bestHearts) > 0;
    }
    written = written && Luna::FlushToDisk(file);
    int writeError = written ? 0 : errno;
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        Luna::Log("best ratings cannot be written (%s): %s is left as it was\n",
                  std::strerror(written ? errno : writeError), kHeartPath);
        std::remove(kHeartTempPath);
        return;
    }
    if (std::rename(kHeartTempPath, kHeartPath) != 0) {
        Luna::Log("best ratings cannot replace %s (%s): it is left as it was\n", kHeartPath,
                  std::strerror(errno));
        std::remove(kHeartTempPath);
    }
}
