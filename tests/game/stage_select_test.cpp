// The stage select: the list scrolled by the mouse's height, the markers, the bonus stages
// opened by the heart total, the click rules and the sounds, and the drawing order.
#include "game/stage_select.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data_files.h"
#include "game/play_records.h"
#include "game/resources.h"
#include "game/screen_rules.h"
#include "game/stage_entries.h"
#include "game/title_screen.h"
#include "screens_fixture.h"

using screens_test::Box;
using screens_test::Rect;
using screens_test::Strings;

namespace {

// "r," for each of the 50 ratings.
std::string HeartText(const std::vector<int>& ratings) {
    std::string text;
    for (int r : ratings) {
        text += std::to_string(r) + ",";
    }
    return text;
}

// 50 ratings 0 to 3 whose sum is total (at most 150).
std::vector<int> RatingsSumming(int total) {
    std::vector<int> ratings(50, 0);
    for (int i = 0; i < 50 && total > 0; ++i) {
        ratings[i] = total >= 3 ? 3 : total;
        total -= ratings[i];
    }
    return ratings;
}

class StageSelectTest : public screens_test::ScreenTest {
  protected:
    // As the title's start item leaves it, with the mouse sampled at (x, y) in the frame
    // before. That frame runs as a select frame too, so no other screen takes part.
    void EnterSelect(int x, int y) {
        g_mode = g_nextMode = GameMode::StageSelect;
        g_modeEnter = 0;
        Frame(x, y);
        g_modeEnter = 1;
        g_selectTimer = 0;
        Frame(x, y);
        Sounds();
    }
    // Frames until clicks count: the entry frame has been run, 30 more.
    void PassClickDelay(int x, int y) {
        for (int i = 0; i < 30; ++i) {
            Frame(x, y);
        }
    }
    bool Drew(CTexture* texture, Box src) const {
        for (const LunaTest::DrawCall& d : Draws()) {
            if (d.texture == texture && Rect(d.src) == src) {
                return true;
            }
        }
        return false;
    }
    // The destination of the first draw from the sheet with this source.
    Box DstOf(CTexture* texture, Box src, int nth = 0) const {
        for (const LunaTest::DrawCall& d : Draws()) {
            if (d.texture == texture && Rect(d.src) == src && nth-- == 0) {
                return Rect(d.dst);
            }
        }
        return Rect(0, 0, 0, 0);
    }
};

const Box kTopMarker = Rect(768, 64, 793, 100);
const Box kBottomMarker = Rect(800, 64, 826, 100);
const Box kFirstHeading = Rect(640, 320, 944, 358);
const Box kLock = Rect(0, 640, 64, 704);
const Box kSlash = Rect(960, 192, 992, 224);

struct ListCase {
    int mouseY;
    float y0, y52;
    bool top, bottom;
};

TEST_F(StageSelectTest, ListPositionAndMarkersFollowTheMouseHeight) {
    const std::vector<ListCase> cases = {
        {0, 94.0f, 2578.0f, false, true},
        {26, 3.0f, 2487.0f, false, true},
        {27, -0.5f, 2483.5f, true, true},
        {565, -1883.5f, 600.5f, true, true},
        {566, -1887.0f, 597.0f, true, false},
        {599, -2002.5f, 481.5f, true, false},
        {600, -2006.0f, 478.0f, true, false},
        {-50, 94.0f, 2578.0f, false, true}, // above the window: as for 0
        {-600, 94.0f, 2578.0f, false, true},
        {700, -2006.0f, 478.0f, true, false}, // below it: as for 600
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE("mouse y " + std::to_string(c.mouseY));
        EnterSelect(300, c.mouseY);
        EXPECT_EQ(g_stageEntries[0].y, c.y0);
        EXPECT_EQ(g_stageEntries[52].y, c.y52);
        EXPECT_EQ(g_stageEntries[49].y, c.y52 - 230.0f);
        EXPECT_EQ(Drew(g_tex_stageselect, kTopMarker), c.top);
        EXPECT_EQ(Drew(g_tex_stageselect, kBottomMarker), c.bottom);
        if (c.top) {
            EXPECT_EQ(DstOf(g_tex_stageselect, kTopMarker), Rect(757, 12, 783, 48));
        }
        if (c.bottom) {
            EXPECT_EQ(DstOf(g_tex_stageselect, kBottomMarker), Rect(757, 552, 783, 588));
        }
        // The cursor stands at the mouse as it is, outside the window too.
        EXPECT_EQ(Rect(Draws().back().dst), Rect(268, c.mouseY - 32, 332, c.mouseY + 32));
        EXPECT_EQ(Draws().back().texture, g_tex_hand);
    }
}

TEST_F(StageSelectTest, TopOfTheListAndItsFoot) {
    EnterSelect(300, 0);
    EXPECT_EQ(DstOf(g_tex_stageselect, kFirstHeading), Rect(260, 20, 564, 58));
    // Mouse at the lowest row of the window: entry 52 at 481.5.
    EnterSelect(300, 599);
    EXPECT_EQ(DstOf(g_tex_stageselect, Rect(0, 128, 620, 192), 5), Rect(138, 449, 758, 513));
    EXPECT_EQ(DstOf(g_tex_stageselect, Rect(640, 192, 672, 224)), Rect(564, 531, 596, 563));
    EXPECT_EQ(DstOf(g_tex_stageselect, kSlash), Rect(600, 531, 632, 563));
    EXPECT_EQ(DstOf(g_tex_stageselect, Rect(960, 64, 1024, 128)), Rect(413, 499, 509, 595));
}

struct BonusCase {
    int total;
    int open50, open51, open52;
};

TEST_F(StageSelectTest, BonusStagesOpenByTheHeartTotalAndStayOpen) {
    const std::vector<BonusCase> cases = {
        {0, 0, 0, 0},   {99, 0, 0, 0},  {100, 1, 0, 0}, {119, 1, 0, 0}, {120, 1, 1, 0},
        {139, 1, 1, 0}, {140, 1, 1, 1}, {150, 1, 1, 1}, {0, 1, 1, 1}, // a later visit with a lower
                                                                      // total keeps them open
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        Write("data/heart.dat", HeartText(RatingsSumming(c.total)));
        EnterSelect(300, 600);
        EXPECT_EQ(g_heartTotal, c.total);
        EXPECT_EQ(g_stageEntries[50].open, c.open50);
        EXPECT_EQ(g_stageEntries[51].open, c.open51);
        EXPECT_EQ(g_stageEntries[52].open, c.open52);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(g_stageEntries[i].open, 1);
        }
        // One lock for each locked bonus entry, over its plate.
        int locks = 0;
        for (const LunaTest::DrawCall& d : Draws()) {
            locks += d.texture == g_tex_stageselect && Rect(d.src) == kLock;
        }
        EXPECT_EQ(locks, 3 - c.open50 - c.open51 - c.open52);
    }
}

