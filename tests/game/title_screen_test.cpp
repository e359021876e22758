// The title: its items, hover edges, the start item's two buttons, the help and credit
// overlays in single precision, and the return from the stage select.
#include "game/title_screen.h"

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

class TitleTest : public screens_test::ScreenTest {
  protected:
    // The title as the logos leave it, with the mouse at (x, y) for the first frame.
    void EnterTitle(int x = 400, int y = 300) {
        g_mode = g_nextMode = GameMode::Title;
        g_modeEnter = 1;
        Frame(x, y);
        Sounds();
    }
    // A press of the left button at (x, y): a frame there with the button up, then one
    // with it down. The hit test sees (x, y) in the second.
    void ClickAt(int x, int y, bool right = false) {
        Frame(x, y, false, right);
        Frame(x, y, true, right);
    }
    // The draws of the last frame from a texture.
    std::vector<LunaTest::DrawCall> DrawsOf(CTexture* texture) const {
        std::vector<LunaTest::DrawCall> found;
        for (const LunaTest::DrawCall& d : Draws()) {
            if (d.texture == texture) {
                found.push_back(d);
            }
        }
        return found;
    }
};

TEST_F(TitleTest, EntryLaysOutFourItemsAndDrawsThemInOrder) {
    EnterTitle(320, 550);
    Frame(320, 550);
    Frame(320, 550);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_titleItems[i].visible, 1);
        EXPECT_EQ(g_titleItems[i].x, 160.0f + 160 * i);
        EXPECT_EQ(g_titleItems[i].y, 550.0f);
    }
    // The entry frame tested the mouse of the frame before it, (0, 0); two hovers since.
    EXPECT_EQ(g_titleItems[1].hover, 4.0f);
    const std::vector<ExpectedDraw> want = {
        {g_tex_title, Rect(0, 0, 800, 600), Rect(0, 0, 800, 600), 0xFFFFFFFF},
        {g_tex_title_bar, Rect(0, 0, 256, 64), Rect(32, 518, 288, 582), 0xFFFFFFFF},
        {g_tex_stageselect, Rect(640, 224, 736, 256), Rect(110, 538, 206, 570), 0xFFFFFFFF},
        {g_tex_title_bar, Rect(0, 64, 256, 128), Rect(188, 514, 452, 586), 0xFFFFFFFF},
        {g_tex_stageselect, Rect(736, 224, 832, 256), Rect(269, 538, 365, 570), 0xFFFFFFFF},
        {g_tex_title_bar, Rect(0, 128, 256, 192), Rect(352, 518, 608, 582), 0xFFFFFFFF},
        {g_tex_stageselect, Rect(832, 224, 928, 256), Rect(430, 538, 526, 570), 0xFFFFFFFF},
        {g_tex_title_bar, Rect(0, 192, 256, 256), Rect(512, 518, 768, 582), 0xFFFFFFFF},
        {g_tex_stageselect, Rect(928, 224, 1024, 256), Rect(588, 538, 684, 570), 0xFFFFFFFF},
        {g_tex_hand, Rect(0, 0, 128, 128), Rect(288, 518, 352, 582), 0xFFFFFFFF},
    };
    ExpectDraws(want);
}

struct HoverCase {
    int x, y;
    bool hovered;
};

// Item 1 is centred at (320, 550) with a box 70 wide and 16 high to each side, open.
TEST_F(TitleTest, HoverBoxEdgesAreOutside) {
    const std::vector<HoverCase> cases = {
        {250, 550, false}, {251, 550, true}, {389, 550, true}, {390, 550, false},
        {320, 534, false}, {320, 535, true}, {320, 565, true}, {320, 566, false},
    };
    EnterTitle();
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        for (int i = 0; i < 7; ++i) {
            Frame(c.x, c.y);
        }
        EXPECT_EQ(g_titleItems[1].hover, c.hovered ? 12.0f : 0.0f);
        EXPECT_EQ(g_titleItems[0].hover, 0.0f);
        EXPECT_EQ(g_titleItems[2].hover, 0.0f);
    }
}

struct StartCase {
    const char* name;
    bool right;
    int redBloodBefore;
    int redBloodAfter;
};

