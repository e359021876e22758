// The two logos that open the run: each fades in from black, holds and fades out, with a
// short black gap after each; then the title with its music.
#include "logo_screen.h"

#include "resources.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"

int g_logoPhase = 0;
int g_logoAlpha = 0;
int g_logoTimer = 0;

namespace {

constexpr int kLogoFadeStep = 10; // alpha per frame
constexpr int kLogoHoldFrames = 120;
constexpr int kLogoGapFrames = 20;

// The sequence is over: back to its start (it is never shown again) and on to the title.
void LeaveForTitle() {
    g_logoPhase = 0;
    g_logoTimer = 0;
    g_nextMode = GameMode::Title;
    g_modeEnter = 1;
    PlayMusic(kBgmTitle, true);
}

} // namespace

// One frame of the logos. Every step tests the phase as the steps before it left it, so a
// phase that begins in this frame also does its own work in this frame.
void UpdateLogo() {
    if (g_logoPhase == 0) {
        g_logoAlpha += kLogoFadeStep;
        if (g_logoAlpha >= 255) {
            g_logoAlpha = 255;
            g_logoPhase = 1;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == 1) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoHoldFrames) {
            g_logoPhase = 2;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == 2) {
        g_logoAlpha -= kLogoFadeStep;
        if (g_logoAlpha <= 0) {
            g_logoAlpha = 0;
            g_logoPhase = 3;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == 3) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoGapFrames) {
            g_logoPhase = 4;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == 4) {
        g_logoAlpha += kLogoFadeStep;
        if (g_logoAlpha >= 255) {
            g_logoAlpha = 255;
            g_logoPhase = 5;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == 5) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoHoldFrames) {
            g_logoPhase = 6;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == 6) {
        g_logoAlpha -= kLogoFadeStep;
        if (g_logoAlpha <= 0) {
            g_logoAlpha = 0;
            g_logoPhase = 7; // the timer is still 0 from phase 5's end
        }
    }
    if (g_logoPhase == 7) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoGapFrames) {
            LeaveForTitle();
        }
    }

    // Tested after the sequence has moved on: a click in the frame phase 7 ends finds phase
    // 0 and only jumps to the gap, so the title music starts once.
    if (LeftClicked()) {
        if (g_logoPhase <= 2) {
            g_logoPhase = 3;
            g_logoTimer = 0;
            g_logoAlpha = 0;
        } else {
            g_logoAlpha = 0;
            LeaveForTitle();
        }
    }
}

// The logo of the current phase at its opacity; the gaps stay black.
void DrawLogo() {
    CTexture* logo = nullptr;
    if (g_logoPhase >= 0 && g_logoPhase <= 2) {
        logo = g_tex_logo_kvt_white;
    } else if (g_logoPhase >= 4 && g_logoPhase <= 6) {
        logo = g_tex_logo_qvo_white;
    }
    if (logo != nullptr) {
        DrawQuad(logo, 0, 0, 800, 600, 0, 0, 800, 600, FadeColor(g_logoAlpha));
    }
}
