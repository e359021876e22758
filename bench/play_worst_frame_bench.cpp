// The heaviest play frame: all 500 walkers walking, every one of the 20,000 particle slots in
// flight (so every shed drop and every puff of smoke searches a full array), and 100 blasts
// that all test their reach this frame. One frame's update and its draw submission through
// the headless platform with blank textures (the game's side of every draw call), in
// microseconds (goal: under 1000).
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_platform.h"
#include "game/blasts.h"
#include "game/particles.h"
#include "game/play_records.h"
#include "tests/game/play_fixture.h"
#include "tests/support/game_harness.h"

namespace {

using namespace play_test;

// The flying kinds, each with the state a kill or a shed would give it.
void PutFlyingParticle(int slot) {
    Particle& p = g_particles[slot];
    p = Particle{};
    p.active = 1;
    p.age = slot % 60; // before any fade; sheds and smoke fall on their ages
    p.alpha = 255;
    p.x = static_cast<float>(slot % 800);
    p.y = static_cast<float>((slot * 7) % 600);
    p.z = -300.0f; // high enough to stay in the air
    p.vx = 0.5f;
    p.vy = -0.25f;
    p.vz = 0.1f;
    p.spin = 0.05f;
    p.colour = slot % 5;
    switch (slot % 5) {
    case 0:
        p.kind = ParticleKind::BloodDrop;
        p.frame = slot % 8;
        break;
    case 1:
        p.kind = ParticleKind::BodyPart;
        p.frame = (slot / 5) % 4;
        break;
    case 2:
        p.kind = ParticleKind::Debris;
        p.size = 16.0f;
        break;
    case 3:
        p.kind = ParticleKind::SmokingDebris;
        p.size = 64.0f;
        break;
    default:
        p.kind = ParticleKind::Smoke;
        p.size = 64.0f;
        break;
    }
}

struct WorstFrame : BenchPlatform {
    WorstFrame() {
        EnterPlayWithThreeHearts();
        // Walkers scattered out of depth order, so the sort has work in every frame.
        for (int i = 0; i < kEnemySlots; ++i) {
            PutWalker(i, i % 5, 40.0f + (i * 37) % 720, 40.0f + (i * 53) % 520,
                      ((i % 7) - 3) * 0.1f, ((i % 5) - 2) * 0.1f);
        }
        for (int slot = 0; slot < kParticleSlots; ++slot) {
            PutFlyingParticle(slot);
        }
        // Half rings in their killing update, half hatchets, all clear of the walkers.
        for (int slot = 0; slot < kBlastSlots; ++slot) {
            if (slot % 2 == 0) {
                PutRing(slot, slot % 4 == 0 ? BlastKind::LargeBlast : BlastKind::SmallBlast,
                        10.0f * slot, -1000.0f, 4);
            } else {
                PutHatchet(slot, 10.0f * slot, -2000.0f);
            }
        }
        std::memcpy(enemies, g_enemies, sizeof enemies);
        std::memcpy(particles, g_particles, sizeof particles);
        std::memcpy(blasts, g_blasts, sizeof blasts);
    }

    void Restore() {
        std::memcpy(g_enemies, enemies, sizeof enemies);
        std::memcpy(g_particles, particles, sizeof particles);
        std::memcpy(g_blasts, blasts, sizeof blasts);
    }

    Enemy enemies[kEnemySlots];
    Particle particles[kParticleSlots];
    Blast blasts[kBlastSlots];
};

void BM_WorstPlayFrame(benchmark::State& state) {
    static WorstFrame scene;
    if (scene.Skipped(state)) {
        return;
    }
    TimePlayFrames(state, [] { scene.Restore(); });
}

BENCHMARK(BM_WorstPlayFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
