// Luna's application frame: the settings of GameInit, the run from GameInit to the last
// released object, the devices, the executable's directory and the single-instance lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app_frame.h"

LunaHookProc LunaMessageHook = nullptr;

namespace {

LunaAppSettings g_settings;
std::string g_exeDirectory;
SDL_Window* g_window = nullptr;
bool g_headless = false;
bool g_videoStarted = false;
bool g_soundStarted = false;
int g_lockFile = -1;

// The folder of the running executable, from the kernel's link to it.
std::string ExecutableFolder() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) {
        char* cwd = getcwd(nullptr, 0);
        std::string here = cwd != nullptr ? cwd : ".";
        std::free(cwd);
        return here;
    }
    path[length] = '\0';
    std::string full(path);
    size_t slash = full.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : full.substr(0, slash);
}

// Byte counts of sysinfo as the 32-bit figures the report shows: beyond 4 GiB they
// saturate rather than wrap.
uint32_t Saturate32(unsigned long long bytes) {
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}

// FNV-1a: a short, stable key for a folder's path.
uint64_t PathKey(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// The lock of one game folder: an flock'ed file named after the application and the
// folder, so instances of other folders (parallel tests) never meet. False only when
// another process holds it; a lock that cannot be made at all lets the run go on.
bool AcquireInstanceLock() {
    const char* base = std::getenv("XDG_RUNTIME_DIR");
    if (base == nullptr || access(base, W_OK) != 0) {
        base = std::getenv("TMPDIR");
    }
    if (base == nullptr || access(base, W_OK) != 0) {
        base = "/tmp";
    }
    std::string name;
    for (char c : g_settings.applicationName) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    char key[32];
    std::snprintf(key, sizeof(key), "%016llx",
                  static_cast<unsigned long long>(PathKey(g_exeDirectory)));
    std::string path = std::string(base) + "/" + name + "-" + key + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    g_lockFile = fd;
    return true;
}

void ReleaseInstanceLock() {
    if (g_lockFile >= 0) {
        close(g_lockFile);
        g_lockFile = -1;
    }
}

// Whether the environment variable holds anything.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// SDL falls back to a video driver that shows nothing where there is no display: a player
// who started the game over a remote shell would wait for a window that never comes. False,
// with a line on standard error and in the log, for such a driver.
bool DriverShowsAWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr ||
        (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) {
        return true;
    }
    std::string why =
        IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")
            ? "SDL's video driver is \"" + std::string(driver) + "\", which shows none"
            : "neither DISPLAY nor WAYLAND_DISPLAY is set";
    std::string line = g_settings.applicationName + ": no display to open the window on (" + why +
                       "); set LUNA_HEADLESS=1 to run without one\n";
    std::fputs(line.c_str(), stderr);
    Luna::Log("%s", line.c_str());
    return false;
}

// The window: the application's name as its caption, the client area of the screen size,
// desktop full screen when the game asked for it.
bool CreateMainWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "%s: no display: %s\n", g_settings.applicationName.c_str(),
                     SDL_GetError());
        return false;
    }
    g_videoStarted = true;
    if (!DriverShowsAWindow()) {
        return false;
    }
    Uint32 flags = g_settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_window = SDL_CreateWindow(g_settings.applicationName.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, g_settings.width, g_settings.height, flags);
    if (g_window == nullptr) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", g_settings.applicationName.c_str(),
                     SDL_GetError());
        return false;
    }
    SDL_ShowCursor(g_settings.showCursor ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void DestroyMainWindow() {
    if (g_window != nullptr) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
    if (g_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        g_videoStarted = false;
    }
}

} // namespace

LunaAppSettings& LunaSettings() {
    return g_settings;
}

void Luna::SetApplicationName(const char* name) {
    g_settings.applicationName = name != nullptr ? name : "";
}

void Luna::SetScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        g_settings.width = width;
        g_settings.height = height;
    }
}

void Luna::SetFrameRate(int framesPerSecond) {
    if (framesPerSecond > 0) {
        g_settings.frameRate = framesPerSecond;
    }
}

void Luna::SetWindowMode(BOOL windowed) {
    g_settings.windowed = windowed != 0;
}
void Luna::SetShowCursor(BOOL show) {
    g_settings.showCursor = show != 0;
}
void Luna::SetDrawTitleInfo(BOOL draw) {
    g_settings.drawTitleInfo = draw != 0;
}
void Luna::SetUseOption(DWORD options) {
    g_settings.useOptions = options;
}
void Luna::SetDrawBootLog(BOOL draw) {
    g_settings.drawBootLog = draw != 0;
}

