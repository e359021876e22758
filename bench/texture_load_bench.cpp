// The start-up frame: PrepareResourceState loading the game's 34 images from its game
// folder (ms).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "game/resources.h"
#include "game/states.h"
#include "platform/luna/luna_test.h"
#include "tests/support/game_harness.h"
#include "tests/support/paths.h"

namespace {

void BM_StartUpFrameLoads(benchmark::State& state) {
    TestGameFolder folder;
    folder.Write("image/.keep", "");
    for (const TextureSlot& slot : kTextureTable) {
        const std::string name = slot.path + 8; // past "./image/"
        const std::string image = TestPaths::AssetsDir() + "/image/" + name;
        struct stat info;
        if (stat(image.c_str(), &info) != 0 ||
            symlink(image.c_str(), folder.File("image/" + name).c_str()) != 0) {
            state.SkipWithError(("no " + image).c_str());
            return;
        }
    }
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
