// The play drawing: the layer order, the background by floor type, shadows and walkers with
// their cells and truncated squares, the gun cursor and the pause overlay.
#include "game/play_drawing.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/data_files.h"
#include "game/stage_outcome.h"
#include "play_fixture.h"
#include "tests/support/paths.h"

using namespace play_test;

namespace {

// Calls DrawPlay on a scene set up through globals and compares the recorded draw calls: their
// order, texture, source cell, target rectangle and colour. Walker tests go through WalkerDraws,
// which relies on shadows sharing the walkers' sheet and coming before them. The later
// PlayShotTest runs whole frames with the game's images, writes pictures and counts the draws in
// them. In both, the order of the calls is the order of painting, so an index or the last call
// stands for a layer.
class PlayDrawingTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        MakeBlankTextures();
    }
};

// Sets up one of everything that can be painted, including banners that need not meet in play, so
// that a single call shows the whole order. The overlay of the pause comes after even the gun, and
// stageselect appears twice because the banners and the pause captions share that sheet.
TEST_F(PlayDrawingTest, LayersArePaintedBackToFront) {
    g_floorType[0] = 0;
    g_selectedStage = 0;
    g_particles[0] = Particle{};
    g_particles[0].active = 1;
    g_particles[0].kind = ParticleKind::BloodPool;
    PutRing(0, BlastKind::SmallBlast, 100, 100, 3);
    PutWalker(0, EnemyType::Zombie, 100, 100);
    PutWalker(1, EnemyType::Zombie, 200, 200);
    g_heartCount = 3;
    for (int n = 1; n <= 3; ++n) {
        PlaceHeartIcon(n - 1, n);
    }
    g_startBanner = Banner{32, 10, 1, 1};
    g_gameOverBanner = Banner{32, 10, 1, 1};
    ShowResultButtons();
    g_clearBanner = Banner{32, 150, 1, 1};
    g_cleared = 1;
    g_clearTimer = 150;
    g_clearRating = 3;
    g_paused = 1;

    const auto calls = DrawnBy(DrawPlay);
    // Runs of the same texture are folded into one name with a count, so the 22 calls read as nine
    // layers. The indices below follow from it: 0 to 2 are the floor, blood and ring, 3 to 6 the
    // walkers, 7 to 9 the hearts, and 10 to 17 the banners and buttons.
    EXPECT_EQ(LayerNames(calls),
              (std::vector<std::string>{"map", "blood_g", "bakuhu", "zombie x4", "shinzou x3",
                                        "stageselect x8", "gun", "bg_black", "stageselect x2"}));
    // Both shadows come before both walkers.
    EXPECT_EQ(calls[3].src.top, 1024);
    EXPECT_EQ(calls[4].src.top, 1024);
    // Shadows are drawn at alpha 0xC0, or 192 of 255.
    EXPECT_EQ(calls[3].color, 0xC0FFFFFFu);
    EXPECT_NE(calls[5].src.top, 1024);
    // Banners and buttons: start, game over, plate, label, plate, label, clear, one heart.
    EXPECT_EQ(calls[10].src.top, 448);
    EXPECT_EQ(calls[11].src.top, 512);
    EXPECT_EQ(calls[12].src.left, 640);
    EXPECT_EQ(calls[13].src.left, 64);
    EXPECT_EQ(calls[16].src.top, 576);
    EXPECT_EQ(calls[17].src.left, 960);
}

// A floor type with the sheet and the part of it that must fill the screen; types 0 and 1 are the
// upper and lower 600 rows of one sheet.
struct FloorCase {
    int floorType;
    const char* texture; // nullptr: no background
    RECT src;
};

// Stage 12 is used rather than 0, so a drawing that read the first entry of g_floorType in place
// of the selected stage's would be caught.
TEST_F(PlayDrawingTest, TheBackgroundFollowsTheStagesFloorType) {
    const FloorCase cases[] = {
        {0, "map", {0, 0, 800, 600}},
        {1, "map", {0, 600, 800, 1200}},
        {2, "map3", {0, 0, 800, 600}},
        {3, "map5", {0, 0, 800, 600}},
        {4, nullptr, {}},
        {-1, nullptr, {}},
    };
    g_selectedStage = 12;
    for (const FloorCase& c : cases) {
        g_floorType[12] = c.floorType;
        const auto calls = DrawnBy(DrawPlay);
        ASSERT_FALSE(calls.empty());
        if (c.texture == nullptr) {
            // With no background and an otherwise empty scene, the gun cursor becomes the first
            // call. A floor type outside 0 to 3 thus skips one layer and leaves the rest of the
            // drawing alone.
            EXPECT_EQ(TextureName(calls[0].texture), "gun") << c.floorType;
            continue;
        }
        EXPECT_EQ(TextureName(calls[0].texture), c.texture) << c.floorType;
        EXPECT_EQ(RectText(calls[0].src), RectText(c.src)) << c.floorType;
        EXPECT_EQ(RectText(calls[0].dst), RectText(0, 0, 800, 600));
    }
}

