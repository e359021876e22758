// How a stage ends: the game over and the rated clear with their timers, banners, music, the
// save at 480, the result buttons and their actions, and a bonus stage's way to the ending.
#include "game/stage_outcome.h"

#include <gtest/gtest.h>

#include "game/data_files.h"
#include "game/ending_screen.h"
#include "game/stage_entries.h"
#include "play_fixture.h"

using namespace play_test;

namespace {

// Lets a test drive the outcome alone. OutcomeFrame skips the rest of a play frame, so nothing
// moves the walkers or counts g_stageFrame, and a test can set the globals it needs and step the
// timers from there.
class StageOutcomeTest : public PlayTest {
  protected:
    // One frame of the outcome with its drawing; the draws of the outcome layers.
    std::vector<LunaTest::DrawCall> OutcomeFrame() {
        UpdateStageOutcome();
        return DrawnBy(DrawStageOutcome);
    }

    // The file's existence stands for the save, so a test can tell the frame in which it is first
    // written.
    bool HeartFileWritten() { return std::filesystem::exists(folder_.File("data/heart.dat")); }
};

// The source tops of the banners drawn, in draw order (448 start, 512 over, 576 clear).
std::vector<int> BannerTops(const std::vector<LunaTest::DrawCall>& calls) {
    std::vector<int> tops;
    for (const auto& call : calls) {
        // The banners' sources are 384 wide, from 640 to 1024. Testing both edges and the top
        // keeps out other pictures of the sheet, such as the button plate at 640, 64.
        if (call.src.left == 640 && call.src.right == 1024 && call.src.top >= 448) {
            tops.push_back(call.src.top);
        }
    }
    return tops;
}

bool IsRatingHeart(const LunaTest::DrawCall& call) {
    // The first source is the full heart, the second the empty one.
    return (call.src.left == 960 && call.src.top == 64) ||
           (call.src.left == 896 && call.src.top == 0);
}

// With no walker to wait for, the first frame already clears the stage, and no misses give the
// full rating of 3. The timer is counted in that same frame, so it stays one ahead of the stage
// frame: 1 in stage frame 0, 60 in stage frame 59.
TEST_F(StageOutcomeTest, AnEmptyStageIsClearedInItsFirstFrameWithRatingThree) {
    StartSound();
    MakeBlankTextures();
    WriteStage(0, {});
    EnterStage(0);
    PlayFrame();
    EXPECT_EQ(g_cleared, 1);
    EXPECT_EQ(g_clearTimer, 1);
    EXPECT_EQ(g_clearRating, 3);
    EXPECT_EQ(g_stageEntries[0].bestHearts, 3);

    while (g_stageFrame < 59) {
        PlayFrame();
    }
    LunaTest::ClearTrace();
    PlayFrame(); // stage frame 59, clear timer 60
    EXPECT_EQ(g_clearBanner.visible, 1);
    EXPECT_EQ(g_startBanner.visible, 0);
    // The trace was cleared just before this frame, so the clear music starts together with its
    // banner at timer 60 and not when the stage is cleared.
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"row 0 once"});
    PlayFrame(); // stage frame 60
    EXPECT_EQ(g_startBanner.visible, 1);
    // Drawn in the same place, the clear banner over the start banner.
    EXPECT_EQ(BannerTops(DrawnBy(DrawPlay)), (std::vector<int>{448, 576}));
}

TEST_F(StageOutcomeTest, LosingTheLastHeartAsTheLastWalkerGoesIsAGameOver) {
    StartSound();
    // A best of 1 would be overwritten if the stage counted as cleared, so finding it unchanged
    // below shows that no rating was given.
    g_stageEntries[0].bestHearts = 1;
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 847, 300, 2, 0)});
    EnterStage(0);
    PlayFrame(); // in at 849
    // Both endings are due in this frame, with no heart and no walker left; the game over wins.
    // The walker moves 2 a frame from 847, so it is still in at 849 and out at 851.
    LunaTest::ClearTrace();
    PlayFrame(); // out at 851: three hearts go, and no walker is left
    EXPECT_EQ(g_gameOver, 1);
    EXPECT_EQ(g_gameOverTimer, 1);
    EXPECT_EQ(g_cleared, 0);
    EXPECT_EQ(g_clearRating, 0);
    EXPECT_EQ(g_stageEntries[0].bestHearts, 1);
    // Unlike the clear music, this starts in the very first frame of the game over.
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"row 6 once"});
    // Runs past timer 480, since the empty stage must not turn into a clear later either.
    for (int frame = 0; frame < 600; ++frame) {
        PlayFrame();
    }
    EXPECT_EQ(g_cleared, 0);
}

