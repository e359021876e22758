// The play frame: the stage start, the pause and the way out, walkers coming into play,
// walking, entering and escaping, the depth sort and the frame count.
#include "game/play_frame.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "game/stage_outcome.h"
#include "play_fixture.h"

using namespace play_test;

namespace {

class PlayFrameTest : public PlayTest {};

TEST_F(PlayFrameTest, StageStartClearsTheLastStageAndLoadsTheFile) {
    // What a previous stage left behind.
    g_heartCount = 5;
    for (int n = 1; n <= 5; ++n) {
        PlaceHeartIcon(n - 1, n);
    }
    g_misses = 4;
    g_gameOver = 1;
    g_gameOverTimer = 300;
    g_cleared = 1;
    g_clearTimer = 20;
    g_startBanner = Banner{12, 30, 1, 1};
    g_gameOverBanner = Banner{32, 100, 1, 1};
    g_clearBanner = Banner{-4, 3, 2, 1};
    g_resultButtons[kBackToSelectButton].visible = 1;
    g_resultButtons[kRetryButton].visible = 1;
    g_particles[19999].active = 1;
    g_blasts[99].active = 1;
    g_enemies[499].active = 1;
    g_enemies[498].pending = 1;
    g_enemies[497].entered = 1;

    WriteStage(4, {StageLine(EnemyType::Zombie, 5, 10, 20, 1, 0),
                   StageLine(EnemyType::Civilian, 7, 30, 40, 0, 1)});
    EnterStage(4);
    PlayFrame();

    EXPECT_EQ(g_modeEnter, 0);
    EXPECT_EQ(g_misses, 0);
    EXPECT_EQ(g_gameOver, 0);
    EXPECT_EQ(g_gameOverTimer, 0);
    EXPECT_EQ(g_cleared, 0);
    EXPECT_EQ(g_clearTimer, 0);
    // The start banner runs only from stage frame 60; the others only after an outcome.
    for (const Banner* banner : {&g_startBanner, &g_gameOverBanner, &g_clearBanner}) {
        EXPECT_EQ(banner->size, 0);
        EXPECT_EQ(banner->timer, 0);
        EXPECT_EQ(banner->phase, 0);
        EXPECT_EQ(banner->visible, 0);
    }
    EXPECT_EQ(g_resultButtons[kBackToSelectButton].visible, 0);
    EXPECT_EQ(g_resultButtons[kRetryButton].visible, 0);
    EXPECT_EQ(g_heartCount, 3);
    for (int slot = 0; slot < kHeartIconSlots; ++slot) {
        EXPECT_EQ(g_heartIcons[slot].active, slot < 3 ? 1 : 0) << "icon slot " << slot;
    }
    EXPECT_EQ(g_heartIcons[2].number, 3);
    EXPECT_EQ(CountActiveParticles(), 0);
    EXPECT_EQ(CountActiveBlasts(), 0);
    // Both walkers are pending; the sort of the first frame has put them in y order.
    int pending = 0;
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        pending += g_enemies[slot].pending;
        EXPECT_EQ(g_enemies[slot].active, 0);
        EXPECT_EQ(g_enemies[slot].entered, 0);
    }
    EXPECT_EQ(pending, 2);
    EXPECT_EQ(g_stageFrame, 1);
}

TEST_F(PlayFrameTest, SpawnFrameZeroWalkersComeInAndStepInTheFirstFrame) {
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 100, 300, 1.5f, 0.5f),
                   StageLine(EnemyType::Zombie, 1, 200, 300, 1, 0)});
    EnterStage(0);
    PlayFrame();

    ASSERT_NE(WithSpawnFrame(0), nullptr);
    const Enemy& first = *WithSpawnFrame(0);
    ASSERT_EQ(first.active, 1);
    EXPECT_FLOAT_EQ(first.x, 101.5f);
    EXPECT_FLOAT_EQ(first.y, 300.5f);
    EXPECT_EQ(first.alpha, 255);
    EXPECT_EQ(first.entered, 1);
    EXPECT_EQ(first.heading, static_cast<float>(std::atan2(0.5, 1.5)));
    ASSERT_NE(WithSpawnFrame(1), nullptr);
    EXPECT_EQ(WithSpawnFrame(1)->pending, 1);
    EXPECT_EQ(WithSpawnFrame(1)->x, 200.0f);
}

