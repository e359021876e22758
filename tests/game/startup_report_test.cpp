// The start-up report: the block's lines in their order on this system, and the Windows
// version table over given version records.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>

#include "game/startup_report.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

using StartupReport = FreshGameTest;

// Value initialisation leaves every field not passed in at zero, including the service pack
// numbers, suite mask, product type and szSystemName. Tests that need those set them on the
// returned record. A csd longer than its buffer is cut, never overrun.
OSVERSIONINFOEXA Record(DWORD platform, DWORD major, DWORD minor, DWORD build, const char* csd) {
    OSVERSIONINFOEXA record{};
    record.dwPlatformId = platform;
    record.dwMajorVersion = major;
    record.dwMinorVersion = minor;
    record.dwBuildNumber = build;
    std::snprintf(record.szCSDVersion, sizeof(record.szCSDVersion), "%s", csd);
    return record;
}

// The log that LogOsVersion writes for a record.
std::string OsBlockFor(const OSVERSIONINFOEXA& record, bool extendedFails = false,
                       bool plainFails = false) {
    // The folder and the platform are made anew in each call, before the record is set. Callers
    // compare the returned text as a whole, so the log must hold only the lines of this one
    // record.
    TestGameFolder folder;
    TestPlatform platform;
    LunaTest::SetVersionRecord(record, extendedFails, plainFails);
    LogOsVersion();
    return LunaTest::ReadLog();
}

// Keeps only the first line of the block and drops the raw record lines after it. An empty log
// gives an empty string, so the caller's comparison fails instead of reading past an empty vector.
std::string OsLineFor(const OSVERSIONINFOEXA& record) {
    std::vector<std::string> lines = SplitLines(OsBlockFor(record));
    return lines.empty() ? "" : lines[0];
}

// Ends with the one space that follows the colon. The system's name comes straight after it, so a
// row with no name reads kOs + " / Version ..." and shows two spaces before the slash.
const std::string kOs = "  ■ OS         : ";

// "  ■ RAM        : Total 1234.567MB / Free 89.000MB", three decimals each.
bool IsRamLine(const std::string& line) {
    // The scan alone is too lenient: it takes any number of decimals, and it has its two values
    // before the last "MB" is reached. Printing the values again and comparing the whole line
    // closes both gaps. "Total 12.5MB / Free 3.000MB" scans, but prints again as 12.500 and is
    // refused. Free memory may be zero, the total may not.
    double total = 0, available = 0;
    if (std::sscanf(line.c_str(), "  ■ RAM        : Total %lfMB / Free %lfMB", &total,
                    &available) != 2) {
        return false;
    }
    char again[128];
    std::snprintf(again, sizeof(again), "  ■ RAM        : Total %.3lfMB / Free %.3lfMB", total,
                  available);
    return line == again && total > 0;
}

// "  ■ Luna for DX8 (Modified) : Build 12:34:56 Dec 19 2026": the compiler's stamps.
bool IsBuildBanner(const std::string& line) {
    const std::string head = "  ■ Luna for DX8 (Modified) : Build ";
    // The stamp is 8 characters of time, a space and 11 of date, 20 in all, the same length as the
    // pattern below. Checking the size first keeps stamp[i] in range for the whole loop.
    if (line.rfind(head, 0) != 0 || line.size() != head.size() + 8 + 1 + 11) {
        return false;
    }
    std::string stamp = line.substr(head.size());
    const std::string pattern = "99:99:99 Aaa 99 9999";
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = stamp[i];
        // Index 13 is the first digit of the day. The compiler's date pads days below 10 with a
        // space, as in "Dec  9 2026", so a space is accepted there and at no other digit.
        bool ok = pattern[i] == '9'   ? (c >= '0' && c <= '9') || (i == 13 && c == ' ')
                  : pattern[i] == 'A' ? (c >= 'A' && c <= 'Z')
                  : pattern[i] == 'a' ? (c >= 'a' && c <= 'z')
                                      : c == pattern[i];
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(StartupReport, AHeadlessRunsLogStartsWithTheBlockInItsOrder) {
    TestGameFolder folder;
    // Headless with a limit of one frame, so that Run returns by itself and the finished log can
    // be read.
    LunaTest::SetHeadless(true);
    LunaTest::SetMaxFrames(1);
    ASSERT_EQ(Luna::Run(0, nullptr), 0);
    std::vector<std::string> lines = SplitLines(folder.Read("debug.log"));
    // The checks below index up to lines[15]. More lines may follow, since the run goes on logging
    // after the block.
    ASSERT_GE(lines.size(), 16u);

    struct utsname names {};
    ASSERT_EQ(uname(&names), 0);
    unsigned major = 0, minor = 0, patch = 0;
    // The numbers come from the start of the release string: "6.1.0-18-amd64" gives 6, 1 and 0. A
    // part that is not there stays 0.
    std::sscanf(names.release, "%u.%u.%u", &major, &minor, &patch);
    char os[512];
    std::snprintf(os, sizeof(os), "%s%s / Version %u.%u / ( Build %u / %s )", kOs.c_str(),
                  names.sysname, major, minor, patch, names.release);
    struct passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    // The expected directory has its symbolic links resolved. With a null buffer realpath
    // allocates the result, which is why it is copied and then freed.
    char* real = realpath(folder.path().c_str(), nullptr);
    std::string directory = real;
    std::free(real);

    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], std::string(46, '=') + " SystemInfomarion");
    EXPECT_EQ(lines[2], "  ■ Directory  : " + directory);
    EXPECT_TRUE(IsRamLine(lines[3])) << lines[3];
    EXPECT_EQ(lines[4], os);
    const char* raw[] = {"MajorVersion",     "MinorVersion", "BuildNumber",
                         "PlatformId",       "CSDVersion",   "ServicePackMajor",
                         "ServicePackMinor", "SuiteMask",    "ProductType"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(lines[5 + i].rfind(std::string("  \t\t") + raw[i] + " : ", 0), 0u)
            << lines[5 + i];
    }
    EXPECT_EQ(lines[8], "  \t\tPlatformId : 100");
    EXPECT_EQ(lines[9], std::string("  \t\tCSDVersion : ") + names.release);
    EXPECT_EQ(lines[14], std::string("  ■ User Name  : ") + user->pw_name);
    EXPECT_TRUE(IsBuildBanner(lines[15])) << lines[15];
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Boot Mode"), std::string::npos) << "no boot mode on Linux";
    }
}

