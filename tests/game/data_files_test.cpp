// The floor table and the stage files, read by the C library's rules for their format
// strings; broken files load only what was read whole.
#include "game/data_files.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/play_records.h"
#include "screens_fixture.h"

using screens_test::LogLinesWith;

namespace {

class DataFilesTest : public screens_test::FolderTest {};

// "v0,v1,...," for the given values.
std::string CommaList(const std::vector<int>& values, const std::string& after) {
    std::string text;
    for (int v : values) {
        text += std::to_string(v) + after;
    }
    return text;
}

// 53 floor types 0..3 in a pattern that tells every stage apart from its neighbours.
std::vector<int> FloorPattern(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back((i * 7 + 1) % 4);
    }
    return values;
}

struct FloorCase {
    const char* name;
    std::string file;
    std::vector<int> expected; // stages beyond keep the value they held before the read
};

TEST_F(DataFilesTest, FloorTableReadingRules) {
    const std::vector<int> all = FloorPattern(53);
    const std::vector<FloorCase> cases = {
        {"commas", CommaList(all, ","), all},
        {"one per line with commas", CommaList(all, ",\n"), all},
        {"one per line without commas", CommaList(all, "\n"), all},
        {"blanks only", CommaList(all, " "), all},
        {"extra white space before values", "\t \n" + CommaList(all, ",\n\n  \t"), all},
        {"crlf lines", CommaList(all, ",\r\n"), all},
        {"text after the last value", CommaList(all, ",") + "3,3,zzz,9\n", all},
        {"a letter stops every later read", "1,2,x,3,3,3,", {1, 2}},
        {"a second comma stops every later read", "1,2,,3,3,", {1, 2}},
        {"a decimal point stops every later read", "1,2.5,3,3,", {1, 2}},
        {"a blank before the comma stops the next read", "1 ,2,", {1}},
        // The sign is taken before the blank stops the read, so the 5 must not be read
        // for the next stage either.
        {"a lone sign stops every later read", "1,- 5,3,", {1}},
        {"empty file", "", {}},
        {"negative and large values are kept as read", "-1,7,123456,", {-1, 7, 123456}},
    };
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write("stage/floor.dat", c.file);
        for (int32_t& f : g_floorType) {
            f = 9; // shows which values the read left alone
        }
        LoadFloorTypes();
        for (int i = 0; i < 53; ++i) {
            int expected = i < static_cast<int>(c.expected.size()) ? c.expected[i] : 9;
            ASSERT_EQ(g_floorType[i], expected) << "stage index " << i;
        }
    }
}

TEST_F(DataFilesTest, FloorTableShortFileLeavesTheRestAtZero) {
    Write("stage/floor.dat", CommaList(FloorPattern(40), ","));
    LoadFloorTypes();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(g_floorType[i], FloorPattern(40)[i]);
    }
    for (int i = 40; i < 53; ++i) {
        EXPECT_EQ(g_floorType[i], 0) << "stage " << i + 1;
    }
}

TEST_F(DataFilesTest, MissingFloorTableLeavesFloorZeroAndLogsOnce) {
    LoadFloorTypes();
    for (int32_t f : g_floorType) {
        EXPECT_EQ(f, 0);
    }
    EXPECT_EQ(LogLinesWith({"floor.dat"}).size(), 1u);
}

// One walker record as the stage files write it.
struct Walker {
    long type;
    long frame;
    float x, y, vx, vy;
};

std::string Record(const Walker& w) {
    char line[160];
    std::snprintf(line, sizeof line, "%ld,%ld,%g,%g,%g,%g,\n", w.type, w.frame, w.x, w.y, w.vx,
                  w.vy);
    return line;
}

std::string StageText(long count, const std::vector<Walker>& walkers) {
    std::string text = std::to_string(count) + ",\n";
    for (const Walker& w : walkers) {
        text += Record(w);
    }
    return text;
}

