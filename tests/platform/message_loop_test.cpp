// The message pump: frame numbering, the replay script, key messages, closes, the frame
// limit and the screen-saver rule.
#include <gtest/gtest.h>

#include "fake_game.h"
#include "platform/luna/app_frame.h"
#include "platform/luna/luna_test.h"
#include "temp_folder.h"

namespace {

struct Dispatched {
    int frame; // the frame the message arrived for
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool alt;
};
std::vector<Dispatched> g_seen;
// After SetUp only the frame hook of RunHeadless writes this, so messages recorded in tests with
// another frame hook, or none, carry frame 0.
int g_startingFrame = 0;

LRESULT RecordWithFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back({g_startingFrame, message, wParam, lParam, GetKeyState(VK_MENU) < 0});
    return DefWindowProcA(window, message, wParam, lParam);
}

// The hook also sees closes and system commands, so the two key-down messages are picked out here,
// in the order they were dispatched.
std::vector<Dispatched> Keys() {
    std::vector<Dispatched> keys;
    for (const Dispatched& d : g_seen) {
        if (d.message == WM_KEYDOWN || d.message == WM_SYSKEYDOWN) {
            keys.push_back(d);
        }
    }
    return keys;
}

int Count(UINT message) {
    int n = 0;
    for (const Dispatched& d : g_seen) {
        n += d.message == message ? 1 : 0;
    }
    return n;
}

// A headless run of the fake game with the recording hook and a frame hook that notes the
// frame about to start.
int RunHeadless() {
    LunaTest::SetHeadless(true);
    // The default GameMain is what installs this hook. A test that replaces FakeGame::main must
    // set LunaMessageHook itself or nothing is recorded.
    FakeGame::hook = RecordWithFrame;
    LunaTest::SetFrameHook([](int frame) { g_startingFrame = frame; });
    return Luna::Run(0, nullptr);
}

// Each test sees only the messages of its own runs.
class MessageLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        g_seen.clear();
        g_startingFrame = 0;
    }
};

// Alt is given only by the modifier mask; no press of the Alt key itself is sent, so the
// translation has to take it from this event.
SDL_Event KeyEvent(SDL_Keycode key, Uint16 mod, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

} // namespace

TEST_F(MessageLoop, FramesCountFromOneAndTheHookSeesEachBeforeItRuns) {
    TempFolder folder;
    std::vector<int> hooked;
    std::vector<int> counted;
    LunaTest::SetHeadless(true);
    LunaTest::SetMaxFrames(5);
    // This lambda and the one below capture locals by reference, so they may be called only while
    // this test is running.
    LunaTest::SetFrameHook([&](int frame) { hooked.push_back(frame); });
    FakeGame::main = [&] {
        while (Luna::MessageLoop()) {
            counted.push_back(LunaCurrentFrame());
        }
    };
    EXPECT_EQ(Luna::Run(0, nullptr), 0);
    // The sixth call of MessageLoop returns false without calling the hook, so both lists stop at
    // 5.
    EXPECT_EQ(hooked, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(MessageLoop, ReplayEventsAreInEffectWhenTheirFrameRuns) {
    TempFolder folder;
    ASSERT_TRUE(folder.Write("replay.txt", "# a comment line\n"
                                           "2 move 10 -20   # trailing comment\n"
                                           "3 press left\n"
                                           "3 key escape\n"
                                           "3 key a alt\n"
                                           "\n"
                                           "4 release left\n"
                                           "4 press right\n"
                                           "4 key 7\n"
                                           "6 close\n"));
    ASSERT_TRUE(LunaTest::SetReplayFile(folder.File("replay.txt").c_str()));
    struct Sample {
        int frame;
        LunaMouseData mouse;
    };
    std::vector<Sample> samples;
    FakeGame::main = [&] {
        LunaMessageHook = RecordWithFrame;
        while (Luna::MessageLoop()) {
            // GetMouseData returns the last sample taken, so without a Refresh in each frame the
            // replayed moves and buttons would not show.
            LunaInput::Refresh();
            LunaMouseData mouse{};
            LunaInput::GetMouseData(&mouse);
            samples.push_back({LunaCurrentFrame(), mouse});
        }
    };
    EXPECT_EQ(RunHeadless(), 0);

    // The close of frame 6 ends the run before frame 6.
    ASSERT_EQ(samples.size(), 5u);
    // Index i holds frame i + 1: samples[0] is frame 1, before any event, and samples[1] is frame
    // 2, where the script moves the mouse to 10, -20.
    EXPECT_EQ(samples[0].mouse.x, 0);
    EXPECT_EQ(samples[1].mouse.x, 10);
    EXPECT_EQ(samples[1].mouse.y, -20);
    EXPECT_EQ(samples[1].mouse.left, 0);
    EXPECT_EQ(samples[2].mouse.left, 1);
    EXPECT_EQ(samples[3].mouse.left, 0);
    EXPECT_EQ(samples[3].mouse.right, 1);
    // The script has nothing for frame 5: a button stays held until its release line.
    EXPECT_EQ(samples[4].mouse.right, 1);

    std::vector<Dispatched> keys = Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].frame, 3);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_FALSE(keys[0].alt);
    // Two keys of one frame arrive in script order. The lower-case "a" becomes the virtual key
    // 'A', and "alt" turns the message into WM_SYSKEYDOWN.
    EXPECT_EQ(keys[1].frame, 3);
    EXPECT_EQ(keys[1].message, WM_SYSKEYDOWN);
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>('A'));
    EXPECT_TRUE(keys[1].alt);
    EXPECT_EQ(keys[2].frame, 4);
    EXPECT_EQ(keys[2].wParam, static_cast<WPARAM>('7'));
    EXPECT_EQ(Count(WM_CLOSE), 1);
    EXPECT_FALSE(GetKeyState(VK_MENU) < 0) << "Alt is held only while its key is dispatched";
}