TEST_F(PlayFrameTest, WalkPhaseStartsFromRandInSlotOrderAndGrowsBySpeed) {
    // vx 3, vy 4: speed 5; zombies gain half of it a frame, civilians 0.8 of it.
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 100, 100, 3, 4),
                   StageLine(EnemyType::Civilian, 0, 100, 200, 3, 4)});
    EnterStage(0);
    PlayFrame();
    PlayFrame();

    const std::vector<int> r = ReplayRand(2);
    const float zombieStart = static_cast<float>((r[0] % 1000) / 10.0);
    const float civilianStart = static_cast<float>((r[1] % 1000) / 10.0);
    float zombiePhase = -1.0f;
    float civilianPhase = -1.0f;
    for (const Enemy& e : g_enemies) {
        if (e.active == 1) {
            (e.type == EnemyType::Civilian ? civilianPhase : zombiePhase) = e.walkPhase;
        }
    }
    EXPECT_FLOAT_EQ(zombiePhase, zombieStart + 2.0f * 2.5f);
    EXPECT_FLOAT_EQ(civilianPhase, civilianStart + 2.0f * 4.0f);
}

TEST_F(PlayFrameTest, PausedFramesDoNotShiftSpawnFrames) {
    WriteStage(0, {StageLine(EnemyType::Zombie, 3, 400, 300, 0, 0)});
    EnterStage(0);
    PlayFrame();                  // stage frame 0
    PlayFrame();                  // 1
    PlayFrame(0, 0, false, true); // 2: the right click pauses, the frame still runs
    EXPECT_EQ(g_paused, 1);
    EXPECT_EQ(g_stageFrame, 3);
    for (int i = 0; i < 20; ++i) {
        PlayFrame(0, 0, false, i % 2 == 0); // more right clicks than one would lift it
        if (g_paused == 0) {
            break;
        }
    }
    ASSERT_EQ(g_paused, 0);
    // The frame that lifted the pause ran nothing else.
    EXPECT_EQ(g_stageFrame, 3);
    ASSERT_NE(WithSpawnFrame(3), nullptr);
    EXPECT_EQ(WithSpawnFrame(3)->pending, 1);
    PlayFrame();
    EXPECT_EQ(WithSpawnFrame(3)->active, 1);
    EXPECT_EQ(g_stageFrame, 4);
}

TEST_F(PlayFrameTest, APausedFrameRunsNothingOfTheStage) {
    PutWalker(0, EnemyType::Zombie, 100, 100, 1, 0);
    PutRing(0, BlastKind::SmallBlast, 500, 500, 2);
    g_particles[0] = Particle{1, ParticleKind::Debris, 0, 0, 7, 255, 10, 10, -5, 1, 1, 1, 0, 0, 16};
    g_heartCount = 3;
    for (int n = 1; n <= 3; ++n) {
        PlaceHeartIcon(n - 1, n);
    }
    g_cursorScale = 0.5f;
    g_stageFrame = 10;
    g_paused = 1;
    const Enemy walker = g_enemies[0];
    const Particle particle = g_particles[0];

    PlayFrame(100, 100, false, false);
    PlayFrame(100, 100, true, false); // a left click on the walker: no shot while paused

    EXPECT_EQ(g_enemies[0].active, 1);
    EXPECT_EQ(g_enemies[0].x, walker.x);
    EXPECT_EQ(g_blasts[0].age, 2);
    EXPECT_EQ(g_particles[0].age, particle.age);
    EXPECT_EQ(g_particles[0].z, particle.z);
    EXPECT_EQ(g_heartIcons[0].tick, 0);
    EXPECT_EQ(g_cursorScale, 0.5f);
    EXPECT_EQ(g_stageFrame, 10);
}

struct PauseCase {
    const char* name;
    int paused;
    bool leftHeld;
    int pausedAfter;
    int nextMode;
};

