// The three states and their base: staying, counting, changing, keys, the close on the
// second frame of FinalizeState.
#include <gtest/gtest.h>

#include "game/states.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

using States = FreshGameTest;

// A state of our own that records which of its virtual operations ran.
class ProbeState : public State {
  public:
    // Each override notes its call and then runs the base version, so the counter and the returned
    // index are still those of State. The notes show whether a handler went through the virtual
    // operation.
    explicit ProbeState(int index) : State(index) {}
    int Execute() override { return Stay(); }
    int Stay() override {
        calls.push_back("Stay");
        return State::Stay();
    }
    int ChangeTo(int next) override {
        calls.push_back("ChangeTo " + std::to_string(next));
        return State::ChangeTo(next);
    }
    std::vector<std::string> calls;
};

} // namespace

TEST_F(States, ContinueCountsAndWrapsAtSixteenBitsAndChangeToClearsTheStateLeft) {
    ProbeState state(1);
    EXPECT_EQ(state.GetCounter(), 0);
    // 65535 steps bring the counter to the largest 16-bit value, so the next one must give 0.
    for (int i = 0; i < 65535; ++i) {
        ASSERT_EQ(state.Continue(), 1);
    }
    EXPECT_EQ(state.GetCounter(), 65535);
    EXPECT_EQ(state.Continue(), 1);
    EXPECT_EQ(state.GetCounter(), 0) << "wraps";
    // Counts up to 2 again, so that the reset by ChangeTo can be told from the 0 left by the wrap.
    state.Continue();
    state.Continue();

    ProbeState entered(2);
    entered.Continue();
    EXPECT_EQ(state.ChangeTo(2), 2);
    EXPECT_EQ(state.GetCounter(), 0);
    EXPECT_EQ(entered.GetCounter(), 1) << "the state entered keeps its count";
}

TEST_F(States, EscChangesToTheFinalStateAndOtherKeysStayThroughTheVirtualTable) {
    struct Case {
        int key;
        bool alt;
        int next;
        const char* call;
    };
    const Case cases[] = {
        {VK_ESCAPE, false, 2, "ChangeTo 2"},
        {VK_ESCAPE, true, 2, "ChangeTo 2"},
        {VK_RETURN, false, 0, "Stay"},
        {VK_RETURN, true, 0, "Stay"},
        {'A', false, 0, "Stay"},
        {VK_MENU, true, 0, "Stay"},
    };
    for (const Case& c : cases) {
        // A fresh state for each key, counted once. The notes then hold this key's call alone, and
        // the counter tells a change, which clears it to 0, from a stay, which leaves it at 1.
        ProbeState state(0);
        state.Continue();
        EXPECT_EQ(state.OnKey(c.key, c.alt), c.next) << c.key;
        EXPECT_EQ(state.calls, std::vector<std::string>{c.call}) << c.key;
        EXPECT_EQ(state.GetCounter(), c.next == 2 ? 0 : 1) << c.key;
    }
}

TEST_F(States, MouseOperationsStay) {
    ProbeState state(1);
    EXPECT_EQ(state.OnMouseButton(0x201, 10, 20), 1);
    EXPECT_EQ(state.OnMouseMove(10, 20, 0), 1);
    // Both handlers end in Stay and so return the state's own index, 1.
    EXPECT_EQ(state.calls, (std::vector<std::string>{"Stay", "Stay"}));
}

TEST_F(States, AltEnterInTheMainLoopSwitchesTheScreenModeOncePerPress) {
    TestGameFolder folder;
    TestPlatform platform;
    ASSERT_TRUE(platform.started());
    // Drops the events of the platform's start, so that the counts below begin at zero.
    LunaTest::ClearTrace();
    MainLoopState state(1);
    struct Case {
        int key;
        bool alt;
        int next;
        int switches; // ChangeScreenMode calls so far
    };
    // The rows run in order on one state, and switches is a running total. Enter without Alt, Alt
    // with another key and Esc all leave it at 2.
    const Case cases[] = {
        {VK_RETURN, true, 1, 1}, {VK_RETURN, true, 1, 2}, {VK_RETURN, false, 1, 2},
        {'A', true, 1, 2},       {VK_ESCAPE, true, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state.OnKey(c.key, c.alt), c.next) << c.key;
        EXPECT_EQ(CountEvents("ChangeScreenMode"), c.switches) << c.key;
    }
    EXPECT_TRUE(LunaTest::IsWindowed()) << "two switches: back to windowed";
}

TEST_F(States, FinalizeStatePostsTheCloseOnItsSecondFrame) {
    TestGameFolder folder;
    TestPlatform platform;
    ASSERT_TRUE(platform.started());
    LunaTest::ClearTrace();
    // The counter drives the close: the first Execute brings it to 1 and posts nothing, the second
    // brings it to 2 and posts Exit once. Both return 2, the state's own index, so the state never
    // changes.
    FinalizeState state(2);
    EXPECT_EQ(state.Execute(), 2);
    EXPECT_EQ(state.GetCounter(), 1);
    EXPECT_EQ(CountEvents("Exit"), 0);
    EXPECT_EQ(state.Execute(), 2);
    EXPECT_EQ(state.GetCounter(), 2);
    EXPECT_EQ(CountEvents("Exit"), 1);
    EXPECT_FALSE(Luna::MessageLoop()) << "the pump ends before a third frame";
}
