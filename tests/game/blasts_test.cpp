// Blasts and the chain: rings kill once at age 5 within their reach, hatchets kill every
// update until their first kill, a switched-off hatchet's slot is read anew, and the chain
// runs four or five frames a link by blast slot order.
#include "game/blasts.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/kills.h"
#include "play_fixture.h"

using namespace play_test;

namespace {

class BlastsTest : public PlayTest {
  protected:
    // Three standing zombies 50 px apart: a ring at the first reaches only the second.
    void PutThreeInARow() {
        g_heartCount = 3;
        PutWalker(0, EnemyType::Zombie, 100, 300);
        PutWalker(1, EnemyType::Zombie, 150, 300);
        PutWalker(2, EnemyType::Zombie, 200, 300);
    }

    // Clicks the first zombie in frame F = 0 and runs frames until the third has died;
    // the frames, counted from F, in which the three died.
    std::vector<int> DeathFrames() {
        std::vector<int> died(3, -1);
        Sample(100, 300, false, false);
        for (int frame = 0; frame < 30; ++frame) {
            PlayFrame(100, 300, true, false); // held from frame 0 on: one click
            for (int w = 0; w < 3; ++w) {
                if (died[w] < 0 && Tagged(w).active == 0) {
                    died[w] = frame;
                }
            }
        }
        return died;
    }
};

TEST_F(BlastsTest, AChainRunsFourFramesALinkWhenTheNextRingLiesInAHigherSlot) {
    PutThreeInARow();
    // The click's ring takes slot 0; the second zombie's ring goes above it, into slot 1,
    // and is first updated in the frame it is made.
    EXPECT_EQ(DeathFrames(), (std::vector<int>{0, 4, 8}));
}

TEST_F(BlastsTest, AChainRunsFiveFramesALinkWhenTheNextRingLiesInALowerSlot) {
    PutThreeInARow();
    // An old ring far away holds slot 0 until frame 3, so the click's ring takes slot 1 and
    // the second zombie's ring the freed slot 0, first updated in the next frame.
    PutRing(0, BlastKind::SmallBlast, 700, 50, 7);
    EXPECT_EQ(DeathFrames(), (std::vector<int>{0, 4, 9}));
}

struct ReachCase {
    const char* name;
    int kind;
    int age; // before the update
    float walkerX;
    float walkerY;
    bool dies;
};

TEST_F(BlastsTest, ABlastKillsStrictlyInsideItsReachAndARingOnlyAtAge5) {
    // Every blast at (100, 100); the hatchet moves to (110, 100) before it tests.
    const ReachCase cases[] = {
        {"small at 64 px", BlastKind::SmallBlast, 4, 164.0f, 100.0f, false},
        {"small at 63.9 px", BlastKind::SmallBlast, 4, 163.9f, 100.0f, true},
        {"small, below", BlastKind::SmallBlast, 4, 100.0f, 36.1f, true},
        {"large at 128 px", BlastKind::LargeBlast, 4, 100.0f, 228.0f, false},
        {"large at 127.9 px", BlastKind::LargeBlast, 4, 227.9f, 100.0f, true},
        {"small in its 4th update", BlastKind::SmallBlast, 3, 100.0f, 100.0f, false},
        {"small in its 6th update", BlastKind::SmallBlast, 5, 100.0f, 100.0f, false},
        {"hatchet at 32 px", BlastKind::ThrownHatchet, 0, 142.0f, 100.0f, false},
        {"hatchet at 31.9 px", BlastKind::ThrownHatchet, 0, 141.9f, 100.0f, true},
        {"hatchet tests after its move", BlastKind::ThrownHatchet, 0, 77.9f, 100.0f, false},
        {"hatchet late in its flight", BlastKind::ThrownHatchet, 250, 110.0f, 131.9f, true},
    };
    for (const ReachCase& c : cases) {
        for (Blast& b : g_blasts) {
            b.active = 0;
        }
        if (c.kind == BlastKind::ThrownHatchet) {
            PutHatchet(10, 100, 100).age = c.age;
        } else {
            PutRing(10, c.kind, 100, 100, c.age);
        }
        PutWalker(0, EnemyType::ArmoredZombie, c.walkerX, c.walkerY); // dies in blasts too
        UpdateBlasts();
        EXPECT_EQ(g_enemies[0].active, c.dies ? 0 : 1) << c.name;
    }
}

TEST_F(BlastsTest, OfTwoRingsReachingOneWalkerTheLowerSlotKillsIt) {
    PutRing(0, BlastKind::SmallBlast, 100, 100, 4);
    PutRing(1, BlastKind::LargeBlast, 120, 100, 4);
    PutWalker(0, EnemyType::Civilian, 110, 100);
    g_heartCount = 3;
    UpdateBlasts();
    EXPECT_EQ(g_enemies[0].active, 0);
    // One kill: one new ring, one set of drops and parts, one loss of hearts.
    EXPECT_EQ(CountActiveBlasts(), 3);
    EXPECT_EQ(CountParticles(ParticleKind::BloodDrop), 10);
    EXPECT_EQ(g_misses, 1);
    // The push comes from the ring that killed, to the walker's left: +6 px a frame on vx.
    const std::vector<int> r = ReplayRand(4); // voice, then the first drop's frame and speed
    const float speed = static_cast<float>((r[2] % 200) / 30.0 + 2.0);
    const float unpushed = static_cast<float>(std::cos(double{g_particles[0].angle}) * speed);
    EXPECT_NEAR(g_particles[0].vx, unpushed + 6.0f, 1e-4f);
}

TEST_F(BlastsTest, AHatchetKillsEveryoneInReachInOneUpdateAndIsGone) {
    g_heartCount = 3;
    PutHatchet(5, 100, 100); // tests at (110, 100)
    PutWalker(3, EnemyType::Zombie, 110, 90);
    PutWalker(7, EnemyType::Civilian, 115, 105);
    PutWalker(9, EnemyType::Zombie, 150, 100); // 40 px from the hatchet
    UpdateBlasts();
    EXPECT_EQ(g_enemies[3].active, 0);
    EXPECT_EQ(g_enemies[7].active, 0);
    EXPECT_EQ(g_enemies[9].active, 1);
    EXPECT_EQ(g_blasts[5].active, 0);
    // Their rings took the free slots below the hatchet and wait for the next frame.
    EXPECT_EQ(g_blasts[0].x, 110.0f);
    EXPECT_EQ(g_blasts[1].x, 115.0f);
    EXPECT_EQ(g_blasts[0].age, 0);
    EXPECT_EQ(CountActiveBlasts(), 2);
}

TEST_F(BlastsTest, ABlastPutIntoTheFreedHatchetSlotTestsTheRestOfTheScan) {
    g_heartCount = 3;
    PutHatchet(0, 100, 100);                   // tests at (110, 100)
    PutWalker(2, EnemyType::Zombie, 110, 120); // its ring takes slot 1; the hatchet goes
    PutWalker(5, EnemyType::Zombie, 130, 100); // still in the old hatchet's reach: its
                                               // ring takes the freed slot 0
    PutWalker(8, EnemyType::Zombie, 175, 100); // 65 px from the hatchet, 45 from that ring
    PutWalker(9, EnemyType::Zombie, 200, 100); // 70 px from that ring
    UpdateBlasts();
    EXPECT_EQ(g_enemies[2].active, 0);
    EXPECT_EQ(g_enemies[5].active, 0);
    EXPECT_EQ(g_enemies[8].active, 0);
    EXPECT_EQ(g_enemies[9].active, 1);
    // The new ring in slot 0 lives on from age 0; its victim's ring took slot 2 above it.
    EXPECT_EQ(g_blasts[0].active, 1);
    EXPECT_EQ(g_blasts[0].kind, BlastKind::SmallBlast);
    EXPECT_EQ(g_blasts[0].age, 0);
    EXPECT_EQ(g_blasts[0].x, 130.0f);
    EXPECT_EQ(g_blasts[1].age, 1);
    EXPECT_EQ(g_blasts[2].x, 175.0f);
    EXPECT_EQ(g_blasts[2].age, 1);
}

TEST_F(BlastsTest, AHatchetThatHitsNobodyFliesUntilIts301stUpdate) {
    PutHatchet(0, 0, 300);
    PutHatchet(1, 0, 500);
    PutWalker(0, EnemyType::Zombie, 3035, 300); // met only in the 301st update, at x 3010
    for (int update = 1; update <= 300; ++update) {
        UpdateBlasts();
    }
    EXPECT_EQ(g_blasts[0].active, 1);
    EXPECT_EQ(g_blasts[0].age, 300);
    EXPECT_EQ(g_blasts[0].x, 3000.0f);
    EXPECT_EQ(g_enemies[0].active, 1);
    UpdateBlasts();
    EXPECT_EQ(g_enemies[0].active, 0);
    EXPECT_EQ(g_blasts[0].active, 0);
    EXPECT_EQ(g_blasts[1].active, 0);
}

TEST_F(BlastsTest, ARingIsRemovedInIts11thUpdate) {
    PutRing(0, BlastKind::LargeBlast, 100, 100, 0);
    for (int update = 1; update <= 10; ++update) {
        UpdateBlasts();
    }
    EXPECT_EQ(g_blasts[0].active, 1);
    UpdateBlasts();
    EXPECT_EQ(g_blasts[0].active, 0);
    EXPECT_EQ(g_blasts[0].age, 11);
}

TEST_F(BlastsTest, AKillWithNoFreeBlastSlotEndsItsBranchOfTheChain) {
    for (int slot = 0; slot < kBlastSlots; ++slot) {
        PutRing(slot, BlastKind::SmallBlast, 2000, 2000, 6);
    }
    PutRing(50, BlastKind::SmallBlast, 100, 100, 4);
    PutWalker(0, EnemyType::Zombie, 110, 100);
    PutWalker(1, EnemyType::Zombie, 170, 100); // only in reach of a ring at the first
    for (int update = 0; update < 12; ++update) {
        UpdateBlasts();
    }
    EXPECT_EQ(g_enemies[0].active, 0);
    EXPECT_EQ(g_enemies[1].active, 1);
}

TEST_F(BlastsTest, BlastsStandStillWhilePausedAndAreStillDrawn) {
    MakeBlankTextures();
    PutRing(0, BlastKind::SmallBlast, 100.5f, 200.7f, 3);
    PutHatchet(1, 300, 300);
    g_paused = 1;
    PlayFrame();
    PlayFrame();
    EXPECT_EQ(g_blasts[0].age, 3);
    EXPECT_EQ(g_blasts[1].x, 300.0f);
    EXPECT_EQ(g_blasts[1].age, 0);
    const auto calls = DrawnBy(DrawPlay);
    EXPECT_EQ(DrawsOf(calls, g_tex_bakuhu).size(), 1u);
    EXPECT_EQ(DrawsOf(calls, g_tex_nata).size(), 1u);
}

TEST_F(BlastsTest, RingsGrowFivePixelsAFrameAndHatchetsTurnWithTheirFlight) {
    MakeBlankTextures();
    PutRing(0, BlastKind::SmallBlast, 100.5f, 200.7f, 3);
    PutRing(1, BlastKind::LargeBlast, 400, 300, 10);
    PutRing(2, BlastKind::SmallBlast, 50, 60, 0);
    Blast& hatchet = PutHatchet(3, -10.5f, 50.25f);
    hatchet.heading = static_cast<float>(std::atan2(1.0, 0.0)); // flying down
    const auto calls = DrawnBy(DrawBlasts);
    ASSERT_EQ(calls.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TextureName(calls[i].texture), "bakuhu");
        EXPECT_EQ(RectText(calls[i].src), RectText(0, 0, 64, 64));
        EXPECT_EQ(calls[i].angle, LunaMath::DegToAngle(90)); // heading 0, turned 90
        EXPECT_EQ(calls[i].color, 0x80FFFFFFu);
        EXPECT_EQ(calls[i].blend, 2);
    }
    EXPECT_EQ(RectText(calls[0].dst), RectText(85, 185, 115, 215));
    EXPECT_EQ(RectText(calls[1].dst), RectText(350, 250, 450, 350)); // no larger than small
    EXPECT_EQ(RectText(calls[2].dst), RectText(50, 60, 50, 60));     // age 0: empty
    EXPECT_EQ(TextureName(calls[3].texture), "nata");
    EXPECT_EQ(RectText(calls[3].src), RectText(0, 0, 128, 128));
    EXPECT_EQ(RectText(calls[3].dst), RectText(-74, -13, 53, 114));
    EXPECT_EQ(calls[3].angle, LunaMath::DegToAngle(180));
    EXPECT_EQ(calls[3].color, 0xFFFFFFFFu);
    EXPECT_EQ(calls[3].blend, 1);
}

} // namespace
