// The platform's test interface: run the platform in-process without a display, inject
// input, run frames, and read a trace of what the game asked of the platform. Tests only;
// the game never includes this.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "luna.h"

namespace LunaTest {

// Settings for the next Luna::Run or StartPlatform in this process (the LUNA_ variables
// set the same options for the executable).
void SetHeadless(bool headless);
void SetExeDirectory(const char* directory); // the game folder the run uses
void SetMaxFrames(int frames);
void SetTextureMemoryMB(int megabytes); // 0: none free; negative: the default
void SetPowerOfTwoTextures(bool on);
void SetAudioOut(const char* wavPath);
void SetShots(const char* frames, const char* directory);
// A replay script as LUNA_REPLAY gives it; false (one line on standard error) when the file
// cannot be read or holds a line that is not an event. "" clears it.
bool SetReplayFile(const char* path);

// Called at the start of every frame (each nonzero return of Luna::MessageLoop), with the
// frame's number from 1, before the frame's state runs. Input injected here is in effect in
// that frame.
void SetFrameHook(std::function<void(int frame)> hook);

// Starts the headless devices and the log without the game's callbacks, for tests that
// call the game's steps themselves; StopPlatform releases everything again.
bool StartPlatform();
void StopPlatform();
// Everything a test may have set or left behind put back as the process started: the
// platform stopped and every Luna object released, the settings of the next run and those
// GameInit asks for, the frame and message hooks, the injected failures and version record,
// the mouse, the trace and the log. For suites that run many tests in one process.
void ResetPlatform();
// One frame's platform work outside Luna::Run: what MessageLoop does between two frames
// (pending key messages dispatched to the hook, headless sound advanced).
void AdvanceFrame();

// Input, as the next sample and the next dispatch see it.
void SetMousePosition(int x, int y);
void SetMouseButton(int button, bool down); // 0 left, 1 right, 2 middle
void PressKey(int virtualKey, bool alt);    // one WM_KEYDOWN (WM_SYSKEYDOWN with alt)
void RequestClose();                        // the close box

// The draw trace: every CTexture::DrawRotate call, loaded texture or not.
struct DrawCall {
    const CTexture* texture;
    bool loaded;
    RECT dst;
    float z;
    RECT src;
    long angle;
    D3DCOLOR color;
    int blend;
};
const std::vector<DrawCall>& DrawCalls();

// Every platform call of interest in order, as text: "Refresh", "Clear ff000000",
// "BeginScene", "EndScene", "SetRenderState <state> <value>",
// "SetTextureStageState <stage> <state> <value>", "Draw", "ChangeScreenMode", "Exit",
// and the sound commands "se load <name>", "se volume <name> <percent>",
// "se play <name> <loop>", "se stop <name>", "se release <name>" and the music module's
// "bgm create <offset> <size>", "bgm play <loops>", "bgm volume <percent>",
// "bgm release".
const std::vector<std::string>& Events();
void ClearTrace();

// Used by the platform to fill the trace. Recording is on in-process; the executable
// switches it off, since a real frame of thousands of draws should not pay for it.
void SetTracing(bool on);
bool Tracing();
void RecordDraw(const DrawCall& call);
void RecordEvent(const std::string& event);

// Failure injection.
void FailBeginScene(bool fail);

// The start-up report's version query: a given record instead of uname. extendedFails
// makes the extended query fail, plainFails the plain one as well.
void SetVersionRecord(const OSVERSIONINFOEXA& record, bool extendedFails, bool plainFails);

// The whole text of the log file so far ("" when there is none).
std::string ReadLog();

// What the platform made of the game's requests.
bool IsWindowed();         // the screen mode now (after Alt+Enter toggles)
bool ScreenSaverAllowed(); // false once the hook refused the screen-saver requests
int DeviceStateWrites();   // render-state values that got past the cache since start-up

} // namespace LunaTest
