// Fuzz target: any bytes as the best-rating file, read by the game's own reader; what it
// read is saved and must read back the same.
#include <algorithm>

#include "fuzz_game.h"
#include "game/data_files.h"
#include "game/heart_file.h"
#include "game/stage_entries.h"

namespace {

// The regular stages' ratings as read over every rating set to the filling.
void ReadOver(int32_t filling, int32_t* ratings) {
    for (int i = 0; i < kRegularStageCount; ++i) {
        g_stageEntries[i].bestHearts = filling;
    }
    LoadHearts();
    for (int i = 0; i < kRegularStageCount; ++i) {
        ratings[i] = g_stageEntries[i].bestHearts;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzFiles::Start(argc, argv, "heart-file", {"data"});
    FuzzFiles::StartLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles::InFolder inFolder;
    FuzzFiles::ClearLog();
    FuzzFiles::Write("./data/heart.dat", data, size);
    // The bonus stages' entries are never the file's.
    const int32_t bonus = g_stageEntries[kRegularStageCount].bestHearts;
    int32_t a[kRegularStageCount];
    int32_t b[kRegularStageCount];
    ReadOver(FuzzFiles::kUnreadA, a);
    ReadOver(FuzzFiles::kUnreadB, b);
    FuzzFiles::CheckReadInPart(a, b, kRegularStageCount);
    // The last reading's ratings, saved and read again over different values, come back.
    SaveHearts();
    int32_t again[kRegularStageCount];
    ReadOver(FuzzFiles::kUnreadA, again);
    FuzzFiles::Check(std::equal(b, b + kRegularStageCount, again),
                     "saved ratings read back differently");
    FuzzFiles::Check(g_stageEntries[kRegularStageCount].bestHearts == bonus,
                     "a bonus stage's rating changed");
    return 0;
}
