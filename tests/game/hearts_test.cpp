// Hearts: losses of up to three with their bursts, gains up to 100, the icons' places, their
// pulse on each icon's own clock and their drawing.
#include "game/hearts.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "play_fixture.h"

using namespace play_test;

namespace {

class HeartsTest : public PlayTest {};

// Builds a known state without the gain or loss code: slot n - 1 holds heart number n, so a count
// of 3 fills slots 0 to 2 and leaves the rest inactive. The tests index g_heartIcons by that
// mapping.
void SetHearts(int count) {
    // Icons left by an earlier case must go first, since the placing below touches only the first
    // count slots.
    for (HeartIcon& icon : g_heartIcons) {
        icon.active = 0;
    }
    g_heartCount = count;
    for (int n = 1; n <= count; ++n) {
        PlaceHeartIcon(n - 1, n);
    }
}

struct LossCase {
    int before;
    int after;
};

TEST_F(HeartsTest, ALossTakesUpToThreeHeartsHighestFirstAndCountsOneMiss) {
    for (const LossCase& c : {LossCase{2, 0}, LossCase{3, 0}, LossCase{5, 2}, LossCase{40, 37}}) {
        // The bursts are looked up as g_particles[i] below, which holds only if the loss starts
        // from an empty array and fills it from slot 0.
        FreeAllParticles();
        SetHearts(c.before);
        g_misses = 0;
        LoseHearts();
        EXPECT_EQ(g_heartCount, c.after) << c.before;
        EXPECT_EQ(g_misses, 1) << c.before;
        for (int slot = 0; slot < kHeartIconSlots; ++slot) {
            EXPECT_EQ(g_heartIcons[slot].active, slot < c.after ? 1 : 0) << c.before;
        }
        // One burst per heart, in the order lost, where its icon stood.
        const int lost = c.before - c.after;
        ASSERT_EQ(CountParticles(ParticleKind::HeartBreak), lost);
        for (int i = 0; i < lost; ++i) {
            // From 5 hearts, i = 0, 1, 2 reads slots 4, 3, 2. Reading the position after the loss
            // works because a lost icon goes inactive but keeps its x and y.
            const HeartIcon& icon = g_heartIcons[c.before - 1 - i];
            const Particle& p = g_particles[i];
            EXPECT_EQ(p.x, icon.x);
            EXPECT_EQ(p.y, icon.y);
            EXPECT_EQ(p.size, 0.0f);
            EXPECT_EQ(p.alpha, 255);
            EXPECT_EQ(p.age, 0);
        }
    }
}

TEST_F(HeartsTest, ALossOrGainChangesNothingOnceTheStageHasEnded) {
    struct Case {
        int count, cleared, gameOver;
    };
    // In turn: an open stage with no hearts left, a cleared stage, and a game over. In the first
    // even the miss count must stay, though neither end flag is set.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 1, 0}, Case{3, 0, 1}}) {
        SetHearts(c.count);
        g_cleared = c.cleared;
        g_gameOver = c.gameOver;
        g_misses = 0;
        LoseHearts();
        EXPECT_EQ(g_heartCount, c.count);
        EXPECT_EQ(g_misses, 0);
        EXPECT_EQ(CountParticles(ParticleKind::HeartBreak), 0);
        // The case with no hearts is left out here because its stage is still open, so a gain
        // would succeed; that is checked after the loop.
        if (c.count > 0) {
            GainHeart();
            EXPECT_EQ(g_heartCount, c.count);
            EXPECT_EQ(g_heartIcons[c.count].active, 0);
        }
    }
    // A count of 0 in an open stage still gains.
    SetHearts(0);
    g_cleared = 0;
    g_gameOver = 0;
    GainHeart();
    EXPECT_EQ(g_heartCount, 1);
    EXPECT_EQ(g_heartIcons[0].number, 1);
}

// Icons are 15 px apart, so x is 760 - 15 * ((n - 1) % 50): heart 50 lands at 760 - 735 = 25, and
// heart 51 starts again at 760 one row (15 px) higher.
TEST_F(HeartsTest, IconsRunLeftwardInTwoRowsOfFifty) {
    struct Place {
        int n;
        float x, y;
    };
    for (const Place& c : {Place{1, 760, 580}, Place{2, 745, 580}, Place{50, 25, 580},
                           Place{51, 760, 565}, Place{100, 25, 565}}) {
        PlaceHeartIcon(c.n - 1, c.n);
        const HeartIcon& icon = g_heartIcons[c.n - 1];
        EXPECT_EQ(icon.x, c.x) << c.n;
        EXPECT_EQ(icon.y, c.y) << c.n;
        EXPECT_EQ(icon.number, c.n);
        EXPECT_EQ(icon.tick, 0);
        EXPECT_EQ(icon.scaleX, 1.0f);
        EXPECT_EQ(icon.scaleY, 1.0f);
    }
}