TEST_F(StageOutcomeTest, AHeartWonBackInTheFrameOfTheLossEndsNothing) {
    // The first walker escapes in the second frame, the second stands under the click, and the
    // third stays so that the stage is not cleared.
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 847, 100, 2, 0),
                   StageLine(EnemyType::Zombie, 0, 400, 300, 0, 0),
                   StageLine(EnemyType::Zombie, 0, 100, 500, 0, 0)});
    EnterStage(0);
    PlayFrame(400, 300);
    PlayFrame(400, 300, true); // the escape takes all three hearts, the click gives one back
    // 3 - 3 + 1 = 1: the hearts are judged after both the escape and the click have been counted.
    // The miss remains although the heart came back.
    EXPECT_EQ(g_heartCount, 1);
    EXPECT_EQ(g_misses, 1);
    EXPECT_EQ(g_gameOver, 0);
    EXPECT_EQ(g_cleared, 0);
}

struct RatingCase {
    int misses;
    int bestBefore;
    int rating;
    int bestAfter;
};

// The rating is 3 less the misses but at least 1, so 5 misses still give 1. The best is the larger
// of the old best and the new rating: with 1 miss and a best of 3, the rating is 2 and the best
// stays 3.
TEST_F(StageOutcomeTest, TheRatingFollowsTheMissesAndTheBestNeverFalls) {
    const RatingCase cases[] = {
        {0, 0, 3, 3}, {1, 0, 2, 2}, {2, 0, 1, 1}, {5, 0, 1, 1},
        {1, 3, 2, 3}, {5, 3, 1, 3}, {0, 2, 3, 3},
    };
    // Past the stage frames of the start banner, and with hearts left, so that the clear is the
    // only thing to happen.
    g_stageFrame = 1000;
    g_heartCount = 3;
    for (const RatingCase& c : cases) {
        // A stage is rated when it turns cleared, so the flag and the timer go back to 0 for each
        // case to be rated anew.
        g_cleared = 0;
        g_clearTimer = 0;
        g_misses = c.misses;
        g_selectedStage = 7;
        g_stageEntries[7].bestHearts = c.bestBefore;
        UpdateStageOutcome();
        EXPECT_EQ(g_cleared, 1);
        EXPECT_EQ(g_clearRating, c.rating) << c.misses;
        EXPECT_EQ(g_stageEntries[7].bestHearts, c.bestAfter) << c.misses << " " << c.bestBefore;
    }
}

TEST_F(StageOutcomeTest, APendingWalkerKeepsTheStageFromBeingCleared) {
    // A spawn frame of -1 lies before stage frame 0 and is never reached, so the walker stays
    // pending for all 100 frames.
    WriteStage(0, {StageLine(EnemyType::Zombie, -1, 400, 300, 0, 0)});
    EnterStage(0);
    for (int frame = 0; frame < 100; ++frame) {
        PlayFrame();
    }
    EXPECT_EQ(g_cleared, 0);
    EXPECT_EQ(g_gameOver, 0);
}

