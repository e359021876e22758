// Particles: flight, landing and shedding of blood and body parts, the heart break, the
// explosion's flash, debris and smoke, and how each kind is drawn.
#include "game/particles.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "game/kills.h"
#include "game/title_screen.h"
#include "play_fixture.h"

using namespace play_test;

namespace {

// Steps a pool of particles one UpdateParticles pass at a time and checks position, speed, kind,
// frame, age and alpha after it, then checks the draw calls that DrawParticles makes from the same
// slots. All the tests share the global g_particles array, so a test places particles by slot
// number, and the slot matters: a pass runs upward through the slots and new particles take the
// lowest free one. Height is z with the floor at 0 and negative values above it, and sprites are
// drawn around y + z. Random results are predicted by replaying the same rand values in the order
// the update consumes them.
class ParticlesTest : public PlayTest {};

// Fills a slot from a default Particle first, so nothing from an earlier case survives there and
// age, angle, spin, size, frame and colour start at their defaults. The returned reference lets a
// test change one of those afterwards, as in Put(...).size = 16. It writes straight into the given
// slot and overwrites what is there, with no search for a free one.
Particle& Put(int slot, int kind, float x, float y, float z, float vx, float vy, float vz) {
    Particle& p = g_particles[slot];
    p = Particle{};
    p.active = 1;
    p.kind = kind;
    p.alpha = 255;
    p.x = x;
    p.y = y;
    p.z = z;
    p.vx = vx;
    p.vy = vy;
    p.vz = vz;
    return p;
}

TEST_F(ParticlesTest, ADropFliesWhileAtOrAboveTheFloorAndFallsOnlyWhileAbove) {
    // Exactly at z 0: moved and damped, no pull, still a drop.
    Put(0, ParticleKind::BloodDrop, 100, 100, 0.0f, 1.0f, 0.0f, 0.0f);
    // Arriving exactly at 0: no pull in that update.
    Put(1, ParticleKind::BloodDrop, 100, 100, -0.5f, 0.0f, 1.0f, 0.5f);
    // Still above after the move: pulled down by 0.15.
    Put(2, ParticleKind::BloodDrop, 100, 100, -1.0f, 0.0f, 0.0f, 0.5f);
    UpdateParticles();

    EXPECT_EQ(g_particles[0].kind, ParticleKind::BloodDrop);
    EXPECT_EQ(g_particles[0].x, 101.0f);
    // The 0.98 is a double and the result is narrowed to float. The expected value is built the
    // same way because EXPECT_EQ compares floats exactly; 1.0f * 0.98f could differ in the last
    // bit.
    EXPECT_EQ(g_particles[0].vx, static_cast<float>(1.0f * 0.98));
    EXPECT_EQ(g_particles[0].vz, 0.0f);
    EXPECT_EQ(g_particles[0].angle, 0.0f);
    EXPECT_EQ(g_particles[1].kind, ParticleKind::BloodDrop);
    EXPECT_EQ(g_particles[1].z, 0.0f);
    EXPECT_EQ(g_particles[1].vz, static_cast<float>(0.5f * 0.98));
    EXPECT_EQ(g_particles[1].angle, static_cast<float>(std::atan2(0.98, 0.0))); // faces down
    EXPECT_EQ(g_particles[2].z, -0.5f);
    // Narrowed twice on purpose: the damped speed is stored as a float before the pull is added,
    // so one single double expression might round to another value.
    EXPECT_EQ(g_particles[2].vz, static_cast<float>(static_cast<float>(0.5f * 0.98) + 0.15));
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(g_particles[slot].age, 1);
    }
}

