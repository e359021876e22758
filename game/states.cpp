// The three game states and their common base: which state runs the next frame.
#include "states.h"

#include "platform/luna/luna.h"

State::State(int index) : index(index), counter(0) {}

State::~State() {}

// Stay in this state next frame.
int State::Stay() {
    return index;
}

// Count this frame and stay; the counter wraps at 16 bits.
int State::Continue() {
    counter = static_cast<uint16_t>(counter + 1);
    return index;
}

// Leave for another state: the counter cleared is the one of the state being left.
int State::ChangeTo(int next) {
    counter = 0;
    return next;
}

// Esc ends the game from any state; both calls go through the virtual table.
int State::OnKey(int virtualKey, bool) {
    if (virtualKey == VK_ESCAPE) {
        return ChangeTo(2);
    }
    return Stay();
}

int State::OnMouseButton(int, int, int) {
    return Stay();
}

int State::OnMouseMove(int, int, int) {
    return Stay();
}

uint16_t State::GetCounter() const {
    return counter;
}

PrepareResourceState::PrepareResourceState(int index) : State(index) {}
PrepareResourceState::~PrepareResourceState() {}

MainLoopState::MainLoopState(int index) : State(index) {}
MainLoopState::~MainLoopState() {}

// Alt+Enter switches windowed and full screen; every key then gets the common handling.
int MainLoopState::OnKey(int virtualKey, bool alt) {
    if (virtualKey == VK_RETURN && alt) {
        Luna::ChangeScreenMode();
    }
    return State::OnKey(virtualKey, alt);
}

FinalizeState::FinalizeState(int index) : State(index) {}
FinalizeState::~FinalizeState() {}

// The first frame only counts; the second posts the close, which ends the pump before a
// third frame runs.
int FinalizeState::Execute() {
    if (GetCounter() == 1) {
        Luna::Exit();
    }
    return Continue();
}
