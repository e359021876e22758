// The ending: six lines fade in one after another, fade out together, then the picture
// fades in; after 3900 frames the stage select comes back with the title music.
#include "ending_screen.h"

#include "resources.h"
#include "screen_rules.h"
#include "stage_select.h"

int g_endingTimer = 0;
int g_endingPhase = 0;
int g_endingAlpha[7] = {};

namespace {

constexpr int kEndingLines = 6;
constexpr int kPicture = 6; // the alpha entry of the picture
constexpr int kEndingFadeStep = 10;
constexpr int kLineInterval = 300; // frames between two lines' fade-ins
constexpr int kLinesFadeOutAfter = 2400;
constexpr int kPictureAfter = 2700;
constexpr int kEndingLength = 3900;

struct EndingElement {
    RECT src;
    RECT dst;
};

// Lines 0 to 5, then the picture; each at its source width, centred.
constexpr EndingElement kEndingLayout[7] = {
    {{0, 0, 640, 50}, {80, 170, 720, 220}},    {{0, 50, 640, 100}, {80, 220, 720, 270}},
    {{0, 100, 640, 140}, {80, 270, 720, 310}}, {{0, 140, 640, 190}, {80, 310, 720, 360}},
    {{0, 190, 640, 230}, {80, 360, 720, 400}}, {{0, 230, 640, 260}, {80, 470, 720, 500}},
    {{0, 260, 640, 660}, {80, 100, 720, 500}},
};

} // namespace

// One frame of the ending. The mouse has no say in it.
void UpdateEnding() {
    // Every ending starts with nothing shown, the second one of a run included.
    if (g_modeEnter == 1) {
        g_modeEnter = 0;
        for (int& alpha : g_endingAlpha) {
            alpha = 0;
        }
    }
    if (g_endingPhase == 0) {
        for (int i = 0; i < kEndingLines; ++i) {
            if (g_endingTimer > kLineInterval * i) {
                g_endingAlpha[i] += kEndingFadeStep;
            }
            if (g_endingAlpha[i] > 255) {
                g_endingAlpha[i] = 255;
            }
        }
        if (g_endingTimer > kLinesFadeOutAfter) {
            g_endingPhase = 1;
        }
    }
    // Also in the frame phase 1 began.
    if (g_endingPhase == 1) {
        for (int i = 0; i < kEndingLines; ++i) {
            g_endingAlpha[i] -= kEndingFadeStep;
            if (g_endingAlpha[i] < 0) {
                g_endingAlpha[i] = 0;
            }
        }
        if (g_endingTimer > kPictureAfter) {
            g_endingAlpha[kPicture] += kEndingFadeStep;
            if (g_endingAlpha[kPicture] > 255) {
                g_endingAlpha[kPicture] = 255;
            }
        }
    }
    if (g_endingTimer > kEndingLength) {
        ReturnToStageSelect();
    }
    g_endingTimer += 1;
}

// The six lines, then the picture over them, each at its own opacity.
void DrawEnding() {
    for (int i = 0; i < 7; ++i) {
        const EndingElement& e = kEndingLayout[i];
        DrawQuad(g_tex_ending, e.src.left, e.src.top, e.src.right, e.src.bottom, e.dst.left,
                 e.dst.top, e.dst.right, e.dst.bottom, FadeColor(g_endingAlpha[i]));
    }
}