TEST_F(StageOutcomeTest, RatingHeartsComeWithTheirSoundAndGoWithTheClearBanner) {
    StartSound();
    MakeBlankTextures();
    g_stageFrame = 1000;
    g_heartCount = 3;
    g_misses = 1; // rating 2
    g_selectedStage = 3;
    struct Seen {
        int hearts;
        std::vector<int> srcLefts;
        bool sound;
    };
    // Indexed by the clear timer, from 1 to 499; entry 0 stays unused.
    std::vector<Seen> seen(500);
    for (int timer = 1; timer < 500; ++timer) {
        LunaTest::ClearTrace();
        const auto calls = OutcomeFrame();
        // The first call both clears the stage and counts the timer to 1, so the loop variable and
        // the timer agree from the start.
        ASSERT_EQ(g_clearTimer, timer);
        for (const auto& call : calls) {
            if (IsRatingHeart(call)) {
                seen[timer].hearts += 1;
                seen[timer].srcLefts.push_back(call.src.left);
                // Hearts are drawn from left to right, 64 apart, so the count so far gives the
                // position. A full heart is drawn 10 wider than an empty one: for k = 1 it spans
                // 320 to 458, an empty one 320 to 448.
                const int k = seen[timer].hearts - 1;
                const bool full = call.src.left == 960;
                EXPECT_EQ(RectText(call.dst),
                          RectText(256 + 64 * k, 296, (full ? 394 : 384) + 64 * k, 424));
                EXPECT_EQ(RectText(call.src),
                          full ? RectText(960, 64, 1024, 128) : RectText(896, 0, 960, 64));
            }
        }
        for (const std::string& name : EffectsPlayed()) {
            seen[timer].sound = seen[timer].sound || name == "aug";
        }
        // Written at 480 exactly, and still there in the later frames.
        EXPECT_EQ(HeartFileWritten(), timer >= 480) << timer;
    }
    for (int timer = 1; timer < 500; ++timer) {
        // Each sound comes one frame before its heart: the sound at 120, the first heart at 121.
        const bool sound = timer == 120 || timer == 160 || timer == 200;
        EXPECT_EQ(seen[timer].sound, sound) << timer;
        // The hearts vanish after 428, the last frame of a banner shown from 60 with a limit of
        // 360: 60 + 360 + 8.
        const int hearts = timer > 428   ? 0
                           : timer > 200 ? 3
                           : timer > 160 ? 2
                           : timer > 120 ? 1
                                         : 0;
        EXPECT_EQ(seen[timer].hearts, hearts) << timer;
    }
    EXPECT_EQ(seen[201].srcLefts, (std::vector<int>{960, 960, 896})); // two full, one empty
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].visible, 1);
    EXPECT_EQ(g_resultButtons[kRetryButton].visible, 1);
}

TEST_F(StageOutcomeTest, AClearedBonusStageShowsNoRatingHeartsSavesAndGoesToTheEnding) {
    StartSound();
    MakeBlankTextures();
    g_stageFrame = 1000;
    g_heartCount = 3;
    g_selectedStage = 50;
    // Leftover values, so that the reset at timer 480 can be seen.
    g_endingTimer = 77;
    g_endingPhase = 1;
    for (int timer = 1; timer < 480; ++timer) {
        LunaTest::ClearTrace();
        for (const auto& call : OutcomeFrame()) {
            EXPECT_FALSE(IsRatingHeart(call)) << "a rating heart at " << timer;
        }
        for (const std::string& name : EffectsPlayed()) {
            EXPECT_NE(name, "aug") << timer;
        }
    }
    // The clear is rated as usual, 3 for no misses, though no hearts are drawn for it.
    EXPECT_EQ(g_stageEntries[50].bestHearts, 3);
    EXPECT_FALSE(HeartFileWritten());
    EXPECT_EQ(g_nextMode, GameMode::Play);
    LunaTest::ClearTrace();
    UpdateStageOutcome(); // 480
    EXPECT_TRUE(HeartFileWritten());
    EXPECT_EQ(g_nextMode, GameMode::Ending);
    EXPECT_EQ(g_modeEnter, 1);
    EXPECT_EQ(g_endingTimer, 0);
    EXPECT_EQ(g_endingPhase, 0);
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"row 1 loop"});
    // The ending takes over at the timer value where an ordinary stage would show its buttons.
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].visible, 0);
}

TEST_F(StageOutcomeTest, RetryStartsTheStageAgainWithItsMusicFromStageFrameZero) {
    StartSound();
    g_floorType[2] = 2;
    // The first walker escapes in the second frame and brings the game over. The mouse rests on
    // the retry button at (400, 340) all the while, so the click needs no further move.
    WriteStage(2, {StageLine(EnemyType::Zombie, 0, 847, 300, 2, 0),
                   StageLine(EnemyType::Civilian, 61, 400, 100, 0, 0)});
    EnterStage(2);
    while (g_resultButtons[kRetryButton].visible == 0) {
        PlayFrame(400, 340);
    }
    EXPECT_EQ(g_gameOverTimer, 480);
    LunaTest::ClearTrace();
    PlayFrame(400, 340, true);
    EXPECT_EQ(EffectsPlayed(), (std::vector<std::string>{"aug", "cursor11"}));
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"row 4 loop"}); // floor type 2
    // The click frame already sets the stage frame to 0, but the game over is cleared in the next
    // frame, when the stage is entered again.
    EXPECT_EQ(g_stageFrame, 0);
    PlayFrame(400, 340, true);
    EXPECT_EQ(g_gameOver, 0);
    EXPECT_EQ(g_gameOverTimer, 0);
    EXPECT_EQ(g_resultButtons[kRetryButton].visible, 0);
    ASSERT_NE(WithSpawnFrame(0), nullptr);
    EXPECT_EQ(WithSpawnFrame(0)->active, 1);
    // Leaves the loop after stage frame 60 has been played, which is the first frame of the start
    // banner, hence its timer of 1.
    while (g_stageFrame <= 60) {
        PlayFrame(400, 340);
    }
    EXPECT_EQ(g_startBanner.visible, 1);
    EXPECT_EQ(g_startBanner.timer, 1);
}

