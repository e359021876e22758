// The few Windows-style types, messages and calls that the game is written against, as
// this platform provides them. Our own definitions: only what the game uses.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using HRESULT = int32_t;
using HWND = void*;
using HMODULE = void*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using FARPROC = void (*)();

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

// Window messages and system commands the hook sees.
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_MONITORPOWER = 0xF170;

// Virtual keys: letters and digits are their upper-case ASCII codes.
constexpr int VK_RETURN = 13;
constexpr int VK_MENU = 18;
constexpr int VK_ESCAPE = 27;

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// High bit set (the result is negative) while the key is held now.
short GetKeyState(int virtualKey);

// Run-time modules: a bare file name is looked for in the current directory.
HMODULE LoadLibraryA(const char* fileName);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// The version record of the start-up report. On Linux the query fills it from uname with
// the platform id kPlatformLinux, the kernel's major and minor version, its patch level as
// the build number and the release text as the CSD text; the system name goes to
// szSystemName.
constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
constexpr DWORD kPlatformLinux = 100;

struct OSVERSIONINFOEXA {
    DWORD dwOSVersionInfoSize; // 148 plain, 156 extended
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
    char szSystemName[65];
};
using OSVERSIONINFOA = OSVERSIONINFOEXA;

BOOL GetVersionExA(OSVERSIONINFOEXA* info);
// size in: the buffer's size; out: the length written with its terminator.
BOOL GetUserNameA(char* buffer, DWORD* size);

constexpr int SM_CLEANBOOT = 67;
// SM_CLEANBOOT has no meaning on Linux: it gives -1, so no boot-mode line is written.
int GetSystemMetrics(int index);
