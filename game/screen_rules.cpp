// The rules every screen shares: modes, the mouse sample, clicks, hover and the drawing of
// one picture element.
#include "screen_rules.h"

#include <cmath>
#include <cstdlib>

#include "resources.h"

// Keeps the mode, mouse and cursor globals the screens share, with the hit tests and sprite
// drawing built on them. Clicks compare this frame's button with the previous frame's, while hover
// and hand cursor both use the stored float position, so an item lights up under the hand as
// drawn. DrawQuad takes degrees, whereas headings stay in radians until SpriteDegrees converts
// them.
int g_mode = GameMode::Logo;
int g_nextMode = GameMode::Logo;
int g_modeEnter = 0;

LunaMouseData g_mouse = {};
int g_prevLeft = 0;
int g_prevRight = 0;
float g_mouseXf = 0.0f;
float g_mouseYf = 0.0f;

float g_cursorScale = 0.0f;

RECT g_srcRect = {};
RECT g_dstRect = {};

namespace {

// From 0 an item reaches 12 after six frames inside its box and needs six outside to return.
constexpr float kHoverStep = 2.0f;
constexpr float kHoverMax = 12.0f;

} // namespace

bool LeftClicked() {
    return g_prevLeft == 0 && g_mouse.left == 1;
}

bool RightClicked() {
    return g_prevRight == 0 && g_mouse.right == 1;
}

bool MouseInBox(float x, float y, float w, float h) {
    return x - w < g_mouseXf && g_mouseXf < x + w && y - h < g_mouseYf && g_mouseYf < y + h;
}

void StepHover(float& hover, bool inside) {
    if (inside) {
        hover += kHoverStep;
        if (hover > kHoverMax) {
            hover = kHoverMax;
        }
    } else {
        hover -= kHoverStep;
        if (hover < 0.0f) {
            hover = 0.0f;
        }
    }
}

void DrawQuad(CTexture* texture, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft,
              int dstTop, int dstRight, int dstBottom, D3DCOLOR color, int degrees,
              LunaBlendMode blend) {
    if (texture == nullptr) {
        return;
    }
    // Both rectangles are shared globals, so they describe only the last element drawn.
    SetRect(&g_srcRect, srcLeft, srcTop, srcRight, srcBottom);
    SetRect(&g_dstRect, dstLeft, dstTop, dstRight, dstBottom);
    texture->DrawRotate(&g_dstRect, 0.0f, &g_srcRect, LunaMath::DegToAngle(degrees), color, blend);
}

// Float arithmetic throughout, each edge truncated toward zero.
void DrawHandCursor() {
    // At scale 1 with the mouse at (400, 300), the hand covers 368 to 432 across and 268 to 332
    // down.
    const float s = g_cursorScale;
    DrawQuad(g_tex_hand, 0, 0, 128, 128, static_cast<int>(g_mouseXf - 32 * s),
             static_cast<int>(g_mouseYf - 32 * s), static_cast<int>(g_mouseXf + 32 * s),
             static_cast<int>(g_mouseYf + 32 * s));
}

float Atan2f(float y, float x) {
    return static_cast<float>(std::atan2(double{y}, double{x}));
}

float RandomAngle() {
    return static_cast<float>((std::rand() % 360) * kPi / 180.0);
}

// The sprite's image points up; the 90 degrees turn that toward the heading.
int SpriteDegrees(float radians) {
    // A heading of 0 gives 90; Atan2f's range of about -pi to pi gives about -90 to 270.
    double degrees = static_cast<double>(radians) * 180.0 / kPi + 90.0;
    return static_cast<int>(degrees);
}
