// The rules every screen shares: the click and hover tests, one picture element's drawing,
// its fade colour and its sprite angle.
#include "game/screen_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/resources.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

using DrawQuadTest = FreshGameTest;

// One variable is carried through all fourteen steps, so the fall begins from the 12 the climb
// reached. Six steps cover the range each way, and the seventh shows the value holding at its
// limit: 12 stays 12 while hovered, 0 stays 0 when not.
TEST(HoverTest, ClimbsByTwoToTwelveAndFallsBackToZero) {
    float hover = 0.0f;
    std::vector<float> seen;
    for (int i = 0; i < 7; ++i) {
        StepHover(hover, true);
        seen.push_back(hover);
    }
    for (int i = 0; i < 7; ++i) {
        StepHover(hover, false);
        seen.push_back(hover);
    }
    EXPECT_EQ(seen, (std::vector<float>{2, 4, 6, 8, 10, 12, 12, 10, 8, 6, 4, 2, 0, 0}));

    float odd = 11.0f; // a value between the steps is still capped
    StepHover(odd, true);
    EXPECT_EQ(odd, 12.0f);
    // From 1 a full step down would give -1; the value stops at 0 instead, so it never goes
    // negative.
    odd = 1.0f;
    StepHover(odd, false);
    EXPECT_EQ(odd, 0.0f);
}

// All four comparisons strict: a mouse exactly on an edge is outside.
TEST(HoverTest, MouseOnAnEdgeIsOutsideTheBox) {
    struct Case {
        float x, y;
        bool inside;
    };
    // The last two arguments of MouseInBox are half extents around the centre: 70 and 16 around
    // (100, 100) put the edges at x 30 and 170 and y 84 and 116. The rows on those numbers miss,
    // and the ones 0.01 further in hit.
    const Case cases[] = {
        {100.0f, 100.0f, true},   {30.0f, 100.0f, false},   {170.0f, 100.0f, false},
        {100.0f, 84.0f, false},   {100.0f, 116.0f, false},  {30.01f, 84.01f, true},
        {169.99f, 115.99f, true}, {-100.0f, 100.0f, false}, {100.0f, 900.0f, false},
    };
    for (const Case& c : cases) {
        g_mouseXf = c.x;
        g_mouseYf = c.y;
        EXPECT_EQ(MouseInBox(100.0f, 100.0f, 70.0f, 16.0f), c.inside) << c.x << ", " << c.y;
    }
    // Boxes beyond the window work with positions beyond it.
    g_mouseXf = -50.0f;
    g_mouseYf = -50.0f;
    // Centre -40 with half extent 20 spans -60 to -20 on both axes, so -50 lies inside.
    EXPECT_TRUE(MouseInBox(-40.0f, -40.0f, 20.0f, 20.0f));
}

TEST(ClickTest, ClickIsUpInThePreviousSampleAndDownInThisOne) {
    struct Case {
        int previous, now;
        bool clicked;
    };
    // Of the four pairs only up then down counts, so a button held over several frames clicks once
    // and its release does nothing.
    for (Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{1, 0, false}, Case{0, 0, false}}) {
        g_prevLeft = c.previous;
        g_mouse.left = c.now;
        g_prevRight = c.previous;
        g_mouse.right = c.now;
        EXPECT_EQ(LeftClicked(), c.clicked);
        EXPECT_EQ(RightClicked(), c.clicked);
    }
}

TEST_F(DrawQuadTest, SetsBothRectanglesAndDrawsAtDepthZeroWithTheConvertedAngle) {
    TestGameFolder folder;
    TestPlatform platform;
    ASSERT_TRUE(platform.started());
    MakeBlankTextures();
    // Empties the trace so that the count below covers just the three calls that follow.
    LunaTest::ClearTrace();
    DrawQuad(g_tex_zombie, 1, 2, 3, 4, -10, 20, 830, 640, 0xC0FFFFFF, 91, LunaBlendMode::Add);
    // Leaves out colour, angle and blend to pin their defaults: opaque white, 0 and blend 1.
    DrawQuad(g_tex_gun, 0, 0, 32, 32, 5, 6, 37, 38);
    DrawQuad(nullptr, 0, 0, 1, 1, 0, 0, 1, 1);

    const auto& calls = LunaTest::DrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].texture, g_tex_zombie);
    EXPECT_EQ(calls[0].src.left, 1);
    EXPECT_EQ(calls[0].src.bottom, 4);
    EXPECT_EQ(calls[0].dst.left, -10);
    EXPECT_EQ(calls[0].dst.bottom, 640);
    EXPECT_EQ(calls[0].z, 0.0f);
    EXPECT_EQ(calls[0].angle, 16566); // 91 * 65536 / 360 = 16566.04
    EXPECT_EQ(calls[0].color, 0xC0FFFFFFu);
    EXPECT_EQ(calls[0].blend, 2);
    EXPECT_EQ(calls[1].angle, 0);
    EXPECT_EQ(calls[1].color, 0xFFFFFFFFu);
    EXPECT_EQ(calls[1].blend, 1);
    // These are still the second call's values. The null texture call would have left right at 1
    // and top at 0, so it must return before it writes the shared rectangles.
    EXPECT_EQ(g_srcRect.right, 32);
    EXPECT_EQ(g_dstRect.top, 6);
}

TEST_F(DrawQuadTest, FadeColourKeepsOnlyTheLowEightBitsOfAlpha) {
    EXPECT_EQ(FadeColor(255), 0xFFFFFFFFu);
    EXPECT_EQ(FadeColor(128), 0x80FFFFFFu);
    EXPECT_EQ(FadeColor(0), 0x00FFFFFFu);
    // Out-of-range alpha wraps rather than clamps: 272 is 0x110 and leaves 0x10, nearly
    // transparent, while -1 becomes fully opaque.
    EXPECT_EQ(FadeColor(256 + 16), 0x10FFFFFFu);
    EXPECT_EQ(FadeColor(-1), 0xFFFFFFFFu);
}

// (int)(radians * 180 / 3.1415926 + 90) in double from the stored float, truncated toward
// zero: the float nearest pi/2 gives 179, and -2 gives -24, not -25.
TEST(SpriteDegreesTest, TurnsTheUpwardImageTowardTheHeading) {
    struct Case {
        float radians;
        int degrees;
    };
    // Truncation comes after the 90 is added: -0.01 gives 89.43 and so 89, where truncating the
    // angle first would give 90.
    const Case cases[] = {
        {0.0f, 90},   {1.5707963f, 179}, {-1.5707963f, 0},  {3.1415927f, 270}, {-3.1415927f, -90},
        {-2.0f, -24}, {-0.01f, 89},      {0.7853982f, 135}, {2.5f, 233},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteDegrees(c.radians), c.degrees) << c.radians;
    }
}

} // namespace
