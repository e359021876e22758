// The shell: GameInit's settings, headless runs of the whole game driven by replay
// scripts, and the hook's table of messages.
#include <gtest/gtest.h>

#include "game/settings.h"
#include "game/shell.h"
#include "game/states.h"
#include "platform/luna/app_frame.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

using Shell = FreshGameTest;

std::vector<int> g_ran; // the index of the state whose Execute ran, frame by frame

// Wraps a game state to note each frame it runs; keys and the counter stay the inner
// state's own.
class Recorder : public State {
  public:
    // Takes ownership of inner. The index goes to the base class, so the recorder carries the
    // number of the slot it fills in g_states.
    explicit Recorder(State* inner, int index) : State(index), inner_(inner) {}
    ~Recorder() override { delete inner_; }
    int Execute() override {
        // Noted before the inner state runs, so the frame is on record whatever Execute goes on to
        // do.
        g_ran.push_back(index);
        return inner_->Execute();
    }
    int OnKey(int virtualKey, bool alt) override { return inner_->OnKey(virtualKey, alt); }

  private:
    State* inner_;
};

struct RunResult {
    int status;
    std::vector<int> ran;
    std::vector<int> hooked;
    // Starts as true, the value the tests do not want, so a run that ends before frame 2 cannot
    // pass for one that refused the screen saver.
    bool screenSaverAllowed = true;
};

// The whole game headless in a fresh folder, input from a replay script.
RunResult RunGame(TestGameFolder& folder, const std::string& replay) {
    // The list is global and outlives a run; a test that calls RunGame several times would
    // otherwise see the frames of earlier runs too.
    g_ran.clear();
    RunResult result{};
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns a RunResult.
    EXPECT_TRUE(folder.Write("replay.txt", replay));
    EXPECT_TRUE(LunaTest::SetReplayFile(folder.File("replay.txt").c_str()));
    LunaTest::SetHeadless(true);
    LunaTest::SetMaxFrames(100); // a run that does not end by itself fails, not hangs
    LunaTest::SetFrameHook([&](int frame) {
        // The states exist by the hook of frame 1, and the hook comes before that frame's Execute.
        // Wrapping them here therefore records frame 1 as well: four hooked frames match four
        // entries in ran.
        if (frame == 1) {
            for (int i = 0; i < 3; ++i) {
                g_states[i] = new Recorder(g_states[i], i);
            }
        }
        if (frame == 2) {
            result.screenSaverAllowed = LunaTest::ScreenSaverAllowed();
        }
        result.hooked.push_back(frame);
    });
    // Returns when the game has ended. The hook writes to the local result by reference, so result
    // has to live through this whole call.
    result.status = Luna::Run(0, nullptr);
    result.ran = g_ran;
    return result;
}

} // namespace

