// One ordinary busy play frame: all 500 walker slots walking, out of depth order so that the
// ten sort passes exchange records, hearts pulsing and the gun drawn. The play update and its
// draw submission (blank textures: the game's side of every draw call), in microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "bench_platform.h"
#include "game/play_drawing.h"
#include "game/play_fixture.h"
#include "game/play_frame.h"
#include "game/play_records.h"
#include "support/game_harness.h"

namespace {

using namespace play_test;

struct FullField : BenchPlatform {
    FullField() {
        EnterPlayWithThreeHearts();
        // Scattered heights: every frame's sort has records to move.
        for (int i = 0; i < kEnemySlots; ++i) {
            PutWalker(i, i % 5, 40.0f + (i * 37) % 720, 40.0f + (i * 211) % 520,
                      ((i % 7) - 3) * 0.3f, ((i % 5) - 2) * 0.3f);
        }
        std::memcpy(walkers, g_enemies, sizeof walkers);
    }

    Enemy walkers[kEnemySlots];
};

void BM_PlayFrameWith500Walkers(benchmark::State& state) {
    static FullField field;
    if (!field.started) {
        state.SkipWithError("no headless platform");
        return;
    }
    double update = 0.0;
    double draw = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(g_enemies, field.walkers, sizeof field.walkers);
        g_stageFrame = 100;
        LunaTest::ClearTrace();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        UpdatePlay();
        const auto updated = std::chrono::steady_clock::now();
        DrawPlay();
        const auto drawn = std::chrono::steady_clock::now();
        update += std::chrono::duration<double, std::micro>(updated - start).count();
        draw += std::chrono::duration<double, std::micro>(drawn - updated).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_us"] = update / n;
    state.counters["draw_us"] = draw / n;
    state.counters["frame_us"] = (update + draw) / n;
}

BENCHMARK(BM_PlayFrameWith500Walkers)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
