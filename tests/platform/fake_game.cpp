/*
 * Supplies the callbacks Luna calls: GameInit and GameMain count the call, then run whatever
 * function a test has put in init or main. The counters, the hook and the recorded messages are
 * globals shared by the whole process, so they carry over from test to test until Reset puts them
 * back.
 */
#include "fake_game.h"

namespace FakeGame {

int initCalls = 0;
int mainCalls = 0;
int reportCalls = 0;
int framesRun = 0;
LunaHookProc hook = nullptr;
std::vector<SeenMessage> messages;

namespace {

void DefaultInit() {
    Luna::SetApplicationName("Fake Game");
    Luna::SetScreenSize(800, 600);
    Luna::SetFrameRate(60);
    Luna::SetWindowMode(1);
    Luna::SetUseOption(OPTION_DIRECT3D | OPTION_DIRECTINPUT | OPTION_DIRECTSOUND);
    Luna::SetLogFile("debug.log");
}

void DefaultMain() {
    // A null hook leaves LunaMessageHook untouched, so one installed earlier stays in force.
    if (hook != nullptr) {
        LunaMessageHook = hook;
    }
    while (Luna::MessageLoop()) {
        ++framesRun;
    }
}

} // namespace

std::function<void()> init = DefaultInit;
std::function<void()> main = DefaultMain;

LRESULT RecordingHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // GetKeyState reports a held key in the sign bit, hence the test for a negative value.
    messages.push_back(SeenMessage{message, wParam, lParam, GetKeyState(VK_MENU) < 0});
    return DefWindowProcA(window, message, wParam, lParam);
}

void Reset() {
    init = DefaultInit;
    main = DefaultMain;
    hook = nullptr;
    initCalls = 0;
    mainCalls = 0;
    reportCalls = 0;
    framesRun = 0;
    messages.clear();
}

} // namespace FakeGame

void GameInit() {
    ++FakeGame::initCalls;
    if (FakeGame::init) {
        FakeGame::init();
    }
}

void GameMain(int, char**) {
    ++FakeGame::mainCalls;
    if (FakeGame::main) {
        FakeGame::main();
    }
}

// A one-line report, so that tests can see where Luna writes it.
void LogSystemInformation() {
    ++FakeGame::reportCalls;
    Luna::Log("fake report\n");
}
