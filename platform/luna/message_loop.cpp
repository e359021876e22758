// Luna's message pump: system events and injected input turned into the hook's messages,
// the replay script, the frame count, 60 fps pacing and the wait while inactive.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <thread>
#include <vector>

#include "app_frame.h"
#include "luna_test.h"
#include "replay_script.h"

namespace {

constexpr int kInactivePollMs = 250; // the longest wait for an event while inactive
// Pacing sleeps up to this close to the frame's time and spins for the rest: a sleep may
// overshoot by about a millisecond.
constexpr double kSpinSeconds = 0.001;

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool alt;
};

std::deque<Message> g_queue;
bool g_quit = false;    // WM_CLOSE seen: the pump reports the end from now on
bool g_offered = false; // the screen-saver requests were put to the hook
bool g_screenSaverAllowed = true;
bool g_dispatchAlt = false;
int g_frame = 0;
bool g_focused = true;
bool g_minimized = false;
uint64_t g_deadline = 0; // performance-counter time at which the next frame may start
std::vector<ReplayEvent> g_replay;
size_t g_replayNext = 0;
std::function<void(int)> g_frameHook;
int g_titleFrames = 0;
uint64_t g_titleSince = 0;

// The virtual keys of the keys the game could see; letters and digits are computed.
struct KeyName {
    SDL_Keycode key;
    int virtualKey;
};
constexpr KeyName kKeys[] = {
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_LSHIFT, 16},
    {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},
    {SDLK_RCTRL, 17},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, 19},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},
    {SDLK_HOME, 36},
    {SDLK_LEFT, 37},
    {SDLK_UP, 38},
    {SDLK_RIGHT, 39},
    {SDLK_DOWN, 40},
    {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},
};

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool ClosePending() {
    return std::any_of(g_queue.begin(), g_queue.end(),
                       [](const Message& m) { return m.message == WM_CLOSE; });
}

void PostClose() {
    if (!ClosePending()) {
        LunaPostMessage(WM_CLOSE, 0, 0, false);
    }
}

HWND WindowHandle() {
    static int headlessWindow; // any stable non-null handle
    SDL_Window* window = LunaWindow();
    return window != nullptr ? static_cast<HWND>(window) : static_cast<HWND>(&headlessWindow);
}

} // namespace

// One system event: keys and closes become messages, focus drives the inactive wait, a
// lost render target restores the device.
void LunaTranslateEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        PostClose();
        break;
    case SDL_KEYDOWN: {
        int virtualKey = LunaVirtualKeyOf(event.key.keysym.sym);
        if (virtualKey != 0) {
            LunaPostKey(virtualKey, (event.key.keysym.mod & KMOD_ALT) != 0, event.key.repeat != 0);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            PostClose();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            g_focused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            g_focused = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            g_minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            g_minimized = false;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        LunaDeviceReset();
        break;
    default:
        break;
    }
}

namespace {

void PumpSystemEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        LunaTranslateEvent(event);
    }
}

// While the window has lost the focus or is minimised no frame runs; only a close ends
// the wait early.
void WaitWhileInactive() {
    bool waited = false;
    while (LunaWindowInactive() && !ClosePending()) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kInactivePollMs) != 0) {
            LunaTranslateEvent(event);
        }
        waited = true;
    }
    if (waited) {
        g_deadline = 0; // no burst of frames to catch up
    }
}

// Holds the frame until its time slot; a frame that comes late starts a new schedule
// instead of hurrying the following ones.
void PaceFrame() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(LunaSettings().frameRate);
    uint64_t now = SDL_GetPerformanceCounter();
    if (g_deadline != 0 && now < g_deadline) {
        double remaining = Seconds(g_deadline - now);
        if (remaining > 2 * kSpinSeconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining - kSpinSeconds));
        }
        while (SDL_GetPerformanceCounter() < g_deadline) {
            std::this_thread::yield();
        }
        now = SDL_GetPerformanceCounter();
    }
    if (g_deadline == 0 || now - g_deadline > period) {
        g_deadline = now;
    }
    g_deadline += period;
}

void ApplyReplay(int frame) {
    while (g_replayNext < g_replay.size() && g_replay[g_replayNext].frame <= frame) {
        const ReplayEvent& event = g_replay[g_replayNext++];
        if (event.frame < frame) {
            continue; // a frame that never ran: the run ended earlier
        }
        switch (event.kind) {
        case ReplayKind::Move:
            LunaInjectMousePosition(event.a, event.b);
            break;
        case ReplayKind::Press:
            LunaInjectMouseButton(event.a, true);
            break;
        case ReplayKind::Release:
            LunaInjectMouseButton(event.a, false);
            break;
        case ReplayKind::Key:
            LunaPostKey(event.a, event.b != 0, false);
            break;
        case ReplayKind::Close:
            PostClose();
            break;
        }
    }
}

