// The best-rating file: "%d," fifty times, read by the formatted-input rules, and a save
// that never leaves the file half written.
#include "game/heart_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/stage_entries.h"
#include "screens_fixture.h"

using screens_test::LogLinesWith;
using screens_test::Repeat;

namespace {

class HeartFileTest : public screens_test::FolderTest {};

void SetRatings(const std::vector<int>& ratings) {
    for (int i = 0; i < 50; ++i) {
        g_stageEntries[i].bestHearts = ratings[i];
    }
}

std::vector<int> Ratings() {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(g_stageEntries[i].bestHearts);
    }
    return out;
}

std::vector<int> Pattern(int seed) {
    std::vector<int> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back((i * 5 + seed) % 4);
    }
    return out;
}

std::string FileText(const std::vector<int>& ratings, const std::string& after) {
    std::string text;
    for (int r : ratings) {
        text += std::to_string(r) + after;
    }
    return text;
}

TEST_F(HeartFileTest, SavedRatingsReadBackTheSame) {
    std::vector<int> ratings = Pattern(1);
    ratings[7] = -4; // written and read as they are, not checked
    ratings[8] = 12;
    SetRatings(ratings);
    SaveHearts();
    EXPECT_EQ(Read("data/heart.dat"), FileText(ratings, ","));
    SetRatings(std::vector<int>(50, 0));
    LoadHearts();
    EXPECT_EQ(Ratings(), ratings);
    EXPECT_EQ(Read("data/heart.dat.new"), "<missing>");
}

TEST_F(HeartFileTest, AllZeroFileIsOneHundredCharactersWithoutLineBreak) {
    Write("data/heart.dat",
          "stale text that is longer than the new file will be," + Repeat(" ", 200));
    SaveHearts();
    std::string text = Read("data/heart.dat");
    EXPECT_EQ(text, Repeat("0,", 50));
    EXPECT_EQ(text.size(), 100u);
}

struct HeartCase {
    const char* name;
    std::string file;
    int readCount; // ratings 0.. take the file's values, the rest keep the ones in memory
};

TEST_F(HeartFileTest, ReadingRules) {
    const std::vector<int> file = Pattern(2);
    const std::vector<int> memory(50, 7);
    const std::vector<HeartCase> cases = {
        {"as written", FileText(file, ","), 50},
        {"one per line with commas", FileText(file, ",\n"), 50},
        {"one per line without commas", FileText(file, "\n"), 50},
        {"text after the fiftieth", FileText(file, ",") + "3,3,junk", 50},
        {"ends after 20", FileText({file.begin(), file.begin() + 20}, ","), 20},
        {"a letter stops every later rating",
         FileText({file.begin(), file.begin() + 5}, ",") + "x," + FileText(file, ","), 5},
        {"a second comma stops every later rating",
         FileText({file.begin(), file.begin() + 3}, ",") + "," + FileText(file, ","), 3},
        {"empty", "", 0},
    };
    for (const HeartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write("data/heart.dat", c.file);
        SetRatings(memory);
        LoadHearts();
        std::vector<int> expected = memory;
        for (int i = 0; i < c.readCount; ++i) {
            expected[i] = file[i];
        }
        EXPECT_EQ(Ratings(), expected);
    }
}

// Ratings in memory that no file holds (a clear left through the pause before its save)
// are not kept; the bonus stages, which the file never holds, are left alone.
TEST_F(HeartFileTest, MissingFileGivesEveryStageZero) {
    SetRatings(Pattern(3));
    g_stageEntries[50].bestHearts = 3;
    LoadHearts();
    EXPECT_EQ(Ratings(), std::vector<int>(50, 0));
    EXPECT_EQ(g_stageEntries[50].bestHearts, 3);
    EXPECT_EQ(LogLinesWith({"heart.dat"}).size(), 1u);
}

TEST_F(HeartFileTest, FileThatCannotBeCreatedLeavesTheOldOneAndLogsOnce) {
    Write("data/heart.dat", FileText(Pattern(1), ","));
    // The new file's name is taken by a folder, so it cannot be created.
    ASSERT_EQ(mkdir("data/heart.dat.new", 0755), 0);
    SetRatings(Pattern(2));
    SaveHearts();
    EXPECT_EQ(Read("data/heart.dat"), FileText(Pattern(1), ","));
    EXPECT_EQ(LogLinesWith({"heart.dat"}).size(), 1u);
}

TEST_F(HeartFileTest, MissingDataFolderWritesNothing) {
    ASSERT_EQ(rmdir("data"), 0);
    SetRatings(Pattern(2));
    SaveHearts();
    EXPECT_EQ(Read("data/heart.dat"), "<missing>");
    EXPECT_EQ(LogLinesWith({"heart.dat"}).size(), 1u);
}

// The disk fills in the middle of the save: a file size limit makes the write fail after
// 40 bytes, in a child process so the limit ends with it.
TEST_F(HeartFileTest, WriteThatFailsHalfWayLeavesTheOldFileWhole) {
    const std::string old = FileText(Pattern(1), ",");
    Write("data/heart.dat", old);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{40, 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        SetRatings(Pattern(2));
        SaveHearts();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(Read("data/heart.dat"), old);
    EXPECT_EQ(Read("data/heart.dat.new"), "<missing>");
    SetRatings(std::vector<int>(50, 9));
    LoadHearts();
    EXPECT_EQ(Ratings(), Pattern(1));
}

// A process killed at any moment of a save leaves either the ratings saved before or the
// new ones, whole, never an empty or partial file.
TEST_F(HeartFileTest, KilledWhileSavingLeavesAWholeFile) {
    const std::string a = FileText(Pattern(1), ",");
    const std::string b = FileText(Pattern(2), ",");
    Write("data/heart.dat", a);
    int sawB = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n) {
                SetRatings(Pattern(n % 2 == 0 ? 2 : 1));
                SaveHearts();
            }
        }
        usleep(1000 + 1000 * round);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        std::string text = Read("data/heart.dat");
        ASSERT_TRUE(text == a || text == b) << "round " << round << ": \"" << text << "\"";
        sawB += text == b;
    }
    // The saves did run while the child was killed.
    EXPECT_GT(sawB, 0);
    SetRatings(std::vector<int>(50, 9));
    LoadHearts();
    std::vector<int> back = Ratings();
    EXPECT_TRUE(back == Pattern(1) || back == Pattern(2));
}

} // namespace