// The draws of walkers and shadows only.
std::vector<LunaTest::DrawCall> WalkerDraws() {
    // Filtering by the sheet keeps shadows as well as bodies, with the shadows first. One walker
    // gives its shadow at 0 and its body at 1; two walkers give shadows at 0 and 1 and bodies at 2
    // and 3.
    return DrawsOf(DrawnBy(DrawPlay), g_tex_zombie);
}

struct HeadingCase {
    const char* name;
    float heading;
    int row;
};

// The heading is an atan2 angle with y growing downward, so positive angles point down the screen.
// Row 3 lies above 1.5707963, row 2 between 0 and that limit, row 1 from 0 down to the negative
// limit, and row 0 below it. Exactly straight down is delicate: pi/2 as a float is about
// 1.57079637, over the limit, while 1.5707963 as a float is about 1.57079625, under it.
TEST_F(PlayDrawingTest, TheHeadingPicksTheFacingRow) {
    const HeadingCase cases[] = {
        {"straight down: pi/2 in float lies above 1.5707963",
         static_cast<float>(std::atan2(1.0, 0.0)), 3},
        {"left", static_cast<float>(std::atan2(0.0, -1.0)), 3},
        {"down and right", static_cast<float>(std::atan2(1.0, 1.0)), 2},
        {"just below straight down", static_cast<float>(1.5707963), 2},
        {"right", 0.0f, 1},
        {"up and right", static_cast<float>(std::atan2(-1.0, 1.0)), 1},
        {"straight up", static_cast<float>(std::atan2(-1.0, 0.0)), 0},
        {"up and left", static_cast<float>(std::atan2(-1.0, -1.0)), 0},
    };
    for (const HeadingCase& c : cases) {
        PutWalker(0, EnemyType::Zombie, 400, 300).heading = c.heading;
        const auto calls = WalkerDraws();
        ASSERT_EQ(calls.size(), 2u);
        // Index 1 is the body; index 0 is the shadow, whose cell does not depend on the heading.
        EXPECT_EQ(calls[1].src.top, 128 * c.row) << c.name;
    }
}

// The heading of 2.0 would select row 3. One frame replaces it with 0, the same value atan2 gives
// for a step of zero length, and so the walker shows row 1, whose top is at 128.
TEST_F(PlayDrawingTest, AStillWalkerFacesRightAfterItsFirstStep) {
    g_cleared = 1;
    PutWalker(0, EnemyType::Zombie, 400, 300).heading = 2.0f;
    PlayFrame();
    EXPECT_EQ(Tagged(0).heading, 0.0f);
    EXPECT_EQ(WalkerDraws()[1].src.top, 128);
}

struct WalkFrameCase {
    float walkPhase;
    int column;
};

// The column is the phase divided by 10, cut to a whole number, modulo 4. So 39.9 gives 3, 40
// wraps to 0, 99.9 gives 9 and then 1, and 123 gives 12 and then 0. The phase itself may grow past
// 40 without being reset.
TEST_F(PlayDrawingTest, TheWalkPhasePicksTheColumn) {
    const WalkFrameCase cases[] = {{0.0f, 0},  {9.99f, 0}, {10.0f, 1}, {39.9f, 3},
                                   {40.0f, 0}, {99.9f, 1}, {123.0f, 0}};
    for (const WalkFrameCase& c : cases) {
        PutWalker(0, EnemyType::Zombie, 400, 300).walkPhase = c.walkPhase;
        EXPECT_EQ(WalkerDraws()[1].src.left, 128 * c.column) << c.walkPhase;
    }
}

// The cell expected for a type, counted in 128 pixel steps from the corner of the sheet.
struct CellCase {
    int type;
    int column;
    int row;
};