TEST_F(TitleTest, StartLeadsToTheSelectAndBothButtonsTurnOnRedBlood) {
    const std::vector<StartCase> cases = {
        {"left only", false, 0, 0},
        {"left with the right held", true, 0, 1},
        {"left only after red blood was turned on", false, 1, 1},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnterTitle();
        g_redBlood = c.redBloodBefore;
        g_selectTimer = 77;
        ClickAt(160, 550, c.right);
        EXPECT_EQ(g_mode, GameMode::StageSelect);
        EXPECT_EQ(g_modeEnter, 1);
        EXPECT_EQ(g_selectTimer, 0);
        EXPECT_EQ(g_redBlood, c.redBloodAfter);
        EXPECT_EQ(Sounds(), Strings{"effect 4"});
        // The frame of the click still draws the title.
        ASSERT_FALSE(Draws().empty());
        EXPECT_EQ(Draws()[0].texture, g_tex_title);
    }
}

TEST_F(TitleTest, ClicksBetweenItemsDoNothing) {
    EnterTitle();
    for (int x : {60, 90, 235, 245, 400, 720, 760}) {
        ClickAt(x, 550);
    }
    ClickAt(160, 520); // above the start item
    EXPECT_EQ(g_nextMode, GameMode::Title);
    EXPECT_EQ(g_helpOpen + g_creditOpen, 0);
    EXPECT_EQ(Sounds(), Strings{});
    EXPECT_EQ(CountEvents("Exit"), 0);
}

TEST_F(TitleTest, QuitPlaysItsEffectAndExits) {
    EnterTitle();
    ClickAt(640, 550);
    EXPECT_EQ(Sounds(), Strings{"effect 4"});
    EXPECT_EQ(CountEvents("Exit"), 1);
    EXPECT_EQ(g_nextMode, GameMode::Title);
}

struct OverlayCase {
    const char* name;
    int itemX;
    const int32_t* open;
    const int32_t* closing;
    const float* alpha;
    CTexture* const* picture;
};

class OverlayTest : public TitleTest, public ::testing::WithParamInterface<int> {
  protected:
    OverlayCase Case() const {
        if (GetParam() == 0) {
            return {"help", 320, &g_helpOpen, &g_helpClosing, &g_helpAlpha, &g_tex_title_help};
        }
        return {"credits",          480, &g_creditOpen, &g_creditClosing, &g_creditAlpha,
                &g_tex_title_credit};
    }
    // The dim layer and the picture of the last frame, after the cursor.
    void ExpectOverlay(int dimAlpha, RECT picture) {
        const std::vector<LunaTest::DrawCall>& d = Draws();
        ASSERT_EQ(d.size(), 12u);
        EXPECT_EQ(d[9].texture, g_tex_hand);
        EXPECT_EQ(d[10].texture, g_tex_bg_black);
        EXPECT_EQ(Rect(d[10].dst), Rect(0, 0, 800, 600));
        EXPECT_EQ(d[10].color, FadeColor(dimAlpha));
        EXPECT_EQ(d[11].texture, *Case().picture);
        EXPECT_EQ(Rect(d[11].src), Rect(0, 0, 800, 600));
        EXPECT_EQ(Rect(d[11].dst), Rect(picture));
        EXPECT_EQ(d[11].color, 0xFFFFFFFFu);
    }
    // Opens the overlay by its item; the mouse stays on the item.
    void Open() {
        EnterTitle();
        ClickAt(Case().itemX, 550);
        ASSERT_EQ(*Case().open, 1);
        ASSERT_EQ(Sounds(), Strings{"effect 4"});
    }
};

TEST_P(OverlayTest, OpensFromTheCentreInSixteenFrames) {
    Open();
    // The click frame draws it at alpha 0: a clear dim layer and an empty picture.
    ExpectOverlay(0, RECT{400, 300, 400, 300});
    Frame(Case().itemX, 550);
    ExpectOverlay(12, RECT{379, 284, 420, 315});
    for (int frame = 2; frame <= 15; ++frame) {
        Frame(Case().itemX, 550);
        ASSERT_LT(*Case().alpha, 0.8f) << "frame " << frame;
    }
    Frame(Case().itemX, 550);
    EXPECT_EQ(*Case().alpha, 0.8f);
    ExpectOverlay(204, RECT{79, 59, 720, 540});
    Frame(Case().itemX, 550);
    EXPECT_EQ(*Case().alpha, 0.8f);
    ExpectOverlay(204, RECT{79, 59, 720, 540});
    // The items under it are left alone: the clicked one keeps the hover of its click.
    EXPECT_EQ(g_titleItems[Case().itemX / 160 - 1].hover, 2.0f);
    EXPECT_EQ(Sounds(), Strings{});
}

