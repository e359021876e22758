// The frame driver: the order of one frame's platform calls, the mouse sample, and the mode
// switch at the end of the frame.
#include "game/frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "game/logo_screen.h"
#include "game/resources.h"
#include "game/screen_rules.h"
#include "game/states.h"
#include "game/title_screen.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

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

class FrameTest : public FreshGameTest {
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

} // namespace