// The ratings as read count fully, out of range or not.
TEST_F(StageSelectTest, TotalSumsTheRatingsAsRead) {
    std::vector<int> ratings(50, 3);
    ratings[0] = 9;
    ratings[1] = -2;
    Write("data/heart.dat", HeartText(ratings));
    EnterSelect(300, 0);
    EXPECT_EQ(g_heartTotal, 48 * 3 + 9 - 2);
    EXPECT_EQ(g_stageEntries[52].open, 1);
    // Absurd ratings wrap around rather than overflow; the screen still draws.
    std::vector<int> huge(50, 0);
    huge[0] = huge[1] = 2147483647;
    Write("data/heart.dat", HeartText(huge));
    EnterSelect(300, 0);
    EXPECT_EQ(g_heartTotal, -2);
    EXPECT_FALSE(Draws().empty());
}

struct NumberCase {
    int n;
    int baseX;
    std::vector<std::pair<int, int>> digits; // (digit, left) in drawing order, units first
};

TEST_F(StageSelectTest, DrawNumberRightAlignsUpToThreeDigits) {
    const std::vector<NumberCase> cases = {
        {0, 500, {{0, 564}}},
        {7, 500, {{7, 564}}},
        {45, 500, {{5, 564}, {4, 532}}},
        {150, 640, {{0, 704}, {5, 672}, {1, 640}}},
        {1234, 500, {{4, 564}, {3, 532}, {2, 500}, {1, 468}}},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.n);
        LunaTest::ClearTrace();
        DrawNumber(c.n, c.baseX, 531.5f);
        const std::vector<LunaTest::DrawCall>& draws = LunaTest::DrawCalls();
        ASSERT_EQ(draws.size(), c.digits.size());
        for (size_t k = 0; k < draws.size(); ++k) {
            int d = c.digits[k].first;
            int left = c.digits[k].second;
            EXPECT_EQ(draws[k].texture, g_tex_stageselect);
            EXPECT_EQ(Rect(draws[k].src), Rect(640 + 32 * d, 192, 672 + 32 * d, 224));
            EXPECT_EQ(Rect(draws[k].dst), Rect(left, 531, left + 32, 563));
        }
    }
}

