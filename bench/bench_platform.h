// What the benchmarks that run the game's frames share: a headless platform on a game folder
// of its own, drawing without the test trace, as the game itself does.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "game/hearts.h"
#include "game/play_drawing.h"
#include "game/play_frame.h"
#include "game/play_records.h"
#include "game/screen_rules.h"
#include "platform/luna/luna_test.h"
#include "tests/support/game_harness.h"

struct BenchPlatform {
    BenchPlatform() {
        LunaTest::SetHeadless(true);
        LunaTest::SetExeDirectory(folder.path().c_str());
        started = LunaTest::StartPlatform();
        LunaTest::SetTracing(false);
    }
    // True, with the benchmark marked as failed, when the platform did not start.
    bool Skipped(benchmark::State& state) const {
        if (!started) {
            state.SkipWithError("no headless platform");
        }
        return !started;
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

inline double Microseconds(std::chrono::steady_clock::time_point from,
                           std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// One play frame per iteration, its update and its draw submission timed apart: `restore`
// (untimed) puts the scene's records back, and each frame is a mid-stage one on an empty
// trace. The means per frame as counters, in microseconds.
template <typename Restore> void TimePlayFrames(benchmark::State& state, Restore restore) {
    double update = 0.0;
    double draw = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        g_stageFrame = 100;
        LunaTest::ClearTrace();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        UpdatePlay();
        const auto updated = std::chrono::steady_clock::now();
        DrawPlay();
        const auto drawn = std::chrono::steady_clock::now();
        update += Microseconds(start, updated);
        draw += Microseconds(updated, drawn);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_us"] = update / n;
    state.counters["draw_us"] = draw / n;
    state.counters["frame_us"] = (update + draw) / n;
}

// Runs the registered benchmarks, then stops the platform they started.
inline int RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    LunaTest::StopPlatform();
    benchmark::Shutdown();
    return 0;
}