// Frame 1 runs state 0 and frame 2 state 1. The key of frame 3 is handled before that frame's
// Execute, so state 2 already runs in frame 3, and again in frame 4, after which the run ends.
TEST_F(Shell, EscAtFrameThreeRunsExactlyFourFrames) {
    TestGameFolder folder;
    RunResult run = RunGame(folder, "3 key escape\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.ran, (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(run.hooked, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(CountEvents("Exit"), 1);
    EXPECT_FALSE(run.screenSaverAllowed) << "the hook refuses the screen saver";
    EXPECT_NE(LunaTest::ReadLog().find("image/zombie.png"), std::string::npos)
        << "state 0 loaded the textures";
}

// The key arrives before state 0 has had its first Execute. State 2 takes frames 1 and 2, and the
// textures that state 0 would load never appear in the log.
TEST_F(Shell, EscAtFrameOneSkipsLoadingEntirely) {
    TestGameFolder folder;
    RunResult run = RunGame(folder, "1 key escape\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.ran, (std::vector<int>{2, 2}));
    EXPECT_EQ(LunaTest::ReadLog().find("image/"), std::string::npos) << "no texture was loaded:\n"
                                                                     << LunaTest::ReadLog();
}

// State 2 normally runs twice, here in frames 3 and 4. The second Esc in frame 4 starts its count
// over, which adds frame 5, but Exit still happens once.
TEST_F(Shell, ASecondEscRestartsTheFinalStatesCount) {
    TestGameFolder folder;
    RunResult run = RunGame(folder, "3 key escape\n4 key escape\n");
    EXPECT_EQ(run.ran, (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_EQ(CountEvents("Exit"), 1);
}

TEST_F(Shell, AltEnterSwitchesTheScreenModeOnlyInTheMainLoopOncePerPress) {
    TestGameFolder folder;
    RunResult run = RunGame(folder, "1 key return alt   # state 0: nothing\n"
                                    "2 key return alt   # state 1: one switch\n"
                                    "3 key return alt\n"
                                    "3 key return alt   # a repeat: another\n"
                                    "4 key return       # no Alt: nothing\n"
                                    "5 key escape\n"
                                    "5 key return alt   # now state 2: nothing\n"
                                    "6 key return alt\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.ran, (std::vector<int>{0, 1, 1, 1, 2, 2}));
    // One switch from frame 2 and two from frame 3. In frame 5 the Esc comes first in the script,
    // so the Alt+Enter after it already meets state 2 and adds nothing.
    EXPECT_EQ(CountEvents("ChangeScreenMode"), 3);
}

// Closing in frame 4 stops the run before that frame's Execute, which leaves three entries for
// frames 1 to 3. State 2 gets no frame, so its Exit event is missing too.
TEST_F(Shell, TheCloseBoxEndsTheRunWithoutTheFinalState) {
    TestGameFolder folder;
    RunResult run = RunGame(folder, "4 close\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.ran, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(CountEvents("Exit"), 0);
}

// The slots held recorders by the end of the run. Each recorder deletes the state it wraps, so the
// shell's ordinary deletion of g_states covers both objects.
TEST_F(Shell, TheRunTearsEverythingDown) {
    TestGameFolder folder;
    RunResult run = RunGame(folder, "2 key escape\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(g_states[0], nullptr);
    EXPECT_EQ(g_states[1], nullptr);
    EXPECT_EQ(g_states[2], nullptr);
    EXPECT_EQ(g_config, nullptr);
    EXPECT_EQ(LunaMessageHook, GameWindowProc) << "installed and never removed";
}

// Calls GameInit without Luna::Run, so the test itself has to do the steps around it: find the
// executable's folder and change into it before, and free the configuration after.
TEST_F(Shell, GameInitHandsLunaTheGamesSettings) {
    struct Case {
        const char* conf;
        bool windowed;
    };
    // "zero" holds no integer, so it falls back to windowed like "1".
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"zero", true}}) {
        TestGameFolder folder;
        ASSERT_TRUE(folder.Write("game.conf", c.conf));
        LunaResolveExeDirectory();
        Luna::ChangeToExeDirectory();
        GameInit();
        const LunaAppSettings& settings = LunaSettings();
        EXPECT_EQ(settings.applicationName, "Zombie Chain");
        EXPECT_EQ(settings.width, 800);
        EXPECT_EQ(settings.height, 600);
        EXPECT_EQ(settings.frameRate, 60);
        EXPECT_EQ(settings.windowed, c.windowed) << c.conf;
        EXPECT_FALSE(settings.showCursor);
        EXPECT_FALSE(settings.drawTitleInfo);
        EXPECT_FALSE(settings.drawBootLog);
        EXPECT_EQ(settings.useOptions, 7u);
        EXPECT_EQ(LunaLogPath(), std::string(Luna::GetExeDirectory()) + "/debug.log");
        ASSERT_NE(g_config, nullptr);
        EXPECT_EQ(g_config->windowMode, c.windowed ? 1 : 0);
        // No run follows that would free g_config, and the next case calls GameInit again.
        // Clearing the pointer keeps it from naming a deleted object.
        delete g_config;
        g_config = nullptr;
        LunaLogForget();
    }
}

TEST_F(Shell, AFullScreenConfigurationStartsTheRunFullScreen) {
    TestGameFolder folder;
    ASSERT_TRUE(folder.Write("game.conf", "0\n"));
    // Starts as true, so the test also fails if the hook never runs.
    bool windowedInFrameOne = true;
    LunaTest::SetHeadless(true);
    LunaTest::SetMaxFrames(1);
    LunaTest::SetFrameHook([&](int) { windowedInFrameOne = LunaTest::IsWindowed(); });
    EXPECT_EQ(Luna::Run(0, nullptr), 0);
    EXPECT_FALSE(windowedInFrameOne);
}

TEST_F(Shell, BadInputNeverStopsTheStart) {
    struct Case {
        const char* name;
        void (*prepare)(TestGameFolder&);
    };
    // Writing "game.conf/inside" or "debug.log/inside" turns the name before the slash into a
    // folder, which cannot be opened as the file the game wants. The binary contents carry their
    // length because they begin with a NUL byte.
    const Case cases[] = {
        {"binary game.conf",
         [](TestGameFolder& f) { f.Write("game.conf", std::string("\x00\xff\x7f\x80\n", 5)); }},
        {"game.conf is a folder", [](TestGameFolder& f) { f.Write("game.conf/inside", "0"); }},
        {"debug.log cannot be written",
         [](TestGameFolder& f) { f.Write("debug.log/inside", "x"); }},
    };
    for (const Case& c : cases) {
        TestGameFolder folder;
        c.prepare(folder);
        RunResult run = RunGame(folder, "3 key escape\n");
        EXPECT_EQ(run.status, 0) << c.name;
        // The same frames as an ordinary run with Esc in frame 3: bad input costs neither a state
        // nor a frame.
        EXPECT_EQ(run.ran, (std::vector<int>{0, 1, 2, 2})) << c.name;
    }
}

TEST_F(Shell, TheHookHandsKeysToTheCurrentStateAndRefusesTheScreenSaver) {
    TestGameFolder folder;
    TestPlatform platform;
    ASSERT_TRUE(platform.started());
    HWND window = nullptr;

    // Before the states exist a key changes nothing.
    g_stateIndex = 1;
    // The index already names state 1 while its slot is still null, so the hook must check the
    // slot before it passes the key on.
    EXPECT_EQ(GameWindowProc(window, WM_KEYDOWN, VK_ESCAPE, 1), 0);
    EXPECT_EQ(g_stateIndex, 1);

    g_states[0] = new PrepareResourceState(0);
    g_states[1] = new MainLoopState(1);
    g_states[2] = new FinalizeState(2);
    LunaTest::ClearTrace();

    // The switches are a running total, as the trace is not cleared between the cases.
    struct Case {
        UINT message;
        WPARAM wParam;
        LRESULT result;
        int index; // after the message
        int switches;
    };
    // The order matters: each case starts from the index the one before left. Esc moves it from 1
    // to 2, so the last Return is tried on state 2. The low four bits of a WM_SYSCOMMAND wParam
    // belong to the system, so SC_MONITORPOWER with 0x2 added is still the monitor command.
    const Case cases[] = {
        {WM_KEYDOWN, 'A', 0, 1, 0},
        {WM_KEYDOWN, VK_RETURN, 0, 1, 0},
        // A system key without Alt held now (F10, say) is not Alt+Enter.
        {WM_SYSKEYDOWN, VK_RETURN, 0, 1, 0},
        {WM_SYSCOMMAND, SC_SCREENSAVE, 0, 1, 0},
        {WM_SYSCOMMAND, SC_MONITORPOWER | 0x2, 0, 1, 0},
        {WM_SYSCOMMAND, 0xF020, 0, 1, 0}, // minimise: the default path
        {WM_CLOSE, 0, 0, 1, 0},
        {WM_KEYDOWN, VK_ESCAPE, 0, 2, 0},
        {WM_KEYDOWN, VK_RETURN, 0, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameWindowProc(window, c.message, c.wParam, 0), c.result) << c.message;
        EXPECT_EQ(g_stateIndex, c.index) << c.message << " " << c.wParam;
        EXPECT_EQ(CountEvents("ChangeScreenMode"), c.switches);
    }

    // Alt held: an injected Alt+Enter reaches the main loop as a system key.
    g_stateIndex = 1;
    LunaTest::PressKey(VK_RETURN, true);
    // No run has installed the hook in this test, so it is set by hand before AdvanceFrame
    // delivers the injected key.
    LunaMessageHook = GameWindowProc;
    LunaTest::AdvanceFrame();
    EXPECT_EQ(CountEvents("ChangeScreenMode"), 1);
    EXPECT_EQ(g_stateIndex, 1);

    // The loop variable is a reference to the pointer, so the null is stored in g_states itself
    // and the hook finds empty slots afterwards.
    for (State*& state : g_states) {
        delete state;
        state = nullptr;
    }
    EXPECT_EQ(GameWindowProc(window, WM_KEYDOWN, VK_ESCAPE, 1), 0);
    EXPECT_EQ(g_stateIndex, 1) << "after the states are gone a key changes nothing";
}
