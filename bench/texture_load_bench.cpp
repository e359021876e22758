// The start-up frame: PrepareResourceState loading the game's 34 images from its game
// folder, beside libpng's simplified reader decoding the same 34 files, with their ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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

// The file name of a texture slot's image.
std::string ImageName(const TextureSlot& slot) {
    return slot.path + 8; // past "./image/"
}

double Milliseconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
        .count();
}

// The start-up frame, and libpng's decode of the same files in the same order into one buffer
// of the largest, side by side: every iteration runs both, the one that goes first taking
// turns, so that the machine's drift falls on both alike. Each is timed on its own (ms).
void BM_StartUpFrameLoads(benchmark::State& state) {
    TestGameFolder folder;
    folder.Write("image/.keep", "");
    std::vector<std::string> paths;
    size_t largest = 0;
    for (const TextureSlot& slot : kTextureTable) {
        const std::string name = ImageName(slot);
        const std::string image = TestPaths::AssetsDir() + "/image/" + name;
        png_image header{};
        header.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&header, image.c_str()) == 0 ||
            symlink(image.c_str(), folder.File("image/" + name).c_str()) != 0) {
            png_image_free(&header);
            state.SkipWithError(("no " + image).c_str());
            return;
        }
        largest = std::max(largest, static_cast<size_t>(header.width) * header.height);
        png_image_free(&header);
        paths.push_back(image);
    }
    TestPlatform platform;
    if (!platform.started()) {
        state.SkipWithError("no headless platform");
        return;
    }
    std::vector<uint32_t> words(largest);
    double startUp = 0.0;
    double libpng = 0.0;
    long faults[2] = {};
    int rounds = 0;
    for (auto _ : state) {
        const int leader = rounds++ % 2;
        for (int turn = 0; turn < 2; turn++) {
            const long before = LibpngReference::MinorFaults();
            const auto start = std::chrono::steady_clock::now();
            if ((leader + turn) % 2 == 0) {
                PrepareResourceState prepare(0);
                benchmark::DoNotOptimize(prepare.Execute());
                startUp += Milliseconds(start);
                faults[0] += LibpngReference::MinorFaults() - before;
                for (const TextureSlot& slot : kTextureTable) {
                    (*slot.global)->Release();
                    *slot.global = nullptr;
                }
                g_depthBuffer->Release();
                g_depthBuffer = nullptr;
            } else {
                for (const std::string& path : paths) {
                    if (!LibpngReference::Decode(path, words.data())) {
                        state.SkipWithError(("cannot decode " + path).c_str());
                        return;
                    }
                }
                benchmark::DoNotOptimize(words.data());
                libpng += Milliseconds(start);
                faults[1] += LibpngReference::MinorFaults() - before;
            }
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = startUp / iterations;
    state.counters["libpng_ms"] = libpng / iterations;
    // Pages touched for the first time in the process, per run of each.
    state.counters["startup_faults"] = static_cast<double>(faults[0]) / iterations;
    state.counters["libpng_faults"] = static_cast<double>(faults[1]) / iterations;
}

BENCHMARK(BM_StartUpFrameLoads)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    LibpngReference::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto run = reporter.counters.find(kStartUp);
    if (run != reporter.counters.end() && run->second["libpng_ms"] > 0) {
        const double startUp = run->second["startup_ms"];
        const double libpng = run->second["libpng_ms"];
        std::printf("\nstart-up frame %.3f ms / libpng decode of the same files %.3f ms: ratio "
                    "%.3f (goal: at most 1.3)\n",
                    startUp, libpng, startUp / libpng);
    }
    benchmark::Shutdown();
    return 0;
}
