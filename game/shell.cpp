// The game's side of Luna's application frame: the settings before the window exists,
// the run of the three states, and the hook that hands key presses to the current state.
#include "shell.h"

#include "settings.h"
#include "sound/sound_setup.h"
#include "states.h"

State* g_states[3] = {nullptr, nullptr, nullptr};
int g_stateIndex = 0;
GameConfig* g_config = nullptr;

namespace {

constexpr const char* kTitle = "Zombie Chain";

// The current state, or null while the states do not exist (or the index is foreign).
State* CurrentState() {
    if (g_stateIndex < 0 || g_stateIndex >= 3) {
        return nullptr;
    }
    return g_states[g_stateIndex];
}

} // namespace

// Hands Luna the game's settings; called before the window and the devices exist.
void GameInit() {
    g_config = new GameConfig("game.conf");
    Luna::SetApplicationName(kTitle);
    Luna::SetScreenSize(800, 600);
    Luna::SetFrameRate(60);
    Luna::SetWindowMode(g_config->windowMode == 1 ? 1 : 0);
    Luna::SetShowCursor(0);
    Luna::SetDrawTitleInfo(0);
    Luna::SetUseOption(OPTION_DIRECT3D | OPTION_DIRECTINPUT | OPTION_DIRECTSOUND);
    Luna::SetLogFile("debug.log");
    Luna::SetDrawBootLog(0);
}

// The whole run: hook, sound, the states one frame at a time, then the teardown in order.
void GameMain(int, char**) {
    LunaMessageHook = GameWindowProc;
    InitSound(); // a failed start leaves the game silent; the sound calls then do nothing

    g_states[0] = new PrepareResourceState(0);
    g_states[1] = new MainLoopState(1);
    g_states[2] = new FinalizeState(2);
    g_stateIndex = 0;

    while (Luna::MessageLoop()) {
        State* state = CurrentState();
        if (state == nullptr) {
            break;
        }
        g_stateIndex = state->Execute();
    }

    for (State*& state : g_states) {
        delete state;
        state = nullptr;
    }
    delete g_config;
    g_config = nullptr;
    UninitSound();
}

// Key presses go to the current state between two frames; screen-saver and monitor
// power-off requests are refused; everything else takes the default path.
LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (State* state = CurrentState()) {
            g_stateIndex = state->OnKey(static_cast<int>(wParam), false);
        }
        break;
    case WM_SYSKEYDOWN:
        if (State* state = CurrentState()) {
            bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
            g_stateIndex = state->OnKey(static_cast<int>(wParam), alt);
        }
        break;
    case WM_SYSCOMMAND: {
        WPARAM command = wParam & 0xFFF0;
        if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) {
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
