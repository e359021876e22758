// A stand-in game for the platform suite, which links the platform alone: the callbacks
// Luna calls, doing what a test sets and recording what happened.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/luna/luna.h"

namespace FakeGame {

// GameInit: by default the game's own settings under the name "Fake Game" (windowed,
// graphics, input and sound, debug.log); a test may replace it.
extern std::function<void()> init;
// GameMain: by default installs hook (when set) and runs frames until the pump ends.
extern std::function<void()> main;
// The message hook the default GameMain installs; null: none.
extern LunaHookProc hook;

// What the default callbacks saw.
extern int initCalls;
extern int mainCalls;
extern int reportCalls;
extern int framesRun; // nonzero returns of Luna::MessageLoop in the default GameMain

// Every message the recording hook saw, as "message wParam lParam".
struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool altHeld; // GetKeyState(VK_MENU) while it was dispatched
};
extern std::vector<SeenMessage> messages;
// A hook that records every message and returns DefWindowProcA's result.
LRESULT RecordingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The callbacks, the hook and the counts back to their defaults, for the next test: a
// test's own callbacks may hold references to what it has since left behind.
void Reset();

} // namespace FakeGame