TEST_F(StartupReport, TheVersionTableNamesEachSystem) {
    struct Case {
        OSVERSIONINFOEXA record;
        std::string line;
    };
    // The rows sit on the edges of the version ranges: on platform 1, 4.89 is still Windows98
    // while 4.90 and 4.200 are WindowsMe. The letter in the CSD string picks the suffix, and " A"
    // adds one to 4.10 but none to 4.0. For the build, 0x040A08AE splits into 0x040A = 1034 and
    // 0x08AE = 2222, and a plain 7 into 0 and 7. Platforms 0 and 3 end after their last slash.
    const Case cases[] = {
        {Record(0, 3, 10, 1234, "Win32s"), kOs + " / Windows 3.1 ( Build 1234 Win32s ) / "},
        {Record(2, 3, 51, 1057, "Service Pack 5"),
         kOs + "WindowsNT3.5 / Version 3.51 / ( Build 1057 / Service Pack 5 )"},
        {Record(2, 4, 0, 1381, "Service Pack 6"),
         kOs + "WindowsNT4 / Version 4.0 / ( Build 1381 / Service Pack 6 )"},
        {Record(2, 5, 0, 2195, ""), kOs + "Windows2000 / Version 5.0 / ( Build 2195 /  )"},
        {Record(2, 5, 1, 2600, "Service Pack 3"),
         kOs + "WindowsXP / Version 5.1 / ( Build 2600 / Service Pack 3 )"},
        // 5.2 has no name: two spaces between the colon and the first slash.
        {Record(2, 5, 2, 3790, "Service Pack 2"),
         "  ■ OS         :  / Version 5.2 / ( Build 3790 / Service Pack 2 )"},
        {Record(2, 6, 0, 6002, "Service Pack 2"),
         kOs + "Windows Vista / Version 6.0 / ( Build 6002 / Service Pack 2 )"},
        {Record(2, 6, 1, 7601, ""), kOs + "Windows Vista / Version 6.1 / ( Build 7601 /  )"},
        {Record(2, 6, 3, 9600, ""), kOs + "Windows Vista / Version 6.3 / ( Build 9600 /  )"},
        {Record(2, 10, 0, 19045, ""), kOs + " / Version 10.0 / ( Build 19045 /  )"},
        // Platform 1: the two 16-bit halves of the build number, high first.
        {Record(1, 4, 0, 0x040003B6, " C"),
         kOs + "Windows95 - OSR2  / Version 4.0 / ( Build 1024 / 950 )"},
        {Record(1, 4, 0, 0x040003B6, " B"),
         kOs + "Windows95 - OSR2  / Version 4.0 / ( Build 1024 / 950 )"},
        {Record(1, 4, 0, 0x040003B6, " A"), kOs + "Windows95 / Version 4.0 / ( Build 1024 / 950 )"},
        {Record(1, 4, 10, 0x040A08AE, " A"),
         kOs + "Windows98 - SE  / Version 4.10 / ( Build 1034 / 2222 )"},
        {Record(1, 4, 10, 0x040A07CE, ""),
         kOs + "Windows98 / Version 4.10 / ( Build 1034 / 1998 )"},
        {Record(1, 4, 89, 7, " A"), kOs + "Windows98 - SE  / Version 4.89 / ( Build 0 / 7 )"},
        {Record(1, 4, 90, 0x045A0BB8, " "),
         kOs + "WindowsMe / Version 4.90 / ( Build 1114 / 3000 )"},
        {Record(1, 4, 200, 1, ""), kOs + "WindowsMe / Version 4.200 / ( Build 0 / 1 )"},
        {Record(3, 1, 2, 99, "x"), kOs + "Windows ( 3 ) / Version 1.2 / "},
        {Record(kPlatformLinux, 6, 1, 0, "6.1.0-18-amd64"),
         kOs + " / Version 6.1 / ( Build 0 / 6.1.0-18-amd64 )"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OsLineFor(c.record), c.line);
    }
    // The same values as the last row of the table, now with a system name. On this platform the
    // name printed is the record's own, and without one the place stays empty.
    OSVERSIONINFOEXA linux = Record(kPlatformLinux, 6, 1, 0, "6.1.0-18-amd64");
    std::strcpy(linux.szSystemName, "Linux");
    EXPECT_EQ(OsLineFor(linux), kOs + "Linux / Version 6.1 / ( Build 0 / 6.1.0-18-amd64 )");
}