TEST_F(PlayFrameTest, LeavingNeedsASecondRightClickWithTheLeftButtonHeld) {
    const PauseCase cases[] = {
        {"running, left held: only pauses", 0, true, 1, GameMode::Play},
        {"running: pauses", 0, false, 1, GameMode::Play},
        {"paused: lifts the pause", 1, false, 0, GameMode::Play},
        {"paused, left held: leaves for the select", 1, true, 0, GameMode::StageSelect},
    };
    for (const PauseCase& c : cases) {
        g_paused = c.paused;
        g_mode = g_nextMode = GameMode::Play;
        g_modeEnter = 0;
        g_selectTimer = 77;
        g_mouse = LunaMouseData{};
        Sample(0, 0, c.leftHeld, false);
        Sample(0, 0, c.leftHeld, true);
        UpdatePlay();
        EXPECT_EQ(g_paused, c.pausedAfter) << c.name;
        EXPECT_EQ(g_nextMode, c.nextMode) << c.name;
        const bool left = c.nextMode == GameMode::StageSelect;
        EXPECT_EQ(g_modeEnter, left ? 1 : 0) << c.name;
        EXPECT_EQ(g_selectTimer, left ? 0 : 77) << c.name;
    }
}

struct EntryCase {
    float x;
    float y;
    int entered; // before the step
    int enteredAfter;
    int activeAfter;
};

TEST_F(PlayFrameTest, TheEntryBoxHasStrictEdges) {
    const EntryCase cases[] = {
        // Not yet entered: on an edge is outside, so the walker does not enter.
        {-50.0f, 300.0f, 0, 0, 1},
        {850.0f, 300.0f, 0, 0, 1},
        {400.0f, -50.0f, 0, 0, 1},
        {400.0f, 650.0f, 0, 0, 1},
        {-49.99f, 300.0f, 0, 1, 1},
        {849.99f, 649.99f, 0, 1, 1},
        // Entered: on an edge it has escaped.
        {-50.0f, 300.0f, 1, 1, 0},
        {850.0f, 300.0f, 1, 1, 0},
        {400.0f, -50.0f, 1, 1, 0},
        {400.0f, 650.0f, 1, 1, 0},
        {-49.99f, -49.99f, 1, 1, 1},
    };
    for (const EntryCase& c : cases) {
        g_cleared = 1; // escapes cost nothing here
        for (Enemy& e : g_enemies) {
            e = Enemy{};
        }
        PutWalker(0, EnemyType::Zombie, c.x, c.y).entered = c.entered;
        PlayFrame();
        EXPECT_EQ(Tagged(0).entered, c.enteredAfter) << c.x << ", " << c.y;
        EXPECT_EQ(Tagged(0).active, c.activeAfter) << c.x << ", " << c.y;
    }
}

TEST_F(PlayFrameTest, EscapesInOneFrameEachCostInSlotOrderUntilNoHeartIsLeft) {
    g_heartCount = 5;
    for (int n = 1; n <= 5; ++n) {
        PlaceHeartIcon(n - 1, n);
    }
    // Four walkers step over the right edge together; y apart so the sort keeps the slots.
    PutWalker(0, EnemyType::Zombie, 849, 100, 2, 0);
    PutWalker(1, EnemyType::Civilian, 849, 110, 2, 0); // leaves freely
    PutWalker(2, EnemyType::ArmoredZombie, 849, 120, 2, 0);
    PutWalker(3, EnemyType::BombZombie, 849, 130, 2, 0);
    PlayFrame();

    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(Tagged(slot).active, 0) << slot;
    }
    // 5 - 3 = 2, then 2 - 2 = 0; the last escape finds no heart and counts no miss.
    EXPECT_EQ(g_misses, 2);
    EXPECT_EQ(g_heartCount, 0);
    EXPECT_EQ(CountParticles(ParticleKind::HeartBreak), 5);
    EXPECT_EQ(g_gameOver, 1);
}