// A block is four columns by four rows. The first three types stack down the left side at rows 0,
// 4 and 8, the other two start at column 4, and walk frame 2 and row 1 are added: the armored
// zombie gives column 4 + 2 = 6 and the hatchet zombie row 8 + 1 = 9.
TEST_F(PlayDrawingTest, EachTypeHasItsBlockOfCells) {
    // Walking right (row 1 of the block) in walk frame 2.
    const CellCase cases[] = {
        {EnemyType::Zombie, 2, 1},        {EnemyType::BombZombie, 2, 5},
        {EnemyType::HatchetZombie, 2, 9}, {EnemyType::ArmoredZombie, 6, 1},
        {EnemyType::Civilian, 6, 5},
    };
    for (const CellCase& c : cases) {
        // Phase 25 is walk frame 2; the expected row 1 goes with a heading of 0.
        PutWalker(0, c.type, 400, 300).walkPhase = 25.0f;
        const auto calls = WalkerDraws();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(RectText(calls[1].src),
                  RectText(128 * c.column, 128 * c.row, 128 * c.column + 128, 128 * c.row + 128))
            << c.type;
        EXPECT_EQ(calls[1].color, 0xFFFFFFFFu);
        EXPECT_EQ(calls[1].angle, 0);
        EXPECT_EQ(calls[1].blend, 1);
    }
    // Any other type leaves only its shadow.
    PutWalker(0, 5, 400, 300);
    const auto calls = WalkerDraws();
    ASSERT_EQ(calls.size(), 1u);
    // The shadow cell is column 4, row 8, the same one for any type, so an unknown type still
    // leaves a shadow but has no body to draw.
    EXPECT_EQ(RectText(calls[0].src), RectText(512, 1024, 640, 1152));
}

struct SquareCase {
    float x;
    float y;
    RECT dst;
};

// Each edge is computed in float and cut separately. For x = -10.5 the edges -58.5 and 37.5 become
// -58 and 37, and for y = 20.25 the edge -27.75 becomes -27; rounding down would give -59 and -28.
// A square can therefore be 95 pixels across where it straddles zero.
TEST_F(PlayDrawingTest, WalkersAndShadowsAre96PixelSquaresTruncatedTowardZero) {
    const SquareCase cases[] = {
        {100.7f, 300.0f, {52, 252, 148, 348}},
        {-10.5f, 20.25f, {-58, -27, 37, 68}},
        {400.0f, 599.5f, {352, 551, 448, 647}},
    };
    for (const SquareCase& c : cases) {
        PutWalker(0, EnemyType::Civilian, c.x, c.y).alpha = 128;
        const auto calls = WalkerDraws();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(RectText(calls[0].dst), RectText(c.dst)) << c.x;
        EXPECT_EQ(RectText(calls[1].dst), RectText(c.dst)) << c.x;
        EXPECT_EQ(calls[1].color, 0x80FFFFFFu); // the walker's own alpha
    }
}

// Converting a float outside the range of int, or a NaN, is undefined in C++, so the drawing has
// to limit the value first. At 1e30 the 48 pixel offset is lost in the float, so both side edges
// end at INT_MAX; a NaN becomes 0, both for the position and for the walk frame.
TEST_F(PlayDrawingTest, AnAbsurdStagePositionIsHeldAtTheIntRange) {
    PutWalker(0, EnemyType::Zombie, 1e30f, -1e30f);
    PutWalker(1, EnemyType::Zombie, std::nanf(""), 300.0f).walkPhase = std::nanf("");
    const auto calls = WalkerDraws();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(RectText(calls[0].dst), RectText(INT_MAX, INT_MIN, INT_MAX, INT_MIN));
    EXPECT_EQ(RectText(calls[1].dst), RectText(0, 252, 0, 348));
    // Index 3 is the body of the second walker, the one whose phase is NaN.
    EXPECT_EQ(calls[3].src.left, 0); // walk frame 0
}

struct GunCase {
    float x;
    float y;
    float scale;
    RECT dst;
};

// The side is 64 times g_cursorScale, centred on the mouse. In the last case the edges -20.6,
// 14.6, -7.6 and 27.6 are cut to -20, 14, -7 and 27. Without a pause the gun is the topmost layer,
// hence calls.back().
TEST_F(PlayDrawingTest, TheGunIs64PixelsAtRestAndShrinksAfterAShot) {
    const GunCase cases[] = {
        {400, 300, 1.0f, {368, 268, 432, 332}},
        {400, 300, 0.5f, {384, 284, 416, 316}},
        {-3, 10, 0.55f, {-20, -7, 14, 27}}, // 32 x 0.55 = 17.6: each edge truncated
    };
    for (const GunCase& c : cases) {
        g_mouseXf = c.x;
        g_mouseYf = c.y;
        g_cursorScale = c.scale;
        const auto calls = DrawnBy(DrawPlay);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(TextureName(calls.back().texture), "gun");
        EXPECT_EQ(RectText(calls.back().src), RectText(0, 0, 64, 64));
        EXPECT_EQ(RectText(calls.back().dst), RectText(c.dst)) << c.scale;
    }
}