// A drop that starts the update above the floor and ends it below lands in that same update. The
// speed that picks the stain is horizontal only: a vz of 1 is on all three drops, yet slot 0 still
// counts as exactly 64.
TEST_F(ParticlesTest, ALandingDropBecomesAPoolUpToSpeedSquared64ElseASmear) {
    // 8.16326523 damped by 0.98 is exactly 8: speed squared 64 after the drag.
    const float exact = 8.16326523f;
    // The smallest float greater than the exact one, so slots 0 and 1 stand on the two sides of
    // the limit with nothing between them. This fails if the comparison changes from "up to 64" to
    // "below 64" or if the drag is applied after the test.
    const float above = std::nextafter(exact, 100.0f);
    Put(0, ParticleKind::BloodDrop, 100, 100, -0.5f, exact, 0.0f, 1.0f).angle = 2.0f;
    Put(1, ParticleKind::BloodDrop, 100, 100, -0.5f, above, 0.0f, 1.0f);
    // The same speed along negative y, which shows that the squares are summed and that neither
    // the sign nor the axis matters.
    Put(2, ParticleKind::BloodDrop, 100, 100, -0.5f, 0.0f, -above, 1.0f);
    UpdateParticles();

    // Each landing takes one rand value, in slot order. The pool uses its value modulo 6 and the
    // smears modulo 4, so an extra or missing rand call in the update would shift the expected
    // frames of the later slots.
    const std::vector<int> r = ReplayRand(3);
    const int kinds[] = {ParticleKind::BloodPool, ParticleKind::BloodSmear,
                         ParticleKind::BloodSmear};
    const int frames[] = {r[0] % 6, r[1] % 4, r[2] % 4};
    for (int slot = 0; slot < 3; ++slot) {
        const Particle& p = g_particles[slot];
        EXPECT_EQ(p.kind, kinds[slot]) << slot;
        EXPECT_EQ(p.frame, frames[slot]) << slot;
        EXPECT_EQ(p.z, 0.1f);
        EXPECT_EQ(p.vx, 0.0f);
        EXPECT_EQ(p.vy, 0.0f);
        EXPECT_EQ(p.vz, 0.0f);
    }
    // Turned to its last heading in flight.
    EXPECT_EQ(g_particles[0].angle, 0.0f);
    // Damped to -8 along y before the heading is taken, hence atan2(-8, 0), a quarter turn toward
    // the top of the screen.
    EXPECT_EQ(g_particles[2].angle, static_cast<float>(std::atan2(-8.0, 0.0)));
    // On the floor they only age.
    const Particle pool = g_particles[0];
    // A second pass over landed particles: the age goes from 1 to 2 while kind and x stay, so a
    // stain is not landed again with a new random frame.
    UpdateParticles();
    EXPECT_EQ(g_particles[0].kind, pool.kind);
    EXPECT_EQ(g_particles[0].x, pool.x);
    EXPECT_EQ(g_particles[0].age, 2);
}

// One thrown body part: which part it is (stored in the particle's frame), its starting vertical
// speed, and when it must land from a height of 20.
struct ShedCase {
    int part;
    float vz;
    int landsAtAge; // the update in which z passes the floor
};

// The two speeds for part 3 are chosen around the five-update rhythm. Landing at age 30 falls on a
// multiple of 5 and gives seven drops, at ages 0, 5 and so on to 30; landing at age 29 does not
// and gives six, the last at age 25. Parts 0 to 2 fly the same arc as the first case and must shed
// nothing.
TEST_F(ParticlesTest, PartThreeShedsEveryFifthFlyingUpdateAndNeverAfterLanding) {
    const ShedCase cases[] = {
        {3, -1.6f, 30}, // crosses the floor in the update at age 30: it sheds then too
        {3, -1.5f, 29}, {0, -1.6f, 30}, {1, -1.6f, 30}, {2, -1.6f, 30},
    };
    for (const ShedCase& c : cases) {
        FreeAllParticles();
        Particle& part = Put(0, ParticleKind::BodyPart, 400, 300, -20.0f, 1.0f, 0.5f, c.vz);
        part.frame = c.part;
        part.spin = 0.05f;
        std::set<int> shedAt;
        int landed = -1;
        for (int age = 0; age < 60; ++age) {
            // A drop is noticed as a rise in the active count across one update. The loop variable
            // equals the part's age before that update, which is the age the shedding rule looks
            // at.
            const int before = CountActiveParticles();
            UpdateParticles();
            if (CountActiveParticles() > before) {
                shedAt.insert(age);
            }
            if (landed < 0 && g_particles[0].z > 0.0f) {
                landed = age;
            }
        }
        EXPECT_EQ(landed, c.landsAtAge) << "part " << c.part;
        std::set<int> expected;
        // For parts other than 3 the condition is false at once and the expected set stays empty,
        // so one comparison serves both kinds of case.
        for (int age = 0; c.part == 3 && age <= c.landsAtAge; age += 5) {
            expected.insert(age);
        }
        EXPECT_EQ(shedAt, expected) << "part " << c.part << ", vz " << c.vz;
        // Landed for good: at the float 0.1, still, at its last angle.
        EXPECT_EQ(g_particles[0].z, 0.1f);
        EXPECT_EQ(g_particles[0].vx, 0.0f);
        // The landing update still turns the part, hence the + 1: landing at age 30 means 31 turns
        // of 0.05, or 1.55. A tolerance is needed because the angle is a sum of many rounded
        // floats.
        EXPECT_NEAR(g_particles[0].angle, 0.05 * (c.landsAtAge + 1), 1e-5)
            << "turned once per flying update";
    }
}

