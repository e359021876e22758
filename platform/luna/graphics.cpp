// Luna's graphics device over SDL_Renderer: the window's renderer with an 800 x 600
// logical screen (letterboxed in full screen), or headless an offscreen software renderer;
// the frame's calls with their last-value cache, the screen-mode switch and device reset.
#include <cstdio>

#include "app_frame.h"
#include "luna_test.h"

namespace {

constexpr int kStageCount = 8;

SDL_Renderer* g_renderer = nullptr;
SDL_Surface* g_offscreen = nullptr; // headless target
bool g_windowed = true;
int g_deviceWrites = 0;

// The last value passed to the device for each state; unknown after start and reset.
struct CachedValue {
    bool known = false;
    DWORD value = 0;
};
CachedValue g_renderStates[kRenderStateCount];
CachedValue g_stageStates[kStageCount][kTextureStageStateCount];

void ForgetCache() {
    for (CachedValue& entry : g_renderStates) {
        entry = CachedValue{};
    }
    for (auto& stage : g_stageStates) {
        for (CachedValue& entry : stage) {
            entry = CachedValue{};
        }
    }
}

// True when the value is new for the device and is now its value.
bool PassOn(CachedValue& entry, DWORD value) {
    if (entry.known && entry.value == value) {
        return false;
    }
    entry.known = true;
    entry.value = value;
    ++g_deviceWrites;
    return true;
}

} // namespace

bool LunaGraphicsStartup() {
    LunaGraphicsShutdown();
    const LunaAppSettings& settings = LunaSettings();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (LunaIsHeadless()) {
        g_offscreen = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
        if (g_offscreen == nullptr) {
            return false;
        }
        g_renderer = SDL_CreateSoftwareRenderer(g_offscreen);
    } else {
        SDL_Window* window = LunaWindow();
        if (window == nullptr) {
            return false;
        }
        g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (g_renderer == nullptr) {
            g_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (g_renderer != nullptr) {
            SDL_RenderSetLogicalSize(g_renderer, settings.width, settings.height);
        }
    }
    if (g_renderer == nullptr) {
        LunaGraphicsShutdown();
        return false;
    }
    SDL_SetRenderDrawBlendMode(g_renderer, SDL_BLENDMODE_BLEND);
    g_windowed = settings.windowed;
    g_deviceWrites = 0;
    ForgetCache();
    return true;
}

void LunaGraphicsShutdown() {
    if (g_renderer != nullptr) {
        SDL_DestroyRenderer(g_renderer);
        g_renderer = nullptr;
    }
    if (g_offscreen != nullptr) {
        SDL_FreeSurface(g_offscreen);
        g_offscreen = nullptr;
    }
    ForgetCache();
}

SDL_Renderer* LunaRenderer() {
    return g_renderer;
}
bool LunaIsWindowed() {
    return g_windowed;
}
int LunaDeviceStateWrites() {
    return g_deviceWrites;
}

void LunaDeviceReset() {
    ForgetCache();
    LunaRestoreTextures();
}

void Luna3D::Refresh() {
    LunaTest::RecordEvent("Refresh");
    if (g_renderer != nullptr) {
        SDL_RenderPresent(g_renderer);
    }
}

void Luna3D::Clear(D3DCOLOR color) {
    if (LunaTest::Tracing()) {
        char event[32];
        std::snprintf(event, sizeof(event), "Clear %08x", static_cast<unsigned>(color));
        LunaTest::RecordEvent(event);
    }
    if (g_renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(g_renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF,
                           (color >> 24) & 0xFF);
    SDL_RenderClear(g_renderer);
}

// Every draw is at depth 0 and the depth test never hides one: nothing to clear.
void Luna3D::ClearDepth(float) {}

bool Luna3D::BeginScene() {
    LunaTest::RecordEvent("BeginScene");
    return g_renderer != nullptr && !LunaTestBeginSceneFails();
}

void Luna3D::EndScene() {
    LunaTest::RecordEvent("EndScene");
    LunaCaptureFrame(LunaCurrentFrame());
}

void Luna3D::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (LunaTest::Tracing()) {
        char event[64];
        std::snprintf(event, sizeof(event), "SetRenderState %d %u", static_cast<int>(state),
                      static_cast<unsigned>(value));
        LunaTest::RecordEvent(event);
    }
    if (state > 0 && state < kRenderStateCount) {
        // The SDL renderer's drawing already means what these states ask for (modulated
        // texels, blending, alpha 0 unseen); the cache keeps the device's values.
        PassOn(g_renderStates[state], value);
    }
}

void Luna3D::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    if (LunaTest::Tracing()) {
        char event[80];
        std::snprintf(event, sizeof(event), "SetTextureStageState %u %d %u",
                      static_cast<unsigned>(stage), static_cast<int>(state),
                      static_cast<unsigned>(value));
        LunaTest::RecordEvent(event);
    }
    if (stage < kStageCount && state > 0 && state < kTextureStageStateCount) {
        PassOn(g_stageStates[stage][state], value);
    }
}

// Desktop full screen and back; the logical size keeps the picture 800 x 600, letterboxed.
void Luna::ChangeScreenMode() {
    LunaTest::RecordEvent("ChangeScreenMode");
    bool windowed = !g_windowed;
    SDL_Window* window = LunaWindow();
    if (window != nullptr &&
        SDL_SetWindowFullscreen(window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return; // the game goes on in the mode it had
    }
    g_windowed = windowed;
    LunaDeviceReset();
}