TEST_F(StageOutcomeTest, AClickInTheFrameTheButtonsAppearActsAtOnce) {
    StartSound();
    g_stageFrame = 1000;
    g_gameOver = 1;
    // Two frames short of the buttons: the next frame makes 479 and still hides them.
    g_gameOverTimer = 478;
    g_selectTimer = 33;
    Sample(400, 260, false, false);
    PlayFrame(400, 260, false);
    ASSERT_EQ(g_resultButtons[kBackToSelectButton].visible, 0);
    LunaTest::ClearTrace();
    // The update has to show the buttons before it tests hover and click, or this click would be
    // lost.
    PlayFrame(400, 260, true); // timer 480: shown, hovered and clicked
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].visible, 1);
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].hover, 2.0f);
    EXPECT_EQ(g_nextMode, GameMode::StageSelect);
    EXPECT_EQ(g_modeEnter, 1);
    EXPECT_EQ(g_selectTimer, 0);
    EXPECT_EQ(MusicPlayed(), std::vector<std::string>{"row 7 loop"});
}

TEST_F(StageOutcomeTest, ResultButtonsAreFrozenWhilePaused) {
    g_gameOver = 1;
    g_gameOverTimer = 600;
    ShowResultButtons();
    // Halfway between 0 and 12, so a step in either direction would show.
    g_resultButtons[kRetryButton].hover = 6.0f;
    g_paused = 1;
    Sample(400, 340, false, false);
    PlayFrame(400, 340, false);
    PlayFrame(400, 340, true);
    EXPECT_EQ(g_resultButtons[kRetryButton].hover, 6.0f);
    EXPECT_EQ(g_nextMode, GameMode::Play);
    EXPECT_EQ(g_gameOverTimer, 600);
}

struct HoverCase {
    float x;
    float y;
    bool inside;
};

// The box around (400, 260) reaches 56 to each side and 16 up and down: x from 344 to 456, y from
// 244 to 276. A point on an edge is outside, so 344 misses and 344.1 hits.
TEST_F(StageOutcomeTest, AButtonIsHoveredStrictlyInsideItsBoxAndOnlyThenClicked) {
    const HoverCase cases[] = {
        {400, 260, true},  {344.1f, 260, true}, {344, 260, false},
        {456, 260, false}, {400, 244, false},   {400, 275.9f, true},
    };
    for (const HoverCase& c : cases) {
        // Showing the buttons sets the hover back to 0, so each hit gives exactly one step of 2.
        ShowResultButtons();
        g_nextMode = GameMode::Play;
        SetClick(c.x, c.y);
        UpdateResultButtons();
        EXPECT_EQ(g_resultButtons[kBackToSelectButton].hover, c.inside ? 2.0f : 0.0f)
            << c.x << ", " << c.y;
        EXPECT_EQ(g_nextMode, c.inside ? GameMode::StageSelect : GameMode::Play);
    }
    // Six frames up to 12, six back to 0.
    ShowResultButtons();
    // The button must be up, or the first hovered frame would count as a click.
    g_mouse.left = 0;
    std::vector<float> hovers;
    for (int frame = 0; frame < 14; ++frame) {
        g_mouseXf = frame < 7 ? 400.0f : 0.0f;
        g_mouseYf = 260.0f;
        UpdateResultButtons();
        hovers.push_back(g_resultButtons[kBackToSelectButton].hover);
    }
    EXPECT_EQ(hovers, (std::vector<float>{2, 4, 6, 8, 10, 12, 12, 10, 8, 6, 4, 2, 0, 0}));
}