// With the part turned from 0.3 to 0.2 before it sheds, the drop leaves at 0.2 plus a quarter
// turn, about 1.77. Its throw is spin times 30, so -0.1 gives -3 along that direction, added to
// the part's own velocity.
TEST_F(ParticlesTest, AShedDropLeavesAQuarterTurnFromThePartAt30TimesItsSpin) {
    // The part in slot 5: the drop takes slot 0 below it and is not moved in this pass.
    Particle& part = Put(5, ParticleKind::BodyPart, 400, 300, -20.0f, 2.0f, -1.0f, -1.0f);
    part.frame = 3;
    part.colour = EnemyType::Civilian;
    part.angle = 0.3f;
    part.spin = -0.1f;
    UpdateParticles();

    const Particle& after = g_particles[5];
    const Particle& drop = g_particles[0];
    // The three values are consumed in this order when the drop is made. Reordering the
    // assignments in the shedding code would keep the game playable but change every expected
    // value below.
    const std::vector<int> r = ReplayRand(3); // frame, angle, vz
    ASSERT_EQ(drop.active, 1);
    EXPECT_EQ(drop.kind, ParticleKind::BloodDrop);
    EXPECT_EQ(drop.age, 0);
    EXPECT_EQ(drop.alpha, 255);
    EXPECT_EQ(drop.colour, EnemyType::Civilian);
    EXPECT_EQ(drop.frame, r[0] % 8);
    EXPECT_EQ(drop.angle, static_cast<float>((r[1] % 360) * 3.1415926 / 180.0));
    // Lies between 2.0 and 2.995, and is positive, so a shed drop starts out moving down toward
    // the floor.
    EXPECT_EQ(drop.vz, static_cast<float>((r[2] % 200) / 200.0 + 2.0));
    EXPECT_EQ(drop.spin, 0.0f);
    EXPECT_EQ(drop.z, after.z);
    // 32 px out along the part's facing plus a quarter turn, thrown backward by the
    // negative spin at 30 times its rate.
    const double a = after.angle + 1.5707963;
    // Measured from the part's position after its own move in this update, not from where the part
    // was placed.
    EXPECT_NEAR(drop.x - after.x, 32.0 * std::cos(a), 1e-4);
    EXPECT_NEAR(drop.y - after.y, 32.0 * std::sin(a), 1e-4);
    EXPECT_NEAR(drop.vx - after.vx, -3.0 * std::cos(a), 1e-5);
    EXPECT_NEAR(drop.vy - after.vy, -3.0 * std::sin(a), 1e-5);
}

