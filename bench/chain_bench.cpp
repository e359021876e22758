// A chain that kills 500 walkers: one click starts it and every ring reaches the next walker
// of a winding line, so each kill's sounds, drops, parts and ring run inside the blast pass.
// The whole chain from the click to the last kill, and its cost per frame, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench_platform.h"
#include "game/play_drawing.h"
#include "game/play_frame.h"
#include "game/play_records.h"
#include "tests/game/play_fixture.h"
#include "tests/support/game_harness.h"

namespace {

using namespace play_test;

constexpr int kPerRow = 20;      // walkers 50 px apart: a ring (64 px) reaches only the next
constexpr float kRowPitch = 100; // rows too far apart for a ring to cross
constexpr int kMaxFrames = 5000;

// The line runs along a row, then through one walker beside the row's end into the next row,
// which it runs back along.
void PutWindingLine() {
    int slot = 0;
    for (int row = 0; slot < kEnemySlots; ++row) {
        const bool rightward = row % 2 == 0;
        for (int i = 0; i < kPerRow && slot < kEnemySlots; ++i) {
            const int column = rightward ? i : kPerRow - 1 - i;
            // Every third one armoured: it dies in rings all the same.
            const int type = slot % 3 == 2 ? EnemyType::ArmoredZombie : EnemyType::Zombie;
            PutWalker(slot, type, 25.0f + 50.0f * column, 25.0f + kRowPitch * row);
            ++slot;
        }
        if (slot < kEnemySlots) {
            const float x = rightward ? 25.0f + 50.0f * kPerRow - 25.0f : 0.0f;
            PutWalker(slot, EnemyType::Zombie, x, 25.0f + kRowPitch * row + 50.0f);
            ++slot;
        }
    }
    // Standing still: those beyond the field never count as entered, so never escape.
    for (Enemy& e : g_enemies) {
        e.entered = 0;
    }
}

int WalkersLeft() {
    int n = 0;
    for (const Enemy& e : g_enemies) {
        n += e.active;
    }
    return n;
}

struct ChainScene : BenchPlatform {
    ChainScene() { MakeBlankTextures(); }
};

void BM_ChainKilling500Walkers(benchmark::State& state) {
    static ChainScene scene;
    if (scene.Skipped(state)) {
        return;
    }
    int frames = 0;
    int left = 0;
    double total = 0.0;
    double worst = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeAllParticles();
        for (Blast& b : g_blasts) {
            b.active = 0;
        }
        PutWindingLine();
        g_mode = g_nextMode = GameMode::Play;
        g_modeEnter = 0;
        g_paused = 0;
        g_cleared = g_gameOver = 0;
        g_heartCount = 3;
        g_stageFrame = 100;
        g_mouse = LunaMouseData{25, 25, 0, 0, 0};
        Sample(25, 25, false, false);
        frames = 0;
        state.ResumeTiming();
        // The first walker sits under the cursor; the click is frame 0.
        bool leftDown = true;
        while (WalkersLeft() > 0 && frames < kMaxFrames) {
            Sample(25, 25, leftDown, false);
            leftDown = false;
            LunaTest::ClearTrace();
            const auto start = std::chrono::steady_clock::now();
            UpdatePlay();
            DrawPlay();
            const double us = Microseconds(start, std::chrono::steady_clock::now());
            total += us;
            worst = std::max(worst, us);
            ++frames;
        }
        left = WalkersLeft();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["walkers_left"] = left;
    state.counters["frame_us"] = total / n / std::max(frames, 1);
    state.counters["worst_frame_us"] = worst;
}

BENCHMARK(BM_ChainKilling500Walkers)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
