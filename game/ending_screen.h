// The ending after a cleared bonus stage.
#pragma once

extern int g_endingTimer;
extern int g_endingPhase;
extern int g_endingAlpha[7]; // lines 0 to 5, then the picture

void UpdateEnding();
void DrawEnding();
