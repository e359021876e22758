// The two logos that open the run: each fades in from black, holds and fades out, with a
// short black gap after each; then the title with its music.
#include "logo_screen.h"

#include "resources.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"

int g_logoPhase = LogoPhase::FirstFadeIn;
int g_logoAlpha = 0;
int g_logoTimer = 0;

namespace {

constexpr int kLogoFadeStep = 10; // alpha per frame
constexpr int kLogoHoldFrames = 120;
constexpr int kLogoGapFrames = 20;

// The sequence is over: back to its start (it is never shown again) and on to the title.
void LeaveForTitle() {
    g_logoPhase = LogoPhase::FirstFadeIn;
    g_logoTimer = 0;
    g_nextMode = GameMode::Title;
    g_modeEnter = 1;
    PlayMusic(kBgmTitle, true);
}

} // namespace

// One frame of the logos. Every step tests the phase as the steps before it left it, so a
// phase that begins in this frame also does its own work in this frame.
void UpdateLogo() {
    if (g_logoPhase == LogoPhase::FirstFadeIn) {
        g_logoAlpha += kLogoFadeStep;
        if (g_logoAlpha >= 255) {
            g_logoAlpha = 255;
            g_logoPhase = LogoPhase::FirstHold;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == LogoPhase::FirstHold) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoHoldFrames) {
            g_logoPhase = LogoPhase::FirstFadeOut;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == LogoPhase::FirstFadeOut) {
        g_logoAlpha -= kLogoFadeStep;
        if (g_logoAlpha <= 0) {
            g_logoAlpha = 0;
            g_logoPhase = LogoPhase::FirstGap;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == LogoPhase::FirstGap) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoGapFrames) {
            g_logoPhase = LogoPhase::SecondFadeIn;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == LogoPhase::SecondFadeIn) {
        g_logoAlpha += kLogoFadeStep;
        if (g_logoAlpha >= 255) {
            g_logoAlpha = 255;
            g_logoPhase = LogoPhase::SecondHold;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == LogoPhase::SecondHold) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoHoldFrames) {
            g_logoPhase = LogoPhase::SecondFadeOut;
            g_logoTimer = 0;
        }
    }
    if (g_logoPhase == LogoPhase::SecondFadeOut) {
        g_logoAlpha -= kLogoFadeStep;
        if (g_logoAlpha <= 0) {
            g_logoAlpha = 0;
            g_logoPhase = LogoPhase::SecondGap; // the timer is still 0 from the hold's end
        }
    }
    if (g_logoPhase == LogoPhase::SecondGap) {
        g_logoTimer += 1;
        if (g_logoTimer >= kLogoGapFrames) {
            LeaveForTitle();
        }
    }

    // Tested after the sequence has moved on: a click in the frame the second gap ends finds
    // the first fade-in again and only jumps to the first gap, so the title music starts once.
    if (LeftClicked()) {
        if (g_logoPhase <= LogoPhase::FirstFadeOut) {
            g_logoPhase = LogoPhase::FirstGap;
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
    if (g_logoPhase >= LogoPhase::FirstFadeIn && g_logoPhase <= LogoPhase::FirstFadeOut) {
        logo = g_tex_logo_kvt_white;
    } else if (g_logoPhase >= LogoPhase::SecondFadeIn && g_logoPhase <= LogoPhase::SecondFadeOut) {
        logo = g_tex_logo_qvo_white;
    }
    if (logo != nullptr) {
        DrawQuad(logo, 0, 0, 800, 600, 0, 0, 800, 600, FadeColor(g_logoAlpha));
    }
}