bool LunaIsHeadless() {
    return g_headless;
}
SDL_Window* LunaWindow() {
    return g_window;
}

void LunaResolveExeDirectory() {
    const std::string& given = LunaGetOptions().exeDirectoryOverride;
    if (given.empty()) {
        g_exeDirectory = ExecutableFolder();
        return;
    }
    char* real = realpath(given.c_str(), nullptr);
    g_exeDirectory = real != nullptr ? real : given;
    std::free(real);
}

const char* Luna::GetExeDirectory() {
    if (g_exeDirectory.empty()) {
        LunaResolveExeDirectory();
    }
    return g_exeDirectory.c_str();
}

void Luna::ChangeToExeDirectory() {
    if (chdir(GetExeDirectory()) != 0) {
        std::fprintf(stderr, "luna: cannot enter %s\n", GetExeDirectory());
    }
}

void Luna::QueryPhysicalMemory(uint32_t* total, uint32_t* available) {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) {
        return;
    }
    unsigned long long unit = info.mem_unit != 0 ? info.mem_unit : 1;
    if (total != nullptr) {
        *total = Saturate32(static_cast<unsigned long long>(info.totalram) * unit);
    }
    if (available != nullptr) {
        *available = Saturate32(static_cast<unsigned long long>(info.freeram) * unit);
    }
}

// With no font of its own this early, a boot line goes to standard output.
void Luna::DrawBootLog(const char* text) {
    if (!g_settings.drawBootLog || text == nullptr) {
        return;
    }
    std::printf("%s\n", text);
    std::fflush(stdout);
}

bool Luna::InitDevices(DWORD options) {
    LogSystemInformation();
    if ((options & OPTION_DIRECT3D) != 0 && !LunaGraphicsStartup()) {
        return false;
    }
    if ((options & OPTION_DIRECTINPUT) != 0) {
        LunaInputReset();
    }
    // A missing audio device is no reason to stop: the game then runs silently.
    if ((options & OPTION_DIRECTSOUND) != 0) {
        LunaSoundStartup(g_headless);
        g_soundStarted = true;
    }
    return true;
}

void LunaShutdownDevices() {
    if (g_soundStarted) {
        LunaSoundShutdown();
        g_soundStarted = false;
    }
    LunaReleaseAllObjects();
    LunaGraphicsShutdown();
}

// Everything a test's StartPlatform needs of a run, without the window and the callbacks.
bool LunaStartHeadlessPlatform() {
    g_headless = true;
    LunaResolveExeDirectory();
    Luna::ChangeToExeDirectory();
    LunaPumpReset();
    LunaInputReset();
    const std::string& replay = LunaGetOptions().replayFile;
    if (!replay.empty() && !LunaLoadReplay(replay)) {
        return false;
    }
    LunaLogClose();
    LunaLogSetFile("debug.log");
    LunaLogStart();
    if (!LunaGraphicsStartup()) {
        return false;
    }
    LunaSoundStartup(true);
    g_soundStarted = true;
    return true;
}

void LunaStopHeadlessPlatform() {
    LunaShutdownDevices();
    LunaLogClose();
    LunaPumpReset();
    g_headless = false;
}

int Luna::Run(int argc, char** argv) {
    const LunaOptions& options = LunaGetOptions();
    g_headless = options.headless;
    LunaResolveExeDirectory();
    ChangeToExeDirectory();
    LunaPumpReset();
    LunaInputReset();
    LunaLogForget();
    if (!options.replayFile.empty() && !LunaLoadReplay(options.replayFile)) {
        return 1;
    }

    GameInit();

    if (!AcquireInstanceLock()) {
        std::fprintf(stderr, "%s is already running from %s\n", g_settings.applicationName.c_str(),
                     g_exeDirectory.c_str());
        LunaLogForget();
        return 1;
    }
    LunaLogStart();
    int status = 0;
    if (!g_headless && !CreateMainWindow()) {
        status = 1;
    } else if (!InitDevices(g_settings.useOptions)) {
        std::fprintf(stderr, "%s: the graphics device did not start: %s\n",
                     g_settings.applicationName.c_str(), SDL_GetError());
        status = 1;
    } else {
        GameMain(argc, argv);
    }
    LunaShutdownDevices();
    DestroyMainWindow();
    LunaLogClose();
    LunaPumpReset();
    ReleaseInstanceLock();
    g_headless = false;
    return status;
}
