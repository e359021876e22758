// The rules every shipped stage file keeps, read by the game's own loader: the walkers fit
// the game's array, none waits for a frame that never comes, every one walks into the field
// where it can be seen and out again, and the floor table gives every stage a ground.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data_files.h"
#include "game/play_records.h"
#include "tests/stages/stage_bot.h"
#include "tests/stages/stage_folder.h"
#include "tests/support/game_state.h"
#include "tests/support/paths.h"

namespace {

constexpr float kSlowest = 0.5f; // px per frame: a slow shuffle
constexpr float kFastest = 2.5f; // a run
constexpr float kSpeedSlack = 0.01f;
constexpr int kLongestWalk = 20000; // frames: far beyond any stage
constexpr int kFramesInSight = 45;  // a walker's centre spends at least this long on screen
constexpr long kLatestSpawn = 5400; // a regular stage brings its last walker within 90 s

bool OnScreen(float x, float y) {
    return 0.0f < x && x < 800.0f && 0.0f < y && y < 600.0f;
}

// The count at the head of a stage file, read as the loader reads it.
long ReadCount(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return -1;
    }
    long count = -1;
    if (std::fscanf(file, "%ld,\n", &count) != 1) {
        count = -1;
    }
    std::fclose(file);
    return count;
}

// Nothing but white space follows the last record the loader reads.
bool EndsAfterRecords(const std::string& path, long count) {
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    long n = 0;
    bool ok = std::fscanf(file, "%ld,\n", &n) == 1;
    for (long i = 0; ok && i < count; ++i) {
        long type = 0;
        long frame = 0;
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        ok = std::fscanf(file, "%ld,%ld,%f,%f,%f,%f,\n", &type, &frame, &x, &y, &vx, &vy) == 6;
    }
    int c = 0;
    while (ok && (c = std::fgetc(file)) != EOF) {
        ok = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    }
    std::fclose(file);
    return ok;
}

// Where a walker's straight path takes it, stepped in single precision as the game walks it.
struct Walk {
    int entersAt = -1; // frames after its spawn frame
    int leavesAt = -1;
    int inSight = 0;
};

Walk WalkOut(const Enemy& e) {
    Walk w;
    float x = e.x;
    float y = e.y;
    bool entered = false;
    for (int step = 0; step < kLongestWalk; ++step) {
        x += e.vx;
        y += e.vy;
        w.inSight += OnScreen(x, y) ? 1 : 0;
        if (!entered && stage_bot::InsideEntryBox(x, y)) {
            entered = true;
            w.entersAt = step;
        }
        if (entered && !stage_bot::InsideEntryBox(x, y)) {
            w.leavesAt = step;
            break;
        }
    }
    return w;
}

class StageFileRules : public FreshGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageFileRules, EveryWalkerLoadsWalksInAndLeaves) {
    const int stage = GetParam();
    const std::string path = stage_bot::StagePath(stage);
    stage_folder::GameFolder folder;
    ASSERT_TRUE(folder.ready());

    const long count = ReadCount(path);
    ASSERT_GE(count, 1) << path << ": no walker count";
    ASSERT_LE(count, kEnemySlots) << path << ": more walkers than the game holds";
    EXPECT_TRUE(EndsAfterRecords(path, count)) << path << ": more than its records";

    LoadStage(stage - 1);
    int loaded = 0;
    for (const Enemy& e : g_enemies) {
        loaded += e.pending == 1 ? 1 : 0;
    }
    ASSERT_EQ(loaded, count) << path << ": the loader stopped at a broken record";

    long latest = 0;
    for (int i = 0; i < count; ++i) {
        const Enemy& e = g_enemies[i];
        SCOPED_TRACE("walker " + std::to_string(i + 1) + " of " + path);
        EXPECT_GE(e.type, EnemyType::Zombie);
        EXPECT_LE(e.type, EnemyType::Civilian);
        EXPECT_GE(e.spawnFrame, 0) << "a walker that never comes into play";
        latest = std::max<long>(latest, e.spawnFrame);
        EXPECT_FALSE(stage_bot::InsideEntryBox(e.x, e.y))
            << "appears inside the field at (" << e.x << ", " << e.y << ")";
        const float speed = std::sqrt(e.vx * e.vx + e.vy * e.vy);
        EXPECT_GE(speed, kSlowest - kSpeedSlack);
        EXPECT_LE(speed, kFastest + kSpeedSlack);

        const Walk w = WalkOut(e);
        EXPECT_GE(w.entersAt, 0) << "never walks into the field from (" << e.x << ", " << e.y
                                 << ") at (" << e.vx << ", " << e.vy << ")";
        EXPECT_GT(w.leavesAt, w.entersAt) << "walks in and stays forever";
        EXPECT_GE(w.inSight, kFramesInSight) << "hardly ever seen";
    }
    if (stage <= 50) {
        EXPECT_LE(latest, kLatestSpawn) << "the last walker of a regular stage comes too late";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageFileRules, ::testing::Range(1, kStageCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "Stage%02d", info.param);
                             return std::string(name);
                         });

// The floor table: 53 types of 0 to 3, read by the game's own routine, each the ground that
// the stage's title picture was drawn for.
TEST(FloorTable, GivesEveryStageOneOfTheFourGroundsItsTitleNames) {
    stage_folder::GameFolder folder;
    ASSERT_TRUE(folder.ready());

    std::vector<int> values;
    FILE* file = std::fopen(stage_bot::FloorPath().c_str(), "r");
    ASSERT_NE(file, nullptr);
    int v = 0;
    while (std::fscanf(file, "%d,", &v) == 1) {
        values.push_back(v);
    }
    std::fclose(file);
    ASSERT_EQ(values.size(), static_cast<size_t>(kStageCount)) << "values in the floor table";

    for (int& t : g_floorType) {
        t = -1;
    }
    LoadFloorTypes();
    const std::vector<stage_bot::StageTitle> titles = stage_bot::StageTitles();
    ASSERT_EQ(titles.size(), static_cast<size_t>(kStageCount));
    for (int i = 0; i < kStageCount; ++i) {
        EXPECT_EQ(g_floorType[i], values[i]) << "stage " << i + 1;
        EXPECT_GE(g_floorType[i], 0) << "stage " << i + 1;
        EXPECT_LE(g_floorType[i], 3) << "stage " << i + 1;
        EXPECT_EQ(g_floorType[i], titles[i].floor) << "stage " << i + 1 << " " << titles[i].name;
    }
}

// The shipped best-rating file: fifty unrated stages, "0," fifty times and nothing else.
TEST(HeartFile, ShipsEveryStageUnrated) {
    FILE* file = std::fopen((TestPaths::AssetsDir() + "/data/heart.dat").c_str(), "r");
    ASSERT_NE(file, nullptr);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    std::string unrated;
    for (int i = 0; i < 50; ++i) {
        unrated += "0,";
    }
    EXPECT_EQ(text, unrated);
}

} // namespace
