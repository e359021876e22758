/*
 * Draws a stereo sound into an RGB pixel buffer, one column per slice of time, then packs the
 * buffer with zlib and writes it as a PNG built by hand. Put32 and Chunk lay out the file's
 * numbers and blocks. The whole file is assembled in memory before it is opened, so a failed
 * compression leaves nothing on disk.
 */
#include "picture.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace audio {
namespace {

// Highest byte first, as PNG wants: 1200 becomes 00 00 04 B0.
void Put32(std::vector<uint8_t>* b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        b->push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum covers type and data, hence the joined
// body.
void Chunk(std::vector<uint8_t>* png, const char* type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png->insert(png->end(), body.begin(), body.end());
    Put32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace

bool WriteWaveformPng(const std::string& path, const dsp::Stereo& audio, int width) {
    const int kRowHeight = 120;
    // Two rows of 120 with one line between them. The middles lie at y 60 and 181 and a full-scale
    // sample reaches 59 lines from them, so samples must stay within -1 to 1 to land inside the
    // buffer.
    const int height = 2 * kRowHeight + 1;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 16);
    size_t n = std::max<size_t>(audio.size(), 1);
    const dsp::Mono* channels[2] = {&audio.left, &audio.right};
    for (int c = 0; c < 2; ++c) {
        int mid = c * (kRowHeight + 1) + kRowHeight / 2;
        for (int x = 0; x < width; ++x) {
            size_t from = n * static_cast<size_t>(x) / static_cast<size_t>(width);
            // At least one sample per column, so a sound shorter than the width repeats samples
            // and the rms never divides by zero.
            size_t to =
                std::max(from + 1, n * static_cast<size_t>(x + 1) / static_cast<size_t>(width));
            // Starting at zero makes every bar touch the middle line, even where all samples share
            // one sign.
            double lo = 0.0, hi = 0.0, sum = 0.0;
            for (size_t i = from; i < to && i < audio.size(); ++i) {
                double v = (*channels[c])[i];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                sum += v * v;
            }
            double rms = std::sqrt(sum / static_cast<double>(to - from));
            auto row = [&](double v) { return mid - static_cast<int>(v * (kRowHeight / 2 - 1)); };
            for (int y = row(hi); y <= row(lo); ++y) {
                uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
                // y grows downwards, so row(rms) is the upper edge of the dark band.
                bool inner = y >= row(rms) && y <= row(-rms);
                p[0] = inner ? 40 : 90;
                p[1] = inner ? 120 : 200;
                p[2] = inner ? 200 : 255;
            }
            rgb[(static_cast<size_t>(mid) * width + x) * 3 + 0] = 200;
        }
    }
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        // Every PNG line starts with its filter type; 0 means the pixels are stored unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + static_cast<long>(y) * width * 3,
                   rgb.begin() + static_cast<long>(y + 1) * width * 3);
    }
    // compress2 takes the room available in packedSize and returns the bytes used, so the vector
    // is cut down afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return false;
    packed.resize(packedSize);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(&header, static_cast<uint32_t>(width));
    Put32(&header, static_cast<uint32_t>(height));
    // Eight bits a sample, colour type 2 (RGB), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    Chunk(&png, "IHDR", header);
    Chunk(&png, "IDAT", packed);
    Chunk(&png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace audio