// The bomb zombie starts at y 200 with a speed of 1 downward, so after twenty frames it is near
// the click at 220. The first picture is taken in the frame that turned the pause on, and so
// already holds the overlay; both lists then have the same length and can be compared call by
// call.
TEST_F(PlayDrawingTest, APausedSceneIsDrawnAsItStoodUnderTheOverlay) {
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 100, 300, 1.5f, 0),
                   StageLine(EnemyType::BombZombie, 0, 300, 200, 0, 1)});
    EnterStage(0);
    for (int frame = 0; frame < 20; ++frame) {
        PlayFrame(300, 220);
    }
    PlayFrame(300, 220, true); // kills the bomb zombie: blood, debris, rings in flight
    for (int frame = 0; frame < 3; ++frame) {
        PlayFrame(300, 220);
    }
    PlayFrame(300, 220, false, true); // pauses; this frame still runs
    ASSERT_EQ(g_paused, 1);
    const auto pausedAt = DrawnBy(DrawPlay);
    for (int frame = 0; frame < 10; ++frame) {
        // The button goes down on every other frame, which makes fresh clicks rather than one long
        // press. None of them may change the scene while it is paused.
        PlayFrame(300, 220, frame % 2 == 0, false);
    }
    const auto later = DrawnBy(DrawPlay);
    ASSERT_EQ(later.size(), pausedAt.size());
    for (size_t i = 0; i < later.size(); ++i) {
        EXPECT_EQ(later[i].texture, pausedAt[i].texture) << i;
        EXPECT_EQ(RectText(later[i].dst), RectText(pausedAt[i].dst)) << i;
        EXPECT_EQ(later[i].color, pausedAt[i].color) << i;
    }
    // The gun, then the dark sheet, the caption and the hint line over everything.
    const size_t n = later.size();
    ASSERT_GE(n, 4u);
    EXPECT_EQ(TextureName(later[n - 4].texture), "gun");
    EXPECT_EQ(TextureName(later[n - 3].texture), "bg_black");
    EXPECT_EQ(RectText(later[n - 3].dst), RectText(0, 0, 800, 600));
    EXPECT_EQ(RectText(later[n - 2].src), RectText(640, 640, 1024, 704));
    // The caption is 384 by 64 and centred on the screen: (800 - 384) / 2 = 208. The hint line
    // below it ends 20 pixels short of the right and bottom edges.
    EXPECT_EQ(RectText(later[n - 2].dst), RectText(208, 268, 592, 332));
    EXPECT_EQ(RectText(later[n - 1].src), RectText(64, 640, 344, 655));
    EXPECT_EQ(RectText(later[n - 1].dst), RectText(500, 565, 780, 580));
    // Shows that the scene held plenty of moving things, so the equality above is not that of an
    // almost empty screen.
    EXPECT_GT(CountActiveParticles(), 20);
}

} // namespace

namespace {

// Pictures of the play screen drawn from the game's own images, written to
// <build>/shots/play/ to be looked at; each is also checked for what must show in it.
class PlayShotTest : public PlayRunTest {
  protected:
    // Skips when the images are absent, and the test body then does not run. Otherwise it puts the
    // game straight into play with the entry flag raised instead of walking through the earlier
    // screens. Each test writes its stage after this and before its first Frame.
    void SetUp() override {
        PlayRunTest::SetUp();
        if (!std::filesystem::exists(TestPaths::AssetsDir() + "/image/zombie.png")) {
            GTEST_SKIP() << "the game's images are not made yet";
        }
        StartRun(true);
        g_floorType[0] = 0;
        g_mode = g_nextMode = GameMode::Play;
        g_modeEnter = 1;
        g_selectedStage = 0;
        g_stageFrame = 0;
    }

