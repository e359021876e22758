// The game's state is process-wide globals and fixed arrays that start at zero; a suite
// that runs many tests in one process puts them back before each test, so that every test
// finds the process as the first one did.
#pragma once

#include <gtest/gtest.h>

// Every global of the game and of its sound front end back to its value at program start
// (modes, the mouse sample, each screen's own state, the play arrays and scalars, the stage
// entries, the floor table, the states, the texture globals, the sound objects), rand's
// never-seeded sequence from its start, and the platform as the process started it. What a
// test left behind is dropped, not released: its Luna objects go with the platform.
void ResetGameState();

// Base of the fixtures that run the game's code: the reset comes in its constructor, before
// the fixture's own members (its game folder, its platform) are made on the fresh state.
class FreshGameTest : public ::testing::Test {
  protected:
    FreshGameTest() { ResetGameState(); }
};
