// The ending.
#include "ending_screen.h"

int g_endingTimer = 0;
int g_endingPhase = 0;
int g_endingAlpha[7] = {};

void UpdateEnding() {}

void DrawEnding() {}
