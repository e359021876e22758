// The ending: six lines one after another, their fade-out, the picture, and the switch to
// the stage select after 3900 frames; the mouse has no say.
#include "game/ending_screen.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "game/resources.h"
#include "game/screen_rules.h"
#include "game/stage_select.h"
#include "screens_fixture.h"

using screens_test::ExpectedDraw;
using screens_test::Rect;
using screens_test::Strings;

namespace {

class EndingTest : public screens_test::ScreenTest {
  protected:
    // What the stage outcome does when a bonus stage's clear timer reaches 480, less the
    // music, which is its own.
    void StartEnding() {
        g_mode = g_nextMode = GameMode::Ending;
        g_modeEnter = 1;
        g_endingTimer = 0;
        g_endingPhase = 0;
    }
    // The opacities the last frame drew, lines 0 to 5 and the picture, from the trace.
    std::array<int, 7> DrawnAlphas() const {
        std::array<int, 7> alphas{};
        EXPECT_EQ(Draws().size(), 7u);
        for (size_t i = 0; i < Draws().size() && i < 7; ++i) {
            alphas[i] = static_cast<int>(Draws()[i].color >> 24);
        }
        return alphas;
    }
};

struct EndingRow {
    int timer; // g_endingTimer as the frame's update starts
    std::array<int, 7> alphas;
    int phase;
};

TEST_F(EndingTest, TimelineWhateverTheMouseDoes) {
    const std::vector<EndingRow> table = {
        {0, {0, 0, 0, 0, 0, 0, 0}, 0},
        {1, {10, 0, 0, 0, 0, 0, 0}, 0},
        {25, {250, 0, 0, 0, 0, 0, 0}, 0},
        {26, {255, 0, 0, 0, 0, 0, 0}, 0},
        {300, {255, 0, 0, 0, 0, 0, 0}, 0},
        {301, {255, 10, 0, 0, 0, 0, 0}, 0},
        {326, {255, 255, 0, 0, 0, 0, 0}, 0},
        {601, {255, 255, 10, 0, 0, 0, 0}, 0},
        {901, {255, 255, 255, 10, 0, 0, 0}, 0},
        {1201, {255, 255, 255, 255, 10, 0, 0}, 0},
        {1501, {255, 255, 255, 255, 255, 10, 0}, 0},
        {1526, {255, 255, 255, 255, 255, 255, 0}, 0},
        {2400, {255, 255, 255, 255, 255, 255, 0}, 0},
        {2401, {245, 245, 245, 245, 245, 245, 0}, 1},
        {2425, {5, 5, 5, 5, 5, 5, 0}, 1},
        {2426, {0, 0, 0, 0, 0, 0, 0}, 1},
        {2700, {0, 0, 0, 0, 0, 0, 0}, 1},
        {2701, {0, 0, 0, 0, 0, 0, 10}, 1},
        {2725, {0, 0, 0, 0, 0, 0, 250}, 1},
        {2726, {0, 0, 0, 0, 0, 0, 255}, 1},
        {3900, {0, 0, 0, 0, 0, 0, 255}, 1},
        {3901, {0, 0, 0, 0, 0, 0, 255}, 1},
    };
    StartEnding();
    size_t row = 0;
    for (int timer = 0; timer <= 3901; ++timer) {
        // Clicks and a moving mouse change nothing.
        Frame(timer % 800, timer % 600, timer % 2 == 1, timer % 3 == 1);
        if (timer < 3901) {
            ASSERT_EQ(g_mode, GameMode::Ending) << "timer " << timer;
            ASSERT_EQ(Sounds(), Strings{}) << "timer " << timer;
        }
        if (row < table.size() && table[row].timer == timer) {
            SCOPED_TRACE("timer " + std::to_string(timer));
            EXPECT_EQ(DrawnAlphas(), table[row].alphas);
            EXPECT_EQ(g_endingPhase, table[row].phase);
            ++row;
        }
    }
    EXPECT_EQ(row, table.size());
    EXPECT_EQ(g_mode, GameMode::StageSelect);
    EXPECT_EQ(g_modeEnter, 1);
    EXPECT_EQ(g_selectTimer, 0);
    EXPECT_EQ(g_endingTimer, 3902);
    EXPECT_EQ(Sounds(), Strings{"music 7"});
}

TEST_F(EndingTest, DrawsTheSixLinesThenThePicture) {
    StartEnding();
    for (int timer = 0; timer <= 1510; ++timer) {
        Frame(400, 300);
    }
    const std::vector<ExpectedDraw> want = {
        {g_tex_ending, Rect(0, 0, 640, 50), Rect(80, 170, 720, 220), FadeColor(255)},
        {g_tex_ending, Rect(0, 50, 640, 100), Rect(80, 220, 720, 270), FadeColor(255)},
        {g_tex_ending, Rect(0, 100, 640, 140), Rect(80, 270, 720, 310), FadeColor(255)},
        {g_tex_ending, Rect(0, 140, 640, 190), Rect(80, 310, 720, 360), FadeColor(255)},
        {g_tex_ending, Rect(0, 190, 640, 230), Rect(80, 360, 720, 400), FadeColor(255)},
        {g_tex_ending, Rect(0, 230, 640, 260), Rect(80, 470, 720, 500), FadeColor(100)},
        {g_tex_ending, Rect(0, 260, 640, 660), Rect(80, 100, 720, 500), FadeColor(0)},
    };
    ExpectDraws(want);
}

// The picture was fully shown when the first ending left; the second starts from nothing.
TEST_F(EndingTest, SecondEndingStartsInvisible) {
    StartEnding();
    for (int timer = 0; timer <= 3901; ++timer) {
        Frame(400, 300);
    }
    ASSERT_EQ(g_endingAlpha[6], 255);
    for (int frame = 0; frame < 10; ++frame) {
        Frame(400, 300); // the stage select, in between
    }
    StartEnding();
    Frame(400, 300);
    EXPECT_EQ(DrawnAlphas(), (std::array<int, 7>{0, 0, 0, 0, 0, 0, 0}));
    Frame(400, 300);
    EXPECT_EQ(DrawnAlphas(), (std::array<int, 7>{10, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g_endingPhase, 0);
}

} // namespace
