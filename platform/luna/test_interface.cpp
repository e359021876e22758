// The platform's test interface: settings of the next run, injected input, frames run
// in-process, and the bounded trace of what the game asked of the platform.
#include <fstream>
#include <sstream>

#include "app_frame.h"
#include "d3d_objects.h"
#include "luna_test.h"

namespace {

// Generous bounds so that a long headless run cannot grow without end; past them the
// older half is dropped and the most recent calls stay.
constexpr size_t kMaxEvents = 1u << 18;
// Twice kMaxEvents: 524,288 draws against 262,144 events. CTexture::DrawRotate adds to both lists,
// so after a long run the two no longer cover the same stretch of calls.
constexpr size_t kMaxDraws = 1u << 19;

std::vector<LunaTest::DrawCall> g_draws;
std::vector<std::string> g_events;
bool g_failBeginScene = false;
bool g_tracing = true;
bool g_platformStarted = false;

template <typename T> void Append(std::vector<T>& list, const T& item, size_t limit) {
    // Half the list goes in one erase, so the shifting is paid once per limit / 2 additions
    // instead of on each one. With kMaxEvents, the 262,145th event drops the oldest 131,072 and
    // leaves 131,073.
    if (list.size() >= limit) {
        list.erase(list.begin(), list.begin() + static_cast<long>(limit / 2));
    }
    list.push_back(item);
}

} // namespace

bool LunaTestBeginSceneFails() {
    return g_failBeginScene;
}

namespace LunaTest {

void SetHeadless(bool headless) {
    LunaGetOptions().headless = headless;
}
void SetExeDirectory(const char* directory) {
    LunaGetOptions().exeDirectoryOverride = directory != nullptr ? directory : "";
}
void SetMaxFrames(int frames) {
    LunaGetOptions().maxFrames = frames > 0 ? frames : 0;
}
void SetTextureMemoryMB(int megabytes) {
    LunaGetOptions().textureMemoryMB = megabytes;
}
void SetPowerOfTwoTextures(bool on) {
    LunaGetOptions().powerOfTwoTextures = on;
}
void SetAudioOut(const char* wavPath) {
    LunaGetOptions().audioOut = wavPath != nullptr ? wavPath : "";
}
void SetShots(const char* frames, const char* directory) {
    LunaGetOptions().shotFrames = frames != nullptr ? frames : "";
    LunaGetOptions().shotDir = directory != nullptr ? directory : "";
}

// The file is loaded before the option is stored, so a failed load keeps the previous path. A null
// or empty path skips the load and clears the option.
bool SetReplayFile(const char* path) {
    std::string file = path != nullptr ? path : "";
    if (!file.empty() && !LunaLoadReplay(file)) {
        return false;
    }
    LunaGetOptions().replayFile = file;
    return true;
}

void SetFrameHook(std::function<void(int frame)> hook) {
    LunaFrameHook() = std::move(hook);
}

bool StartPlatform() {
    if (g_platformStarted) {
        StopPlatform();
    }
    g_platformStarted = LunaStartHeadlessPlatform();
    if (!g_platformStarted) {
        // A start that fails partway is torn down here, since the flag stays false and the next
        // StartPlatform would not stop it.
        LunaStopHeadlessPlatform();
    }
    return g_platformStarted;
}

// Stops whatever the flag says, so LunaStopHeadlessPlatform must bear being called with nothing
// running. Options and trace are kept.
void StopPlatform() {
    LunaStopHeadlessPlatform();
    g_platformStarted = false;
}

// Objects are released before the remaining video memory count is subtracted; the other way round,
// a texture's own subtraction would come on top. Options return to their defaults, so a test makes
// its settings after this call.
void ResetPlatform() {
    StopPlatform();
    LunaReleaseAllObjects();
    // What a test added to the video memory by hand has no texture to give it back.
    LunaSubtractVideoMemoryUse(Luna3D::GetVideoMemoryUse());
    LunaGetOptions() = LunaOptions{};
    LunaSettings() = LunaAppSettings{};
    LunaFrameHook() = nullptr;
    LunaMessageHook = nullptr;
    g_failBeginScene = false;
    for (int call = 0; call < static_cast<int>(LunaD3DCall::kCount); ++call) {
        LunaSetD3DFailure(static_cast<LunaD3DCall>(call), false);
    }
    LunaSetVersionOverride(nullptr, false, false);
    LunaInputReset();
    LunaLogForget();
    g_tracing = true;
    // Last, so that nothing the teardown recorded reaches the next test.
    ClearTrace();
}

void AdvanceFrame() {
    LunaRunFrame();
}

void SetMousePosition(int x, int y) {
    LunaInjectMousePosition(x, y);
}
void SetMouseButton(int button, bool down) {
    LunaInjectMouseButton(button, down);
}
void PressKey(int virtualKey, bool alt) {
    LunaPostKey(virtualKey, alt, false);
}
void RequestClose() {
    LunaPostMessage(WM_CLOSE, 0, 0, false);
}

// This is the live list: a further draw or ClearTrace can invalidate references into it, so copy
// what must outlast the next frame. DrawRotate records before its own checks, so draws that never
// reached the renderer are listed too.
const std::vector<DrawCall>& DrawCalls() {
    return g_draws;
}
const std::vector<std::string>& Events() {
    return g_events;
}

void ClearTrace() {
    g_draws.clear();
    g_events.clear();
}

void SetTracing(bool on) {
    g_tracing = on;
}
bool Tracing() {
    return g_tracing;
}

void RecordDraw(const DrawCall& call) {
    if (g_tracing) {
        Append(g_draws, call, kMaxDraws);
    }
}
void RecordEvent(const std::string& event) {
    if (g_tracing) {
        Append(g_events, event, kMaxEvents);
    }
}

void FailBeginScene(bool fail) {
    g_failBeginScene = fail;
}

// The record is copied, so the caller's may go out of scope. It replaces uname in GetVersionExA
// until ResetPlatform.
void SetVersionRecord(const OSVERSIONINFOEXA& record, bool extendedFails, bool plainFails) {
    LunaSetVersionOverride(&record, extendedFails, plainFails);
}

// No path, a file that cannot be opened and an empty log all give an empty string.
std::string ReadLog() {
    const std::string& path = LunaLogPath();
    if (path.empty()) {
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsWindowed() {
    return LunaIsWindowed();
}
bool ScreenSaverAllowed() {
    return LunaScreenSaverAllowed();
}
int DeviceStateWrites() {
    return LunaDeviceStateWrites();
}

} // namespace LunaTest
