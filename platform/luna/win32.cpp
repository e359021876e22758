// The Windows calls the game makes, over POSIX and SDL: the default window procedure, key
// state, run-time modules, the version record, the user name and system metrics.
#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app_frame.h"

namespace {

bool g_versionOverridden = false;
OSVERSIONINFOEXA g_versionRecord{};
bool g_extendedFails = false;
bool g_plainFails = false;

constexpr DWORD kPlainSize = 148;
constexpr DWORD kExtendedSize = 156;

bool FileExists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "6.1.0-18-amd64" -> 6, 1, 0: the leading numbers of the kernel release.
void ParseRelease(const char* release, DWORD* major, DWORD* minor, DWORD* patch) {
    unsigned int parts[3] = {0, 0, 0};
    const char* p = release;
    for (int i = 0; i < 3; ++i) {
        unsigned long value = 0;
        bool any = false;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<unsigned long>(*p - '0');
            if (value > 0xFFFFFFFFul) {
                value = 0xFFFFFFFFul;
            }
            ++p;
            any = true;
        }
        if (!any) {
            break;
        }
        parts[i] = static_cast<unsigned int>(value);
        if (*p != '.') {
            break;
        }
        ++p;
    }
    *major = parts[0];
    *minor = parts[1];
    *patch = parts[2];
}

// The plain record is the first 148 bytes; the extended one adds the service-pack fields.
void CopyRecord(const OSVERSIONINFOEXA& from, OSVERSIONINFOEXA* to, bool extended) {
    to->dwMajorVersion = from.dwMajorVersion;
    to->dwMinorVersion = from.dwMinorVersion;
    to->dwBuildNumber = from.dwBuildNumber;
    to->dwPlatformId = from.dwPlatformId;
    std::memcpy(to->szCSDVersion, from.szCSDVersion, sizeof(to->szCSDVersion));
    to->szCSDVersion[sizeof(to->szCSDVersion) - 1] = '\0';
    if (extended) {
        to->wServicePackMajor = from.wServicePackMajor;
        to->wServicePackMinor = from.wServicePackMinor;
        to->wSuiteMask = from.wSuiteMask;
        to->wProductType = from.wProductType;
    }
    // Our own addition past both layouts: the system's name for the Linux row.
    std::memcpy(to->szSystemName, from.szSystemName, sizeof(to->szSystemName));
    to->szSystemName[sizeof(to->szSystemName) - 1] = '\0';
}

} // namespace

void LunaSetVersionOverride(const OSVERSIONINFOEXA* record, bool extendedFails, bool plainFails) {
    g_versionOverridden = record != nullptr;
    g_versionRecord = record != nullptr ? *record : OSVERSIONINFOEXA{};
    g_extendedFails = extendedFails;
    g_plainFails = plainFails;
}

// The default action of every message: none. A screen-saver or monitor-power request the
// hook passes on is let through (nonzero), which is how Luna tells it was not refused.
LRESULT DefWindowProcA(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_SYSCOMMAND) {
        WPARAM command = wParam & 0xFFF0;
        if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) {
            return 1;
        }
    }
    return 0;
}

short GetKeyState(int virtualKey) {
    const short held = static_cast<short>(0x8000);
    if (virtualKey == VK_MENU) {
        bool alt = (SDL_GetModState() & KMOD_ALT) != 0 || LunaDispatchAlt();
        return alt ? held : 0;
    }
    SDL_Keycode key = LunaKeycodeOf(virtualKey);
    if (key == SDLK_UNKNOWN) {
        return 0;
    }
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    SDL_Scancode code = SDL_GetScancodeFromKey(key);
    if (keys == nullptr || code <= SDL_SCANCODE_UNKNOWN || code >= count) {
        return 0;
    }
    return keys[code] != 0 ? held : 0;
}

// A bare name is looked for in the current directory (the executable's); a Windows
// module name falls back to the shared object of the same stem ("Ayame.dll" -> "Ayame.so").
HMODULE LoadLibraryA(const char* fileName) {
    if (fileName == nullptr || *fileName == '\0') {
        return nullptr;
    }
    std::string path = fileName;
    if (path.find('/') == std::string::npos) {
        // Absolute, so that a module of the same bare name loaded from another folder is
        // not taken for this one.
        char* cwd = getcwd(nullptr, 0);
        path = std::string(cwd != nullptr ? cwd : ".") + "/" + path;
        std::free(cwd);
    }
    if (!FileExists(path) && path.size() > 4) {
        std::string tail = path.substr(path.size() - 4);
        for (char& c : tail) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (tail == ".dll") {
            path = path.substr(0, path.size() - 4) + ".so";
        }
    }
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

BOOL FreeLibrary(HMODULE module) {
    if (module == nullptr) {
        return 0;
    }
    return dlclose(module) == 0 ? 1 : 0;
}

// Fills the record as its size field asks (148 plain, 156 extended): from the test's
// record when one is set, otherwise from uname.
BOOL GetVersionExA(OSVERSIONINFOEXA* info) {
    if (info == nullptr) {
        return 0;
    }
    const bool extended = info->dwOSVersionInfoSize == kExtendedSize;
    if (!extended && info->dwOSVersionInfoSize != kPlainSize) {
        return 0;
    }
    if (g_versionOverridden) {
        if ((extended && g_extendedFails) || (!extended && g_plainFails)) {
            return 0;
        }
        CopyRecord(g_versionRecord, info, extended);
        return 1;
    }
    struct utsname names {};
    if (uname(&names) != 0) {
        return 0;
    }
    OSVERSIONINFOEXA record{};
    ParseRelease(names.release, &record.dwMajorVersion, &record.dwMinorVersion,
                 &record.dwBuildNumber);
    record.dwPlatformId = kPlatformLinux;
    std::snprintf(record.szCSDVersion, sizeof(record.szCSDVersion), "%s", names.release);
    std::snprintf(record.szSystemName, sizeof(record.szSystemName), "%s", names.sysname);
    CopyRecord(record, info, extended);
    return 1;
}

// The name of the effective user from the password database.
BOOL GetUserNameA(char* buffer, DWORD* size) {
    if (buffer == nullptr || size == nullptr) {
        return 0;
    }
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> scratch(hint > 0 ? static_cast<size_t>(hint) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, scratch.data(), scratch.size(), &found) != 0 ||
        found == nullptr || found->pw_name == nullptr) {
        return 0;
    }
    size_t length = std::strlen(found->pw_name);
    if (length + 1 > *size) {
        *size = static_cast<DWORD>(length + 1);
        return 0;
    }
    std::memcpy(buffer, found->pw_name, length + 1);
    *size = static_cast<DWORD>(length + 1);
    return 1;
}

int GetSystemMetrics(int index) {
    if (index == SM_CLEANBOOT) {
        return -1; // Linux has no boot mode
    }
    return 0;
}
