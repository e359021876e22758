// Small PNG and BMP files made in memory for the Tarn tests and the fuzz seeds.
#pragma once

#include "imaging/tarn/tarn.h"

#include <cstdint>
#include <png.h>
#include <vector>

namespace TarnTest {

using Bytes = std::vector<uint8_t>;

// A PNG to write: one value per sample, row after row (width x channels values a row).
struct PngImage {
    uint32_t width = 0;
    uint32_t height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint16_t> samples;
    std::vector<png_color> palette;    // colour type 3
    std::vector<uint8_t> paletteAlpha; // tRNS of a palette image; empty: no chunk
    bool hasKey = false;               // tRNS of a grey or RGB image
    png_color_16 key{};
};

// Encodes the image with libpng's writer (packing and interlacing included); an image
// without samples is all zero.
Bytes WritePng(const PngImage& desc);

// A bitmap to build by hand: the stored rows' pixel bytes, bottom row first when height is
// positive; each is padded to a multiple of 4 with the byte 0xEE.
struct BmpImage {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 24;
    uint32_t clrUsed = 0;
    std::vector<uint32_t> palette; // entries as 0x00RRGGBB, stored blue, green, red, 0
    std::vector<Bytes> rows;
    uint32_t gapBeforePixels = 0; // bytes between the palette and bfOffBits
};

// The bitmap file's bytes.
Bytes BuildBmp(const BmpImage& desc);

// A stream opened on the bytes in memory, which must outlive it; the caller releases it.
Tarn::IStdFileStream* MemoryStream(const Bytes& file);

// Opens the plug-in on a memory stream over the bytes and decodes into rowPixels x rowCount
// words first filled with fill. Empty when Open fails.
std::vector<uint32_t> DecodeWith(Tarn::IGraphicsPlugin* plugin, const Bytes& file,
                                 uint32_t rowPixels, uint32_t rowCount, bool swap,
                                 uint32_t fill = 0xDEADBEEF);

// The same through a PNG plug-in of its own, at the image's size.
std::vector<uint32_t> DecodePng(const Bytes& file, bool swap = false);

} // namespace TarnTest