// The counterpart of the slot 5 case: the part sits in slot 0, so its drop goes to slot 1, which
// the same pass has yet to reach. The drop is therefore updated once in the frame of its birth and
// has age 1 instead of 0. Changing the direction of the loop or the slot search would swap the two
// results.
TEST_F(ParticlesTest, AShedDropAboveItsPartMovesInTheSamePass) {
    Particle& part = Put(0, ParticleKind::BodyPart, 400, 300, -20.0f, 0.0f, 0.0f, -1.0f);
    part.frame = 3;
    UpdateParticles();
    EXPECT_EQ(g_particles[1].kind, ParticleKind::BloodDrop);
    EXPECT_EQ(g_particles[1].age, 1);
}

// The part moves from -0.5 to 0.5 and sheds there, so its drop is born with z already past 0. Slot
// 1 is visited later in the pass, and a drop found below the floor goes straight to landing: it
// keeps its birth position and random angle and takes no drag.
TEST_F(ParticlesTest, AShedDropBornBelowTheFloorLandsWithoutMoving) {
    // The part crosses the floor in its first update and sheds at that moment.
    Particle& part = Put(0, ParticleKind::BodyPart, 400, 300, -0.5f, 0.0f, 0.0f, 1.0f);
    part.frame = 3;
    part.spin = 0.2f; // throws the drop at 6 px a frame: it still does not move
    UpdateParticles();
    const std::vector<int> r = ReplayRand(4); // the shed's three, then the landing's
    const Particle& drop = g_particles[1];
    EXPECT_EQ(drop.age, 1);
    EXPECT_EQ(drop.z, 0.1f);
    EXPECT_NEAR(drop.x, 400.0 + 32.0 * std::cos(0.2 + 1.5707963), 1e-4);
    EXPECT_EQ(drop.angle, static_cast<float>((r[1] % 360) * 3.1415926 / 180.0));
    // Thrown at 6 px a frame: speed squared 36, a pool.
    EXPECT_EQ(drop.kind, ParticleKind::BloodPool);
    EXPECT_EQ(drop.frame, r[3] % 6);
    EXPECT_EQ(g_particles[0].z, 0.1f);
}

// The half size grows by 4 for the frames up to 21, then by 3 up to 33, by 2 up to 41 and by 1 up
// to 44. Alpha holds at 255 for eleven frames and then loses 50 a frame, reaching 5 in the
// sixteenth; the next step would go below zero, so the slot is freed with alpha set to 0.
TEST_F(ParticlesTest, AHeartBreakGrowsAndFadesOverSixteenDrawnFrames) {
    MakeBlankTextures();
    Put(0, ParticleKind::HeartBreak, 400, 300, 0.0f, 0.0f, 0.0f, 0.0f);
    const int sizes[16] = {5, 9, 13, 17, 21, 24, 27, 30, 33, 35, 37, 39, 41, 42, 43, 44};
    const int alphas[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                            255, 255, 255, 205, 155, 105, 55,  5};
    for (int frame = 0; frame < 16; ++frame) {
        UpdateParticles();
        const auto calls = DrawnBy(DrawParticles);
        ASSERT_EQ(calls.size(), 1u) << frame;
        const int s = sizes[frame];
        EXPECT_EQ(RectText(calls[0].dst), RectText(400 - s, 300 - s, 400 + s, 300 + s)) << frame;
        EXPECT_EQ(calls[0].color, (static_cast<D3DCOLOR>(alphas[frame]) << 24) | 0xFFFFFFu);
        EXPECT_EQ(RectText(calls[0].src), RectText(256, 0, 384, 128));
        EXPECT_EQ(TextureName(calls[0].texture), "blood");
        // The particle's own angle is 0, and the drawing adds a quarter turn to it.
        EXPECT_EQ(calls[0].angle, LunaMath::DegToAngle(90));
    }
    UpdateParticles();
    EXPECT_EQ(g_particles[0].active, 0);
    EXPECT_EQ(g_particles[0].alpha, 0);
}

