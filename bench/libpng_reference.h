// What the image benchmarks measure Tarn against: libpng's own simplified reader decoding a
// file read into memory into BGRA words (the words Tarn gives), and a reporter that keeps
// each benchmark's time so that the ratios can be printed after the run.
#pragma once

#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace LibpngReference {

inline std::vector<uint8_t> ReadFile(const std::string& path) {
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

// The file's pixels into words, which must hold the image's width x height.
inline bool Decode(const std::string& path, uint32_t* words) {
    const std::vector<uint8_t> file = ReadFile(path);
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&reader, file.data(), file.size()) == 0) {
        return false;
    }
    reader.format = PNG_FORMAT_BGRA;
    const bool done = png_image_finish_read(&reader, nullptr, words, 0, nullptr) != 0;
    png_image_free(&reader);
    return done;
}

// The process's page faults so far that needed no disk: each is a page of memory touched
// for the first time, which is what a decode in a fresh game pays for the memory it uses.
inline long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Keeps the real time per iteration and the counters of each benchmark (their medians with
// repetitions).
class TimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median)) {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
                for (const auto& counter : run.counters) {
                    counters[run.run_name.function_name][counter.first] = counter.second.value;
                }
            }
        }
    }
    std::map<std::string, double> times;
    std::map<std::string, std::map<std::string, double>> counters;
};

} // namespace LibpngReference
