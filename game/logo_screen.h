// The two logos at the start of the run.
#pragma once

extern int g_logoPhase;
extern int g_logoAlpha;
extern int g_logoTimer;

void UpdateLogo();
void DrawLogo();
