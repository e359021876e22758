// The block at the top of debug.log that describes the machine the game runs on.
#include "startup_report.h"

#include <cstdio>
#include <cstring>

#include "platform/luna/luna.h"

namespace {

// FillOsFields gets bare pointers and passes this bound to snprintf, so every buffer handed to it
// must hold at least this many bytes.
constexpr int kFieldSize = 256;
// The size given to GetVersionExA selects the form of the record: this one adds the service pack
// numbers, suite mask and product type to the plain form below.
constexpr DWORD kExtendedSize = 156;
constexpr DWORD kPlainSize = 148;

// Name, version and build fields of the OS line, by platform id and version.
void FillOsFields(const OSVERSIONINFOEXA& info, char* name, char* version, char* build) {
    const int major = static_cast<int>(info.dwMajorVersion);
    const int minor = static_cast<int>(info.dwMinorVersion);
    const int number = static_cast<int>(info.dwBuildNumber);
    const char* csd = info.szCSDVersion;
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        std::snprintf(version, kFieldSize, "Windows 3.1 ( Build %d %s )", number, csd);
        break;
    case VER_PLATFORM_WIN32_NT:
        // The chain has no final else: a version it does not match, such as 5.2, leaves name as
        // the caller passed it.
        if (major == 3) {
            std::snprintf(name, kFieldSize, "WindowsNT3.5");
        } else if (major == 4) {
            std::snprintf(name, kFieldSize, "WindowsNT4");
        } else if (major == 5 && minor == 0) {
            std::snprintf(name, kFieldSize, "Windows2000");
        } else if (major == 5 && minor == 1) {
            std::snprintf(name, kFieldSize, "WindowsXP");
        } else if (major == 6) {
            std::snprintf(name, kFieldSize, "Windows Vista");
        }
        std::snprintf(build, kFieldSize, "( Build %d / %s )", number, csd);
        break;
    case VER_PLATFORM_WIN32_WINDOWS:
        // The second character of the service-pack text marks OSR2 and Second Edition.
        if (minor == 0) {
            std::snprintf(name, kFieldSize, "Windows95%s",
                          csd[1] == 'C' || csd[1] == 'B' ? " - OSR2 " : "");
        } else if (minor >= 90) {
            // Tested before the last branch, so a minor of 90 stops here while 10 falls through to
            // Windows98.
            std::snprintf(name, kFieldSize, "WindowsMe");
        } else {
            std::snprintf(name, kFieldSize, "Windows98%s", csd[1] == 'A' ? " - SE " : "");
        }
        // This family packs two numbers into the build field. 0x040A08AE prints as "( Build 1034 /
        // 2222 )": the high half is 0x040A, the low half 0x08AE.
        std::snprintf(build, kFieldSize, "( Build %d / %d )",
                      static_cast<int>((info.dwBuildNumber >> 16) & 0xFFFF),
                      static_cast<int>(info.dwBuildNumber & 0xFFFF));
        break;
    case kPlatformLinux:
        std::snprintf(name, kFieldSize, "%s", info.szSystemName);
        std::snprintf(build, kFieldSize, "( Build %d / %s )", number, csd);
        break;
    default:
        // Only name is written here; version and build keep what the caller put in them.
        std::snprintf(name, kFieldSize, "Windows ( %d )", static_cast<int>(info.dwPlatformId));
        break;
    }
}

} // namespace

// The OS line and the raw version record; a single "Unknown" line when no query works.
void LogOsVersion() {
    // All three are initialised because no branch of FillOsFields fills every one, yet all are
    // printed.
    char name[kFieldSize] = "";
    char version[kFieldSize] = "";
    char build[kFieldSize] = "";

    OSVERSIONINFOEXA info;
    std::memset(&info, 0, sizeof(info));
    info.dwOSVersionInfoSize = kExtendedSize;
    // The larger form is tried first. If it is refused, the record is cleared and asked for again
    // in the plain form, whose missing fields then log as 0.
    if (!GetVersionExA(&info)) {
        std::memset(&info, 0, sizeof(info));
        info.dwOSVersionInfoSize = kPlainSize;
        if (!GetVersionExA(&info)) {
            Luna::Log("  ■ OS         : Unknown\n");
            return;
        }
    }
    // Both texts are terminated before FillOsFields and the log read them with %s, whatever the
    // query left in the last byte.
    info.szCSDVersion[sizeof(info.szCSDVersion) - 1] = '\0';
    info.szSystemName[sizeof(info.szSystemName) - 1] = '\0';

    // Must come before FillOsFields, which replaces this general text for one platform and keeps
    // it for the others.
    std::snprintf(version, kFieldSize, "Version %d.%d", static_cast<int>(info.dwMajorVersion),
                  static_cast<int>(info.dwMinorVersion));
    FillOsFields(info, name, version, build);

    Luna::Log("  ■ OS         : %s / %s / %s\n", name, version, build);
    Luna::Log("  \t\tMajorVersion : %d\n", static_cast<int>(info.dwMajorVersion));
    Luna::Log("  \t\tMinorVersion : %d\n", static_cast<int>(info.dwMinorVersion));
    Luna::Log("  \t\tBuildNumber : %d\n", static_cast<int>(info.dwBuildNumber));
    Luna::Log("  \t\tPlatformId : %d\n", static_cast<int>(info.dwPlatformId));
    Luna::Log("  \t\tCSDVersion : %s\n", info.szCSDVersion);
    Luna::Log("  \t\tServicePackMajor : %d\n", static_cast<int>(info.wServicePackMajor));
    Luna::Log("  \t\tServicePackMinor : %d\n", static_cast<int>(info.wServicePackMinor));
    Luna::Log("  \t\tSuiteMask : %d\n", static_cast<int>(info.wSuiteMask));
    Luna::Log("  \t\tProductType : %d\n", static_cast<int>(info.wProductType));
}

// The whole block, written once by Luna before any device starts.
void LogSystemInformation() {
    Luna::Log("\n============================================== SystemInfomarion\n");
    Luna::DrawBootLog(" -> Check System...");
    Luna::Log("  ■ Directory  : %s\n", Luna::GetExeDirectory());

    uint32_t total = 0;
    uint32_t available = 0;
    Luna::QueryPhysicalMemory(&total, &available);
    // Dividing by 1024.0 makes the arithmetic double, so fractions survive: 536870912 bytes logs
    // as 512.000MB. The 32-bit counts stay below 4096MB.
    Luna::Log("  ■ RAM        : Total %.3lfMB / Free %.3lfMB\n", total / 1024.0 / 1024.0,
              available / 1024.0 / 1024.0);

    LogOsVersion();

    char user[512];
    std::memset(user, 0, sizeof(user));
    // Goes in as the buffer's capacity, and the call overwrites it with a length. If the call
    // fails, the user line is left out and the block continues.
    DWORD size = sizeof(user);
    if (GetUserNameA(user, &size)) {
        user[sizeof(user) - 1] = '\0';
        Luna::Log("  ■ User Name  : %s\n", user);
    }

    switch (GetSystemMetrics(SM_CLEANBOOT)) {
    case 0:
        Luna::Log("  ■ Boot Mode  : Normal Boot\n");
        break;
    case 1:
        Luna::Log("  ■ Boot Mode  : Safe Mode\n");
        break;
    case 2:
        Luna::Log("  ■ Boot Mode  : Safe Mode with Network\n");
        break;
    default:
        break; // no boot mode on this system
    }

    // The stamp is fixed when this source file is compiled, so rebuilding other files alone does
    // not change it.
    Luna::Log("  ■ Luna for DX8 (Modified) : Build %s %s\n", __TIME__, __DATE__);
}