TEST_F(PlayFrameTest, AfterTheStageEndsWalkersWalkOnAndEscapeForFree) {
    for (int over = 0; over < 2; ++over) {
        g_heartCount = 3;
        g_misses = 0;
        g_gameOver = over;
        g_cleared = 1 - over;
        for (Enemy& e : g_enemies) {
            e = Enemy{};
        }
        PutWalker(0, EnemyType::Zombie, 100, 100, 1, 0);
        PutWalker(1, EnemyType::Zombie, 849.5f, 200, 1, 0);
        PlayFrame();
        EXPECT_EQ(Tagged(0).x, 101.0f);
        EXPECT_EQ(Tagged(1).active, 0);
        EXPECT_EQ(g_heartCount, 3);
        EXPECT_EQ(g_misses, 0);
    }
}

// Marks every slot with its y and its index in spawnFrame, so moves can be followed.
void FillSortedWalkers() {
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        g_enemies[slot] = Enemy{};
        g_enemies[slot].y = static_cast<float>(slot);
        g_enemies[slot].spawnFrame = slot;
    }
}

int SlotOfTag(int tag) {
    for (int slot = 0; slot < kEnemySlots; ++slot) {
        if (g_enemies[slot].spawnFrame == tag) {
            return slot;
        }
    }
    return -1;
}

TEST_F(PlayFrameTest, TheSortClimbsTenSlotsAFrameAndSinksAnyDistance) {
    FillSortedWalkers();
    g_enemies[30].y = -1.0f;   // belongs at the top
    g_enemies[0].y = 10000.0f; // belongs at the bottom
    g_enemies[20].active = 1;  // state plays no part
    g_enemies[21].pending = 1;

    SortEnemiesByDepth();
    EXPECT_EQ(SlotOfTag(30), 20);
    EXPECT_EQ(SlotOfTag(0), 499);
    SortEnemiesByDepth();
    EXPECT_EQ(SlotOfTag(30), 10);
    SortEnemiesByDepth();
    EXPECT_EQ(SlotOfTag(30), 0);
    for (int slot = 0; slot + 1 < kEnemySlots; ++slot) {
        EXPECT_LE(g_enemies[slot].y, g_enemies[slot + 1].y) << slot;
    }
}

TEST_F(PlayFrameTest, TheSortKeepsRecordsOfEqualDepthInTheirOrder) {
    FillSortedWalkers();
    for (int slot = 100; slot < 110; ++slot) {
        g_enemies[slot].y = 100.0f;
    }
    SortEnemiesByDepth();
    for (int slot = 100; slot < 110; ++slot) {
        EXPECT_EQ(g_enemies[slot].spawnFrame, slot);
    }
}

TEST_F(PlayFrameTest, WalkersSharingASpawnFrameComeInTogetherWhereverTheSortMovedThem) {
    std::vector<std::string> lines;
    // Walkers already in play from frame 0, spread over the height, and three late ones
    // for frame 40 at the bottom, top and middle.
    for (int i = 0; i < 30; ++i) {
        lines.push_back(StageLine(EnemyType::Civilian, 0, 400, 590.0f - 19 * i, 0, 0));
    }
    lines.push_back(StageLine(EnemyType::Zombie, 40, 100, 599, 0, 0));
    lines.push_back(StageLine(EnemyType::Zombie, 40, 100, 1, 0, 0));
    lines.push_back(StageLine(EnemyType::Zombie, 40, 100, 300, 0, 0));
    WriteStage(0, lines);
    EnterStage(0);
    for (int frame = 0; frame < 40; ++frame) {
        PlayFrame();
    }
    int waiting = 0;
    for (const Enemy& e : g_enemies) {
        waiting += e.pending;
    }
    ASSERT_EQ(waiting, 3);
    PlayFrame(); // stage frame 40
    int zombies = 0;
    for (const Enemy& e : g_enemies) {
        EXPECT_EQ(e.pending, 0);
        zombies += e.active == 1 && e.type == EnemyType::Zombie ? 1 : 0;
    }
    EXPECT_EQ(zombies, 3);
}

