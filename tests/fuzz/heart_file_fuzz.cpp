// Fuzz target: any bytes as the best-rating file, read by the game's own reader; what it
// read is saved and must read back the same.
#include <algorithm>

#include "fuzz_log.h"
#include "game/data_files.h"
#include "game/heart_file.h"
#include "game/stage_select.h"

namespace {

// Values no test input is needed to reach: they tell the ratings the reader left alone.
constexpr int32_t kUnreadA = -123456789;
constexpr int32_t kUnreadB = 987654321;

// The regular stages' ratings as read over every rating set to unread.
void ReadOver(int32_t unread, int32_t* ratings) {
    for (int i = 0; i < kRegularStageCount; ++i) {
        g_stageEntries[i].bestHearts = unread;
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
    ReadOver(kUnreadA, a);
    ReadOver(kUnreadB, b);
    bool stopped = false;
    for (int i = 0; i < kRegularStageCount; ++i) {
        const bool kept = a[i] == kUnreadA && b[i] == kUnreadB;
        FuzzFiles::Check(kept || a[i] == b[i], "a rating depends on what memory held");
        FuzzFiles::Check(!stopped || kept, "a rating was read after the reading stopped");
        stopped = stopped || kept;
    }
    // The last reading's ratings, saved and read again over different values, come back.
    SaveHearts();
    int32_t again[kRegularStageCount];
    ReadOver(kUnreadA, again);
    FuzzFiles::Check(std::equal(b, b + kRegularStageCount, again),
                     "saved ratings read back differently");
    FuzzFiles::Check(g_stageEntries[kRegularStageCount].bestHearts == bonus,
                     "a bonus stage's rating changed");
    return 0;
}
