// The frame driver: the order of one frame's platform calls, the mouse sample and the
// click rule, the mode switch at the end of the frame, and the shared hover, hit and
// drawing helpers.
#include "game/frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/logo_screen.h"
#include "game/resources.h"
#include "game/states.h"
#include "game/title_screen.h"
#include "tests/support/game_harness.h"

namespace {

std::string StateEvent(D3DRENDERSTATETYPE state, DWORD value) {
    char text[64];
    std::snprintf(text, sizeof text, "SetRenderState %d %u", static_cast<int>(state), value);
    return text;
}

std::string StageEvent(D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    char text[64];
    std::snprintf(text, sizeof text, "SetTextureStageState 0 %d %u", static_cast<int>(state),
                  value);
    return text;
}

// The render states of every drawn frame, in their order.
std::vector<std::string> RenderStateEvents() {
    return {
        StateEvent(D3DRS_CULLMODE, D3DCULL_NONE),
        StateEvent(D3DRS_ALPHABLENDENABLE, 1),
        StateEvent(D3DRS_ZENABLE, 1),
        StateEvent(D3DRS_ZWRITEENABLE, 1),
        StateEvent(D3DRS_ALPHAREF, 1),
        StateEvent(D3DRS_ALPHATESTENABLE, 1),
        StateEvent(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL),
        StageEvent(D3DTSS_COLORARG1, D3DTA_TEXTURE),
        StageEvent(D3DTSS_COLORARG2, D3DTA_CURRENT),
        StageEvent(D3DTSS_COLOROP, D3DTOP_MODULATE),
        StageEvent(D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
        StageEvent(D3DTSS_ALPHAARG2, D3DTA_CURRENT),
        StageEvent(D3DTSS_ALPHAOP, D3DTOP_MODULATE),
    };
}

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(platform_.started());
        MakeBlankTextures();
    }

    // One frame of state 1 with its own trace.
    void RunFrame() {
        LunaTest::ClearTrace();
        EXPECT_EQ(loop_.Execute(), 1);
    }

    TestGameFolder folder_;
    TestPlatform platform_;
    MainLoopState loop_{1};
};

TEST_F(FrameTest, EveryFrameUpdatesPresentsClearsSetsTheStatesAndDraws) {
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        RunFrame();
        std::vector<std::string> expected = {"Refresh", "Clear ff000000", "BeginScene"};
        for (const std::string& state : RenderStateEvents()) {
            expected.push_back(state);
        }
        expected.push_back("Draw"); // the first logo
        expected.push_back("EndScene");
        EXPECT_EQ(LunaTest::Events(), expected) << Describe(LunaTest::Events());
        // The logo's update ran before its drawing: it fades in by 10 a frame.
        ASSERT_EQ(LunaTest::DrawCalls().size(), 1u);
        EXPECT_EQ(LunaTest::DrawCalls()[0].texture, g_tex_logo_kvt_white);
        EXPECT_EQ(LunaTest::DrawCalls()[0].color, FadeColor(10 * frame));
    }
}

// The title's quit item calls Luna::Exit from the update step: that comes before the
// frame presents the previous picture.
TEST_F(FrameTest, UpdateRunsBeforeThePreviousPictureIsPresented) {
    g_mode = GameMode::Title;
    g_nextMode = GameMode::Title;
    g_modeEnter = 1;
    LunaTest::SetMousePosition(640, 550); // on the quit item
    RunFrame();
    LunaTest::SetMouseButton(0, true);
    RunFrame();
    const std::vector<std::string>& events = LunaTest::Events();
    ASSERT_GE(events.size(), 2u) << Describe(events);
    EXPECT_EQ(events[0], "Exit") << Describe(events);
    EXPECT_EQ(events[1], "Refresh");
}

TEST_F(FrameTest, FailedBeginSceneStillUpdatesAndSwitches) {
    // The last frame of the logos' gap: its update asks for the title.
    g_logoPhase = 7;
    g_logoTimer = 19;
    LunaTest::FailBeginScene(true);
    RunFrame();
    LunaTest::FailBeginScene(false);
    EXPECT_EQ(LunaTest::Events(),
              (std::vector<std::string>{"Refresh", "Clear ff000000", "BeginScene"}));
    EXPECT_TRUE(LunaTest::DrawCalls().empty());
    EXPECT_EQ(g_mode, GameMode::Title);
    EXPECT_EQ(g_modeEnter, 1);
}

// A request in the update takes effect at the end of the frame: the frame of the request
// still draws the old mode, the next frame runs and draws the new one.
TEST_F(FrameTest, ModeSwitchesOnlyAtTheEndOfTheFrame) {
    g_logoPhase = 7;
    g_logoTimer = 19;
    RunFrame();
    EXPECT_EQ(g_nextMode, GameMode::Title);
    EXPECT_EQ(g_mode, GameMode::Title);
    EXPECT_TRUE(DrawsOf(g_tex_title).empty());
    RunFrame();
    EXPECT_EQ(DrawsOf(g_tex_title).size(), 1u);
    EXPECT_EQ(g_titleItems[0].visible, 1); // the title's entry step ran in its first frame
    EXPECT_EQ(g_modeEnter, 0);
}

