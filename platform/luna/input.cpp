// Luna's mouse: a sample per LunaInput::Refresh, from the system's global mouse state
// through the window's logical scaling, or from injected input (headless, replay, tests).
#include <cmath>

#include "app_frame.h"

namespace {

LunaMouseData g_sample{};
LunaMouseData g_injected{};
bool g_useInjected = false;

// The system's mouse in client pixels of the logical screen, also beyond the window: SDL's
// own tracking while the pointer is over the window (or captured by a held button), the
// desktop's pointer otherwise.
LunaMouseData SystemMouse() {
    LunaMouseData data{};
    SDL_Window* window = LunaWindow();
    SDL_Renderer* renderer = LunaRenderer();
    if (window == nullptr) {
        return data;
    }
    int windowX = 0, windowY = 0;
    Uint32 buttons = 0;
    if (SDL_GetMouseFocus() == window) {
        buttons = SDL_GetMouseState(&windowX, &windowY);
    } else {
        int globalX = 0, globalY = 0, originX = 0, originY = 0;
        buttons = SDL_GetGlobalMouseState(&globalX, &globalY);
        SDL_GetWindowPosition(window, &originX, &originY);
        windowX = globalX - originX;
        windowY = globalY - originY;
    }
    float x = static_cast<float>(windowX);
    float y = static_cast<float>(windowY);
    if (renderer != nullptr) {
        SDL_RenderWindowToLogical(renderer, windowX, windowY, &x, &y);
    }
    // The pixel the pointer is in; the small bias keeps a scaled edge such as 399.9999 in
    // the pixel it stands for.
    data.x = static_cast<int32_t>(std::floor(x + 1e-3f));
    data.y = static_cast<int32_t>(std::floor(y + 1e-3f));
    data.left = (buttons & SDL_BUTTON_LMASK) != 0 ? 1 : 0;
    data.right = (buttons & SDL_BUTTON_RMASK) != 0 ? 1 : 0;
    data.middle = (buttons & SDL_BUTTON_MMASK) != 0 ? 1 : 0;
    return data;
}

} // namespace

void LunaInputReset() {
    g_sample = LunaMouseData{};
    g_injected = LunaMouseData{};
    g_useInjected = false;
}

void LunaInjectMousePosition(int x, int y) {
    g_useInjected = true;
    g_injected.x = x;
    g_injected.y = y;
}

void LunaInjectMouseButton(int button, bool down) {
    g_useInjected = true;
    int32_t value = down ? 1 : 0;
    switch (button) {
    case 0:
        g_injected.left = value;
        break;
    case 1:
        g_injected.right = value;
        break;
    case 2:
        g_injected.middle = value;
        break;
    default:
        break;
    }
}

void LunaInput::Refresh() {
    g_sample = g_useInjected || LunaIsHeadless() ? g_injected : SystemMouse();
}

void LunaInput::GetMouseData(LunaMouseData* out) {
    if (out != nullptr) {
        *out = g_sample;
    }
}
