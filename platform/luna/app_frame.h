// Seams between the application-frame files of the platform layer (settings, log, pump,
// input, window calls). Platform code only.
#pragma once

#include <functional>
#include <string>

#include "luna_internal.h"

// What GameInit asked for; Luna's own defaults until then.
struct LunaAppSettings {
    std::string applicationName = "Luna";
    int width = 800;
    int height = 600;
    int frameRate = 60;
    bool windowed = true;
    bool showCursor = true;
    bool drawTitleInfo = false;
    bool drawBootLog = false;
    DWORD useOptions = OPTION_DIRECT3D | OPTION_DIRECTINPUT;
};
LunaAppSettings& LunaSettings();

namespace Luna {
// Start-up report first, then graphics, input and sound as the use options ask. False
// when graphics could not start.
bool InitDevices(DWORD options);
} // namespace Luna

// The executable's directory (or the test's game folder), resolved once per run.
void LunaResolveExeDirectory();
// Stops the devices and releases every Luna object, the reverse of InitDevices.
void LunaShutdownDevices();

// The test platform: headless devices and the log on the test's game folder, without the
// window and the game's callbacks; stopping releases everything for the next start.
bool LunaStartHeadlessPlatform();
void LunaStopHeadlessPlatform();

// Log (log.cpp). The path is absolute or relative to the executable's directory.
// Until LunaLogStart the old file stays and lines wait in memory.
void LunaLogSetFile(const char* fileName);
void LunaLogStart();
// Closes the file; its path stays for reading until LunaLogForget.
void LunaLogClose();
void LunaLogForget();
const std::string& LunaLogPath();

// Message pump (message_loop.cpp).
// Forgets the previous run: frame count, queued messages, quit, pacing, the replay.
void LunaPumpReset();
// Loads a replay script; false (and one line on standard error) when it cannot be read.
bool LunaLoadReplay(const std::string& path);
// Queues a message for the next dispatch; alt says Alt is held while it is dispatched.
void LunaPostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool alt);
// The key message of a press: WM_SYSKEYDOWN with Alt, else WM_KEYDOWN.
void LunaPostKey(int virtualKey, bool alt, bool repeat);
// One system event into the pump's messages and window state.
void LunaTranslateEvent(const SDL_Event& event);
// Whether the pump would wait now: the window has lost the focus or is minimised.
bool LunaWindowInactive();
// One frame's platform work: pending messages dispatched, headless sound advanced. False
// once the close has been seen.
bool LunaRunFrame();
// Alt held by the message being dispatched (an injected key press).
bool LunaDispatchAlt();
// Called with each frame's number before the frame runs (tests).
std::function<void(int)>& LunaFrameHook();
// Virtual keys and SDL's key codes, both ways; 0 / SDLK_UNKNOWN for keys without one.
int LunaVirtualKeyOf(SDL_Keycode key);
SDL_Keycode LunaKeycodeOf(int virtualKey);
bool LunaScreenSaverAllowed();

// Input (input.cpp).
void LunaInputReset();
// Injected mouse state, used instead of the system's from the first injection on (always
// when headless).
void LunaInjectMousePosition(int x, int y);
void LunaInjectMouseButton(int button, bool down);

// Window calls (win32.cpp): the test's version record in place of uname.
void LunaSetVersionOverride(const OSVERSIONINFOEXA* record, bool extendedFails, bool plainFails);

// Test interface (test_interface.cpp): BeginScene made to fail.
bool LunaTestBeginSceneFails();

// Graphics (graphics.cpp).
bool LunaIsWindowed();
// Render-state and texture-stage values that reached the device since start-up.
int LunaDeviceStateWrites();
