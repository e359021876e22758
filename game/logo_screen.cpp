// The two logos that open the run.
#include "logo_screen.h"

int g_logoPhase = 0;
int g_logoAlpha = 0;
int g_logoTimer = 0;

void UpdateLogo() {}

void DrawLogo() {}