// Entry 0 lies under the mouse at (448, 21): 94 - 3.5 * 21 = 20.5.
constexpr int kOnEntry0Y = 21;

// The timer is 0 in the entry frame and counted at the end of each frame: frames 1 to 31
// of a visit ignore clicks.
TEST_F(StageSelectTest, ClicksCountOnlyAfterTheFirstThirtyOneFrames) {
    for (int clickFrame : {1, 2, 30, 31, 32}) {
        SCOPED_TRACE("click in frame " + std::to_string(clickFrame));
        g_mode = g_nextMode = GameMode::StageSelect;
        g_modeEnter = 0;
        Frame(448, kOnEntry0Y);
        g_modeEnter = 1;
        g_selectTimer = 0;
        for (int frame = 1; frame <= clickFrame; ++frame) {
            Frame(448, kOnEntry0Y, frame == clickFrame);
            ASSERT_EQ(g_selectedStage, 0);
        }
        bool taken = clickFrame == 32;
        EXPECT_EQ(g_mode, taken ? GameMode::Play : GameMode::StageSelect);
        EXPECT_EQ(Sounds(), taken ? (Strings{"effect 4", "music 2"}) : Strings{});
    }
}

struct DeadClickCase {
    const char* name;
    int x, y;
};

TEST_F(StageSelectTest, ClicksOnLockedEntriesOrBetweenEntriesDoNothing) {
    const std::vector<DeadClickCase> cases = {
        // Entry 50 at 2486 - 3.5 * 552 = 554, locked with a total of 0.
        {"locked bonus entry", 448, 552},
        // Entries 0 and 1 at 6.5 and 52.5: y 25 lies between their boxes.
        {"between two entries", 448, 25},
        {"on the left edge of an entry", 168, kOnEntry0Y},
        {"on the right edge of an entry", 728, kOnEntry0Y},
        {"on the right edge of the back button", 126, 550},
    };
    for (const DeadClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnterSelect(c.x, c.y);
        PassClickDelay(c.x, c.y);
        EXPECT_EQ(g_selectedStage, 10000);
        Frame(c.x, c.y, true);
        EXPECT_EQ(g_nextMode, GameMode::StageSelect);
        EXPECT_EQ(g_modeEnter, 0);
        EXPECT_EQ(Sounds(), Strings{});
    }
}

TEST_F(StageSelectTest, BackButtonReturnsToTheTitleWithoutItsEntryStep) {
    EnterSelect(70, 550);
    PassClickDelay(70, 550);
    EXPECT_EQ(g_selectedStage, 99);
    EXPECT_EQ(g_backButton.hover, 12.0f);
    Frame(70, 550, true);
    EXPECT_EQ(g_mode, GameMode::Title);
    EXPECT_EQ(g_modeEnter, 0);
    EXPECT_EQ(Sounds(), Strings{"effect 3"});
    // The frame of the click still draws the select.
    EXPECT_EQ(Draws()[0].texture, g_tex_stageselect_base);
}