// The first frame's previous sample is all zeros, so a button already held at the start is
// a click in the first frame, and only there.
TEST_F(FrameTest, ButtonHeldAtStartIsAClickInTheFirstFrameOnly) {
    LunaTest::SetMouseButton(0, true);
    LunaTest::SetMouseButton(1, true);
    RunFrame();
    EXPECT_TRUE(LeftClicked());
    EXPECT_TRUE(RightClicked());
    EXPECT_EQ(g_logoPhase, 3); // the logo took it: on to the gap
    RunFrame();
    EXPECT_FALSE(LeftClicked());
    EXPECT_FALSE(RightClicked());
    LunaTest::SetMouseButton(0, false);
    RunFrame();
    EXPECT_FALSE(LeftClicked());
    LunaTest::SetMouseButton(0, true);
    RunFrame();
    EXPECT_TRUE(LeftClicked());
    EXPECT_FALSE(RightClicked());
}

// Hit tests use the previous frame's position, also outside the window.
TEST_F(FrameTest, PositionOfTheHitTestsIsOneSampleOld) {
    LunaTest::SetMousePosition(-5, 700);
    RunFrame();
    EXPECT_EQ(g_mouse.x, -5);
    EXPECT_EQ(g_mouse.y, 700);
    EXPECT_EQ(g_mouseXf, 0.0f);
    EXPECT_EQ(g_mouseYf, 0.0f);
    LunaTest::SetMousePosition(810, -20);
    LunaTest::SetMouseButton(0, true);
    RunFrame();
    EXPECT_EQ(g_mouseXf, -5.0f);
    EXPECT_EQ(g_mouseYf, 700.0f);
    EXPECT_EQ(g_prevLeft, 0);
    RunFrame();
    EXPECT_EQ(g_mouseXf, 810.0f);
    EXPECT_EQ(g_mouseYf, -20.0f);
    EXPECT_EQ(g_prevLeft, 1);
}

TEST_F(FrameTest, FloorTableIsReadOnceInTheFirstFrame) {
    std::string table;
    for (int i = 0; i < 53; ++i) {
        table += "2,";
    }
    ASSERT_TRUE(folder_.Write("stage/floor.dat", table));
    EXPECT_EQ(g_cursorScale, 0.0f);
    RunFrame();
    EXPECT_EQ(g_floorLoaded, 1);
    EXPECT_EQ(g_cursorScale, 1.0f);
    EXPECT_EQ(g_floorType[0], 2);
    EXPECT_EQ(g_floorType[52], 2);

    ASSERT_TRUE(folder_.Write("stage/floor.dat", "1,"));
    g_cursorScale = 3.0f;
    RunFrame();
    EXPECT_EQ(g_floorType[0], 2);
    EXPECT_EQ(g_cursorScale, 3.0f);
}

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
    EXPECT_TRUE(MouseInBox(-40.0f, -40.0f, 20.0f, 20.0f));
}

TEST(ClickTest, ClickIsUpInThePreviousSampleAndDownInThisOne) {
    struct Case {
        int previous, now;
        bool clicked;
    };
    for (Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{1, 0, false}, Case{0, 0, false}}) {
        g_prevLeft = c.previous;
        g_mouse.left = c.now;
        g_prevRight = c.previous;
        g_mouse.right = c.now;
        EXPECT_EQ(LeftClicked(), c.clicked);
        EXPECT_EQ(RightClicked(), c.clicked);
    }
}

TEST(DrawQuadTest, SetsBothRectanglesAndDrawsAtDepthZeroWithTheConvertedAngle) {
    TestGameFolder folder;
    TestPlatform platform;
    ASSERT_TRUE(platform.started());
    MakeBlankTextures();
    LunaTest::ClearTrace();
    DrawQuad(g_tex_zombie, 1, 2, 3, 4, -10, 20, 830, 640, 0xC0FFFFFF, 91, LunaBlendMode::Add);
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
    EXPECT_EQ(g_srcRect.right, 32);
    EXPECT_EQ(g_dstRect.top, 6);
}

TEST(DrawQuadTest, FadeColourKeepsOnlyTheLowEightBitsOfAlpha) {
    EXPECT_EQ(FadeColor(255), 0xFFFFFFFFu);
    EXPECT_EQ(FadeColor(128), 0x80FFFFFFu);
    EXPECT_EQ(FadeColor(0), 0x00FFFFFFu);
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
    const Case cases[] = {
        {0.0f, 90},   {1.5707963f, 179}, {-1.5707963f, 0},  {3.1415927f, 270}, {-3.1415927f, -90},
        {-2.0f, -24}, {-0.01f, 89},      {0.7853982f, 135}, {2.5f, 233},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteDegrees(c.radians), c.degrees) << c.radians;
    }
}

} // namespace
