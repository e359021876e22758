// Tarn::CBMPLoader: reads the two headers at Open, the palette and the rows at Decode.
#include "imaging/tarn/bmp_loader.h"

#include "imaging/tarn/graphics_loader.h"
#include "imaging/tarn/pixel_rows.h"

#include <cstdlib>
#include <cstring>

namespace Tarn {

namespace {

constexpr uint16_t kBitmapSignature = 0x4D42; // "BM"

// Bytes in one stored row of the given width, padded to a multiple of 4.
uint32_t RowLength(uint32_t width, int bitCount) {
    switch (bitCount) {
    case 1:
        return ((width + 31) / 32) * 4;
    case 2:
        return ((width + 15) / 16) * 4;
    case 4:
        return ((width + 7) / 8) * 4;
    case 8:
        return (width + 3) & ~3u;
    case 24:
        return (width * 3 + 3) & ~3u;
    case 32:
        return width * 4;
    default:
        return 0;
    }
}

bool IsPaletteDepth(int bitCount) {
    return bitCount == 1 || bitCount == 2 || bitCount == 4 || bitCount == 8;
}

// Opaque words of the palette entries (blue, green, red, reserved).
template <bool Swap> void PaletteWords(const uint8_t* entries, uint32_t count, uint32_t* table) {
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t* e = entries + i * 4;
        table[i] = 0xFF000000u | ColourWord<Swap>(e[2], e[1], e[0]);
    }
}

// Converts one stored row of pixels into its output row.
template <bool Swap>
void ConvertRow(int bitCount, const uint8_t* row, uint32_t* out, uint32_t pixels,
                const uint32_t* table) {
    switch (bitCount) {
    case 24:
        ConvertRgbRow<2, Swap>(row, out, pixels);
        break;
    case 32:
        ConvertRgbaRow<2, Swap>(row, out, pixels);
        break;
    default:
        ConvertIndexedRow(bitCount, row, out, pixels, table);
        break;
    }
}

} // namespace

// Closes, then lets go of a stream still held after a failed Open.
CBMPLoader::~CBMPLoader() {
    Close();
    stream_.reset();
}

// The image width, 0 when closed.
uint32_t CBMPLoader::GetWidth() {
    return open_ ? static_cast<uint32_t>(infoHeader_.biWidth) : 0;
}

// The number of rows, 0 when closed; a top-down file stores it negated.
uint32_t CBMPLoader::GetHeight() {
    if (!open_) {
        return 0;
    }
    const int32_t height = infoHeader_.biHeight;
    return height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
}

// Bits per pixel, 0 when closed.
int32_t CBMPLoader::GetBitDepth() {
    return open_ ? infoHeader_.biBitCount : 0;
}

// Reads the two headers from where the stream stands.
bool CBMPLoader::Open(IDataStream* stream) {
    if (open_ || stream == nullptr) {
        return false;
    }
    stream_ = stream;
    // A stream that ends inside a header leaves fields undefined: refused.
    if (stream->Read(&fileHeader_, sizeof(fileHeader_), 1) != 1 ||
        fileHeader_.bfType != kBitmapSignature) {
        return false;
    }
    if (stream->Read(&infoHeader_, sizeof(infoHeader_), 1) != 1) {
        return false;
    }
    // Sizes past the limits (a negative width among them) could not be held or indexed.
    const int64_t height = infoHeader_.biHeight;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
    const uint64_t width = static_cast<uint32_t>(infoHeader_.biWidth);
    if (width > kMaxImageSide || rows > kMaxImageSide || width * rows > kMaxImagePixels) {
        return false;
    }
    // The palette table holds 2^bits entries and no more.
    const int bitCount = infoHeader_.biBitCount;
    if (IsPaletteDepth(bitCount) && infoHeader_.biClrUsed > (1u << bitCount)) {
        return false;
    }
    open_ = true;
    return true;
}

// Reads the palette (if any) and every row from the stream into the destination's words.
void CBMPLoader::Decode(void* destination, uint32_t rowPixels, uint32_t rowCount, bool swap) {
    if (!open_ || destination == nullptr) {
        return;
    }
    const int bitCount = infoHeader_.biBitCount;
    if (!IsPaletteDepth(bitCount) && bitCount != 24 && bitCount != 32) {
        return; // 16 bits and other layouts are not decoded: the destination keeps its contents
    }
    const uint32_t width = GetWidth();
    const uint32_t height = GetHeight();
    const uint32_t rowLength = RowLength(width, bitCount);
    uint8_t* row = static_cast<uint8_t*>(std::calloc(rowLength == 0 ? 1 : rowLength, 1));
    if (row == nullptr) {
        return;
    }
    // Every row of the image is converted below, each over its whole width.
    uint32_t* out = ClearOutsideImage(destination, rowPixels, rowCount, width, height);
    if (out == nullptr) {
        std::free(row);
        return;
    }

    uint32_t table[256] = {};
    if (IsPaletteDepth(bitCount)) {
        const uint32_t entries = 1u << bitCount;
        uint8_t palette[256 * 4] = {};
        const uint32_t count = infoHeader_.biClrUsed != 0 ? infoHeader_.biClrUsed : entries;
        stream_->Read(palette, 4, count);
        // Entries the file does not fill stay zero: opaque black.
        if (swap) {
            PaletteWords<true>(palette, entries, table);
        } else {
            PaletteWords<false>(palette, entries, table);
        }
    } else {
        stream_->Seek(fileHeader_.bfOffBits, 0);
    }

    const uint32_t pixels = width < rowPixels ? width : rowPixels;
    const bool bottomUp = infoHeader_.biHeight > 0;
    for (uint32_t i = 0; i < height; i++) {
        // A short read leaves the row as it was: zero for the first.
        stream_->Read(row, rowLength, 1);
        const uint32_t y = bottomUp ? height - 1 - i : i;
        if (y >= rowCount) {
            continue; // the destination has no room for this row
        }
        uint32_t* to = out + static_cast<size_t>(y) * rowPixels;
        if (swap) {
            ConvertRow<true>(bitCount, row, to, pixels, table);
        } else {
            ConvertRow<false>(bitCount, row, to, pixels, table);
        }
    }
    std::free(row);
}

// Puts the stream back at its start and lets it go.
void CBMPLoader::Close() {
    if (!open_) {
        return;
    }
    stream_->Seek(0, 0);
    stream_.reset();
    open_ = false;
}

} // namespace Tarn
