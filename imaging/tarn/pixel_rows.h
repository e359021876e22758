// Row converters shared by the plug-ins: stored samples into decoded words 0xAARRGGBB
// (0xAABBGGRR with Swap). Each converts a row in groups, then its remaining pixels one by one.
#pragma once

#include <cstdint>
#include <cstring>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the decoded words are laid out for a little-endian machine"
#endif

namespace Tarn {

// The colour part of a word, red and blue in the places the swap flag asks for.
template <bool Swap> inline uint32_t ColourWord(uint32_t red, uint32_t green, uint32_t blue) {
    return Swap ? (blue << 16) | (green << 8) | red : (red << 16) | (green << 8) | blue;
}

// Packed indices of Bits bits (1, 2, 4 or 8), most significant bits first, through a table
// of 2^Bits words. A row's last pixels come from the top bits of its last byte.
template <int Bits>
inline void ConvertIndexedRow(const uint8_t* row, uint32_t* out, uint32_t pixels,
                              const uint32_t* table) {
    constexpr uint32_t kPerByte = 8 / Bits;
    constexpr uint32_t kMask = (1u << Bits) - 1;
    uint32_t x = 0;
    if constexpr (Bits == 8) {
        for (; x + 4 <= pixels; x += 4) {
            out[x] = table[row[x]];
            out[x + 1] = table[row[x + 1]];
            out[x + 2] = table[row[x + 2]];
            out[x + 3] = table[row[x + 3]];
        }
        for (; x < pixels; x++) {
            out[x] = table[row[x]];
        }
        return;
    }
    for (; x + kPerByte <= pixels; x += kPerByte) {
        const uint32_t byte = *row++;
        for (uint32_t k = 0; k < kPerByte; k++) {
            out[x + k] = table[(byte >> (8 - Bits * (k + 1))) & kMask];
        }
    }
    if (x < pixels) {
        const uint32_t byte = *row;
        for (uint32_t k = 0; x < pixels; k++, x++) {
            out[x] = table[(byte >> (8 - Bits * (k + 1))) & kMask];
        }
    }
}

// Dispatches a packed row on its bit depth; other depths convert nothing.
inline void ConvertIndexedRow(int bits, const uint8_t* row, uint32_t* out, uint32_t pixels,
                              const uint32_t* table) {
    switch (bits) {
    case 1:
        ConvertIndexedRow<1>(row, out, pixels, table);
        break;
    case 2:
        ConvertIndexedRow<2>(row, out, pixels, table);
        break;
    case 4:
        ConvertIndexedRow<4>(row, out, pixels, table);
        break;
    case 8:
        ConvertIndexedRow<8>(row, out, pixels, table);
        break;
    default:
        break;
    }
}

// Three bytes a pixel, red at byte RedByte (0 or 2) and blue at the other end, into opaque
// words; four pixels (12 bytes, three words) at a time.
template <int RedByte, bool Swap>
inline void ConvertRgbRow(const uint8_t* row, uint32_t* out, uint32_t pixels) {
    // Stored blue, green, red is already the low three bytes of the little-endian word.
    constexpr bool kAsStored = (RedByte == 2) != Swap;
    uint32_t x = 0;
    for (; x + 4 <= pixels; x += 4, row += 12) {
        uint32_t w[4];
        // Four loads inside the 12 bytes; the last starts a byte early to stay inside them.
        std::memcpy(&w[0], row, 4);
        std::memcpy(&w[1], row + 3, 4);
        std::memcpy(&w[2], row + 6, 4);
        std::memcpy(&w[3], row + 8, 4);
        if constexpr (kAsStored) {
            out[x] = 0xFF000000u | (w[0] & 0xFFFFFFu);
            out[x + 1] = 0xFF000000u | (w[1] & 0xFFFFFFu);
            out[x + 2] = 0xFF000000u | (w[2] & 0xFFFFFFu);
            out[x + 3] = 0xFF000000u | (w[3] >> 8);
        } else {
            out[x] = 0xFF000000u | (__builtin_bswap32(w[0]) >> 8);
            out[x + 1] = 0xFF000000u | (__builtin_bswap32(w[1]) >> 8);
            out[x + 2] = 0xFF000000u | (__builtin_bswap32(w[2]) >> 8);
            out[x + 3] = 0xFF000000u | (__builtin_bswap32(w[3]) & 0xFFFFFFu);
        }
    }
    constexpr int kBlueByte = 2 - RedByte;
    for (; x < pixels; x++, row += 3) {
        out[x] = 0xFF000000u | ColourWord<Swap>(row[RedByte], row[1], row[kBlueByte]);
    }
}

// Four bytes a pixel, red at byte RedByte (0 or 2), the fourth byte the alpha; four pixels
// at a time.
template <int RedByte, bool Swap>
inline void ConvertRgbaRow(const uint8_t* row, uint32_t* out, uint32_t pixels) {
    // Stored blue, green, red, alpha is already the little-endian word 0xAARRGGBB.
    constexpr bool kAsStored = (RedByte == 2) != Swap;
    if constexpr (kAsStored) {
        std::memcpy(out, row, static_cast<size_t>(pixels) * 4);
        return;
    }
    typedef uint32_t Words4 __attribute__((vector_size(16)));
    uint32_t x = 0;
    for (; x + 4 <= pixels; x += 4) {
        Words4 w;
        std::memcpy(&w, row + static_cast<size_t>(x) * 4, sizeof(w));
        w = (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
        std::memcpy(out + x, &w, sizeof(w));
    }
    for (; x < pixels; x++) {
        uint32_t w;
        std::memcpy(&w, row + static_cast<size_t>(x) * 4, sizeof(w));
        out[x] = (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
    }
}

} // namespace Tarn
