// One frame of the game: the mouse sample, the current mode's update and drawing under the
// fixed render states, and the mode switch at the very end.
#include "frame.h"

#include <cmath>
#include <cstdlib>

#include "data_files.h"
#include "ending_screen.h"
#include "logo_screen.h"
#include "play_drawing.h"
#include "play_frame.h"
#include "resources.h"
#include "stage_select.h"
#include "states.h"
#include "title_screen.h"

int g_mode = GameMode::Logo;
int g_nextMode = GameMode::Logo;
int g_modeEnter = 0;

LunaMouseData g_mouse = {};
int g_prevLeft = 0;
int g_prevRight = 0;
float g_mouseXf = 0.0f;
float g_mouseYf = 0.0f;

int g_floorLoaded = 0;
float g_cursorScale = 0.0f;

RECT g_srcRect = {};
RECT g_dstRect = {};

namespace {

constexpr D3DCOLOR kClearColour = 0xFF000000; // opaque black
constexpr float kHoverStep = 2.0f;
constexpr float kHoverMax = 12.0f;

void UpdateMode(int mode) {
    switch (mode) {
    case GameMode::Logo:
        UpdateLogo();
        break;
    case GameMode::Title:
        UpdateTitle();
        break;
    case GameMode::Play:
        UpdatePlay();
        break;
    case GameMode::StageSelect:
        UpdateStageSelect();
        break;
    case GameMode::Ending:
        UpdateEnding();
        break;
    default:
        break;
    }
}

void DrawMode(int mode) {
    switch (mode) {
    case GameMode::Logo:
        DrawLogo();
        break;
    case GameMode::Title:
        DrawTitle();
        break;
    case GameMode::Play:
        DrawPlay();
        break;
    case GameMode::StageSelect:
        DrawStageSelect();
        break;
    case GameMode::Ending:
        DrawEnding();
        break;
    default:
        break;
    }
}

// Texel times the draw's colour, alpha 0 discarded, a depth test that never hides.
void SetFrameRenderStates() {
    Luna3D::SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    Luna3D::SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    Luna3D::SetRenderState(D3DRS_ZENABLE, 1);
    Luna3D::SetRenderState(D3DRS_ZWRITEENABLE, 1);
    Luna3D::SetRenderState(D3DRS_ALPHAREF, 1);
    Luna3D::SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    Luna3D::SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    Luna3D::SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Luna3D::SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    Luna3D::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    Luna3D::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    Luna3D::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    Luna3D::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

} // namespace

// One frame; the order of the steps is the game's behaviour (update before the present,
// the switch only at the end).
int MainLoopState::Execute() {
    LunaInput::Refresh();
    g_prevLeft = g_mouse.left;
    g_prevRight = g_mouse.right;
    g_mouseXf = static_cast<float>(g_mouse.x);
    g_mouseYf = static_cast<float>(g_mouse.y);
    LunaInput::GetMouseData(&g_mouse);

    if (g_floorLoaded == 0) {
        LoadFloorTypes();
        g_cursorScale = 1.0f;
        g_floorLoaded = 1;
    }

    UpdateMode(g_mode);

    Luna3D::Refresh();
    Luna3D::Clear(kClearColour);
    Luna3D::ClearDepth(1.0f);
    if (Luna3D::BeginScene()) {
        SetFrameRenderStates();
        DrawMode(g_mode);
        Luna3D::EndScene();
    }

    g_mode = g_nextMode;
    return Stay();
}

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
    SetRect(&g_srcRect, srcLeft, srcTop, srcRight, srcBottom);
    SetRect(&g_dstRect, dstLeft, dstTop, dstRight, dstBottom);
    texture->DrawRotate(&g_dstRect, 0.0f, &g_srcRect, LunaMath::DegToAngle(degrees), color, blend);
}

// Float arithmetic throughout, each edge truncated toward zero.
void DrawHandCursor() {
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
    double degrees = static_cast<double>(radians) * 180.0 / kPi + 90.0;
    return static_cast<int>(degrees);
}