// The screen-saver rule: requests the hook refuses keep the screen saver off for the run.
void OfferScreenSaverRequests() {
    HWND window = WindowHandle();
    LRESULT saver = Luna::WindowProc(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    LRESULT power = Luna::WindowProc(window, WM_SYSCOMMAND, SC_MONITORPOWER, 2);
    g_screenSaverAllowed = saver != 0 && power != 0;
    if (g_screenSaverAllowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void DispatchAll() {
    while (!g_queue.empty() && !g_quit) {
        Message message = g_queue.front();
        g_queue.pop_front();
        g_dispatchAlt = message.alt;
        Luna::WindowProc(WindowHandle(), message.message, message.wParam, message.lParam);
        g_dispatchAlt = false;
    }
    if (g_quit) {
        g_queue.clear();
    }
}

// Frames a second in the caption, when the game asked for it.
void UpdateTitleInfo() {
    SDL_Window* window = LunaWindow();
    if (window == nullptr || !LunaSettings().drawTitleInfo) {
        return;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    if (g_titleSince == 0) {
        g_titleSince = now;
    }
    ++g_titleFrames;
    double elapsed = Seconds(now - g_titleSince);
    if (elapsed >= 1.0) {
        char caption[256];
        std::snprintf(caption, sizeof(caption), "%s - %.1f fps",
                      LunaSettings().applicationName.c_str(), g_titleFrames / elapsed);
        SDL_SetWindowTitle(window, caption);
        g_titleFrames = 0;
        g_titleSince = now;
    }
}

} // namespace

int LunaVirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    for (const KeyName& entry : kKeys) {
        if (entry.key == key) {
            return entry.virtualKey;
        }
    }
    return 0;
}

SDL_Keycode LunaKeycodeOf(int virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return SDLK_a + (virtualKey - 'A');
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return SDLK_0 + (virtualKey - '0');
    }
    for (const KeyName& entry : kKeys) {
        if (entry.virtualKey == virtualKey) {
            return entry.key;
        }
    }
    return SDLK_UNKNOWN;
}

std::function<void(int)>& LunaFrameHook() {
    return g_frameHook;
}

int LunaCurrentFrame() {
    return g_frame;
}
bool LunaDispatchAlt() {
    return g_dispatchAlt;
}
bool LunaScreenSaverAllowed() {
    return g_screenSaverAllowed;
}

void LunaPumpReset() {
    g_queue.clear();
    g_quit = false;
    g_offered = false;
    g_screenSaverAllowed = true;
    g_dispatchAlt = false;
    g_frame = 0;
    g_focused = true;
    g_minimized = false;
    g_deadline = 0;
    g_replay.clear();
    g_replayNext = 0;
    g_titleFrames = 0;
    g_titleSince = 0;
}

bool LunaLoadReplay(const std::string& path) {
    std::vector<ReplayEvent> events;
    if (!LunaReadReplayScript(path, &events)) {
        return false;
    }
    g_replay = std::move(events);
    g_replayNext = 0;
    if (!g_replay.empty()) {
        LunaInjectMousePosition(0, 0); // the script owns the mouse from now on
    }
    return true;
}

void LunaPostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool alt) {
    g_queue.push_back(Message{message, wParam, lParam, alt});
}

void LunaPostKey(int virtualKey, bool alt, bool repeat) {
    // lParam as Windows fills it: repeat count 1, context bit for Alt, previous-state bit
    // for a repeat.
    LPARAM lParam = 1 | (alt ? (1L << 29) : 0) | (repeat ? (1L << 30) : 0);
    LunaPostMessage(alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(virtualKey), lParam, alt);
}

bool LunaRunFrame() {
    if (!g_offered) {
        g_offered = true;
        OfferScreenSaverRequests();
    }
    // What the last frame posted (Luna::Exit's close) is handled before anything else.
    DispatchAll();
    if (g_quit) {
        return false;
    }
    const int next = g_frame + 1;
    const int maxFrames = LunaGetOptions().maxFrames;
    if (maxFrames > 0 && g_frame >= maxFrames) {
        PostClose();
    } else {
        if (!LunaIsHeadless()) {
            PumpSystemEvents();
            WaitWhileInactive();
            PaceFrame();
            PumpSystemEvents();
        }
        ApplyReplay(next);
        // The hook is called only for a frame that will run.
        if (g_frameHook && !ClosePending()) {
            g_frameHook(next);
        }
    }
    DispatchAll();
    if (g_quit) {
        return false;
    }
    g_frame = next;
    if (LunaIsHeadless()) {
        LunaSoundAdvanceFrame();
    }
    UpdateTitleInfo();
    return true;
}

BOOL Luna::MessageLoop() {
    return LunaRunFrame() ? 1 : 0;
}

void Luna::Exit() {
    LunaTest::RecordEvent("Exit");
    PostClose();
}

// Luna's own handling first (a close ends the pump), then the game's hook.
LRESULT Luna::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        g_quit = true;
    }
    if (LunaMessageHook != nullptr) {
        return LunaMessageHook(window, message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool LunaWindowInactive() {
    return !g_focused || g_minimized;
}
