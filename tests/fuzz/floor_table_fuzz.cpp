// Fuzz target: any bytes as the floor table, read by the game's own reader, then the music
// of every stage picked from it.
#include <algorithm>

#include "fuzz_log.h"
#include "game/data_files.h"

namespace {

// Values no test input is needed to reach: they tell the slots the reader left alone.
constexpr int32_t kUnreadA = -123456789;
constexpr int32_t kUnreadB = 987654321;

// The table as read over every slot set to unread.
void ReadOver(int32_t unread, int32_t* table) {
    std::fill(std::begin(g_floorType), std::end(g_floorType), unread);
    LoadFloorTypes();
    std::copy(std::begin(g_floorType), std::end(g_floorType), table);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzFiles::Start(argc, argv, "floor-table", {"stage"});
    FuzzFiles::StartLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles::InFolder inFolder;
    FuzzFiles::ClearLog();
    FuzzFiles::Write("./stage/floor.dat", data, size);
    int32_t a[kStageCount];
    int32_t b[kStageCount];
    ReadOver(kUnreadA, a);
    ReadOver(kUnreadB, b);
    // Over two different fillings a slot the file reaches reads the same; the rest keep what
    // they held, and once the reading stops every later slot keeps it too.
    bool stopped = false;
    for (int i = 0; i < kStageCount; ++i) {
        const bool kept = a[i] == kUnreadA && b[i] == kUnreadB;
        FuzzFiles::Check(kept || a[i] == b[i], "a floor type depends on what memory held");
        FuzzFiles::Check(!stopped || kept, "a floor type was read after the reading stopped");
        stopped = stopped || kept;
    }
    for (int i = 0; i < kStageCount; ++i) {
        PlayStageMusic(i);
    }
    return 0;
}