TEST_F(MessageLoop, ReplayLinesThatAreNoEventAreRefused) {
    TempFolder folder;
    // Each line breaks one rule: no frame number, a frame below 1, an unknown verb, missing or
    // non-numeric coordinates, an unknown button or key, a missing key, a word too many, or a
    // letter stuck to the number.
    const char* bad[] = {
        "key escape",        "0 key escape", "-1 close",        "3 jump",
        "3 move 10",         "3 move x y",   "3 press middle2", "3 key",
        "3 key escape ctrl", "3 key ab",     "3 close now",     "3x close",
    };
    for (const char* line : bad) {
        ASSERT_TRUE(folder.Write("replay.txt", std::string(line) + "\n"));
        EXPECT_FALSE(LunaTest::SetReplayFile(folder.File("replay.txt").c_str())) << line;
    }
    EXPECT_FALSE(LunaTest::SetReplayFile(folder.File("missing.txt").c_str()));
    // The counterpart: negative coordinates, several events in one frame, an upper-case key,
    // skipped frame numbers and a closing comment are all accepted.
    ASSERT_TRUE(folder.Write("replay.txt", "1 move -5 900\n2 press middle\n2 key Z alt\n"
                                           "2 key return\n9 release right\n# done\n"));
    EXPECT_TRUE(LunaTest::SetReplayFile(folder.File("replay.txt").c_str()));
}

TEST_F(MessageLoop, ExitEndsThePumpBeforeAnotherFrameRuns) {
    TempFolder folder;
    int frames = 0;
    FakeGame::main = [&] {
        LunaMessageHook = RecordWithFrame;
        while (Luna::MessageLoop()) {
            // Exit is called inside frame 2, whose body still finishes; the next MessageLoop call
            // returns false, so the count stays at 2.
            if (++frames == 2) {
                Luna::Exit();
            }
        }
    };
    std::vector<int> hooked;
    LunaTest::SetHeadless(true);
    LunaTest::SetFrameHook([&](int frame) { hooked.push_back(frame); });
    EXPECT_EQ(Luna::Run(0, nullptr), 0);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(hooked, (std::vector<int>{1, 2})) << "no hook call for a frame that never runs";
    EXPECT_EQ(Count(WM_CLOSE), 1);
    // Nothing may be traced after the Exit event, not even while Run winds down.
    EXPECT_EQ(LunaTest::Events().back(), "Exit");
}

TEST_F(MessageLoop, MaxFramesEndsTheRunAsTheCloseBoxDoes) {
    TempFolder folder;
    LunaTest::SetMaxFrames(3);
    EXPECT_EQ(RunHeadless(), 0);
    EXPECT_EQ(FakeGame::framesRun, 3);
    // The limit has to reach the hook as a single WM_CLOSE, not merely stop the loop.
    EXPECT_EQ(Count(WM_CLOSE), 1);
}

TEST_F(MessageLoop, KeysOfTheSystemBecomeTheHooksMessagesRepeatsIncluded) {
    TempFolder folder;
    ASSERT_TRUE(LunaTest::StartPlatform());
    LunaMessageHook = RecordWithFrame;
    LunaTranslateEvent(KeyEvent(SDLK_ESCAPE, KMOD_NONE, false));
    LunaTranslateEvent(KeyEvent(SDLK_RETURN, KMOD_LALT, false));
    LunaTranslateEvent(KeyEvent(SDLK_RETURN, KMOD_RALT, true));
    LunaTranslateEvent(KeyEvent(SDLK_q, KMOD_NONE, true));
    LunaTranslateEvent(KeyEvent(SDLK_5, KMOD_NONE, false));
    LunaTranslateEvent(KeyEvent(SDLK_F13, KMOD_NONE, false)); // no virtual key: dropped
    SDL_Event up = KeyEvent(SDLK_ESCAPE, KMOD_NONE, false);
    up.type = SDL_KEYUP; // releases are not delivered
    LunaTranslateEvent(up);
    EXPECT_TRUE(Keys().empty()) << "nothing is dispatched before the frame";
    LunaTest::AdvanceFrame();

    std::vector<Dispatched> keys = Keys();
    // Seven events went in; the key without a virtual key and the release drop out, and the other
    // five keep their order.
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_FALSE(keys[0].alt);
    EXPECT_EQ(keys[1].message, WM_SYSKEYDOWN);
    EXPECT_EQ(keys[1].wParam, static_cast<WPARAM>(VK_RETURN));
    EXPECT_TRUE(keys[1].alt);
    // Bit 30 of a key message's lParam is the previous key state: clear when the key was up
    // before, set when it was already down and is repeating.
    EXPECT_EQ(keys[1].lParam & (1L << 30), 0) << "a first press";
    EXPECT_EQ(keys[2].message, WM_SYSKEYDOWN);
    EXPECT_TRUE(keys[2].alt);
    EXPECT_NE(keys[2].lParam & (1L << 30), 0) << "a repeat";
    EXPECT_EQ(keys[3].message, WM_KEYDOWN);
    EXPECT_EQ(keys[3].wParam, static_cast<WPARAM>('Q'));
    EXPECT_EQ(keys[4].wParam, static_cast<WPARAM>('5'));
    LunaTest::StopPlatform();
}

