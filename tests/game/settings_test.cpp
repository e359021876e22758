// game.conf: 0 means full screen; every other content, or none, windowed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/settings.h"
#include "tests/support/game_harness.h"

// Reading stops at the first character that cannot continue the integer, so "0.5", "0abc" and "0
// 1" all count as 0. Text that does not start with an integer after its white space, such as
// "abc", ".0" or "- 0", gives 1.
TEST(Settings, TheFirstIntegerOfTheFileChoosesTheMode) {
    struct Case {
        std::string contents;
        int mode;
    };
    // The values just past both limits of int, 2147483648 and -2147483649, must give 1 like any
    // other nonzero number. The string with a leading NUL needs its explicit length, or
    // std::string would stop at that byte and hold nothing.
    const Case cases[] = {
        {"0", 0},
        {" 0", 0},
        {"0\n", 0},
        {"-0", 0},
        {"+0", 0},
        {"00", 0},
        {"0.5", 0},
        {"0 1", 0},
        {"0abc", 0},
        {"\t\r\n  0\n", 0},
        {"0000000000000000000000000", 0},
        {"1", 1},
        {"2", 1},
        {"-1", 1},
        {"1.0", 1},
        {"abc", 1},
        {"", 1},
        {"2147483648", 1},
        {"-2147483649", 1},
        {"99999999999999999999999", 1},
        {"2147483647", 1},
        {"-2147483648", 1},
        {"+", 1},
        {"- 0", 1},
        {"x0", 1},
        {".0", 1},
        {std::string("\0\x01\xff 0", 5), 1},
        {"\xef\xbb\xbf"
         "0",
         1},
    };
    for (const Case& c : cases) {
        TestGameFolder folder;
        ASSERT_TRUE(folder.Write("game.conf", c.contents));
        GameConfig config(folder.File("game.conf").c_str());
        EXPECT_EQ(config.windowMode, c.mode) << "game.conf holding \"" << c.contents << "\"";
    }
}

TEST(Settings, AMissingOrUnreadableFileIsWindowed) {
    TestGameFolder folder;
    GameConfig missing(folder.File("game.conf").c_str());
    EXPECT_EQ(missing.windowMode, 1);

    // Load reports a file it cannot open and leaves the mode alone; the constructor then
    // takes the default.
    missing.windowMode = 0;
    EXPECT_FALSE(missing.Load(folder.File("game.conf").c_str()));
    EXPECT_EQ(missing.windowMode, 0);
    EXPECT_FALSE(missing.Load(nullptr));

    // A folder takes the file's name, so the path exists and yet yields no integer.
    ASSERT_EQ(mkdir(folder.File("game.conf").c_str(), 0755), 0); // readable by nobody as a file
    GameConfig folderInPlace(folder.File("game.conf").c_str());
    EXPECT_EQ(folderInPlace.windowMode, 1);
}

TEST(Settings, AFileWithoutReadPermissionIsWindowed) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    TestGameFolder folder;
    ASSERT_TRUE(folder.Write("game.conf", "0"));
    // The file holds "0", so a mode of 1 below can only come from the failed read.
    ASSERT_EQ(chmod(folder.File("game.conf").c_str(), 0), 0);
    GameConfig config(folder.File("game.conf").c_str());
    EXPECT_EQ(config.windowMode, 1);
}

TEST(Settings, LoadReadsAgainOverAnEarlierValue) {
    TestGameFolder folder;
    ASSERT_TRUE(folder.Write("game.conf", "0"));
    GameConfig config(folder.File("game.conf").c_str());
    ASSERT_EQ(config.windowMode, 0);
    // Load reduces 7 to 1, since windowMode holds 0 or 1 and not the number read.
    ASSERT_TRUE(folder.Write("game.conf", "7"));
    EXPECT_TRUE(config.Load(folder.File("game.conf").c_str()));
    EXPECT_EQ(config.windowMode, 1);
    // Set to 0 first, so that SetDefault has something to change.
    config.windowMode = 0;
    config.SetDefault();
    EXPECT_EQ(config.windowMode, 1);
}
