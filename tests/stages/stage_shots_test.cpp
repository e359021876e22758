// Pictures of stages in play, drawn headless from the game's own images through whole frames
// of the frame driver, with the bot at the mouse: one as the walkers come in, one while a
// chain runs. They are written to <build>/shots/stages/ to be looked at. The same frames
// played through the play update alone give the same kills, so the bot's samples are the
// frame driver's.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game/play_records.h"
#include "game/resources.h"
#include "game/screen_rules.h"
#include "game/stage_select.h"
#include "game/states.h"
#include "platform/luna/luna_test.h"
#include "tests/game/play_fixture.h"
#include "tests/stages/stage_bot.h"
#include "tests/stages/stage_folder.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

struct ShotCase {
    int stage;
    int arrivalFrame;  // the first picture: from this stage frame, once walkers are in sight
    int chainBlasts;   // the second picture: the next frame with this many blasts live
    const char* label; // part of the file names
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << "stage " << c.stage;
}

// Width and height from a PNG file's header, 0 when it is not one.
void PngSize(const std::string& path, int& width, int& height) {
    width = 0;
    height = 0;
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' ||
        head[3] != 'G') {
        return;
    }
    width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    height = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
}

int CountDraws(const std::vector<LunaTest::DrawCall>& calls, const CTexture* texture) {
    int n = 0;
    for (const LunaTest::DrawCall& call : calls) {
        n += call.texture == texture ? 1 : 0;
    }
    return n;
}

class StageShots : public FreshGameTest, public ::testing::WithParamInterface<ShotCase> {};

constexpr int kInSight = 6; // walkers on screen for the arrival picture

// Walkers whose whole sprite is on the screen.
int WalkersInSight() {
    constexpr float kMargin = 40.0f;
    int n = 0;
    for (const Enemy& e : g_enemies) {
        n += e.active == 1 && e.x > kMargin && e.x < 800.0f - kMargin && e.y > kMargin &&
                     e.y < 600.0f - kMargin
                 ? 1
                 : 0;
    }
    return n;
}

// The picture of one whole frame, written to `path`; its draws. The platform writes it into
// `scratch` first, a folder of this test's own (tests run side by side).
std::vector<LunaTest::DrawCall> ShotFrame(stage_bot::StagePlayer& player, State& mainLoop,
                                          int platformFrame, const std::string& scratch,
                                          const std::string& path) {
    LunaTest::ClearTrace();
    LunaTest::SetShots(std::to_string(platformFrame).c_str(), scratch.c_str());
    player.DriverFrame(mainLoop);
    const std::vector<LunaTest::DrawCall> draws = LunaTest::DrawCalls();
    LunaTest::AdvanceFrame();
    LunaTest::SetShots("", "");
    std::rename(ShotFile(scratch, platformFrame).c_str(), path.c_str());
    return draws;
}

TEST_P(StageShots, FieldWithWalkersAndARunningChain) {
    const ShotCase c = GetParam();
    constexpr int kFrameLimit = 6000;
    stage_folder::GameFolder folder;
    ASSERT_TRUE(folder.ready());
    LunaTest::SetHeadless(true);
    ASSERT_TRUE(LunaTest::StartPlatform());
    PrepareResourceState prepare(0);
    prepare.Execute();
    LunaTest::AdvanceFrame();

    const std::string dir = ShotsDir("stages");
    char prefix[512];
    std::snprintf(prefix, sizeof prefix, "%s/stage_%02d_%s_", dir.c_str(), c.stage, c.label);
    const std::string scratch = prefix + std::string("frames");
    std::filesystem::create_directories(scratch);

    // Software drawing is slow, so only the pictured frames run the whole frame driver; the
    // others run the play update alone, as the driver would call it.
    MainLoopState mainLoop(1);
    stage_bot::StagePlayer player(c.stage);
    player.DriverFrame(mainLoop); // the first frame loads the floor table and the stage
    LunaTest::AdvanceFrame();
    int platformFrame = 2;
    int mostBlasts = 0;
    std::vector<LunaTest::DrawCall> arrival;
    std::vector<LunaTest::DrawCall> chain;
    while (player.result().frames < kFrameLimit && (arrival.empty() || chain.empty())) {
        // The platform counts only the frames it runs itself.
        if (arrival.empty() && g_stageFrame >= c.arrivalFrame && WalkersInSight() >= kInSight) {
            arrival = ShotFrame(player, mainLoop, platformFrame++, scratch,
                                prefix + std::string("arrival.png"));
        } else if (!arrival.empty() && chain.empty() &&
                   play_test::CountActiveBlasts() >= c.chainBlasts) {
            chain = ShotFrame(player, mainLoop, platformFrame++, scratch,
                              prefix + std::string("chain.png"));
        } else {
            player.Frame();
        }
        mostBlasts = std::max(mostBlasts, play_test::CountActiveBlasts());
    }
    LunaTest::StopPlatform();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);

    // The same stage played as far through the play update alone comes to the same clicks and
    // kills.
    const stage_bot::Result mixed = player.result();
    stage_bot::StagePlayer alone(c.stage);
    while (alone.result().frames < mixed.frames) {
        alone.Frame();
    }
    EXPECT_EQ(alone.result().clicks, mixed.clicks);
    EXPECT_EQ(alone.result().kills, mixed.kills);

    ASSERT_FALSE(arrival.empty()) << "no walkers in sight after stage frame " << c.arrivalFrame;
    ASSERT_FALSE(chain.empty()) << "never " << c.chainBlasts << " blasts at once, only "
                                << mostBlasts;
    // A shadow and a body for each walker in play.
    EXPECT_GE(CountDraws(arrival, g_tex_zombie), 2 * kInSight) << "walkers on the field";
    EXPECT_GE(CountDraws(chain, g_tex_bakuhu), c.chainBlasts) << "the chain's rings";
    for (const char* name : {"arrival.png", "chain.png"}) {
        int width = 0;
        int height = 0;
        PngSize(prefix + std::string(name), width, height);
        EXPECT_EQ(width, 800) << prefix << name;
        EXPECT_EQ(height, 600) << prefix << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageShots,
                         ::testing::Values(ShotCase{3, 560, 3, "early"},
                                           ShotCase{25, 700, 8, "mid"},
                                           ShotCase{36, 600, 30, "mid"},
                                           ShotCase{51, 1500, 40, "bonus"}),
                         [](const ::testing::TestParamInfo<ShotCase>& info) {
                             return "Stage" + std::to_string(info.param.stage);
                         });

} // namespace
