// What the benchmarks that run the game's frames share: a headless platform on a game folder
// of its own, drawing without the test trace, as the game itself does.
#pragma once

#include <benchmark/benchmark.h>

#include "game/frame.h"
#include "game/hearts.h"
#include "game/play_records.h"
#include "luna_test.h"
#include "support/game_harness.h"

struct BenchPlatform {
    BenchPlatform() {
        LunaTest::SetHeadless(true);
        LunaTest::SetExeDirectory(folder.path().c_str());
        started = LunaTest::StartPlatform();
        LunaTest::SetTracing(false);
    }
    TestGameFolder folder;
    bool started = false;
};

// The play screen current with blank textures and the three hearts of a stage's start.
inline void EnterPlayWithThreeHearts() {
    MakeBlankTextures();
    g_mode = g_nextMode = GameMode::Play;
    g_cursorScale = 1.0f;
    g_heartCount = 3;
    for (int n = 1; n <= 3; ++n) {
        PlaceHeartIcon(n - 1, n);
    }
}

// Runs the registered benchmarks, then stops the platform they started.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    LunaTest::StopPlatform();
    benchmark::Shutdown();
    return 0;
}
