// Image files for the loader and resource tests: PNGs of a given picture and a BMP.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace image_files {

// 0xAARRGGBB of the pixel at (x, y).
using Picture = std::function<uint32_t(uint32_t x, uint32_t y)>;

// Ignores the coordinates and returns one opaque mid-grey: alpha 0xFF, every colour 0x80.
inline uint32_t Solid(uint32_t x, uint32_t y) {
    (void)x;
    (void)y;
    return 0xFF808080u;
}

// An 8-bit RGBA PNG; false when the file could not be written.
inline bool WritePng(const std::string& path, uint32_t width, uint32_t height,
                     const Picture& picture = Solid) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failure in a png call below ends in this
    // branch, which frees both structs and closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PNG compression is lossless, so the low level changes file size and speed, not the pixels.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t p = picture(x, y);
            // PNG stores R, G, B, A in that order: 0xFF102030 becomes 10 20 30 FF.
            row[x * 4 + 0] = (p >> 16) & 0xFF;
            row[x * 4 + 1] = (p >> 8) & 0xFF;
            row[x * 4 + 2] = p & 0xFF;
            row[x * 4 + 3] = (p >> 24) & 0xFF;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what stdio still buffers, so a write failure may show only here.
    return std::fclose(file) == 0;
}

// An uncompressed 24-bit BMP of one grey.
inline bool WriteBmp(const std::string& path, uint32_t width, uint32_t height) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded to 16.
    uint32_t rowBytes = (width * 3 + 3) & ~3u;
    // The 14-byte file header and the 40-byte info header make up the 54.
    uint32_t size = 54 + rowBytes * height;
    std::vector<uint8_t> bytes(size, 0x80);
    // BMP fields are little-endian; shifting writes them so whatever the host's byte order.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = (v >> (8 * i)) & 0xFF;
        }
    };
    std::fill(bytes.begin(), bytes.begin() + 54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, rowBytes * height);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}

} // namespace image_files