TEST_F(StageOutcomeTest, ButtonPlatesGrowWithTheHoverAndLabelsKeepTheirSize) {
    MakeBlankTextures();
    ShowResultButtons();
    g_resultButtons[kBackToSelectButton].hover = 12.0f;
    const auto calls = DrawnBy(DrawStageOutcome);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(RectText(calls[0].src), RectText(640, 64, 758, 96));
    // The plate of 341 to 459 by 244 to 276 grows by the hover of 12 on every side. The label
    // below keeps the original box, and the retry button with hover 0 has plate and label in the
    // same one.
    EXPECT_EQ(RectText(calls[0].dst), RectText(329, 232, 471, 288));
    EXPECT_EQ(RectText(calls[1].src), RectText(64, 672, 184, 704));
    EXPECT_EQ(RectText(calls[1].dst), RectText(341, 244, 459, 276));
    EXPECT_EQ(RectText(calls[2].dst), RectText(341, 324, 459, 356));
    EXPECT_EQ(RectText(calls[3].src), RectText(184, 672, 304, 704));
    EXPECT_EQ(RectText(calls[3].dst), RectText(341, 324, 459, 356));
    for (const auto& call : calls) {
        EXPECT_EQ(TextureName(call.texture), "stageselect");
    }
}

TEST_F(StageOutcomeTest, ABannerGrowsHoldsAndShrinksFrameByFrame) {
    MakeBlankTextures();
    // The start banner uses 180, the game over banner 360.
    for (int limit : {180, 360}) {
        Banner banner{};
        banner.visible = 1; // shown in frame n = 0
        for (int n = 0; n <= limit + 9; ++n) {
            UpdateBanner(banner, limit);
            int size = 32;
            if (n <= 7) {
                size = 4 * (n + 1);
            } else if (n > limit) {
                // Shrinks by 4 a frame after the limit: with 180, frame 181 gives 28 and frame 188
                // gives 0. The banner is still visible at 0 and goes one frame later.
                size = 32 - 4 * (n - limit);
            }
            if (n <= limit + 8) {
                ASSERT_EQ(banner.visible, 1) << limit << " n " << n;
                ASSERT_EQ(banner.size, size) << limit << " n " << n;
            } else {
                EXPECT_EQ(banner.visible, 0) << limit;
                EXPECT_EQ(banner.phase, 0);
            }
        }
    }
    // A half height of 0 is still drawn: a strip of no height.
    g_startBanner = Banner{0, 189, 2, 1};
    // The size is measured up and down from the middle at 300, so 0 puts both edges there, while
    // the width stays at 384.
    const auto calls = DrawnBy(DrawStageOutcome);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(RectText(calls[0].dst), RectText(208, 300, 592, 300));
    EXPECT_EQ(RectText(calls[0].src), RectText(640, 448, 1024, 512));
}

TEST_F(StageOutcomeTest, TheStartBannerShowsFromStageFrame60To248) {
    g_cleared = 1; // nothing else happens
    int first = -1;
    int last = -1;
    // UpdateStageOutcome does not count the stage frame, so the loop itself can step it.
    for (g_stageFrame = 0; g_stageFrame < 400; ++g_stageFrame) {
        UpdateStageOutcome();
        if (g_startBanner.visible == 1) {
            first = first < 0 ? g_stageFrame : first;
            last = g_stageFrame;
        }
    }
    EXPECT_EQ(first, 60);
    // With a limit of 180 the banner lasts 188 frames beyond its first: 60 + 188 = 248.
    EXPECT_EQ(last, 248);
}

TEST_F(StageOutcomeTest, AGameOverShowsItsBannerFrom60To428AndTheButtonsAt480) {
    g_stageFrame = 1000;
    g_heartCount = 0;
    // A walker still in play rules out a clear, so only the lack of hearts can end the stage.
    PutWalker(0, EnemyType::Zombie, 400, 300);
    int first = -1;
    int last = -1;
    // 479 calls bring the timer to 479, so the single call after the loop is the one for 480.
    for (int frame = 0; frame < 479; ++frame) {
        UpdateStageOutcome();
        if (g_gameOverBanner.visible == 1) {
            first = first < 0 ? g_gameOverTimer : first;
            last = g_gameOverTimer;
        }
        ASSERT_EQ(g_resultButtons[kBackToSelectButton].visible, 0);
    }
    EXPECT_EQ(first, 60);
    EXPECT_EQ(last, 428);
    UpdateStageOutcome();
    EXPECT_EQ(g_gameOverTimer, 480);
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].visible, 1);
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].x, 400.0f);
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].y, 260.0f);
    EXPECT_EQ(g_resultButtons[kRetryButton].y, 340.0f);
    // A game over saves nothing, even at 480 where a cleared stage does.
    EXPECT_FALSE(HeartFileWritten());
}

} // namespace