void ExpectWalker(int slot, const Walker& w) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const Enemy& e = g_enemies[slot];
    EXPECT_EQ(e.pending, 1);
    EXPECT_EQ(e.type, w.type);
    EXPECT_EQ(e.spawnFrame, w.frame);
    EXPECT_FLOAT_EQ(e.x, w.x);
    EXPECT_FLOAT_EQ(e.y, w.y);
    EXPECT_FLOAT_EQ(e.vx, w.vx);
    EXPECT_FLOAT_EQ(e.vy, w.vy);
    // Nothing else of the record is the file's.
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.entered, 0);
}

int PendingCount() {
    int n = 0;
    for (const Enemy& e : g_enemies) {
        n += e.pending;
    }
    return n;
}

// What the play screen's entry step does before every load.
void FreeAllSlots() {
    for (Enemy& e : g_enemies) {
        e.active = 0;
        e.pending = 0;
        e.entered = 0;
    }
}

const std::vector<Walker> kThree = {
    {2, 300, 850.0f, 120.5f, -2.25f, 0.0f},
    {0, 120, -60.0f, 300.0f, 1.5f, 0.0f},  // earlier than the record before it
    {4, 120, 400.0f, -40.0f, 0.0f, 1e-3f}, // shares its frame
};

TEST_F(DataFilesTest, StageRecordsLoadInFileOrderWhateverTheirFrames) {
    Write("stage/stage_07.dat", StageText(3, kThree));
    LoadStage(6);
    for (int i = 0; i < 3; ++i) {
        ExpectWalker(i, kThree[i]);
    }
    EXPECT_EQ(PendingCount(), 3);
    EXPECT_TRUE(LogLinesWith({"stage_07.dat"}).empty());
}

TEST_F(DataFilesTest, StageIndexPicksTheFileOfTheNextNumber) {
    Write("stage/stage_01.dat", StageText(1, {kThree[0]}));
    Write("stage/stage_53.dat", StageText(1, {kThree[1]}));
    LoadStage(0);
    ExpectWalker(0, kThree[0]);
    FreeAllSlots();
    LoadStage(52);
    ExpectWalker(0, kThree[1]);
}

struct StageCase {
    const char* name;
    std::string file;
    std::vector<Walker> loaded; // slots 0.. pending with these, no other slot pending
    bool logged;
};

