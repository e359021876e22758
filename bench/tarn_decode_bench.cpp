// Decoding every image of the game folder: Tarn (file stream, graphics loader, PNG plug-in)
// against libpng's own simplified reader giving BGRA, in the same run, with their ratio.
#include "imaging/tarn/tarn.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

struct Image {
    std::string path;
    uint32_t width;
    uint32_t height;
};

std::vector<Image> g_images;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return bytes;
    }
    std::fseek(f, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        bytes.clear();
    }
    std::fclose(f);
    return bytes;
}

// Writes an image that compresses like drawn art: smooth shading, shapes and a little grain,
// transparent around the shapes when it has alpha.
void WriteArt(const std::string& path, uint32_t width, uint32_t height, int colorType) {
    FILE* f = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(256);
        for (int i = 0; i < 256; i++) {
            palette[i] = png_color{static_cast<png_byte>(i), static_cast<png_byte>(255 - i),
                                   static_cast<png_byte>((i * 3) & 255)};
        }
        png_set_PLTE(png, info, palette.data(), 256);
    }
    png_write_info(png, info);
    const int channels = colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                         : colorType == PNG_COLOR_TYPE_RGB     ? 3
                                                               : 1;
    std::vector<png_byte> row(static_cast<size_t>(width) * channels);
    uint32_t grain = 1;
    for (uint32_t y = 0; y < height; y++) {
        for (uint32_t x = 0; x < width; x++) {
            grain = grain * 1664525u + 1013904223u;
            const double cx = std::fmod(x, 128.0) - 64.0, cy = std::fmod(y, 128.0) - 64.0;
            const bool inside = cx * cx + cy * cy < 50.0 * 50.0;
            const int noise = static_cast<int>(grain >> 29);
            png_byte* p = &row[static_cast<size_t>(x) * channels];
            const int shade = static_cast<int>((x + y) / 8) + noise;
            if (channels == 1) {
                p[0] = static_cast<png_byte>(inside ? shade : 0);
                continue;
            }
            p[0] = static_cast<png_byte>(inside ? 200 - shade / 4 : x / 4);
            p[1] = static_cast<png_byte>(inside ? 40 + noise : y / 5);
            p[2] = static_cast<png_byte>(inside ? 30 + shade / 8 : 90);
            if (channels == 4) {
                p[3] = inside ? 255 : 0;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// The game's images, or a stand-in set of the same sizes while the folder has none.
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
    if (paths.empty()) {
        const std::string made = std::string(ZC_BINARY_DIR) + "/tarn-bench-images";
        mkdir(made.c_str(), 0755);
        struct Stand {
            const char* name;
            uint32_t width, height;
            int colorType;
        };
        const Stand stands[] = {{"walkers", 1024, 1536, PNG_COLOR_TYPE_RGB_ALPHA},
                                {"map", 800, 1200, PNG_COLOR_TYPE_RGB},
                                {"title", 800, 600, PNG_COLOR_TYPE_RGB},
                                {"overlay", 800, 600, PNG_COLOR_TYPE_PALETTE},
                                {"sheet", 1024, 1024, PNG_COLOR_TYPE_RGB_ALPHA},
                                {"icon", 128, 128, PNG_COLOR_TYPE_RGB_ALPHA}};
        for (const Stand& s : stands) {
            const std::string path = made + "/" + s.name + ".png";
            WriteArt(path, s.width, s.height, s.colorType);
            paths.push_back(path);
        }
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

// The same file read into memory and decoded by libpng's simplified reader into BGRA.
bool DecodeWithLibpng(const Image& image, std::vector<uint32_t>& words) {
    const std::vector<uint8_t> file = ReadFile(image.path);
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&reader, file.data(), file.size()) == 0) {
        return false;
    }
    reader.format = PNG_FORMAT_BGRA;
    const bool done = png_image_finish_read(&reader, nullptr, words.data(), 0, nullptr) != 0;
    png_image_free(&reader);
    return done;
}

template <bool (*Decode)(const Image&, std::vector<uint32_t>&)>
void DecodeSet(benchmark::State& state, size_t first, size_t last) {
    size_t largest = 0;
    for (size_t i = first; i < last; i++) {
        largest = std::max(largest, static_cast<size_t>(g_images[i].width) * g_images[i].height);
    }
    std::vector<uint32_t> words(largest);
    size_t pixels = 0;
    for (auto _ : state) {
        for (size_t i = first; i < last; i++) {
            if (!Decode(g_images[i], words)) {
                state.SkipWithError(("cannot decode " + g_images[i].path).c_str());
                return;
            }
            pixels += static_cast<size_t>(g_images[i].width) * g_images[i].height;
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}

// Keeps the real time per iteration of each benchmark, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median)) {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
};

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nTarn time / libpng simplified time (goal: at most 1.10)\n");
    for (const auto& entry : reporter.times) {
        if (entry.first.rfind("Tarn/", 0) != 0) {
            continue;
        }
        const std::string image = entry.first.substr(5);
        const auto libpng = reporter.times.find("libpng/" + image);
        if (libpng != reporter.times.end() && libpng->second > 0) {
            std::printf("  %-28s Tarn %10.3f  libpng %10.3f  ratio %.3f\n", image.c_str(),
                        entry.second, libpng->second, entry.second / libpng->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