TEST_P(OverlayTest, ClosesInSixteenFramesAndTheClosingClickReachesNoItem) {
    Open();
    for (int frame = 1; frame <= 20; ++frame) {
        Frame(160, 550); // over the start item
    }
    ASSERT_EQ(*Case().alpha, 0.8f);
    Frame(160, 550, true);
    EXPECT_EQ(*Case().closing, 1);
    EXPECT_NEAR(*Case().alpha, 0.75f, 1e-6);
    EXPECT_EQ(g_nextMode, GameMode::Title);
    for (int frame = 2; frame <= 15; ++frame) {
        Frame(160, 550);
        ASSERT_EQ(*Case().open, 1) << "frame " << frame;
        ASSERT_EQ(Draws().size(), 12u);
    }
    EXPECT_NEAR(*Case().alpha, 0.05f, 1e-6);
    Frame(160, 550);
    EXPECT_EQ(*Case().open, 0);
    EXPECT_EQ(*Case().closing, 0);
    EXPECT_EQ(*Case().alpha, 0.0f);
    EXPECT_EQ(Draws().size(), 10u); // no overlay in the frame it closes
    EXPECT_EQ(g_titleItems[0].hover, 0.0f);
    Frame(160, 550);
    EXPECT_EQ(g_titleItems[0].hover, 2.0f); // the items respond again
    EXPECT_EQ(g_nextMode, GameMode::Title);
    EXPECT_EQ(Sounds(), Strings{});
}

TEST_P(OverlayTest, ClickWhileOpeningClosesFromTheAlphaReached) {
    Open();
    for (int frame = 1; frame <= 5; ++frame) {
        Frame(400, 300);
    }
    float reached = *Case().alpha;
    EXPECT_NEAR(reached, 0.25f, 1e-6);
    Frame(400, 300, true);
    EXPECT_NEAR(*Case().alpha, reached, 1e-6); // up one step and down one
    int frames = 1;
    while (*Case().open == 1 && frames < 100) {
        Frame(400, 300);
        ++frames;
    }
    // Single precision: five steps down from the 0.25 reached leave 8e-9, so it takes a
    // sixth to go below 0.
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(*Case().alpha, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Overlays, OverlayTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? "Help" : "Credits";
                         });

// Start, then the select's back button: the title comes back without its entry step, its
// start bar still grown and shrinking, and no music is asked for.
TEST_F(TitleTest, BackFromTheSelectKeepsTheHoverValues) {
    EnterTitle();
    for (int frame = 0; frame < 8; ++frame) {
        Frame(160, 550);
    }
    ASSERT_EQ(g_titleItems[0].hover, 12.0f);
    Frame(160, 550, true);
    ASSERT_EQ(g_mode, GameMode::StageSelect);
    for (int frame = 0; frame < 40; ++frame) {
        Frame(70, 550);
    }
    Frame(70, 550, true);
    ASSERT_EQ(g_mode, GameMode::Title);
    EXPECT_EQ(g_modeEnter, 0);
    EXPECT_EQ(Sounds(), (Strings{"effect 4", "effect 3"}));
    const float shrinking[] = {10, 8, 6, 4, 2, 0, 0};
    for (float hover : shrinking) {
        Frame(70, 550);
        EXPECT_EQ(g_titleItems[0].hover, hover);
        std::vector<LunaTest::DrawCall> bars = DrawsOf(g_tex_title_bar);
        ASSERT_EQ(bars.size(), 4u);
        int h = static_cast<int>(hover);
        EXPECT_EQ(Rect(bars[0].dst), Rect(32 - h, 518 - h, 288 + h, 582 + h));
    }
    EXPECT_EQ(g_titleItems[1].x, 320.0f);
    EXPECT_EQ(Sounds(), Strings{});
}

} // namespace
