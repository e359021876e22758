// The slot discipline shared by the play arrays: first free slot from 0, nothing when full,
// and a freed slot keeping its old fields until a creator writes them.
#include "game/play_records.h"

#include <set>

#include <gtest/gtest.h>

#include "game/kills.h"
#include "play_fixture.h"

using namespace play_test;

namespace {

class PlayRecordsTest : public PlayTest {};

struct FreeCase {
    std::set<int> freeSlots;
    int expected;
};

TEST_F(PlayRecordsTest, TheFirstFreeSlotIsFoundFromSlotZero) {
    const int lastParticle = kParticleSlots - 1;
    const int lastBlast = kBlastSlots - 1;
    const FreeCase particleCases[] = {
        {{}, -1}, {{0}, 0}, {{7, 3, 19000}, 3}, {{lastParticle}, lastParticle}};
    for (const FreeCase& c : particleCases) {
        FillParticles();
        EXPECT_EQ(FindFreeParticle(), -1);
        for (int slot : c.freeSlots) {
            FreeParticle(g_particles[slot]);
        }
        EXPECT_EQ(FindFreeParticle(), c.expected);
        EXPECT_EQ(FindFreeParticle(), c.expected) << "a slot found is not taken yet";
    }
    // A search after the last free slot was taken finds none; a removal anywhere reopens it.
    FreeAllParticles();
    EXPECT_EQ(FindFreeParticle(), 0);
    FillParticles();
    FreeParticle(g_particles[12]);
    EXPECT_EQ(FindFreeParticle(), 12);
    const FreeCase blastCases[] = {{{}, -1}, {{0}, 0}, {{50, 42}, 42}, {{lastBlast}, lastBlast}};
    for (const FreeCase& c : blastCases) {
        for (int slot = 0; slot < kBlastSlots; ++slot) {
            g_blasts[slot].active = c.freeSlots.count(slot) ? 0 : 1;
        }
        EXPECT_EQ(FindFreeBlast(), c.expected);
    }
}

TEST_F(PlayRecordsTest, ANewOccupantKeepsTheFieldsItsKindDoesNotWrite) {
    // A blood drop once lived in slot 0; a lost heart's burst takes the slot now.
    Particle& old = g_particles[0];
    old.kind = ParticleKind::BloodDrop;
    old.frame = 5;
    old.colour = 2;
    old.z = -3.0f;
    old.spin = 0.7f;
    old.vz = 1.5f;
    FreeParticle(old);
    g_heartCount = 1;
    PlaceHeartIcon(0, 1);
    LoseHearts();

    const Particle& burst = g_particles[0];
    EXPECT_EQ(burst.active, 1);
    EXPECT_EQ(burst.kind, ParticleKind::HeartBreak);
    EXPECT_EQ(burst.size, 0.0f);
    EXPECT_EQ(burst.frame, 5);
    EXPECT_EQ(burst.colour, 2);
    EXPECT_EQ(burst.z, -3.0f);
    EXPECT_EQ(burst.spin, 0.7f);
    EXPECT_EQ(burst.vz, 1.5f);
}

TEST_F(PlayRecordsTest, RemovalClearsOnlyTheActiveFlag) {
    PutWalker(3, EnemyType::HatchetZombie, 123.5f, 45.25f, 1.0f, -2.0f);
    KillEnemy(3, kClickKill);
    const Enemy& dead = g_enemies[3];
    EXPECT_EQ(dead.active, 0);
    EXPECT_EQ(dead.type, EnemyType::HatchetZombie);
    EXPECT_EQ(dead.x, 123.5f);
    EXPECT_EQ(dead.vy, -2.0f);
    EXPECT_EQ(dead.entered, 1);
}

} // namespace