// Each update adds 5 to the half size before the draw, so the first picture is 37 and the eleventh
// 87. The cell follows the age: 1 to 4, then 5 and 6, then 7 to 11. The update that brings the age
// to 12 frees the slot.
TEST_F(ParticlesTest, TheExplosionFlashShowsElevenFramesInThreeCells) {
    MakeBlankTextures();
    Particle& flash = Put(0, ParticleKind::ExplosionFlash, 400, 300, 0.0f, 0.0f, 0.0f, 0.0f);
    flash.size = 32.0f;
    flash.angle = static_cast<float>(-1.5707963);
    for (int age = 1; age <= 11; ++age) {
        UpdateParticles();
        const auto calls = DrawnBy(DrawParticles);
        ASSERT_EQ(calls.size(), 1u) << age;
        const int s = 32 + 5 * age;
        EXPECT_EQ(RectText(calls[0].dst), RectText(400 - s, 300 - s, 400 + s, 300 + s)) << age;
        const RECT cell = age < 5   ? RECT{0, 128, 128, 256}
                          : age < 7 ? RECT{0, 0, 128, 128}
                                    : RECT{128, 0, 256, 128};
        EXPECT_EQ(RectText(calls[0].src), RectText(cell)) << age;
        EXPECT_EQ(TextureName(calls[0].texture), "bomb");
        EXPECT_EQ(calls[0].angle, 0); // drawn unturned
    }
    UpdateParticles();
    EXPECT_EQ(g_particles[0].active, 0);
}

// The loop variable is the age before the update. Alpha is 235 after the update at age 61 and 15
// after the one at age 72; another 20 would make it -5, so the slot is freed and alpha is held at
// 0.
TEST_F(ParticlesTest, DebrisAndSmokeFadeFromAge61AndGoAt73) {
    for (int kind : {ParticleKind::Debris, ParticleKind::Smoke}) {
        FreeAllParticles();
        Put(0, kind, 400, 300, -1.0f, 1.0f, 0.0f, -2.0f).size = 16.0f;
        for (int age = 0; age <= 72; ++age) {
            UpdateParticles();
            const int expected = age <= 60 ? 255 : 255 - 20 * (age - 60);
            ASSERT_EQ(g_particles[0].alpha, expected) << kind << " age " << age;
            ASSERT_EQ(g_particles[0].active, 1);
        }
        UpdateParticles(); // age 73: would be -5
        EXPECT_EQ(g_particles[0].active, 0) << kind;
        EXPECT_EQ(g_particles[0].alpha, 0);
    }
}

// The ten values fit one smoke at every eighth age from 0. Ages 0 to 56 give eight at full alpha,
// age 64 gives 255 - 20 * 4 = 175, and age 72 gives 255 - 20 * 12 = 15. At age 73 the debris
// itself is gone.
TEST_F(ParticlesTest, SmokingDebrisLeavesTenSmokesAsFadedAsItself) {
    Particle& debris = Put(0, ParticleKind::SmokingDebris, 400, 300, -1.0f, 1.0f, 0.5f, -1.0f);
    debris.size = 64.0f;
    debris.spin = 0.02f;
    std::vector<int> alphas;
    for (int age = 0; age <= 73; ++age) {
        // Taken before the update, since the debris moves first and leaves the smoke at its new
        // place. The smoke has been through its own first update by the time it is compared, so an
        // equal x also shows that it gets no sideways speed from the debris.
        const float x = g_particles[0].x + g_particles[0].vx;
        UpdateParticles();
        for (int slot = 1; slot < 20; ++slot) {
            const Particle& p = g_particles[slot];
            // New this update (made above the debris, so already aged once).
            if (p.active == 1 && p.kind == ParticleKind::Smoke && p.age == 1) {
                alphas.push_back(p.alpha);
                EXPECT_EQ(p.x, x) << "left where the debris moved to";
                EXPECT_EQ(p.size, 64.0f);
                EXPECT_EQ(p.spin, 0.0f);
            }
        }
    }
    EXPECT_EQ(alphas, (std::vector<int>{255, 255, 255, 255, 255, 255, 255, 255, 175, 15}));
    EXPECT_EQ(g_particles[0].active, 0);
}