struct ChoiceCase {
    int floorType;
    Strings sounds;
};

TEST_F(StageSelectTest, ChosenStageStartsItsFloorMusicInTheClickFrame) {
    const std::vector<ChoiceCase> cases = {
        {0, {"effect 4", "music 2"}},
        {1, {"effect 4", "music 5"}},
        {2, {"effect 4", "music 4"}},
        {3, {"effect 4", "music 3"}},
        {4, {"effect 4"}},
        {-1, {"effect 4"}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE("floor type " + std::to_string(c.floorType));
        EnterSelect(448, kOnEntry0Y);
        PassClickDelay(448, kOnEntry0Y);
        g_floorType[0] = c.floorType;
        g_stageFrame = 77;
        Frame(448, kOnEntry0Y, true);
        EXPECT_EQ(g_mode, GameMode::Play);
        EXPECT_EQ(g_modeEnter, 1);
        EXPECT_EQ(g_stageFrame, 0);
        EXPECT_EQ(g_selectedStage, 0);
        EXPECT_EQ(Sounds(), c.sounds);
    }
}

TEST_F(StageSelectTest, OpenBonusEntryCanBeChosen) {
    Write("data/heart.dat", HeartText(RatingsSumming(100)));
    g_floorType[50] = 3;
    EnterSelect(448, 552);
    PassClickDelay(448, 552);
    EXPECT_EQ(g_selectedStage, 50);
    Frame(448, 552, true);
    EXPECT_EQ(g_mode, GameMode::Play);
    EXPECT_EQ(g_selectedStage, 50);
    EXPECT_EQ(Sounds(), (Strings{"effect 4", "music 3"}));
}

// The hover test uses where the entry was drawn in the frame before; the new y is set after.
TEST_F(StageSelectTest, HoverTestsTheEntryWhereItWasDrawn) {
    EnterSelect(448, 0);
    ASSERT_EQ(g_stageEntries[0].y, 94.0f);
    // Sample (448, 94) lands in this frame; the next frame tests it against y 94 and then
    // scrolls entry 0 to 94 - 329 = -235.
    Frame(448, 94);
    Frame(448, 94);
    EXPECT_EQ(g_selectedStage, 0);
    EXPECT_EQ(g_stageEntries[0].hover, 2.0f);
    EXPECT_EQ(g_stageEntries[0].y, -235.0f);
    Frame(448, 94);
    EXPECT_EQ(g_selectedStage, 7); // 94 + 46 * 7 - 329 = 87
    EXPECT_EQ(g_stageEntries[0].hover, 0.0f);
}

// The whole of one frame in order: background, markers, headings, the large heart and the
// total, the entries with their names, hearts and locks, the back button, the cursor.
TEST_F(StageSelectTest, DrawingOrderOfAFrame) {
    std::vector<int> ratings = RatingsSumming(45);
    ratings[20] = 2;
    ratings[21] = 9; // above 3: three full hearts
    Write("data/heart.dat", HeartText(ratings));
    EnterSelect(100, 300); // halfway down the list, nothing hovered
    const std::vector<LunaTest::DrawCall>& d = Draws();
    ASSERT_EQ(g_heartTotal, 45 + 2 + 9);
    float y0 = g_stageEntries[0].y; // 94 - 1050 = -956
    ASSERT_EQ(y0, -956.0f);
    size_t n = 0;
    auto expect = [&](CTexture* texture, Box src, Box dst) {
        ASSERT_LT(n, d.size());
        SCOPED_TRACE("draw " + std::to_string(n));
        EXPECT_EQ(d[n].texture, texture);
        EXPECT_EQ(Rect(d[n].src), src);
        EXPECT_EQ(Rect(d[n].dst), dst);
        EXPECT_EQ(d[n].color, 0xFFFFFFFFu);
        EXPECT_EQ(d[n].angle, 0);
        EXPECT_EQ(d[n].blend, 1);
        ++n;
    };
    expect(g_tex_stageselect_base, Rect(0, 0, 800, 600), Rect(0, 0, 800, 600));
    expect(g_tex_stageselect, kTopMarker, Rect(757, 12, 783, 48));
    expect(g_tex_stageselect, kBottomMarker, Rect(757, 552, 783, 588));
    expect(g_tex_stageselect, kFirstHeading, Rect(260, -1030, 564, -992));
    int y50 = 2486 - 1050, y52 = 2578 - 1050;
    expect(g_tex_stageselect, Rect(640, 384, 944, 422), Rect(260, y50 - 74, 564, y50 - 36));
    expect(g_tex_stageselect, Rect(960, 64, 1024, 128), Rect(413, y52 + 18, 509, y52 + 114));
    expect(g_tex_stageselect, Rect(640 + 32 * 6, 192, 672 + 32 * 6, 224),
           Rect(564, y52 + 50, 596, y52 + 82));
    expect(g_tex_stageselect, Rect(640 + 32 * 5, 192, 672 + 32 * 5, 224),
           Rect(532, y52 + 50, 564, y52 + 82));
    expect(g_tex_stageselect, kSlash, Rect(600, y52 + 50, 632, y52 + 82));
    expect(g_tex_stageselect, Rect(640, 192, 672, 224), Rect(704, y52 + 50, 736, y52 + 82));
    expect(g_tex_stageselect, Rect(800, 192, 832, 224), Rect(672, y52 + 50, 704, y52 + 82));
    expect(g_tex_stageselect, Rect(672, 192, 704, 224), Rect(640, y52 + 50, 672, y52 + 82));
    for (int i = 0; i < 53; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        int y = static_cast<int>(g_stageEntries[i].y);
        int row = 64 * (i % 10);
        expect(g_tex_stageselect, Rect(0, row, 620, row + 64), Rect(138, y - 32, 758, y + 32));
        if (i < 32) {
            expect(g_tex_stagetitle, Rect(0, 32 * i, 470, 32 * i + 32),
                   Rect(158, y - 16, 728, y + 16));
        } else {
            int r = 32 * (i - 32);
            expect(g_tex_stagetitle, Rect(480, r, 950, r + 32), Rect(158, y - 16, 728, y + 16));
        }
        if (i < 50) {
            for (int k = 0; k < 3; ++k) {
                if (k < ratings[i]) {
                    expect(g_tex_stageselect, Rect(960, 64, 1024, 128),
                           Rect(616 + 32 * k, y - 32, 680 + 32 * k, y + 32));
                } else {
                    expect(g_tex_stageselect, Rect(896, 0, 960, 64),
                           Rect(624 + 32 * k, y - 24, 672 + 32 * k, y + 24));
                }
            }
        } else {
            expect(g_tex_stageselect, kLock, Rect(416, y - 32, 480, y + 32));
        }
    }
    expect(g_tex_stageselect, Rect(640, 64, 758, 96), Rect(11, 534, 129, 566));
    expect(g_tex_stageselect, Rect(640, 96, 758, 128), Rect(11, 534, 129, 566));
    expect(g_tex_hand, Rect(0, 0, 128, 128), Rect(68, 268, 132, 332));
    EXPECT_EQ(n, d.size());
}

TEST_F(StageSelectTest, HoveredPlatesGrowButTheirLabelsDoNot) {
    EnterSelect(448, kOnEntry0Y);
    for (int i = 0; i < 3; ++i) {
        Frame(448, kOnEntry0Y);
    }
    ASSERT_EQ(g_stageEntries[0].hover, 8.0f);
    // Entry 0 at 20.5: the plate (138, -11.5, 758, 52.5) grown by 8, truncated toward zero.
    EXPECT_EQ(DstOf(g_tex_stageselect, Rect(0, 0, 620, 64)), Rect(130, -19, 766, 60));
    EXPECT_EQ(DstOf(g_tex_stagetitle, Rect(0, 0, 470, 32)), Rect(158, 4, 728, 36));
}

} // namespace
