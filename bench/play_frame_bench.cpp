// One ordinary busy play frame: all 500 walker slots walking, out of depth order so that the
// ten sort passes exchange records, hearts pulsing and the gun drawn. The play update and its
// draw submission (blank textures: the game's side of every draw call), in microseconds.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_platform.h"
#include "game/play_records.h"
#include "tests/game/play_fixture.h"
#include "tests/support/game_harness.h"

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
    if (field.Skipped(state)) {
        return;
    }
    TimePlayFrames(state, [] { std::memcpy(g_enemies, field.walkers, sizeof field.walkers); });
}

BENCHMARK(BM_PlayFrameWith500Walkers)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
