// Luna's application body: the order of the run, the executable's folder, the log and the
// start-up report's place, a game folder without a writable log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "fake_game.h"
#include "platform/luna/app_frame.h"
#include "platform/luna/luna_test.h"
#include "temp_folder.h"

namespace {

// getcwd with a null buffer and size 0 allocates the string itself, so it must be freed here. A
// failed call gives an empty string, and free accepts the null.
std::string CurrentFolder() {
    char* cwd = getcwd(nullptr, 0);
    std::string here = cwd != nullptr ? cwd : "";
    std::free(cwd);
    return here;
}

// Resolves symbolic links, because getcwd reports the resolved path and a temporary folder may be
// reached through a link. A path that cannot be resolved comes back unchanged and then fails the
// comparison.
std::string Real(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    std::string result = real != nullptr ? real : path;
    std::free(real);
    return result;
}

} // namespace

TEST(AppFrame, RunCallsInitThenTheReportThenMainInTheGameFolder) {
    TempFolder folder;
    std::vector<std::string> order;
    std::string initFolder, mainFolder;
    // The hooks hold these locals by reference, so they are valid only while this test body runs.
    FakeGame::init = [&] {
        // The text pushed depends on how often the report has run: 0 times here and once in main.
        // One comparison of the order vector then checks the report's position as well as the
        // order of the two hooks.
        order.push_back(FakeGame::reportCalls == 0 ? "init" : "init after report");
        initFolder = CurrentFolder();
        Luna::SetApplicationName("Fake Game");
        Luna::SetLogFile("debug.log");
    };
    FakeGame::main = [&] {
        order.push_back(FakeGame::reportCalls == 1 ? "main" : "main without report");
        mainFolder = CurrentFolder();
        EXPECT_NE(LunaRenderer(), nullptr) << "graphics started before GameMain";
    };
    LunaTest::SetHeadless(true);
    EXPECT_EQ(Luna::Run(0, nullptr), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"init", "main"}));
    EXPECT_EQ(initFolder, Real(folder.path()));
    EXPECT_EQ(mainFolder, Real(folder.path()));
    EXPECT_EQ(std::string(Luna::GetExeDirectory()), Real(folder.path()));
    EXPECT_EQ(folder.Read("debug.log"), "fake report\n") << "the report is the first entry";
    EXPECT_EQ(LunaRenderer(), nullptr) << "devices shut down after GameMain";
}

TEST(AppFrame, TheOldLogIsDeletedAndEveryLineIsOnDiskAtOnce) {
    TempFolder folder;
    ASSERT_TRUE(folder.Write("debug.log", "a line of the previous run\n"));
    std::string during;
    FakeGame::main = [&] {
        Luna::Log("line %d of %s\n", 1, "this run");
        Luna::Log("ünïcode ■ stays as written\n");
        // Read from inside main, while the run is still going, so a line held in a buffer until
        // shutdown would be missing here.
        during = folder.Read("debug.log");
    };
    LunaTest::SetHeadless(true);
    EXPECT_EQ(Luna::Run(0, nullptr), 0);
    EXPECT_EQ(during, "fake report\nline 1 of this run\nünïcode ■ stays as written\n");
    EXPECT_EQ(LunaTest::ReadLog(), during);
}

TEST(AppFrame, AGameFolderWhereTheLogCannotBeWrittenRunsOnWithoutOne) {
    TempFolder folder;
    // A folder in the log's place cannot be deleted or opened as a file, even by root.
    ASSERT_EQ(mkdir(folder.File("debug.log").c_str(), 0755), 0);
    // The file inside matters: an empty folder could still be removed by a plain delete, which
    // would free the name for a real log.
    ASSERT_TRUE(folder.Write("debug.log/keep", "x"));
    LunaTest::SetHeadless(true);
    // The frame limit ends the run, so exactly 3 frames are counted below.
    LunaTest::SetMaxFrames(3);
    EXPECT_EQ(Luna::Run(0, nullptr), 0);
    EXPECT_EQ(FakeGame::mainCalls, 1);
    EXPECT_EQ(FakeGame::framesRun, 3);
    EXPECT_EQ(LunaTest::ReadLog(), "");
}

TEST(AppFrame, ATestPlatformStartsAgainAfterItStops) {
    TempFolder folder;
    // The second round shows that a stop leaves nothing behind: the log holds only "round 1" and
    // the frame counter again reads 1 after one advance.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(LunaTest::StartPlatform());
        EXPECT_NE(LunaRenderer(), nullptr);
        EXPECT_EQ(CurrentFolder(), Real(folder.path()));
        Luna::Log("round %d\n", round);
        EXPECT_EQ(LunaTest::ReadLog(), "round " + std::to_string(round) + "\n");
        LunaTest::AdvanceFrame();
        EXPECT_EQ(LunaCurrentFrame(), 1);
        LunaTest::StopPlatform();
        EXPECT_EQ(LunaRenderer(), nullptr);
    }
    // Starting the platform directly bypasses the game's init and the start-up report, which
    // belong to Luna::Run.
    EXPECT_EQ(FakeGame::initCalls, 0);
    EXPECT_EQ(FakeGame::reportCalls, 0);
}

TEST(AppFrame, PhysicalMemoryIsReportedWithinThirtyTwoBits) {
    uint32_t total = 0, available = 0;
    Luna::QueryPhysicalMemory(&total, &available);
    EXPECT_GT(total, 0u);
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, total);
}

TEST(AppFrame, BootLinesShowOnlyWhenSwitchedOn) {
    testing::internal::CaptureStdout();
    Luna::SetDrawBootLog(0);
    Luna::DrawBootLog(" -> hidden");
    Luna::SetDrawBootLog(1);
    Luna::DrawBootLog(" -> shown");
    // Null is accepted and prints nothing, not even the newline that follows a shown text.
    Luna::DrawBootLog(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " -> shown\n");
}
