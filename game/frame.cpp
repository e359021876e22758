// One frame of the game: the mouse sample, the current mode's update and drawing under the
// fixed render states, and the mode switch at the very end.
#include "frame.h"

#include "data_files.h"
#include "ending_screen.h"
#include "logo_screen.h"
#include "play_drawing.h"
#include "play_frame.h"
#include "screen_rules.h"
#include "stage_select.h"
#include "states.h"
#include "title_screen.h"

int g_floorLoaded = 0;

namespace {

constexpr D3DCOLOR kClearColour = 0xFF000000; // opaque black

// The update step of the mode; exactly one runs a frame.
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

// The draw step of the same mode.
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
