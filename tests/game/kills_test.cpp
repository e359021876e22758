// The gun and the kill: the click's reach and choice, the kill's sounds, what it throws, its
// blast, hatchet and explosion, its hearts, full arrays and the order of its random draws.
#include "game/kills.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "game/blasts.h"
#include "play_fixture.h"

using namespace play_test;

namespace {

class KillsTest : public PlayTest {};

// The click's offset from the walker, and whether it should kill.
struct ReachCase {
    float dx;
    float dy;
    bool hit;
};

// The reach is a circle: (16.9, 16.9) is about 23.90 px away and hits, while (17, 17) is about
// 24.04 px away and misses although each offset alone is well under 24.
TEST_F(KillsTest, AClickReachesStrictlyLessThan24Pixels) {
    const ReachCase cases[] = {
        {24.0f, 0.0f, false},  {0.0f, -24.0f, false}, {23.9f, 0.0f, true},
        {-16.9f, 16.9f, true}, {17.0f, 17.0f, false}, {0.0f, 0.0f, true},
    };
    for (const ReachCase& c : cases) {
        PutWalker(0, EnemyType::Zombie, 300.0f, 200.0f);
        SetClick(300.0f + c.dx, 200.0f + c.dy);
        HandlePlayClick();
        EXPECT_EQ(g_enemies[0].active, c.hit ? 0 : 1) << c.dx << ", " << c.dy;
    }
}

// Only a distance at or past the reach misses, so a walker at no number (NaN) is in reach of
// the gun and of every blast.
TEST_F(KillsTest, AWalkerAtNoNumberIsInReachOfTheGunAndOfABlast) {
    // Every ordered comparison with NaN is false, so a test that skips walkers at distance >=
    // reach lets this one through. Turning the condition round to accept distance < reach would
    // look equal but make such a walker unkillable.
    PutWalker(0, EnemyType::Zombie, NAN, 200.0f);
    SetClick(300.0f, 200.0f);
    HandlePlayClick();
    EXPECT_EQ(g_enemies[0].active, 0);

    FreeAllParticles();
    // The first kill left its own ring here. With it gone, only the ring put down below can
    // account for the second walker's death.
    for (Blast& b : g_blasts) {
        b.active = 0;
    }
    PutWalker(0, EnemyType::Zombie, 300.0f, NAN);
    PutRing(0, BlastKind::SmallBlast, 100.0f, 100.0f, 4);
    UpdateBlasts();
    EXPECT_EQ(g_enemies[0].active, 0);
}

TEST_F(KillsTest, AMissOnlyShootsAndShrinksTheGun) {
    StartSound();
    PutWalker(0, EnemyType::Zombie, 300.0f, 200.0f);
    SetClick(330.0f, 200.0f);
    HandlePlayClick();
    EXPECT_EQ(g_cursorScale, 0.5f);
    EXPECT_EQ(EffectsPlayed(), std::vector<std::string>{"aug"});
    EXPECT_EQ(g_enemies[0].active, 1);
    EXPECT_EQ(CountActiveParticles(), 0);
    EXPECT_EQ(CountActiveBlasts(), 0);
}

TEST_F(KillsTest, TheGunGrowsBackByAFrameToOneAndNoFurther) {
    g_cursorScale = 0.5f;
    // A click needs the button down now and up in the previous sample. With both set, the gun does
    // not fire, which would put the scale back to 0.5.
    g_mouse.left = 1;
    g_prevLeft = 1; // held, not clicked
    // The way from 0.5 to 1 takes ten calls: nine leave the scale short of 1, the tenth must land
    // on exactly 1.0, and an eleventh must not pass it.
    for (int frame = 1; frame <= 9; ++frame) {
        HandlePlayClick();
        EXPECT_LT(g_cursorScale, 1.0f) << frame;
    }
    HandlePlayClick();
    EXPECT_EQ(g_cursorScale, 1.0f);
    HandlePlayClick();
    EXPECT_EQ(g_cursorScale, 1.0f);
}

// Both walkers are 10 px from the click, so distance cannot decide and slot order does. The second
// one surviving also shows that one click kills at most one walker.
TEST_F(KillsTest, OfTwoWalkersInReachTheLowerSlotDies) {
    PutWalker(0, EnemyType::Zombie, 300.0f, 210.0f);
    PutWalker(1, EnemyType::Civilian, 300.0f, 190.0f);
    SetClick(300.0f, 200.0f);
    HandlePlayClick();
    EXPECT_EQ(g_enemies[0].active, 0);
    EXPECT_EQ(g_enemies[1].active, 1);
}

// The click goes through the slots upward and stops at the first kill. Slots 0 and 2 are in reach
// and ring, slot 1 is 200 px away, slot 3 dies, and slot 4 stays silent although it is only 5 px
// away.
TEST_F(KillsTest, ArmourRingsOnlyInSlotsBelowTheKill) {
    StartSound();
    PutWalker(0, EnemyType::ArmoredZombie, 300.0f, 200.0f);
    PutWalker(1, EnemyType::ArmoredZombie, 500.0f, 200.0f); // out of reach: silent
    PutWalker(2, EnemyType::ArmoredZombie, 305.0f, 200.0f);
    PutWalker(3, EnemyType::Zombie, 300.0f, 205.0f);
    PutWalker(4, EnemyType::ArmoredZombie, 300.0f, 195.0f);
    SetClick(300.0f, 200.0f);
    HandlePlayClick();
    const std::vector<std::string> played = EffectsPlayed();
    // Must stop the test on failure, because the checks below index up to played[3].
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(played[0], "aug");
    EXPECT_EQ(played[1], "metal32");
    EXPECT_EQ(played[2], "metal32");
    EXPECT_NE(played[3], "metal32"); // the zombie's voice
    int rings = 0;
    for (const std::string& name : played) {
        rings += name == "metal32" ? 1 : 0;
    }
    EXPECT_EQ(rings, 2);
    EXPECT_EQ(g_enemies[0].active, 1);
    EXPECT_EQ(g_enemies[2].active, 1);
    EXPECT_EQ(g_enemies[3].active, 0);
    EXPECT_EQ(g_enemies[4].active, 1);
}

TEST_F(KillsTest, ArmourAloneOnlyRings) {
    StartSound();
    PutWalker(0, EnemyType::ArmoredZombie, 300.0f, 200.0f);
    SetClick(300.0f, 200.0f);
    HandlePlayClick();
    EXPECT_EQ(EffectsPlayed(), (std::vector<std::string>{"aug", "metal32"}));
    EXPECT_EQ(g_enemies[0].active, 1);
    EXPECT_EQ(CountActiveBlasts(), 0);
}

struct SoundCase {
    int type;
    std::vector<std::string> after; // after the shot and the voice
};

TEST_F(KillsTest, AClickKillsSoundsInOrder) {
    StartSound();
    const SoundCase cases[] = {
        {EnemyType::Zombie, {"crash21"}},
        {EnemyType::BombZombie, {"crash21", "hit57"}},
        {EnemyType::HatchetZombie, {"crash21", "swing02"}},
        {EnemyType::Civilian, {"crash21", "hit70", "hit70", "hit70"}}, // three hearts go
    };
    const std::vector<std::string> zombieVoices = {"zonbee_1",  "zonbee_2", "zonbee_4",
                                                   "zonbee_6",  "zonbee_7", "zonbee_8",
                                                   "zonbee_11", "zonbee_12"};
    const std::vector<std::string> civilianVoices = {
        "women_aa", "women_d_iihi", "women_d_ofu", "women_d_uguho", "women_hau", "women_kyaa1"};
    // With no room for particles each kill draws only its voice: kill k uses rand value k.
    std::vector<std::vector<std::string>> played;
    for (const SoundCase& c : cases) {
        // Earlier kills change the count, so each case starts again from three hearts with their
        // icons. The civilian's three hit70 sounds depend on that.
        g_heartCount = 3;
        for (int n = 1; n <= 3; ++n) {
            PlaceHeartIcon(n - 1, n);
        }
        for (Blast& b : g_blasts) {
            b.active = 0;
        }
        // Particles that find no slot draw no random numbers. Refilling the array before every
        // kill keeps it at one draw per kill, the voice.
        FillParticles();
        PutWalker(0, c.type, 300.0f, 200.0f);
        SetClick(300.0f, 200.0f);
        // Empties the trace so that EffectsPlayed returns this kill's sounds and none from the
        // cases before.
        LunaTest::ClearTrace();
        HandlePlayClick();
        played.push_back(EffectsPlayed());
    }
    // Unseeded rand gives a fixed sequence by the C standard, so the voices can be worked out
    // afterwards. The first three kills pick r[0] to r[2] modulo 8 and the civilian picks r[3]
    // modulo 6; any extra draw would shift the later picks.
    const std::vector<int> r = ReplayRand(4);
    for (int k = 0; k < 4; ++k) {
        const SoundCase& c = cases[k];
        std::vector<std::string> expected = {"aug"};
        expected.push_back(c.type == EnemyType::Civilian ? civilianVoices[r[k] % 6]
                                                         : zombieVoices[r[k] % 8]);
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(played[k], expected) << "type " << c.type;
    }
}

TEST_F(KillsTest, AClickKillThrowsDropsAndPartsAndLeavesItsRing) {
    g_heartCount = 3;
    // The walker stands slightly off the click at (300, 200), so the position checks below tell
    // the walker's place from the click's. The fractions .5 and .25 are exact in a float, which
    // allows exact comparison.
    PutWalker(7, EnemyType::HatchetZombie, 300.5f, 200.25f);
    SetClick(300.0f, 200.0f);
    HandlePlayClick();

    EXPECT_EQ(g_enemies[7].active, 0);
    EXPECT_EQ(g_heartCount, 4);
    for (int slot = 0; slot < 14; ++slot) {
        const Particle& p = g_particles[slot];
        ASSERT_EQ(p.active, 1) << slot;
        EXPECT_EQ(p.kind, slot < 10 ? ParticleKind::BloodDrop : ParticleKind::BodyPart) << slot;
        if (slot >= 10) {
            EXPECT_EQ(p.frame, slot - 10);
            // Negative z is up. The draw gives a part's vz from -2.0 to -1.005, and the bounds
            // leave a little slack around that.
            EXPECT_GT(p.vz, -2.01f); // rising first
            EXPECT_LT(p.vz, -0.99f);
        } else {
            EXPECT_GE(p.frame, 0);
            EXPECT_LT(p.frame, 8);
            EXPECT_GE(p.vz, 2.0f); // falling
        }
        EXPECT_EQ(p.colour, EnemyType::HatchetZombie);
        EXPECT_EQ(p.age, 0);
        EXPECT_EQ(p.alpha, 255);
        EXPECT_EQ(p.x, 300.5f);
        EXPECT_EQ(p.y, 200.25f);
        EXPECT_EQ(p.z, -20.0f);
    }
    EXPECT_EQ(CountActiveParticles(), 14);

    // The ring takes the first free blast slot and the hatchet the next, so the order of the two
    // spawns decides these indices.
    const Blast& ring = g_blasts[0];
    EXPECT_EQ(ring.active, 1);
    EXPECT_EQ(ring.kind, BlastKind::SmallBlast);
    EXPECT_EQ(ring.age, 0);
    EXPECT_EQ(ring.alpha, 128);
    EXPECT_EQ(ring.x, 300.5f);
    EXPECT_EQ(ring.y, 200.25f);
    EXPECT_EQ(ring.vx, 0.0f);
    EXPECT_EQ(ring.heading, 0.0f);
    // Standing still, the hatchet goes right at 10 px a frame.
    const Blast& hatchet = g_blasts[1];
    EXPECT_EQ(hatchet.active, 1);
    EXPECT_EQ(hatchet.kind, BlastKind::ThrownHatchet);
    // The heading is atan2(vy, vx) of the walker. For a walker at rest that is atan2(0, 0) = 0,
    // whose cosine of 1 gives the full speed in x.
    EXPECT_EQ(hatchet.heading, 0.0f);
    EXPECT_EQ(hatchet.vx, 10.0f);
    EXPECT_EQ(hatchet.vy, 0.0f);
    EXPECT_EQ(hatchet.x, 300.5f);
}

TEST_F(KillsTest, AWalkingHatchetZombieThrowsTheWayItWalked) {
    // The walker moves straight down, so the heading is a quarter turn. KillEnemy is called
    // directly with kClickKill, which leaves the gun and its reach out of the test.
    PutWalker(0, EnemyType::HatchetZombie, 300.0f, 200.0f, 0.0f, 1.5f);
    KillEnemy(0, kClickKill);
    const Blast& hatchet = g_blasts[1];
    EXPECT_EQ(hatchet.heading, static_cast<float>(std::atan2(1.5, 0.0)));
    // A float cannot hold a quarter turn exactly, so the cosine is tiny but not zero and needs a
    // tolerance; the sine still rounds to 1.
    EXPECT_NEAR(hatchet.vx, 0.0f, 1e-5f);
    EXPECT_EQ(hatchet.vy, 10.0f);
}

TEST_F(KillsTest, ABombZombieLeavesALargeRingAndAnExplosion) {
    g_heartCount = 3;
    PutWalker(0, EnemyType::BombZombie, 400.0f, 300.0f);
    SetClick(400.0f, 300.0f);
    HandlePlayClick();
    EXPECT_EQ(g_blasts[0].kind, BlastKind::LargeBlast);
    EXPECT_EQ(CountActiveBlasts(), 1);
    // 10 drops and 4 parts, then the flash, 10 debris and 6 smoking debris.
    EXPECT_EQ(g_particles[14].kind, ParticleKind::ExplosionFlash);
    EXPECT_EQ(g_particles[14].size, 32.0f);
    EXPECT_EQ(g_particles[14].angle, static_cast<float>(-1.5707963));
    for (int slot = 15; slot < 25; ++slot) {
        EXPECT_EQ(g_particles[slot].kind, ParticleKind::Debris) << slot;
        EXPECT_EQ(g_particles[slot].size, 16.0f);
        EXPECT_EQ(g_particles[slot].z, -1.0f);
        // Debris is thrown upward: its vz runs from -2 to -5.96, and that of the smoking pieces
        // from -1 to -4.96.
        EXPECT_LE(g_particles[slot].vz, -2.0f);
    }
    for (int slot = 25; slot < 31; ++slot) {
        EXPECT_EQ(g_particles[slot].kind, ParticleKind::SmokingDebris) << slot;
        EXPECT_EQ(g_particles[slot].size, 64.0f);
        EXPECT_LE(g_particles[slot].vz, -1.0f);
    }
    EXPECT_EQ(CountActiveParticles(), 31);
    EXPECT_EQ(g_heartCount, 4);
}

TEST_F(KillsTest, AKilledCivilianCostsHeartsAndStillLeavesARing) {
    g_heartCount = 4;
    // Setting the count alone would leave no icons, and each lost heart bursts where its icon
    // stands.
    for (int n = 1; n <= 4; ++n) {
        PlaceHeartIcon(n - 1, n);
    }
    PutWalker(0, EnemyType::Civilian, 400.0f, 300.0f);
    SetClick(400.0f, 300.0f);
    HandlePlayClick();
    EXPECT_EQ(g_heartCount, 1);
    EXPECT_EQ(g_misses, 1);
    EXPECT_EQ(g_blasts[0].kind, BlastKind::SmallBlast);
    EXPECT_EQ(CountParticles(ParticleKind::HeartBreak), 3);
}

TEST_F(KillsTest, AClickAfterTheStageEndedStillKillsButHeartsStay) {
    for (int over = 0; over < 2; ++over) {
        g_heartCount = 3;
        // The first pass is a cleared stage with a zombie, which would gain a heart; the second is
        // a game over with a civilian, which would cost three. The kill still goes ahead, and only
        // the gain and the loss refuse.
        g_cleared = 1 - over;
        g_gameOver = over;
        PutWalker(0, over == 0 ? EnemyType::Zombie : EnemyType::Civilian, 400.0f, 300.0f);
        SetClick(400.0f, 300.0f);
        HandlePlayClick();
        EXPECT_EQ(g_enemies[0].active, 0);
        EXPECT_EQ(g_heartCount, 3);
        EXPECT_EQ(g_misses, 0);
    }
}

// A clicked bomb explodes only if its ring found a blast slot. One killed by another blast
// explodes either way.
TEST_F(KillsTest, WithEveryBlastSlotTakenOnlyAChainKilledBombExplodes) {
    for (int slot = 0; slot < kBlastSlots; ++slot) {
        PutRing(slot, BlastKind::SmallBlast, 0.0f, 0.0f, 2);
    }
    PutWalker(0, EnemyType::BombZombie, 400.0f, 300.0f);
    SetClick(400.0f, 300.0f);
    HandlePlayClick();
    EXPECT_EQ(g_enemies[0].active, 0);
    EXPECT_EQ(CountActiveParticles(), 14);
    EXPECT_EQ(CountParticles(ParticleKind::ExplosionFlash), 0);

    PutWalker(1, EnemyType::BombZombie, 420.0f, 300.0f);
    // The second argument is the cause: either kClickKill or the slot of the blast that killed the
    // walker, here one of the rings put down above.
    KillEnemy(1, 50);
    EXPECT_EQ(g_enemies[1].active, 0);
    EXPECT_EQ(CountParticles(ParticleKind::ExplosionFlash), 1);
    // 14 drops and parts from the clicked bomb, 14 from the second one, and its explosion of 1
    // flash, 10 debris and 6 smoking debris: 45 in all.
    EXPECT_EQ(CountActiveParticles(), 14 + 14 + 17);
    EXPECT_EQ(CountActiveBlasts(), kBlastSlots);
}

TEST_F(KillsTest, AHatchetZombieWithNoBlastSlotThrowsNothing) {
    // Leaves only slot 99 free, so the kill's ring and its hatchet compete for it.
    for (int slot = 0; slot < kBlastSlots - 1; ++slot) {
        PutRing(slot, BlastKind::SmallBlast, 0.0f, 0.0f, 2);
    }
    PutWalker(0, EnemyType::HatchetZombie, 400.0f, 300.0f);
    KillEnemy(0, kClickKill);
    // The last slot took the ring; the hatchet found none.
    EXPECT_EQ(g_blasts[99].kind, BlastKind::SmallBlast);
    // The rings put down above are at x = 0, so 400 shows that this one came from the kill.
    EXPECT_EQ(g_blasts[99].x, 400.0f);
}

TEST_F(KillsTest, WithEveryParticleSlotTakenAKillDrawsOnlyTheVoice) {
    FillParticles();
    g_heartCount = 3;
    PutRing(3, BlastKind::SmallBlast, 420.0f, 300.0f, 5);
    PutWalker(0, EnemyType::BombZombie, 400.0f, 300.0f);
    KillEnemy(0, 3); // a chain kill explodes: its particles find no room either
    EXPECT_EQ(g_enemies[0].active, 0);
    EXPECT_EQ(g_blasts[0].active, 1);
    EXPECT_EQ(g_heartCount, 4);
    const int next = std::rand();
    // Value 0 went to the voice, so the next draw must be value 1. This holds only if a slot is
    // looked for before a particle's numbers are drawn.
    EXPECT_EQ(next, ReplayRand(2)[1]);
    // Its ring still carries the chain on.
    PutWalker(1, EnemyType::Zombie, 500.0f, 300.0f);
    // The bomb's new ring starts at age 0 and reaches the walker 100 px away on its fifth update,
    // not before.
    for (int update = 0; update < 4; ++update) {
        UpdateBlasts();
    }
    EXPECT_EQ(g_enemies[1].active, 1);
    UpdateBlasts();
    EXPECT_EQ(g_enemies[1].active, 0);
    EXPECT_EQ(g_heartCount, 5);
}

// The drops, parts and debris of one kill from rand's never-seeded start: voice, four per
// drop, four per part, four per debris piece, so that a run repeats for the same input.
TEST_F(KillsTest, AKillDrawsItsRandomNumbersInTheirOrder) {
    PutWalker(0, EnemyType::BombZombie, 400.0f, 300.0f);
    SetClick(400.0f, 300.0f);
    HandlePlayClick(); // the first rand calls of this process
    // Drawn straight after the kill to count its calls: the kill uses values 0 to 120, so this one
    // must be value 121, checked at the end.
    const int after = std::rand();

    const std::vector<int> r = ReplayRand(1 + 14 * 4 + 16 * 4);
    int next = 1; // r[0] picked the voice
    const double pi = 3.1415926;
    for (int slot = 0; slot < 10; ++slot) {
        const Particle& p = g_particles[slot];
        // A drop draws frame, speed, angle and vz in that order. A raw speed value of 90, for
        // example, gives 90 / 30 + 2 = 5 px a frame.
        EXPECT_EQ(p.frame, r[next] % 8) << slot;
        const float speed = static_cast<float>((r[next + 1] % 200) / 30.0 + 2.0);
        // The angle is narrowed to float before its cosine and sine are taken. Working in double
        // throughout would differ in the last bits and fail the exact comparisons.
        const float angle = static_cast<float>((r[next + 2] % 360) * pi / 180.0);
        EXPECT_EQ(p.angle, angle) << slot;
        EXPECT_EQ(p.vx, static_cast<float>(std::cos(double{angle}) * speed)) << slot;
        EXPECT_EQ(p.vy, static_cast<float>(std::sin(double{angle}) * speed)) << slot;
        EXPECT_EQ(p.vz, static_cast<float>((r[next + 3] % 200) / 200.0 + 2.0)) << slot;
        next += 4;
    }
    for (int slot = 10; slot < 14; ++slot) {
        const Particle& p = g_particles[slot];
        // A part draws speed, angle, spin and vz. It has no frame draw, since its frame is simply
        // its place among the four parts.
        const float speed = static_cast<float>((r[next] % 200) / 30.0 + 2.0);
        const float angle = static_cast<float>((r[next + 1] % 360) * pi / 180.0);
        EXPECT_EQ(p.angle, angle) << slot;
        EXPECT_EQ(p.spin, static_cast<float>((r[next + 2] % 400) / 1000.0 - 0.2)) << slot;
        EXPECT_EQ(p.vx, static_cast<float>(std::cos(double{angle}) * speed)) << slot;
        EXPECT_EQ(p.vz, static_cast<float>((r[next + 3] % 200) / 200.0 - 2.0)) << slot;
        next += 4;
    }
    // The flash draws nothing; then ten debris and six smoking debris.
    for (int slot = 15; slot < 31; ++slot) {
        // Debris has a third order: angle, spin, speed, vz. Swapping two draws in the kill code
        // would keep the total of four but break these values.
        const Particle& p = g_particles[slot];
        const bool smoking = slot >= 25;
        const float angle = static_cast<float>((r[next] % 360) * pi / 180.0);
        // The smaller divisor makes smoking pieces faster: up to 99 / 15 = 6.6 px a frame against
        // 99 / 25 = 3.96.
        const float speed = static_cast<float>((r[next + 2] % 100) / (smoking ? 15.0 : 25.0));
        EXPECT_EQ(p.angle, angle) << slot;
        EXPECT_EQ(p.spin, static_cast<float>((r[next + 1] % 100) / 1000.0 - 0.05)) << slot;
        EXPECT_EQ(p.vy, static_cast<float>(std::sin(double{angle}) * speed)) << slot;
        EXPECT_EQ(p.vz, static_cast<float>(-(r[next + 3] % 100) / 25.0 - (smoking ? 1.0 : 2.0)))
            << slot;
        next += 4;
    }
    // Nothing else was drawn.
    EXPECT_EQ(after, ReplayRand(next + 1)[next]);
}

TEST_F(KillsTest, AChainKillPushesDropsAndPartsAwayFromTheBlast) {
    // The blast lies straight to the right of the walker: the push takes 6 px a frame off
    // vx and nothing off vy.
    PutRing(4, BlastKind::SmallBlast, 450.0f, 300.0f, 5);
    PutWalker(0, EnemyType::Zombie, 400.0f, 300.0f);
    KillEnemy(0, 4);
    const std::vector<int> r = ReplayRand(1 + 14 * 4);
    for (int slot = 0; slot < 14; ++slot) {
        const Particle& p = g_particles[slot];
        // Index of the slot's speed value. A drop draws its frame first, hence the extra 1: slot 3
        // uses r[14], while slot 10, the first part, uses r[41].
        const int base = 1 + slot * 4 + (slot < 10 ? 1 : 0);
        const float speed = static_cast<float>((r[base] % 200) / 30.0 + 2.0);
        const float unpushed = static_cast<float>(std::cos(double{p.angle}) * speed);
        // The push comes after the throw velocity has been narrowed to float, so the sum has to be
        // rounded in the same two steps. It does not touch p.angle, which is why the throw can be
        // rebuilt from it.
        EXPECT_EQ(p.vx, static_cast<float>(unpushed - 6.0)) << slot;
        EXPECT_EQ(p.vy, static_cast<float>(std::sin(double{p.angle}) * speed)) << slot;
    }
    // The chain kill's own ring is the walker's; the cause keeps its slot.
    EXPECT_EQ(g_blasts[0].x, 400.0f);
    EXPECT_EQ(g_blasts[4].x, 450.0f);
}

} // namespace
