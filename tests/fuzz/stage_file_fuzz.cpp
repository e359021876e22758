// Fuzz target: any bytes as a stage file, loaded by the game's own stage reader into the
// walker slots.
#include <algorithm>

#include "fuzz_game.h"
#include "game/data_files.h"
#include "game/play_records.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzFiles::Start(argc, argv, "stage-file", {"stage"});
    FuzzFiles::StartLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles::InFolder inFolder;
    FuzzFiles::ClearLog();
    FuzzFiles::Write("./stage/stage_01.dat", data, size);
    std::fill(std::begin(g_enemies), std::end(g_enemies), Enemy{});
    LoadStage(0);
    // Walkers are loaded from slot 0 in file order: the pending slots are one run from 0.
    const Enemy* begin = std::begin(g_enemies);
    const Enemy* end = std::end(g_enemies);
    const Enemy* firstIdle =
        std::find_if(begin, end, [](const Enemy& e) { return e.pending == 0; });
    FuzzFiles::Check(
        std::all_of(firstIdle, end, [](const Enemy& e) { return e.pending == 0 && e.active == 0; }),
        "a walker slot after the loaded ones is pending");
    return 0;
}