// The update moves by the old vz, adds a pull of 0.2, and then turns and halves the speed if z is
// below the floor. Nothing puts the debris back to the floor height, so it jitters below it: z
// runs 2.0, 1.4, 1.6 while vz changes sign each time.
TEST_F(ParticlesTest, DebrisBelowTheFloorBouncesEveryUpdateItStaysBelow) {
    Put(0, ParticleKind::Debris, 400, 300, 1.0f, 0.0f, 0.0f, 1.0f);
    UpdateParticles();
    EXPECT_FLOAT_EQ(g_particles[0].z, 2.0f);
    EXPECT_FLOAT_EQ(g_particles[0].vz, -0.6f); // (1 + 0.2) * -0.5
    UpdateParticles();
    EXPECT_FLOAT_EQ(g_particles[0].z, 1.4f);
    EXPECT_FLOAT_EQ(g_particles[0].vz, 0.2f); // (-0.6 + 0.2) * -0.5: still below
    UpdateParticles();
    EXPECT_FLOAT_EQ(g_particles[0].z, 1.6f);
    EXPECT_FLOAT_EQ(g_particles[0].vz, -0.2f);
}

// At age 15 with alpha 5 the heart is one update from its end, so the pass frees slot 0 while
// slots 1 to 9 stay taken by pools. The kill that follows must fill slot 0 first and then go on at
// slot 10; slot 19 is the eleventh it takes and already holds a body part.
TEST_F(ParticlesTest, AFreedSlotIsTheFirstToBeTakenAgain) {
    Particle& heart = Put(0, ParticleKind::HeartBreak, 400, 300, 0.0f, 0.0f, 0.0f, 0.0f);
    heart.age = 15;
    heart.alpha = 5;
    heart.frame = 6; // left over from an earlier occupant
    for (int slot = 1; slot < 10; ++slot) {
        Put(slot, ParticleKind::BloodPool, 0, 0, 0.1f, 0, 0, 0);
    }
    UpdateParticles();
    ASSERT_EQ(g_particles[0].active, 0);
    PutWalker(0, EnemyType::Zombie, 100, 100);
    KillEnemy(0, kClickKill);
    EXPECT_EQ(g_particles[0].kind, ParticleKind::BloodDrop);
    EXPECT_EQ(g_particles[10].kind, ParticleKind::BloodDrop);
    EXPECT_EQ(g_particles[19].kind, ParticleKind::BodyPart);
}

// Each sprite is placed in its own slot and the calls come out in slot order, so calls[n] belongs
// to slot n.
TEST_F(ParticlesTest, FloorSpritesAreDrawnAt96PixelsAroundYPlusZ) {
    MakeBlankTextures();
    Particle& drop = Put(0, ParticleKind::BloodDrop, 100.7f, 50.2f, -20.9f, 0, 0, 0);
    drop.frame = 5;
    drop.alpha = 100;
    Put(1, ParticleKind::BloodPool, -10.5f, 300, 0.1f, 0, 0, 0).frame = 2;
    Put(2, ParticleKind::BloodSmear, 200, 300, 0.1f, 0, 0, 0).frame = 3;
    Particle& part = Put(3, ParticleKind::BodyPart, 300, 300, -10.0f, 0, 0, 0);
    part.frame = 2;
    part.angle = static_cast<float>(std::atan2(1.0, 0.0));
    Particle& debris = Put(4, ParticleKind::Debris, 400, 300, -5.5f, 0, 0, 0);
    debris.size = 16.0f;
    Put(5, ParticleKind::SmokingDebris, 400, 300, 0.0f, 0, 0, 0).size = 64.0f;
    Put(6, ParticleKind::Smoke, 400, 300, 0.5f, 0, 0, 0).size = 64.0f;
    const auto calls = DrawnBy(DrawParticles);
    ASSERT_EQ(calls.size(), 7u);

    // y + z = 29.3000011: -18.7 and 77.3 truncate toward zero.
    EXPECT_EQ(RectText(calls[0].dst), RectText(52, -18, 148, 77));
    EXPECT_EQ(RectText(calls[0].src), RectText(640, 384, 768, 512)); // row 3: drops
    EXPECT_EQ(calls[0].color, 0x64FFFFFFu);
    EXPECT_EQ(calls[0].angle, LunaMath::DegToAngle(90));
    EXPECT_EQ(TextureName(calls[0].texture), "blood_g");
    // Here -10.5 - 48 = -58.5 and -10.5 + 48 = 37.5 both truncate toward zero, which makes the
    // square 95 pixels wide instead of 96.
    EXPECT_EQ(RectText(calls[1].dst), RectText(-58, 252, 37, 348));
    EXPECT_EQ(RectText(calls[1].src), RectText(256, 128, 384, 256)); // row 1: pools
    EXPECT_EQ(RectText(calls[2].src), RectText(384, 512, 512, 640)); // row 4: smears
    EXPECT_EQ(RectText(calls[3].dst), RectText(252, 242, 348, 338));
    EXPECT_EQ(RectText(calls[3].src), RectText(256, 0, 384, 128));
    EXPECT_EQ(TextureName(calls[3].texture), "barabara_g");
    // A heading of pi/2 plus the quarter turn that the drawing adds.
    EXPECT_EQ(calls[3].angle, LunaMath::DegToAngle(180));
    // Debris and smoke use their size as half the side: 16 gives a 32 pixel square. Around y + z =
    // 294.5 the edges 278.5 and 310.5 truncate to 278 and 310.
    EXPECT_EQ(RectText(calls[4].dst), RectText(384, 278, 416, 310));
    EXPECT_EQ(RectText(calls[4].src), RectText(0, 128, 128, 256));
    EXPECT_EQ(RectText(calls[5].src), RectText(0, 640, 128, 768));
    EXPECT_EQ(RectText(calls[6].dst), RectText(336, 236, 464, 364));
    EXPECT_EQ(RectText(calls[6].src), RectText(0, 768, 128, 896));
    for (const auto& call : calls) {
        EXPECT_EQ(call.blend, 1);
    }
}

