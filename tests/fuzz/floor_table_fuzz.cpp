// Fuzz target: any bytes as the floor table, read by the game's own reader, then the music
// of every stage picked from it.
#include <algorithm>

#include "fuzz_game.h"
#include "game/data_files.h"

namespace {

// The table as read over every slot set to the filling.
void ReadOver(int32_t filling, int32_t* table) {
    std::fill(std::begin(g_floorType), std::end(g_floorType), filling);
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
    ReadOver(FuzzFiles::kUnreadA, a);
    ReadOver(FuzzFiles::kUnreadB, b);
    FuzzFiles::CheckReadInPart(a, b, kStageCount);
    for (int i = 0; i < kStageCount; ++i) {
        PlayStageMusic(i);
    }
    return 0;
}
