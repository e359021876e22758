// The logos: two fades with black gaps, the two skips, and the title with its music once.
#include "game/logo_screen.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/resources.h"
#include "game/screen_rules.h"
#include "screens_fixture.h"

using screens_test::Rect;
using screens_test::Strings;

namespace {

class LogoTest : public screens_test::ScreenTest {
  protected:
    // Back to the start of the run's logo sequence, for the next case of a table.
    void ResetLogo() {
        g_mode = g_nextMode = GameMode::Logo;
        g_modeEnter = 0;
        g_logoPhase = g_logoAlpha = g_logoTimer = 0;
    }
};

struct LogoFrame {
    int frame; // frames of state 1 from 1
    int phase;
    const CTexture* const* logo; // the global drawn, or nullptr for a black frame
    int alpha;
};

TEST_F(LogoTest, TimelineWithoutClicks) {
    const std::vector<LogoFrame> table = {
        {1, 0, &g_tex_logo_kvt_white, 10},
        {25, 0, &g_tex_logo_kvt_white, 250},
        {26, 1, &g_tex_logo_kvt_white, 255},
        {144, 1, &g_tex_logo_kvt_white, 255},
        {145, 2, &g_tex_logo_kvt_white, 245},
        {169, 2, &g_tex_logo_kvt_white, 5},
        {170, 3, nullptr, 0},
        {188, 3, nullptr, 0},
        {189, 4, &g_tex_logo_qvo_white, 10},
        {213, 4, &g_tex_logo_qvo_white, 250},
        {214, 5, &g_tex_logo_qvo_white, 255},
        {332, 5, &g_tex_logo_qvo_white, 255},
        {333, 6, &g_tex_logo_qvo_white, 245},
        {357, 6, &g_tex_logo_qvo_white, 5},
        {358, 7, nullptr, 0},
        {376, 7, nullptr, 0},
        // Back to phase 0 for the hand-over: the first logo's draw at alpha 0 is still black.
        {377, 0, &g_tex_logo_kvt_white, 0},
    };
    size_t row = 0;
    for (int frame = 1; frame <= 377; ++frame) {
        Frame(400, 300);
        if (frame < 377) {
            ASSERT_EQ(g_mode, GameMode::Logo) << "frame " << frame;
        }
        if (row < table.size() && table[row].frame == frame) {
            const LogoFrame& want = table[row++];
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_EQ(g_logoPhase, want.phase);
            if (want.logo == nullptr) {
                EXPECT_TRUE(Draws().empty());
            } else {
                ASSERT_EQ(Draws().size(), 1u);
                const LunaTest::DrawCall& d = Draws()[0];
                EXPECT_EQ(d.texture, *want.logo);
                EXPECT_EQ(d.color, FadeColor(want.alpha));
                EXPECT_EQ(Rect(d.src), Rect(0, 0, 800, 600));
                EXPECT_EQ(Rect(d.dst), Rect(0, 0, 800, 600));
                EXPECT_EQ(d.angle, 0);
                EXPECT_EQ(d.blend, 1);
            }
        }
        // The title music is asked for once, in the frame that asks for the title.
        EXPECT_EQ(Sounds(), frame == 377 ? Strings{"music 7"} : Strings{}) << "frame " << frame;
    }
    EXPECT_EQ(row, table.size());
    EXPECT_EQ(g_mode, GameMode::Title);
    EXPECT_EQ(g_modeEnter, 1);
    EXPECT_EQ(g_logoTimer, 0);
    EXPECT_EQ(g_logoAlpha, 0);
}

// Left held before the first frame: the previous sample is all zeros, so it is a click.
TEST_F(LogoTest, ButtonHeldAtStartSkipsTheFirstLogo) {
    Frame(0, 0, true);
    EXPECT_EQ(g_logoPhase, 3);
    EXPECT_TRUE(Draws().empty());
    for (int frame = 2; frame <= 20; ++frame) {
        Frame(0, 0, true); // still held: no second click
        ASSERT_TRUE(Draws().empty()) << "frame " << frame;
    }
    Frame(0, 0, true);
    EXPECT_EQ(g_logoPhase, 4);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].texture, g_tex_logo_qvo_white);
    EXPECT_EQ(Draws()[0].color, FadeColor(10));
    EXPECT_EQ(g_nextMode, GameMode::Logo);
    EXPECT_EQ(Sounds(), Strings{});
}

struct SkipCase {
    const char* name;
    int firstClick;  // frame of the first press
    int secondClick; // frame of the second press, 0 for none
    int titleFrame;  // frame that asks for the title
};

TEST_F(LogoTest, TwoClicksReachTheTitle) {
    const std::vector<SkipCase> cases = {
        {"second click in the gap", 50, 60, 60},
        {"second click while the second logo fades in", 100, 130, 130},
        {"second click while the second logo is held", 3, 70, 70},
        {"a click in the gap alone", 175, 0, 175},
        {"a click in the last gap alone", 360, 0, 360},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLogo();
        Sounds();
        int asked = 0;
        for (int frame = 1; frame <= 400 && asked == 0; ++frame) {
            bool down = frame == c.firstClick || frame == c.secondClick;
            Frame(200, 200, down);
            if (frame == c.firstClick && c.firstClick < 170) {
                EXPECT_EQ(g_logoPhase, 3);
                EXPECT_EQ(g_logoAlpha, 0);
                EXPECT_TRUE(Draws().empty());
            }
            if (g_nextMode == GameMode::Title) {
                asked = frame;
            }
        }
        EXPECT_EQ(asked, c.titleFrame);
        EXPECT_EQ(g_modeEnter, 1);
        EXPECT_EQ(g_logoPhase, 0);
        EXPECT_EQ(g_logoAlpha, 0);
        EXPECT_EQ(Sounds(), Strings{"music 7"});
    }
}

// Phase 7 ends in frame 377; the skip then finds phase 0 and jumps to the gap, which asks
// for nothing more: one title request, one music request.
TEST_F(LogoTest, ClickInTheFramePhaseSevenEnds) {
    for (int frame = 1; frame < 377; ++frame) {
        Frame(10, 10);
    }
    Sounds();
    Frame(10, 10, true);
    EXPECT_EQ(g_logoPhase, 3);
    EXPECT_EQ(g_logoAlpha, 0);
    EXPECT_EQ(g_nextMode, GameMode::Title);
    EXPECT_EQ(g_mode, GameMode::Title);
    EXPECT_EQ(g_modeEnter, 1);
    EXPECT_EQ(Sounds(), Strings{"music 7"});
}

TEST_F(LogoTest, HeldButtonClicksOnce) {
    for (int frame = 1; frame <= 49; ++frame) {
        Frame(10, 10);
    }
    for (int frame = 50; frame <= 250; ++frame) {
        Frame(10, 10, true);
    }
    // One skip to the gap, then the second logo runs its course under the held button.
    EXPECT_EQ(g_nextMode, GameMode::Logo);
    EXPECT_EQ(g_logoPhase, 7);
    EXPECT_EQ(Sounds(), Strings{});
}

} // namespace