TEST_F(DataFilesTest, StageFileReadingRules) {
    const std::string three = Record(kThree[0]) + Record(kThree[1]) + Record(kThree[2]);
    std::vector<StageCase> cases = {
        {"count 0", "0,\n" + three, {}, false},
        {"negative count", "-3,\n" + three, {}, false},
        // The record's format goes on only after each comma, so a record without commas is
        // never read whole.
        {"a record separated by white space alone", "1\n2 300 850 120.5 -2.25 0\n", {}, true},
        {"extra white space and blank lines",
         "  3,\n\n" + Record(kThree[0]) + "\n\t" + Record(kThree[1]) + "   \n" + Record(kThree[2]),
         kThree, false},
        {"exponents and a last record without a comma",
         "1,\n2,300,8.5e2,1.205E2,-225e-2,0",
         {kThree[0]},
         false},
        {"text after the last record",
         "2,\n" + three + "garbage,,,\n",
         {kThree[0], kThree[1]},
         false},
        {"fewer records than the count",
         "3,\n" + Record(kThree[0]) + Record(kThree[1]),
         {kThree[0], kThree[1]},
         true},
        {"a letter in the second record",
         "3,\n" + Record(kThree[0]) + "0,120,abc,300,1.5,0,\n" + Record(kThree[2]),
         {kThree[0]},
         true},
        {"a decimal point in an integer field",
         "3,\n" + Record(kThree[0]) + "0,1.5,-60,300,1.5,0,\n" + Record(kThree[2]),
         {kThree[0]},
         true},
        {"a record cut short", "2,\n" + Record(kThree[0]) + "0,120,-60,", {kThree[0]}, true},
        {"a sign or a point without a digit",
         "2,\n" + Record(kThree[0]) + "0,120,-,300,1.5,0,\n0,120,.,300,1.5,0,\n",
         {kThree[0]},
         true},
        // Read as the C library reads them.
        {"points, signs and exponents of every decimal form",
         "1,\n0,120,-6e1,+300.,1.5E+0,-.0e-7,\n",
         {kThree[1]},
         false},
        // The number ends before the letter, and the record ends there whatever follows.
        {"a bare exponent letter in the last field",
         "3,\n0,120,-60,300,1.5,0e\n" + Record(kThree[2]) + Record(kThree[2]),
         {kThree[1]},
         true},
        {"a bare exponent letter with a sign in the last field",
         "2,\n0,120,-60,300,1.5,0E-,\n" + Record(kThree[2]),
         {kThree[1]},
         true},
        {"a hexadecimal number in the last field",
         "2,\n0,120,-60,300,1.5,0x10,\n" + Record(kThree[2]),
         {kThree[1]},
         true},
        {"a count that cannot be read", "three,\n" + three, {}, true},
        {"an empty file", "", {}, true},
    };
    // What the C library's %f would also take stops the read as a letter does: the record
    // that holds it is not read, nor anything after it.
    for (const char* x :
         {"nan", "-nan", "inf", "+inf", "infinity", "0x10", "0x1p4", "1e", "1e+", "1.5E-"}) {
        cases.push_back(
            {x,
             "3,\n" + Record(kThree[0]) + "0,120," + x + ",300,1.5,0,\n" + Record(kThree[2]),
             {kThree[0]},
             true});
    }
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write("stage/stage_02.dat", c.file);
        FreeAllSlots();
        LunaTest::ClearTrace();
        size_t logBefore = LogLinesWith({"stage_02.dat"}).size();
        LoadStage(1);
        for (size_t i = 0; i < c.loaded.size(); ++i) {
            ExpectWalker(static_cast<int>(i), c.loaded[i]);
        }
        EXPECT_EQ(PendingCount(), static_cast<int>(c.loaded.size()));
        EXPECT_EQ(LogLinesWith({"stage_02.dat"}).size() - logBefore, c.logged ? 1u : 0u);
    }
}

// A broken file after a full one: the slots the broken file does not fill whole are not
// pending, so no walker of the earlier stage comes back.
TEST_F(DataFilesTest, ShortStageFileLeavesNoWalkerOfTheStageBefore) {
    Write("stage/stage_03.dat", StageText(3, kThree));
    Write("stage/stage_04.dat", "3,\n" + Record(kThree[1]) + "0,99,oops\n");
    LoadStage(2);
    ASSERT_EQ(PendingCount(), 3);
    FreeAllSlots();
    LoadStage(3);
    ExpectWalker(0, kThree[1]);
    EXPECT_EQ(g_enemies[1].pending, 0);
    EXPECT_EQ(g_enemies[2].pending, 0);
    EXPECT_EQ(PendingCount(), 1);
}

TEST_F(DataFilesTest, CountAboveFiveHundredLoadsTheFirstFiveHundred) {
    std::vector<Walker> many;
    for (int i = 0; i < 503; ++i) {
        many.push_back({i % 5, i, float(i), float(-i), 0.5f, -0.5f});
    }
    Write("stage/stage_05.dat", StageText(503, many));
    LoadStage(4);
    EXPECT_EQ(PendingCount(), 500);
    ExpectWalker(0, many[0]);
    ExpectWalker(499, many[499]);
    EXPECT_EQ(LogLinesWith({"stage_05.dat", "503"}).size(), 1u);
}

TEST_F(DataFilesTest, MissingStageFileLoadsNothingAndLogsItsName) {
    LoadStage(8);
    EXPECT_EQ(PendingCount(), 0);
    EXPECT_EQ(LogLinesWith({"stage_09.dat"}).size(), 1u);
}

TEST_F(DataFilesTest, StageIndexOutsideTheTableLoadsNothing) {
    for (int index : {-1, 53, 10000}) {
        LoadStage(index);
    }
    EXPECT_EQ(PendingCount(), 0);
}

} // namespace