TEST_F(StartupReport, TheRawRecordFollowsTheOsLineWithZerosWhenOnlyThePlainQueryWorks) {
    OSVERSIONINFOEXA record = Record(1, 4, 10, 0x040A08AE, " A");
    // All four values are non-zero, so the zeros expected after a failed extended query cannot
    // have come from the record.
    record.wServicePackMajor = 1;
    record.wServicePackMinor = 2;
    record.wSuiteMask = 0x0100;
    record.wProductType = 3;
    // The raw lines show the fields undivided and in decimal: the build is 1034 * 65536 + 2222 =
    // 67766446, and the suite mask 0x0100 is 256. The CSD string brings its own leading space,
    // hence two after the colon.
    const std::string extended = kOs + "Windows98 - SE  / Version 4.10 / ( Build 1034 / 2222 )\n"
                                       "  \t\tMajorVersion : 4\n"
                                       "  \t\tMinorVersion : 10\n"
                                       "  \t\tBuildNumber : 67766446\n"
                                       "  \t\tPlatformId : 1\n"
                                       "  \t\tCSDVersion :  A\n"
                                       "  \t\tServicePackMajor : 1\n"
                                       "  \t\tServicePackMinor : 2\n"
                                       "  \t\tSuiteMask : 256\n"
                                       "  \t\tProductType : 3\n";
    EXPECT_EQ(OsBlockFor(record), extended);

    const std::string plain = kOs + "Windows98 - SE  / Version 4.10 / ( Build 1034 / 2222 )\n"
                                    "  \t\tMajorVersion : 4\n"
                                    "  \t\tMinorVersion : 10\n"
                                    "  \t\tBuildNumber : 67766446\n"
                                    "  \t\tPlatformId : 1\n"
                                    "  \t\tCSDVersion :  A\n"
                                    "  \t\tServicePackMajor : 0\n"
                                    "  \t\tServicePackMinor : 0\n"
                                    "  \t\tSuiteMask : 0\n"
                                    "  \t\tProductType : 0\n";
    // Only the extended query fails. The OS line and the first five raw values stay the same, and
    // the four that only the extended record carries are written as zero.
    EXPECT_EQ(OsBlockFor(record, true, false), plain);
}

TEST_F(StartupReport, AFailedQueryWritesTheSingleUnknownLine) {
    // With both queries failing, nothing of the record may show: no version and no raw lines. The
    // comparison covers the whole log.
    EXPECT_EQ(OsBlockFor(Record(2, 5, 1, 2600, ""), true, true), "  ■ OS         : Unknown\n");
}

TEST_F(StartupReport, TheBlockKeepsItsOrderAroundTheOsPart) {
    TestGameFolder folder;
    TestPlatform platform;
    // Failing both queries shrinks the OS part to one line, which fixes the block at seven: a
    // blank line, the heading, directory, RAM, OS, user and banner.
    LunaTest::SetVersionRecord(Record(2, 5, 1, 2600, "Service Pack 3"), true, true);
    LogSystemInformation();
    std::vector<std::string> lines = SplitLines(LunaTest::ReadLog());
    ASSERT_EQ(lines.size(), 7u) << LunaTest::ReadLog();
    EXPECT_EQ(lines[2].rfind("  ■ Directory  : ", 0), 0u);
    EXPECT_EQ(lines[3].rfind("  ■ RAM        : ", 0), 0u);
    EXPECT_EQ(lines[4], "  ■ OS         : Unknown");
    EXPECT_EQ(lines[5].rfind("  ■ User Name  : ", 0), 0u);
    EXPECT_EQ(lines[6].rfind("  ■ Luna for DX8 (Modified) : Build ", 0), 0u);
}
