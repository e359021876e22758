// The start-up frame: PrepareResourceState loading the game's 34 images from its game
// folder, beside libpng's simplified reader decoding the same 34 files (ms), with their
// ratio.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/resources.h"
#include "game/states.h"
#include "libpng_reference.h"
#include "platform/luna/luna_test.h"
#include "tests/support/game_harness.h"
#include "tests/support/paths.h"

namespace {

constexpr const char* kStartUp = "BM_StartUpFrameLoads";
constexpr const char* kLibpng = "BM_LibpngDecodesTheSameFiles";

// The file name of a texture slot's image.
std::string ImageName(const TextureSlot& slot) {
    return slot.path + 8; // past "./image/"
}

void BM_StartUpFrameLoads(benchmark::State& state) {
    TestGameFolder folder;
    folder.Write("image/.keep", "");
    for (const TextureSlot& slot : kTextureTable) {
        const std::string name = ImageName(slot);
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
    long faults = 0;
    for (auto _ : state) {
        const long before = LibpngReference::MinorFaults();
        PrepareResourceState prepare(0);
        benchmark::DoNotOptimize(prepare.Execute());
        faults += LibpngReference::MinorFaults() - before;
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
    state.counters["faults"] = static_cast<double>(faults) / state.iterations();
}

// The decode alone, of the same files in the same order, into one buffer of the largest.
void BM_LibpngDecodesTheSameFiles(benchmark::State& state) {
    std::vector<std::string> paths;
    size_t largest = 0;
    for (const TextureSlot& slot : kTextureTable) {
        paths.push_back(TestPaths::AssetsDir() + "/image/" + ImageName(slot));
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, paths.back().c_str()) == 0) {
            state.SkipWithError(("no " + paths.back()).c_str());
            return;
        }
        largest = std::max(largest, static_cast<size_t>(image.width) * image.height);
        png_image_free(&image);
    }
    std::vector<uint32_t> words(largest);
    const long faults = LibpngReference::MinorFaults();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            if (!LibpngReference::Decode(path, words.data())) {
                state.SkipWithError(("cannot decode " + path).c_str());
                return;
            }
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.counters["textures"] = kTextureCount;
    state.counters["faults"] =
        static_cast<double>(LibpngReference::MinorFaults() - faults) / state.iterations();
}

BENCHMARK(BM_StartUpFrameLoads)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_LibpngDecodesTheSameFiles)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    LibpngReference::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto startUp = reporter.times.find(kStartUp);
    const auto libpng = reporter.times.find(kLibpng);
    if (startUp != reporter.times.end() && libpng != reporter.times.end() && libpng->second > 0) {
        std::printf("\nstart-up frame %.3f ms / libpng decode of the same files %.3f ms: ratio "
                    "%.3f (goal: at most 1.3)\n",
                    startUp->second, libpng->second, startUp->second / libpng->second);
    }
    benchmark::Shutdown();
    return 0;
}
