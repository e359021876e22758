// The title screen.
#include "title_screen.h"

TitleItem g_titleItems[4] = {};
int32_t g_helpOpen = 0;
int32_t g_helpClosing = 0;
float g_helpAlpha = 0.0f;
int32_t g_creditOpen = 0;
int32_t g_creditClosing = 0;
float g_creditAlpha = 0.0f;
int32_t g_redBlood = 0;

void UpdateTitle() {}

void DrawTitle() {}
