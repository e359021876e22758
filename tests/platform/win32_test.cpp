// The Windows calls over POSIX: version record, user name, metrics, the default window
// procedure, run-time modules.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "fresh_platform.h"
#include "platform/luna/luna_test.h"
#include "temp_folder.h"

using Win32 = FreshPlatformTest;

// Compares the Windows-style calls with what the host itself reports through uname and the
// password database, so expected values are worked out at run time. Where the host cannot supply a
// case the tests make it: a given version record set through LunaTest, or a link to the built
// module in a temporary folder. Refused calls are judged by their result and, for the user name,
// by what is left in the caller's buffer. The module test depends on the process's working
// directory, so its steps must keep their order.
TEST_F(Win32, VersionRecordComesFromUnameInBothSizes) {
    struct utsname names {};
    ASSERT_EQ(uname(&names), 0);
    unsigned major = 0, minor = 0, patch = 0;
    // Parsing stops at the first part that does not fit, so a release such as 6.8.0-45-generic
    // gives 6, 8 and 0, and a missing part stays 0.
    std::sscanf(names.release, "%u.%u.%u", &major, &minor, &patch);
    for (DWORD size : {156u, 148u}) {
        OSVERSIONINFOEXA info{};
        info.dwOSVersionInfoSize = size;
        ASSERT_TRUE(GetVersionExA(&info)) << size;
        EXPECT_EQ(info.dwPlatformId, kPlatformLinux);
        EXPECT_EQ(info.dwMajorVersion, major);
        EXPECT_EQ(info.dwMinorVersion, minor);
        EXPECT_EQ(info.dwBuildNumber, patch);
        EXPECT_STREQ(info.szCSDVersion, names.release);
        EXPECT_STREQ(info.szSystemName, names.sysname);
    }
    // A size of 12 is neither the extended record's 156 nor the plain one's 148, so the call must
    // refuse it.
    OSVERSIONINFOEXA wrong{};
    wrong.dwOSVersionInfoSize = 12;
    EXPECT_FALSE(GetVersionExA(&wrong));
    EXPECT_FALSE(GetVersionExA(nullptr));
}

TEST_F(Win32, AGivenRecordFailsAsAskedAndThePlainFormLeavesTheExtendedFields) {
    OSVERSIONINFOEXA given{};
    given.dwMajorVersion = 5;
    given.dwMinorVersion = 1;
    given.dwBuildNumber = 2600;
    given.dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::strcpy(given.szCSDVersion, "Service Pack 3");
    given.wServicePackMajor = 3;
    given.wSuiteMask = 256;
    given.wProductType = 1;

    LunaTest::SetVersionRecord(given, false, false);
    OSVERSIONINFOEXA full{};
    full.dwOSVersionInfoSize = 156;
    ASSERT_TRUE(GetVersionExA(&full));
    EXPECT_EQ(full.dwBuildNumber, 2600u);
    EXPECT_EQ(full.wServicePackMajor, 3);
    EXPECT_EQ(full.wSuiteMask, 256);
    EXPECT_STREQ(full.szCSDVersion, "Service Pack 3");

    // The first flag fails the 156-byte request alone; the plain one still succeeds until the
    // second flag is set as well.
    LunaTest::SetVersionRecord(given, true, false);
    full = OSVERSIONINFOEXA{};
    full.dwOSVersionInfoSize = 156;
    EXPECT_FALSE(GetVersionExA(&full));
    OSVERSIONINFOEXA plain{};
    plain.dwOSVersionInfoSize = 148;
    ASSERT_TRUE(GetVersionExA(&plain));
    EXPECT_EQ(plain.dwMajorVersion, 5u);
    // The plain record ends before these fields, so they keep their zeros although the given
    // record holds 3, 256 and 1.
    EXPECT_EQ(plain.wServicePackMajor, 0);
    EXPECT_EQ(plain.wSuiteMask, 0);
    EXPECT_EQ(plain.wProductType, 0);

    LunaTest::SetVersionRecord(given, true, true);
    EXPECT_FALSE(GetVersionExA(&plain));
}

TEST_F(Win32, UserNameFromThePasswordDatabaseAndItsBufferSize) {
    struct passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    // Copied at once, because getpwuid may return static storage that a later lookup overwrites.
    std::string expected = entry->pw_name;
    char buffer[512] = {};
    DWORD size = sizeof(buffer);
    ASSERT_TRUE(GetUserNameA(buffer, &size));
    EXPECT_EQ(std::string(buffer), expected);
    // The reported size counts the terminating null: a five-letter name gives 6.
    EXPECT_EQ(size, expected.size() + 1);

    char small[1] = {'x'};
    size = sizeof(small);
    EXPECT_FALSE(GetUserNameA(small, &size));
    EXPECT_EQ(small[0], 'x') << "nothing written past a short buffer";
    EXPECT_EQ(size, expected.size() + 1);
}

TEST_F(Win32, NoBootModeOnLinux) {
    // Windows itself answers 0, 1 or 2 here, so -1 cannot be taken for a real boot mode.
    EXPECT_EQ(GetSystemMetrics(SM_CLEANBOOT), -1);
}

TEST_F(Win32, DefaultWindowProcedureLetsOnlyScreenSaverRequestsThrough) {
    EXPECT_NE(DefWindowProcA(nullptr, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    // The low four bits of a system command are reserved, so the request must be recognised with
    // them masked off: 0xF172 still means 0xF170.
    EXPECT_NE(DefWindowProcA(nullptr, WM_SYSCOMMAND, SC_MONITORPOWER | 2, 2), 0);
    EXPECT_EQ(DefWindowProcA(nullptr, WM_SYSCOMMAND, 0xF060, 0), 0); // close
    EXPECT_EQ(DefWindowProcA(nullptr, WM_KEYDOWN, VK_ESCAPE, 1), 0);
    EXPECT_EQ(DefWindowProcA(nullptr, WM_CLOSE, 0, 0), 0);
}

TEST_F(Win32, BareModuleNamesAreFoundInTheCurrentFolderAsSharedObjects) {
    TempFolder folder;
    std::string module = std::string(ZC_GAME_DIR) + "/Ayame.so";
    ASSERT_EQ(symlink(module.c_str(), folder.File("Ayame.so").c_str()), 0);
    ASSERT_EQ(chdir(folder.path().c_str()), 0);

    // The caller asks for the .dll name while the folder holds only the .so link, so the load
    // succeeds only if the extension is translated.
    HMODULE library = LoadLibraryA("Ayame.dll");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(GetProcAddress(library, "Ayame_Initialize"), nullptr);
    EXPECT_EQ(GetProcAddress(library, "Ayame_NoSuchExport"), nullptr);
    EXPECT_EQ(FreeLibrary(library), 1);

    EXPECT_EQ(LoadLibraryA("Missing.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "Ayame_Initialize"), nullptr);
    EXPECT_EQ(FreeLibrary(nullptr), 0);

    // Out to a folder sure to hold no module: where an earlier test of the process left
    // the working directory may be gone by now.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(LoadLibraryA("Ayame.dll"), nullptr) << "only the current folder is searched";
}
