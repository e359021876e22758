// The game's side of Luna's application frame: GameInit, GameMain (declared by Luna) and
// the window-message hook.
#pragma once

#include "platform/luna/luna.h"

class State;
class GameConfig;

extern State* g_states[3];
extern int g_stateIndex;
extern GameConfig* g_config;

LRESULT GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