TEST_F(MessageLoop, TheWindowsCloseEndsThePumpOnce) {
    TempFolder folder;
    ASSERT_TRUE(LunaTest::StartPlatform());
    LunaMessageHook = RecordWithFrame;
    // One frame runs first, so the false results below can only come from the close.
    EXPECT_TRUE(Luna::MessageLoop());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    LunaTranslateEvent(close);
    // SDL follows the close of the last window with SDL_QUIT, so one click on the close box can
    // deliver both events. Together they must make one WM_CLOSE.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    LunaTranslateEvent(quit);
    LunaTest::PressKey(VK_ESCAPE, false); // after the close: never dispatched
    EXPECT_FALSE(Luna::MessageLoop());
    // The pump stays ended: asking again neither starts a frame nor sends a second close.
    EXPECT_FALSE(Luna::MessageLoop());
    EXPECT_EQ(Count(WM_CLOSE), 1);
    EXPECT_TRUE(Keys().empty());
    LunaTest::StopPlatform();
}

TEST_F(MessageLoop, FocusAndMinimisingMakeTheWindowInactive) {
    TempFolder folder;
    ASSERT_TRUE(LunaTest::StartPlatform());
    struct Step {
        Uint8 event;
        bool inactive;
    };
    // The steps build on one another, so their order matters. Focus and minimising are separate
    // conditions: gaining focus while minimised leaves the window inactive, and only the restore
    // makes it active again.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},  {SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_RESTORED, false},
    };
    EXPECT_FALSE(LunaWindowInactive());
    for (const Step& step : steps) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = step.event;
        LunaTranslateEvent(event);
        EXPECT_EQ(LunaWindowInactive(), step.inactive) << int(step.event);
    }
    LunaTest::StopPlatform();
}

TEST_F(MessageLoop, TheScreenSaverStaysOffOnlyWhenTheHookRefuses) {
    struct Case {
        LunaHookProc hook;
        bool allowed;
    };
    // Returns 0 for WM_SYSCOMMAND without passing it to DefWindowProcA, which is how a hook
    // refuses. It captures nothing, as it must to convert to a LunaHookProc.
    auto refuse = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        g_seen.push_back({0, message, wParam, lParam, false});
        if (message == WM_SYSCOMMAND) {
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    };
    // No hook, or one that passes the message on to DefWindowProcA, leaves the screen saver
    // allowed.
    const Case cases[] = {{nullptr, true}, {RecordWithFrame, true}, {refuse, false}};
    for (const Case& c : cases) {
        TempFolder folder;
        // SetUp runs once for the whole loop, so each case has to drop the messages of the one
        // before.
        g_seen.clear();
        ASSERT_TRUE(LunaTest::StartPlatform());
        LunaMessageHook = c.hook;
        LunaTest::AdvanceFrame();
        EXPECT_EQ(LunaTest::ScreenSaverAllowed(), c.allowed);
        if (c.hook != nullptr) {
            ASSERT_EQ(g_seen.size(), 2u);
            EXPECT_EQ(g_seen[0].message, WM_SYSCOMMAND);
            EXPECT_EQ(g_seen[0].wParam, SC_SCREENSAVE);
            // The system uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are
            // masked off before comparing.
            EXPECT_EQ(g_seen[1].wParam & 0xFFF0, SC_MONITORPOWER);
        }
        LunaTest::AdvanceFrame();
        // The list was not cleared after the first frame, so a total still at 2 means the second
        // frame offered nothing. Without a hook nothing is recorded at all.
        EXPECT_EQ(Count(WM_SYSCOMMAND), c.hook != nullptr ? 2 : 0) << "offered once per run";
        LunaTest::StopPlatform();
    }
    // The last case leaves the refusing hook in this global, where later tests would meet it.
    LunaMessageHook = nullptr;
}
