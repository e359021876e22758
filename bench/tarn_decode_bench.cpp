// Decoding every image of the game folder: Tarn (file stream, graphics loader, PNG plug-in)
// against libpng's own simplified reader giving BGRA, in the same run, with their ratio.
#include "imaging/tarn/tarn.h"
#include "libpng_reference.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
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

template <bool (*Decode)(const Image&, std::vector<uint32_t>&)>
void DecodeSet(benchmark::State& state, size_t first, size_t last) {
    size_t largest = 0;
    for (size_t i = first; i < last; i++) {
        largest = std::max(largest, static_cast<size_t>(g_images[i].width) * g_images[i].height);
    }
    std::vector<uint32_t> words(largest);
    size_t pixels = 0;
    size_t decodes = 0;
    const long faults = LibpngReference::MinorFaults();
    for (auto _ : state) {
        for (size_t i = first; i < last; i++) {
            if (!Decode(g_images[i], words)) {
                state.SkipWithError(("cannot decode " + g_images[i].path).c_str());
                return;
            }
            pixels += static_cast<size_t>(g_images[i].width) * g_images[i].height;
            decodes++;
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
    // Pages touched for the first time: a decode that found its memory already touched by
    // the one before would pay less here than it does in the game, which decodes each once.
    state.counters["faults/decode"] =
        static_cast<double>(LibpngReference::MinorFaults() - faults) / std::max<size_t>(decodes, 1);
}

} // namespace

int main(int argc, char** argv) {
    FindImages();
    if (g_images.empty()) {
        std::fprintf(stderr, "no images to decode\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Tarn/all", [](benchmark::State& s) {
        DecodeSet<DecodeWithTarn>(s, 0, g_images.size());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("libpng/all", [](benchmark::State& s) {
        DecodeSet<DecodeWithLibpng>(s, 0, g_images.size());
    })->Unit(benchmark::kMillisecond);
    for (size_t i = 0; i < g_images.size(); i++) {
        const std::string name = g_images[i].path.substr(g_images[i].path.rfind('/') + 1);
        benchmark::RegisterBenchmark(("Tarn/" + name).c_str(), [i](benchmark::State& s) {
            DecodeSet<DecodeWithTarn>(s, i, i + 1);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("libpng/" + name).c_str(), [i](benchmark::State& s) {
            DecodeSet<DecodeWithLibpng>(s, i, i + 1);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    LibpngReference::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nTarn time / libpng simplified time (goal: at most 1.10 for every image, "
                "1.05 for all)\n");
    std::string worst;
    double worstRatio = 0.0;
    for (const auto& entry : reporter.times) {
        if (entry.first.rfind("Tarn/", 0) != 0) {
            continue;
        }
        const std::string image = entry.first.substr(5);
        const auto libpng = reporter.times.find("libpng/" + image);
        if (libpng != reporter.times.end() && libpng->second > 0) {
            const double ratio = entry.second / libpng->second;
            std::printf("  %-28s Tarn %10.3f  libpng %10.3f  ratio %.3f\n", image.c_str(),
                        entry.second, libpng->second, ratio);
            if (image != "all" && ratio > worstRatio) {
                worst = image;
                worstRatio = ratio;
            }
        }
    }
    if (!worst.empty()) {
        std::printf("  worst image: %s, ratio %.3f\n", worst.c_str(), worstRatio);
    }
    benchmark::Shutdown();
    return 0;
}