TEST_F(PlayFrameTest, ARetryAskedForInAFrameStartsTheStageAgainFromFrameZero) {
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 400, 300, 0, 0)});
    EnterStage(0);
    PlayFrame();
    ASSERT_EQ(g_stageFrame, 1);
    // The retry button's request, as the outcome step makes it.
    g_resultButtons[kRetryButton] = MenuItem{1, 0, 400, 340, 0, 0};
    g_gameOver = 1;
    g_gameOverTimer = 600;
    Sample(400, 340, false, false);
    PlayFrame(400, 340, true, false);
    EXPECT_EQ(g_nextMode, GameMode::Play);
    EXPECT_EQ(g_stageFrame, 0);
    PlayFrame(400, 340, true, false);
    EXPECT_EQ(g_gameOver, 0);
    ASSERT_NE(WithSpawnFrame(0), nullptr);
    EXPECT_EQ(WithSpawnFrame(0)->active, 1); // its spawn frame 0 came again
    EXPECT_EQ(g_stageFrame, 1);
}

} // namespace

namespace {

class PlayScenarioTest : public PlayRunTest {
  protected:
    // The walker of this type in play, or nullptr.
    static const Enemy* InPlay(int type) {
        for (const Enemy& e : g_enemies) {
            if (e.active == 1 && e.type == type) {
                return &e;
            }
        }
        return nullptr;
    }

    int CountDraws(const CTexture* texture) const {
        int n = 0;
        for (const auto& call : draws_) {
            n += call.texture == texture ? 1 : 0;
        }
        return n;
    }

    // Floor type 0 for every stage.
    void WriteFloors() {
        std::string floors;
        for (int i = 0; i < 53; ++i) {
            floors += "0,";
        }
        std::ofstream(folder_.File("stage/floor.dat")) << floors;
    }

    // From the stage select's first frame into stage 1: the select's first 31 frames ignore
    // clicks, so the mouse rests on entry 0 until a click counts.
    void PickStageOne() {
        for (int frame = 0; frame < 32; ++frame) {
            Frame(448, 21);
        }
        Frame(448, 21, true);
    }