TEST_F(HeartsTest, AHundredHeartsAreTheMostAndAFurtherGainChangesNothing) {
    SetHearts(3);
    for (int i = 0; i < 97; ++i) {
        GainHeart();
    }
    ASSERT_EQ(g_heartCount, 100);
    for (int slot = 0; slot < kHeartIconSlots; ++slot) {
        ASSERT_EQ(g_heartIcons[slot].number, slot + 1);
    }
    // Comparing raw bytes also catches a refused gain that restarts a clock or resets a scale,
    // which the count alone would not show.
    HeartIcon before[kHeartIconSlots];
    std::memcpy(before, g_heartIcons, sizeof before);
    GainHeart();
    EXPECT_EQ(g_heartCount, 100);
    EXPECT_EQ(std::memcmp(before, g_heartIcons, sizeof before), 0);
}

// The sum is done in double and narrowed once at the end; the tests compare with exact equality,
// so the rounding has to match the code under test.
float PulseWidthAt(int tick) {
    return static_cast<float>(std::sin(tick / 5.0 + 3.1415926) * 0.2 + 1.0);
}
float PulseHeightAt(int tick) {
    return static_cast<float>(std::sin(tick / 5.0) * 0.2 + 1.0);
}

TEST_F(HeartsTest, EachIconPulsesOnItsOwnClock) {
    SetHearts(3);
    for (int i = 0; i < 8; ++i) {
        PulseHeartIcons();
    }
    // Had the clocks survived the loss, the two new icons would read 10 after the pulses below
    // instead of 2.
    LoseHearts(); // the three go; the next gain starts afresh
    GainHeart();
    GainHeart();
    PulseHeartIcons();
    PulseHeartIcons();
    // Icons gained after the loss start their clocks at 0.
    EXPECT_EQ(g_heartIcons[0].tick, 2);
    EXPECT_EQ(g_heartIcons[1].tick, 2);

    SetHearts(2);
    for (int i = 0; i < 7; ++i) {
        PulseHeartIcons();
    }
    GainHeart(); // icon 3 starts at tick 0 while 1 and 2 are at 7
    EXPECT_EQ(g_heartIcons[2].scaleX, 1.0f);
    PulseHeartIcons();
    PulseHeartIcons();
    EXPECT_EQ(g_heartIcons[0].tick, 9);
    EXPECT_EQ(g_heartIcons[2].tick, 2);
    // The last pulse used the tick before it was counted.
    EXPECT_EQ(g_heartIcons[0].scaleX, PulseWidthAt(8));
    // At tick 8 the sine of 1.6 is about 0.9996, so the height is near its 1.2 peak and the width
    // near its 0.8 low.
    EXPECT_EQ(g_heartIcons[0].scaleY, PulseHeightAt(8));
    EXPECT_EQ(g_heartIcons[2].scaleX, PulseWidthAt(1));
    // Width and height beat in opposite phase, between 0.8 and 1.2.
    EXPECT_GT(g_heartIcons[0].scaleY, 1.1f);
    EXPECT_LT(g_heartIcons[0].scaleX, 0.9f);
}

TEST_F(HeartsTest, IconsAreDrawnInSlotOrderWithEachEdgeTruncated) {
    MakeBlankTextures();
    SetHearts(51);
    g_heartIcons[1].scaleX = 0.8f; // 24 * 0.8f = 19.2000003
    g_heartIcons[1].scaleY = 1.2f; // 28.7999992
    const auto calls = DrawnBy(DrawHeartIcons);
    ASSERT_EQ(calls.size(), 51u);
    for (const auto& call : calls) {
        EXPECT_EQ(TextureName(call.texture), "shinzou");
        EXPECT_EQ(RectText(call.src), RectText(0, 0, 128, 128));
        EXPECT_EQ(call.color, 0xFFFFFFFFu);
        EXPECT_EQ(call.angle, 0);
        EXPECT_EQ(call.blend, 1);
    }
    EXPECT_EQ(RectText(calls[0].dst), RectText(736, 556, 784, 604));
    // Heart 2 is centred at (745, 580), so its edges are 725.8, 551.2, 764.2 and 608.8 before
    // truncation. That makes it 39 px wide; truncating the width of 38.4 instead would give 38.
    EXPECT_EQ(RectText(calls[1].dst), RectText(725, 551, 764, 608));
    EXPECT_EQ(RectText(calls[50].dst), RectText(736, 541, 784, 589)); // heart 51 at (760, 565)
}

} // namespace
