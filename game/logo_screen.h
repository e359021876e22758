// The two logos at the start of the run.
#pragma once

// The steps of the sequence: each logo fades in, holds and fades out, then the screen stays
// black for a gap; the title follows the second gap.
struct LogoPhase {
    enum : int {
        FirstFadeIn = 0,
        FirstHold = 1,
        FirstFadeOut = 2,
        FirstGap = 3,
        SecondFadeIn = 4,
        SecondHold = 5,
        SecondFadeOut = 6,
        SecondGap = 7,
    };
};

extern int g_logoPhase; // a LogoPhase
extern int g_logoAlpha;
extern int g_logoTimer;

void UpdateLogo();
void DrawLogo();
