// Fuzz target: any bytes as game.conf, read by the game's own settings reader.
#include "fuzz_files.h"
#include "game/settings.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzFiles::Start(argc, argv, "game-conf", {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFiles::InFolder inFolder;
    FuzzFiles::Write("game.conf", data, size);
    GameConfig config("game.conf");
    FuzzFiles::Check(config.windowMode == 0 || config.windowMode == 1,
                     "the screen mode is neither windowed nor full screen");
    return 0;
}
