// Decoding every image of the game folder: Tarn (file stream, graphics loader, PNG plug-in)
// against libpng's own simplified reader giving BGRA, side by side, with their ratio.
#include "imaging/tarn/tarn.h"
#include "libpng_reference.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

struct Image {
    std::string path;
    uint32_t width;
    uint32_t height;
};

std::vector<Image> g_images;

// The game's images, in the order of their names.
void FindImages() {
    const std::string folder = std::string(ZC_SOURCE_DIR) + "/assets/image";
    std::vector<std::string> paths;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
                paths.push_back(folder + "/" + name);
            }
        }
        closedir(dir);
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) != 0) {
            g_images.push_back({path, image.width, image.height});
        }
        png_image_free(&image);
    }
}

// One image as the texture loader decodes it.
bool DecodeWithTarn(const Image& image, std::vector<uint32_t>& words) {
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::IStdGraphicsLoader* loader = nullptr;
    Tarn::IGraphicsPlugin* png = nullptr;
    Tarn::CreateStdFileStream(&stream);
    Tarn::CreateStdGraphicsLoader(&loader);
    Tarn::CreatePNGPlugin(&png);
    stream->OpenFile(image.path.c_str());
    const bool opened = loader->Open(stream, png);
    if (opened) {
        loader->Decode(words.data(), loader->GetWidth(), loader->GetHeight(), false);
    }
    png->Release();
    loader->Release();
    stream->Release();
    return opened;
}

// The same file decoded by libpng's simplified reader.
bool DecodeWithLibpng(const Image& image, std::vector<uint32_t>& words) {
    return LibpngReference::Decode(image.path, words.data());
}

// Both decoders on the same images, each decode timed on its own: every iteration decodes
// each image with both, the one that goes first taking turns. This machine's speed drifts
// between runs by more than the differences measured, and decodes made side by side see the
// same drift.
void DecodeSideBySide(benchmark::State& state, size_t first, size_t last) {
    size_t largest = 0;
    for (size_t i = first; i < last; i++) {
        largest = std::max(largest, static_cast<size_t>(g_images[i].width) * g_images[i].height);
    }
    std::vector<uint32_t> words(largest);
    bool (*const decoders[2])(const Image&, std::vector<uint32_t>&) = {DecodeWithTarn,
                                                                       DecodeWithLibpng};
    double seconds[2] = {};
    long faults[2] = {};
    size_t decodes = 0;
    size_t rounds = 0;
    for (auto _ : state) {
        const size_t leader = rounds++ % 2;
        for (size_t i = first; i < last; i++) {
            for (size_t turn = 0; turn < 2; turn++) {
                const size_t d = (leader + turn) % 2;
                const long before = LibpngReference::MinorFaults();
                const auto start = std::chrono::steady_clock::now();
                const bool done = decoders[d](g_images[i], words);
                seconds[d] +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                faults[d] += LibpngReference::MinorFaults() - before;
                if (!done) {
                    state.SkipWithError(("cannot decode " + g_images[i].path).c_str());
                    return;
                }
                benchmark::DoNotOptimize(words.data());
            }
            decodes++;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double perDecode = static_cast<double>(std::max<size_t>(decodes, 1));
    state.counters["Tarn_us"] = seconds[0] * 1e6 / iterations;
    state.counters["libpng_us"] = seconds[1] * 1e6 / iterations;
    // Pages touched for the first time in the process, per decode: each one a fault the
    // kernel serves inside the decode's time.
    state.counters["Tarn_faults"] = static_cast<double>(faults[0]) / perDecode;
    state.counters["libpng_faults"] = static_cast<double>(faults[1]) / perDecode;
}

} // namespace

int main(int argc, char** argv) {
    FindImages();
    if (g_images.empty()) {
        std::fprintf(stderr, "no images to decode\n");
        return 1;
    }
    benchmark::RegisterBenchmark("all", [](benchmark::State& s) {
        DecodeSideBySide(s, 0, g_images.size());
    })->Unit(benchmark::kMillisecond);
    for (size_t i = 0; i < g_images.size(); i++) {
        const std::string name = g_images[i].path.substr(g_images[i].path.rfind('/') + 1);
        benchmark::RegisterBenchmark(name.c_str(), [i](benchmark::State& s) {
            DecodeSideBySide(s, i, i + 1);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    LibpngReference::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nTarn time / libpng simplified time, in us (goal: at most 1.10 for every "
                "image, 1.05 for all)\n");
    std::string worst;
    double worstRatio = 0.0;
    for (const auto& entry : reporter.counters) {
        const auto tarn = entry.second.find("Tarn_us");
        const auto libpng = entry.second.find("libpng_us");
        if (tarn == entry.second.end() || libpng == entry.second.end() || libpng->second <= 0) {
            continue;
        }
        const double ratio = tarn->second / libpng->second;
        std::printf("  %-28s Tarn %12.1f  libpng %12.1f  ratio %.3f\n", entry.first.c_str(),
                    tarn->second, libpng->second, ratio);
        if (entry.first != "all" && ratio > worstRatio) {
            worst = entry.first;
            worstRatio = ratio;
        }
    }
    if (!worst.empty()) {
        std::printf("  worst image: %s, ratio %.3f\n", worst.c_str(), worstRatio);
    }
    benchmark::Shutdown();
    return 0;
}
