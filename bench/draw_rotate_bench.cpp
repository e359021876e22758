// CTexture::DrawRotate against bare SDL_RenderCopyEx: the same 20,000 quads on the same
// headless renderer in one run, and the ratio of their times (goal: 1.05 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_platform.h"
#include "platform/luna/d3d_objects.h"
#include "platform/luna/luna_internal.h"
#include "platform/luna/luna_test.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kQuadCount = 20000;

struct Quad {
    RECT dst;
    RECT src;
    long angle;
    D3DCOLOR colour;
    LunaBlendMode blend;
};

// Sprites as the game draws them: mostly unturned and opaque, some turned, faded or added.
std::vector<Quad> MakeQuads() {
    std::srand(12345);
    std::vector<Quad> quads(kQuadCount);
    for (Quad& q : quads) {
        int size = 16 + std::rand() % 112;
        int x = std::rand() % (800 - size);
        int y = std::rand() % (600 - size);
        int cell = std::rand() % 4;
        q.dst = {x, y, x + size, y + size};
        q.src = {cell * 64, 0, cell * 64 + 64, 64};
        q.angle = std::rand() % 3 == 0 ? LunaMath::DegToAngle(std::rand() % 360) : 0;
        q.colour = std::rand() % 4 == 0
                       ? (static_cast<D3DCOLOR>(std::rand() % 256) << 24) | 0x00FFFFFFu
                       : 0xFFFFFFFFu;
        q.blend = std::rand() % 8 == 0 ? LunaBlendMode::Add : LunaBlendMode::Normal;
    }
    return quads;
}

// A 256 x 64 sheet of four cells, loaded as the loader leaves a texture.
CTexture* MakeSheet() {
    auto* texture = new CTexture();
    texture->format = D3DFMT_A8R8G8B8;
    texture->imageWidth = texture->textureWidth = 256;
    texture->imageHeight = texture->textureHeight = 64;
    D3DXCreateTexture(Luna3D::GetD3DDevice(), 256, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                      &texture->videoTexture);
    texture->CreateBackup();
    IDirect3DSurface8* surface = nullptr;
    Luna3D::GetD3DDevice()->CreateImageSurface(256, 64, D3DFMT_A8R8G8B8, &surface);
    D3DLOCKED_RECT locked;
    surface->LockRect(&locked, nullptr, 0);
    auto* bits = static_cast<uint32_t*>(locked.pBits);
    for (int i = 0; i < 256 * 64; ++i) {
        bits[i] = ((i % 256) / 64 % 2 == 0 ? 0xFFC04020u : 0x80208040u) ^ (i & 0x0F0F);
    }
    surface->UnlockRect();
    texture->CopyFromSurface(surface);
    surface->Release();
    texture->loaded = true;
    texture->invImageWidth = 1.0f / 256;
    texture->invImageHeight = 1.0f / 64;
    return texture;
}

struct Scene : BenchPlatform {
    Scene() {
        if (started) {
            sheet = MakeSheet();
            quads = MakeQuads();
        }
    }
    CTexture* sheet = nullptr;
    std::vector<Quad> quads;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void DrawRotatePass(Scene& scene) {
    for (Quad& q : scene.quads) {
        scene.sheet->DrawRotate(&q.dst, 0.0f, &q.src, q.angle, q.colour, q.blend);
    }
    SDL_RenderFlush(LunaRenderer()); // the software renderer draws the queued commands here
}

// The same quads straight to SDL, with only what the same picture needs.
void RenderCopyExPass(Scene& scene) {
    SDL_Renderer* renderer = LunaRenderer();
    SDL_Texture* handle = static_cast<LunaD3DTexture*>(scene.sheet->videoTexture)->Handle();
    for (const Quad& q : scene.quads) {
        SDL_Rect src = {q.src.left, q.src.top, q.src.right - q.src.left, q.src.bottom - q.src.top};
        SDL_Rect dst = {q.dst.left, q.dst.top, q.dst.right - q.dst.left, q.dst.bottom - q.dst.top};
        SDL_SetTextureColorMod(handle, (q.colour >> 16) & 0xFF, (q.colour >> 8) & 0xFF,
                               q.colour & 0xFF);
        SDL_SetTextureAlphaMod(handle, q.colour >> 24);
        SDL_SetTextureBlendMode(handle, q.blend == LunaBlendMode::Add ? SDL_BLENDMODE_ADD
                                                                      : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyEx(renderer, handle, &src, &dst, q.angle * 360.0 / 65536.0, nullptr,
                         SDL_FLIP_NONE);
    }
    SDL_RenderFlush(renderer);
}

double Seconds(void (*pass)(Scene&), Scene& scene) {
    auto start = std::chrono::steady_clock::now();
    pass(scene);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two passes alternate within each iteration, so that a busy machine slows both alike;
// an iteration's time is both passes together.
void BM_DrawRotateAgainstRenderCopyEx(benchmark::State& state) {
    Scene& scene = TheScene();
    if (scene.Skipped(state)) {
        return;
    }
    DrawRotatePass(scene); // both paths warmed up first
    RenderCopyExPass(scene);
    double drawRotate = 0.0;
    double renderCopyEx = 0.0;
    bool drawFirst = true;
    for (auto _ : state) {
        if (drawFirst) {
            drawRotate += Seconds(DrawRotatePass, scene);
            renderCopyEx += Seconds(RenderCopyExPass, scene);
        } else {
            renderCopyEx += Seconds(RenderCopyExPass, scene);
            drawRotate += Seconds(DrawRotatePass, scene);
        }
        drawFirst = !drawFirst;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["DrawRotate_ms"] = drawRotate / n * 1000.0;
    state.counters["RenderCopyEx_ms"] = renderCopyEx / n * 1000.0;
    state.counters["ratio"] = renderCopyEx > 0.0 ? drawRotate / renderCopyEx : 0.0;
    state.counters["quads"] = kQuadCount;
}

BENCHMARK(BM_DrawRotateAgainstRenderCopyEx)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