// The setting redirects pools, drops and smears, while a body part keeps the sheet of its type
// with the setting on or off. The name arrays are indexed by the type number, so their order must
// match that of the types.
TEST_F(ParticlesTest, RedBloodPutsEveryTypesBloodOnTheCommonSheetButNotItsParts) {
    MakeBlankTextures();
    const char* blood[] = {"blood_g", "blood_v", "blood_b", "blood_u", "blood_l"};
    const char* parts[] = {"barabara_g", "barabara_v", "barabara_b", "barabara_u", "barabara_l"};
    for (int red = 0; red < 2; ++red) {
        g_redBlood = red;
        for (int type = 0; type < 5; ++type) {
            Put(0, ParticleKind::BloodPool, 0, 0, 0.1f, 0, 0, 0).colour = type;
            Put(1, ParticleKind::BloodDrop, 0, 0, -1.0f, 0, 0, 0).colour = type;
            Put(2, ParticleKind::BloodSmear, 0, 0, 0.1f, 0, 0, 0).colour = type;
            Put(3, ParticleKind::BodyPart, 0, 0, 0.1f, 0, 0, 0).colour = type;
            const auto calls = DrawnBy(DrawParticles);
            ASSERT_EQ(calls.size(), 4u);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(TextureName(calls[i].texture), red == 1 ? "blood" : blood[type]);
            }
            EXPECT_EQ(TextureName(calls[3].texture), parts[type]);
        }
    }
}

// Types 5 and -1 lie just outside the five sheets. With the red setting on, the pool no longer
// needs its type to find a sheet and is drawn, while the part still has none and stays undrawn.
TEST_F(ParticlesTest, AWalkerTypeOutsideTheSheetsDrawsNoBloodOrPart) {
    MakeBlankTextures();
    Put(0, ParticleKind::BloodPool, 0, 0, 0.1f, 0, 0, 0).colour = 5;
    Put(1, ParticleKind::BodyPart, 0, 0, 0.1f, 0, 0, 0).colour = -1;
    EXPECT_TRUE(DrawnBy(DrawParticles).empty());
    g_redBlood = 1;
    const auto calls = DrawnBy(DrawParticles);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(TextureName(calls[0].texture), "blood");
}

} // namespace
