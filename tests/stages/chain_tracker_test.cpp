// The chain tracker that the results table relies on: every kill traced back to its click
// through rings, bomb rings and hatchets, escapes told apart from kills. Small stages of
// walkers standing still, clicked at fixed frames.
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play_frame.h"
#include "game/play_records.h"
#include "game/screen_rules.h"
#include "game/stage_select.h"
#include "tests/game/play_fixture.h"
#include "tests/stages/stage_bot.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

// One stage line's worth of walker: its start position and its step in pixels per frame.
struct Walker {
    int type;
    float x, y, vx, vy;
};

// Clicks of one case need two frames between them: at 5 and 6, the second's resting frame would
// overwrite the first's button press.
struct Click {
    int frame;
    int x, y;
};

// Kills include civilians and armoured zombies; civiliansShot counts just those hit by the click
// itself, so one taken by a ring is left out.
struct TrackerCase {
    const char* name;
    std::vector<Walker> walkers;
    std::vector<Click> clicks;
    int kills;
    int largestChain;
    int escapes;
    int civiliansShot;
};

// Walkers 40 px apart in a row from (x, y): each one's ring reaches the next.
std::vector<Walker> Row(int type, float x, float y, int count) {
    std::vector<Walker> row;
    for (int i = 0; i < count; ++i) {
        // A small ring reaches under 64 px, so it takes the neighbour at 40 but not the one at 80:
        // the row dies link by link.
        row.push_back({type, x + 40.0f * i, y, 0.0f, 0.0f});
    }
    return row;
}

std::vector<Walker> Join(std::vector<Walker> a, const std::vector<Walker>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The last four numbers are kills, largest chain, escapes and civilians shot. The bomb's
// neighbours stand 100 px off, between the small reach of 64 and the bomb's 128. The escaping
// walker starts at 840 and leaves the entry box at 850.
const TrackerCase kCases[] = {
    {"OneClickRunsAlongARow", Row(EnemyType::Zombie, 200, 300, 10), {{5, 200, 300}}, 10, 10, 0, 0},
    {"TwoClicksTwoChains",
     Join(Row(EnemyType::Zombie, 100, 150, 4), Row(EnemyType::Zombie, 400, 450, 6)),
     {{5, 100, 150}, {40, 400, 450}},
     10,
     6,
     0,
     0},
    {"AHatchetCarriesTheChainToAGroupFarAhead",
     Join({{EnemyType::HatchetZombie, 100, 300, 0, 0}}, Row(EnemyType::Zombie, 420, 300, 5)),
     {{5, 100, 300}},
     6,
     6,
     0,
     0},
    {"ABombRingReachesBeyondASmallOne",
     {{EnemyType::BombZombie, 400, 300, 0, 0},
      {EnemyType::Zombie, 500, 300, 0, 0},
      {EnemyType::Zombie, 300, 300, 0, 0},
      {EnemyType::ArmoredZombie, 400, 200, 0, 0},
      {EnemyType::Zombie, 400, 400, 0, 0}},
     {{5, 400, 300}},
     5,
     5,
     0,
     0},
    {"AWalkerThatWalksOutEscapes",
     {{EnemyType::Zombie, 840, 300, 1, 0}, {EnemyType::Zombie, 200, 300, 0, 0}},
     {{5, 200, 300}},
     1,
     1,
     1,
     0},
    {"AShotCivilianIsCounted", Row(EnemyType::Civilian, 300, 300, 2), {{5, 300, 300}}, 2, 2, 0, 1},
};

// GoogleTest finds this through the type's namespace and shows the name instead of raw bytes.
void PrintTo(const TrackerCase& c, std::ostream* os) {
    *os << c.name;
}

class ChainTrackerCase : public FreshGameTest, public ::testing::WithParamInterface<TrackerCase> {};

TEST_P(ChainTrackerCase, CountsKillsByTheirClick) {
    const TrackerCase& c = GetParam();
    TestGameFolder folder;
    std::string text = std::to_string(c.walkers.size()) + ",\n";
    for (const Walker& w : c.walkers) {
        text += play_test::StageLine(w.type, 0, w.x, w.y, w.vx, w.vy);
    }
    ASSERT_TRUE(folder.Write("stage/stage_01.dat", text));
    ASSERT_EQ(chdir(folder.path().c_str()), 0);

    g_selectedStage = 0;
    g_stageFrame = 0;
    // Makes the first update load the stage, and the tracker ignore walkers left from an earlier
    // one.
    g_modeEnter = 1;
    g_mode = GameMode::Play;
    g_nextMode = GameMode::Play;
    stage_bot::ChainTracker tracker;
    // The latest chain starts at 40 and needs five links of 4 frames, ending near 60.
    for (int frame = 0; frame < 120; ++frame) {
        int x = 0;
        int y = 0;
        bool left = false;
        for (const Click& click : c.clicks) {
            // The cursor rests on the spot a frame before the button goes down.
            if (frame == click.frame - 1 || frame == click.frame) {
                x = click.x;
                y = click.y;
                left = frame == click.frame;
            }
        }
        play_test::Sample(x, y, left, false);
        // Must follow Sample, whose click it reads, and precede UpdatePlay, which changes the
        // records it copies.
        tracker.BeforeFrame(LeftClicked(), g_mouseXf, g_mouseYf);
        UpdatePlay();
        tracker.AfterFrame();
        g_mode = g_nextMode;
    }
    EXPECT_EQ(tracker.kills(), c.kills);
    // A kill with no known click raises kills but no chain, so a lost link shows here.
    EXPECT_EQ(tracker.largestChain(), c.largestChain);
    EXPECT_EQ(tracker.escapes(), c.escapes);
    EXPECT_EQ(tracker.civiliansShot(), c.civiliansShot);
    EXPECT_EQ(chdir("/"), 0);
}

INSTANTIATE_TEST_SUITE_P(Tracker, ChainTrackerCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TrackerCase>& info) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

} // namespace