    // Counts the recorded draws of one texture whose image was really loaded; a draw without its
    // picture adds nothing.
    int CountDraws(const CTexture* texture) const {
        int n = 0;
        for (const auto& call : draws_) {
            n += call.texture == texture && call.loaded ? 1 : 0;
        }
        return n;
    }
};

// The click point follows the sixth walker: from 200, 360 at 0.3 and 0.5 a frame, thirty frames
// bring it to 209, 375. That leaves six of the seven, each drawn as a shadow and a body, so twelve
// calls on the zombie sheet before and during the pause.
TEST_F(PlayShotTest, ARunningStageAndThePause) {
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 120, 200, 0.6f, 0.2f),
                   StageLine(EnemyType::BombZombie, 0, 300, 420, 0.5f, -0.3f),
                   StageLine(EnemyType::HatchetZombie, 0, 520, 260, -0.4f, 0.4f),
                   StageLine(EnemyType::ArmoredZombie, 0, 660, 480, -0.5f, 0),
                   StageLine(EnemyType::Civilian, 0, 420, 120, 0, 0.7f),
                   StageLine(EnemyType::Zombie, 0, 200, 360, 0.3f, 0.5f),
                   StageLine(EnemyType::Zombie, 0, 700, 150, -0.6f, 0.6f)});
    for (int frame = 0; frame < 30; ++frame) {
        Frame(209, 375);
    }
    Frame(209, 375, true); // one kill: its blood and parts settle by the picture
    for (int frame = 0; frame < 60; ++frame) {
        Frame(400, 330);
    }
    ASSERT_EQ(g_startBanner.visible, 1);
    const std::string running = Shot("running", 400, 330);
    EXPECT_TRUE(std::filesystem::exists(running));
    EXPECT_EQ(CountDraws(g_tex_zombie), 2 * 6);
    EXPECT_GT(CountDraws(g_tex_blood_g), 5);
    EXPECT_EQ(CountDraws(g_tex_map), 1);

    Frame(400, 330, false, true);
    ASSERT_EQ(g_paused, 1);
    for (int frame = 0; frame < 5; ++frame) {
        Frame(400, 330);
    }
    const std::string paused = Shot("paused", 400, 330);
    EXPECT_TRUE(std::filesystem::exists(paused));
    EXPECT_EQ(CountDraws(g_tex_bg_black), 1);
    EXPECT_EQ(CountDraws(g_tex_zombie), 2 * 6);
}

// The click kills the zombie at 300, 300, and the bomb zombie 50 pixels to its right carries the
// chain on. Three pictures follow it: the flash, the rings and debris, and the scene after it has
// settled.
TEST_F(PlayShotTest, AChainInProgress) {
    g_floorType[0] = 1;
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 300, 300, 0, 0),
                   StageLine(EnemyType::BombZombie, 0, 350, 300, 0, 0),
                   StageLine(EnemyType::HatchetZombie, 0, 330, 350, 0.3f, 0),
                   StageLine(EnemyType::ArmoredZombie, 0, 420, 280, 0, 0),
                   StageLine(EnemyType::Civilian, 0, 450, 340, 0, 0),
                   StageLine(EnemyType::Zombie, 0, 250, 380, 0, 0),
                   StageLine(EnemyType::Zombie, 0, 240, 250, 0, 0),
                   StageLine(EnemyType::Zombie, 0, 700, 351, -0.2f, 0),
                   StageLine(EnemyType::Civilian, 0, 120, 500, 0.4f, -0.2f)});
    for (int frame = 0; frame < 20; ++frame) {
        Frame(300, 300);
    }
    Frame(300, 300, true); // frame F: the first zombie
    for (int frame = 0; frame < 5; ++frame) {
        Frame(380, 200);
    }
    // Shot runs a frame of its own, which is why five frames after F lead to F + 6. The next
    // picture is F + 12 by the same count, and the last one F + 53.
    const std::string flash = Shot("chain_flash", 380, 200); // F + 6
    EXPECT_TRUE(std::filesystem::exists(flash));
    EXPECT_EQ(CountParticles(ParticleKind::ExplosionFlash), 1);
    for (int frame = 0; frame < 5; ++frame) {
        Frame(380, 200);
    }
    const std::string chain = Shot("chain", 380, 200);
    EXPECT_TRUE(std::filesystem::exists(chain));
    // More than one ring must be showing at this moment, which tells a chain from a single blast.
    EXPECT_GT(CountDraws(g_tex_bakuhu), 1);
    EXPECT_EQ(CountDraws(g_tex_nata), 1);
    EXPECT_GT(CountDraws(g_tex_bomb), 10); // flash, debris, smoking debris and smoke
    EXPECT_GT(CountParticles(ParticleKind::Smoke), 0);
    EXPECT_GT(CountParticles(ParticleKind::BodyPart), 8);
    for (int frame = 0; frame < 40; ++frame) {
        Frame(380, 200);
    }
    const std::string after = Shot("chain_after", 380, 200);
    EXPECT_TRUE(std::filesystem::exists(after));
}

} // namespace
