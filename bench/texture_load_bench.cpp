// The start-up frame: PrepareResourceState loading the 34 images of the game folder (ms).
// Uses the game's own images when all of them are in assets/image, else stand-ins of the
// same count at full-screen and sprite-sheet sizes.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <string>

#include "game/resources.h"
#include "game/states.h"
#include "imaging/image_files.h"
#include "luna_test.h"
#include "support/game_harness.h"
#include "support/paths.h"

namespace {

constexpr int kFullScreenCount = 12; // backgrounds, title, logos, overlays

bool HasAllGameImages() {
    for (const TextureSlot& slot : kTextureTable) {
        std::string path = TestPaths::AssetsDir() + "/image/" + (slot.path + 8);
        struct stat info;
        if (stat(path.c_str(), &info) != 0) {
            return false;
        }
    }
    return true;
}

// Smooth shapes with some texture, as drawn art is: neither flat nor noise.
uint32_t ArtPixel(uint32_t x, uint32_t y) {
    uint32_t r = (x * 255 / 800) & 0xFF;
    uint32_t g = (y * 255 / 600) & 0xFF;
    uint32_t b = ((x ^ y) * 7) & 0xFF;
    uint32_t a = ((x / 32 + y / 32) % 3 == 0) ? 0x00 : 0xFF;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void BM_StartUpFrameLoads(benchmark::State& state) {
    TestGameFolder folder;
    bool own = HasAllGameImages();
    for (int i = 0; i < kTextureCount; ++i) {
        std::string name = kTextureTable[i].path + 8; // past "./image/"
        std::string target = folder.File("image/" + name);
        folder.Write("image/.keep", "");
        if (own) {
            symlink((TestPaths::AssetsDir() + "/image/" + name).c_str(), target.c_str());
        } else if (i < kFullScreenCount) {
            image_files::WritePng(target, 800, 600, ArtPixel);
        } else {
            image_files::WritePng(target, 512, 512, ArtPixel);
        }
    }
    state.SetLabel(own ? "the game's images" : "stand-in images");
    TestPlatform platform;
    if (!platform.started()) {
        state.SkipWithError("no headless platform");
        return;
    }
    for (auto _ : state) {
        PrepareResourceState prepare(0);
        benchmark::DoNotOptimize(prepare.Execute());
        state.PauseTiming();
        for (const TextureSlot& slot : kTextureTable) {
            (*slot.global)->Release();
            *slot.global = nullptr;
        }
        g_depthBuffer->Release();
        g_depthBuffer = nullptr;
        state.ResumeTiming();
    }
    state.counters["textures"] = kTextureCount;
}

BENCHMARK(BM_StartUpFrameLoads)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
