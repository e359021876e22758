// The bot plays every stage through the game's own play update and must clear it; each test
// prints the stage's line of the results table, so the difficulty curve can be read off
// the run (tools/stages/table.sh gathers the lines).
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data_files.h"
#include "tests/stages/stage_bot.h"
#include "tests/stages/stage_folder.h"
#include "tests/support/game_state.h"

namespace {

constexpr int kFrameLimit = 12000;     // frames: far beyond the longest stage
constexpr int kShortestRegular = 1800; // frames: a regular stage lasts 30 to 90 s
constexpr int kLongestRegular = 5400;
constexpr int kBonusChain = 100; // kills from one click in a bonus stage

class StagePlay : public FreshGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(StagePlay, BotClearsIt) {
    const int stage = GetParam();
    stage_folder::GameFolder folder;
    ASSERT_TRUE(folder.ready());
    const std::vector<stage_bot::StageTitle> titles = stage_bot::StageTitles();
    ASSERT_EQ(titles.size(), static_cast<size_t>(kStageCount));

    const stage_bot::Result r = stage_bot::PlayStage(stage, kFrameLimit);
    std::printf("%s\n%s\n", stage_bot::ResultHeading().c_str(),
                stage_bot::ResultLine(r, titles[stage - 1].name, titles[stage - 1].floor).c_str());

    EXPECT_TRUE(r.cleared) << "misses " << r.misses << ", hearts " << r.hearts;
    EXPECT_EQ(r.civiliansShot, 0) << "the bot never shoots a civilian";
    if (r.cleared) {
        // Every walker was either killed or walked out: the tracker missed nobody.
        EXPECT_EQ(r.kills + r.escapes + r.civiliansLeft, r.walkers);
    }
    if (stage <= 5) {
        // The first stages teach: a careful player loses nothing.
        EXPECT_EQ(r.rating, 3);
        EXPECT_EQ(r.civiliansKilled, 0);
    }
    if (stage <= 50) {
        EXPECT_GE(r.frames, kShortestRegular);
        EXPECT_LE(r.frames, kLongestRegular);
    } else {
        EXPECT_GE(r.largestChain, kBonusChain) << "a bonus stage is a chain-reaction showpiece";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StagePlay, ::testing::Range(1, kStageCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Stage%02d", info.param);
                             return std::string(name);
                         });

} // namespace