    bool Drew(const CTexture* texture, const RECT& dst) const {
        for (const auto& call : draws_) {
            if (call.texture == texture && RectText(call.dst) == RectText(dst)) {
                return true;
            }
        }
        return false;
    }
};

// From the stage select into a stage: walkers appear on their frames and walk, a kill
// gains a heart, an escape costs three, and the pause freezes the stage but still draws it.
TEST_F(PlayScenarioTest, FromTheStageSelectIntoAStage) {
    WriteFloors();
    WriteStage(0, {StageLine(EnemyType::Zombie, 0, 100, 300, 1, 0),
                   StageLine(EnemyType::Civilian, 5, 400, -40, 0, 1.5f),
                   StageLine(EnemyType::Zombie, 10, 830, 450, 2, 0),
                   StageLine(EnemyType::BombZombie, 40, -45, 500, 0.8f, 0)});
    StartRun(false);
    g_mode = g_nextMode = GameMode::StageSelect;
    g_modeEnter = 1;
    g_selectTimer = 0;

    PickStageOne();
    ASSERT_EQ(g_mode, GameMode::Play);
    EXPECT_EQ(g_selectedStage, 0);

    // Stage frame 0: the first walker is in, one step from its file position.
    Frame(105, 300);
    EXPECT_EQ(g_stageFrame, 1);
    ASSERT_NE(InPlay(EnemyType::Zombie), nullptr);
    EXPECT_EQ(InPlay(EnemyType::Zombie)->x, 101.0f);
    EXPECT_TRUE(Drew(g_tex_zombie, RECT{53, 252, 149, 348}));
    EXPECT_EQ(CountDraws(g_tex_shinzou), 3);
    EXPECT_EQ(CountDraws(g_tex_gun), 1);
    EXPECT_EQ(InPlay(EnemyType::Civilian), nullptr);

    for (int frame = 1; frame < 5; ++frame) {
        Frame(105, 300);
    }
    Frame(105, 300, true); // stage frame 5: the zombie, now at 106, is shot
    EXPECT_EQ(InPlay(EnemyType::Zombie), nullptr);
    EXPECT_EQ(g_heartCount, 4);
    const std::vector<std::string> shot = FrameEffects();
    ASSERT_GE(shot.size(), 3u);
    EXPECT_EQ(shot[0], "aug");
    EXPECT_EQ(shot[2], "crash21");
    ASSERT_NE(InPlay(EnemyType::Civilian), nullptr); // came in on frame 5 too
    EXPECT_EQ(CountDraws(g_tex_bakuhu), 1);

    while (g_stageFrame < 19) {
        Frame(600, 100);
        ASSERT_EQ(g_heartCount, 4) << "stage frame " << g_stageFrame;
    }
    Frame(600, 100); // stage frame 19: the right-hand zombie steps out at 850
    EXPECT_EQ(g_heartCount, 1);
    EXPECT_EQ(g_misses, 1);
    int losses = 0;
    for (const std::string& name : FrameEffects()) {
        losses += name == "hit70" ? 1 : 0;
    }
    EXPECT_EQ(losses, 3);
    EXPECT_EQ(CountDraws(g_tex_shinzou), 1);
    EXPECT_EQ(CountDraws(g_tex_blood), 3); // the three breaks

    Frame(600, 100, false, true); // pauses; the frame still runs
    ASSERT_EQ(g_paused, 1);
    const int pausedAt = g_stageFrame;
    const Enemy civilian = *InPlay(EnemyType::Civilian);
    for (int frame = 0; frame < 30; ++frame) {
        Frame(static_cast<int>(civilian.x), static_cast<int>(civilian.y), frame % 2 == 0);
        ASSERT_EQ(g_stageFrame, pausedAt);
        ASSERT_EQ(InPlay(EnemyType::Civilian)->y, civilian.y);
        ASSERT_EQ(CountDraws(g_tex_bg_black), 1);
        ASSERT_EQ(CountDraws(g_tex_zombie), 2); // the civilian and its shadow
    }
    EXPECT_EQ(g_heartCount, 1);

    Frame(600, 100, false, true); // lifts the pause, nothing else runs
    EXPECT_EQ(g_paused, 0);
    EXPECT_EQ(g_stageFrame, pausedAt);
    while (g_stageFrame <= 40) {
        Frame(600, 100);
    }
    ASSERT_NE(InPlay(EnemyType::BombZombie), nullptr);
    EXPECT_EQ(InPlay(EnemyType::BombZombie)->x, -45.0f + 0.8f);
    EXPECT_EQ(g_mode, GameMode::Play);
}

// A right click in the frame that leaves a stage pauses the stage being left; whichever way
// the game goes from there, the next stage starts running and without the pause overlay.
TEST_F(PlayScenarioTest, ARightClickOnTheWayOutNeverPausesTheNextStage) {
    WriteFloors();
    // Stages without walkers are cleared in their first frame.
    WriteStage(0, {});
    WriteStage(50, {});
    StartRun(false);

    struct WayOut {
        const char* name;
        int stage;
        int x; // where the mouse rests and both buttons go down at clear timer 480
        int y;
        int leadsTo;
    };
    const WayOut ways[] = {
        {"retry", 0, 400, 340, GameMode::Play},
        {"back to the stage select", 0, 400, 260, GameMode::StageSelect},
        {"the ending after a bonus stage", 50, 600, 100, GameMode::Ending},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        g_paused = 0;
        EnterStage(way.stage);
        Frame(way.x, way.y);
        ASSERT_EQ(g_cleared, 1);
        while (g_clearTimer < 479) {
            Frame(way.x, way.y);
        }
        Frame(way.x, way.y, true, true);
        ASSERT_EQ(g_paused, 1);
        ASSERT_EQ(g_mode, way.leadsTo);

        // On to the next stage: the ending hands over to the stage select.
        for (int frame = 0; g_mode == GameMode::Ending && frame < 4000; ++frame) {
            Frame(448, 21);
        }
        if (g_mode == GameMode::StageSelect) {
            PickStageOne();
        }
        ASSERT_EQ(g_mode, GameMode::Play);
        ASSERT_EQ(g_modeEnter, 1);

        Frame(448, 21);
        EXPECT_EQ(g_paused, 0);
        EXPECT_EQ(g_stageFrame, 1);
        EXPECT_EQ(CountDraws(g_tex_bg_black), 0);
    }
}

} // namespace
