// The title: picture, four items, the help and credit overlays.
#pragma once

#include <cstdint>

struct TitleItem {
    int32_t visible;
    float x;
    float y;
    float hover;
};

extern TitleItem g_titleItems[4]; // start, help, credits, quit
extern int32_t g_helpOpen;
extern int32_t g_helpClosing;
extern float g_helpAlpha;
extern int32_t g_creditOpen;
extern int32_t g_creditClosing;
extern float g_creditAlpha;
extern int32_t g_redBlood;

void UpdateTitle();
void DrawTitle();
