// Writes the seed corpora of the image fuzz targets: small valid PNG and BMP files of every
// layout the plug-ins decode, and a few broken ones.
// Usage: tarn_fuzz_seeds PNG_DIR BMP_DIR
#include "tests/imaging/tarn/fixtures.h"

#include <cstdio>
#include <string>

namespace {

using TarnTest::Bytes;

// The folder must already exist, since nothing here makes it. A file that cannot be opened is
// reported and skipped, and the later seeds are still tried.
void Save(const std::string& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::perror(path.c_str());
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

TarnTest::PngImage Png(int colorType, int bitDepth, uint32_t width, uint32_t height,
                       bool interlaced) {
    // Grey and palette images both fall through to one sample per pixel; for a palette that sample
    // is the index.
    const int channels = colorType == PNG_COLOR_TYPE_RGB          ? 3
                         : colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                  : 1;
    TarnTest::PngImage desc;
    desc.width = width;
    desc.height = height;
    desc.colorType = colorType;
    desc.bitDepth = bitDepth;
    desc.interlaced = interlaced;
    const uint32_t levels = bitDepth == 16 ? 65536 : 1u << bitDepth;
    // The pattern is fixed, so each run gives the same pixels. The i / 5 term breaks the plain
    // alternation at depth 1: sample 5 is (185 + 1) % 2 = 0, where 185 alone gives 1.
    for (uint32_t i = 0; i < width * height * channels; i++) {
        desc.samples.push_back(static_cast<uint16_t>((i * 37 + i / 5) % levels));
    }
    // One colour for each possible sample value, so no index falls outside the palette.
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (uint32_t i = 0; i < levels; i++) {
            desc.palette.push_back(png_color{static_cast<png_byte>(i), static_cast<png_byte>(i * 5),
                                             static_cast<png_byte>(255 - i)});
        }
    }
    return desc;
}

void WritePngSeeds(const std::string& dir) {
    struct Layout {
        int colorType;
        int bitDepth;
    };
    const Layout layouts[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                              {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
    for (const Layout& l : layouts) {
        // At 7 x 5 none of the seven interlace passes is empty, and rows below 8 bits end inside a
        // byte: 7 pixels of 2 bits are 14 bits.
        for (bool interlaced : {false, true}) {
            const Bytes png = TarnTest::WritePng(Png(l.colorType, l.bitDepth, 7, 5, interlaced));
            Save(dir,
                 "type" + std::to_string(l.colorType) + "-depth" + std::to_string(l.bitDepth) +
                     (interlaced ? "-interlaced" : "") + ".png",
                 png);
        }
    }
    TarnTest::PngImage keyed = Png(PNG_COLOR_TYPE_RGB, 8, 6, 3, false);
    keyed.hasKey = true;
    keyed.key = png_color_16{0, 37, 74, 111, 0};
    Save(dir, "rgb-key.png", TarnTest::WritePng(keyed));
    TarnTest::PngImage greyKey = Png(PNG_COLOR_TYPE_GRAY, 4, 6, 3, false);
    greyKey.hasKey = true;
    // The grey key is the last field. Sample 1 is 37 % 16 = 5, so the second pixel has the key's
    // value.
    greyKey.key = png_color_16{0, 0, 0, 0, 5};
    Save(dir, "grey-key.png", TarnTest::WritePng(greyKey));
    TarnTest::PngImage alphas = Png(PNG_COLOR_TYPE_PALETTE, 4, 6, 3, false);
    // Four alphas for sixteen colours: PNG takes the entries without one as opaque.
    alphas.paletteAlpha = {255, 128, 0, 64};
    Save(dir, "palette-trns.png", TarnTest::WritePng(alphas));
    const Bytes whole = TarnTest::WritePng(Png(PNG_COLOR_TYPE_RGB_ALPHA, 8, 16, 16, false));
    Save(dir, "truncated.png", Bytes(whole.begin(), whole.begin() + whole.size() / 2));
    Bytes damaged = whole;
    // One bit flips and the length stays, so unlike the cut file this one does not end early.
    damaged[damaged.size() / 2] ^= 0x40;
    Save(dir, "damaged.png", damaged);
}

TarnTest::BmpImage Bmp(int32_t width, int32_t height, uint16_t bitCount, uint32_t colours) {
    TarnTest::BmpImage desc;
    desc.width = width;
    desc.height = height;
    desc.bitCount = bitCount;
    desc.clrUsed = colours;
    // Zero colours means the full table for the depth, as in a BMP header; above 8 bits there is
    // no palette.
    const uint32_t entries = bitCount <= 8 ? (colours != 0 ? colours : 1u << bitCount) : 0;
    for (uint32_t i = 0; i < entries; i++) {
        desc.palette.push_back(0x030507 * i);
    }
    // Rounded up to whole bytes only, without BMP's padding to four: 7 pixels of 24 bits give 21.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * bitCount + 7) / 8;
    // A negative height marks a top-down image, so the row count is its absolute value: -3 gives 3
    // rows.
    for (int32_t y = 0; y < (height < 0 ? -height : height); y++) {
        Bytes row(rowBytes);
        for (uint32_t i = 0; i < rowBytes; i++) {
            row[i] = static_cast<uint8_t>(i * 29 + y * 7);
        }
        desc.rows.push_back(row);
    }
    return desc;
}

void WriteBmpSeeds(const std::string& dir) {
    for (uint16_t bits : {1, 2, 4, 8, 16, 24, 32}) {
        Save(dir, "bits" + std::to_string(bits) + ".bmp", TarnTest::BuildBmp(Bmp(7, 5, bits, 0)));
    }
    Save(dir, "top-down.bmp", TarnTest::BuildBmp(Bmp(5, -3, 24, 0)));
    // Pixel values run past the 16 colours: the second byte of the first row is 29.
    Save(dir, "partial-palette.bmp", TarnTest::BuildBmp(Bmp(9, 2, 8, 16)));
    TarnTest::BmpImage gap = Bmp(3, 3, 32, 0);
    gap.gapBeforePixels = 10;
    Save(dir, "offset-pixels.bmp", TarnTest::BuildBmp(gap));
    const Bytes whole = TarnTest::BuildBmp(Bmp(4, 4, 24, 0));
    // With the usual 14 + 40 bytes of headers, 30 ends inside the second one.
    Save(dir, "short-header.bmp", Bytes(whole.begin(), whole.begin() + 30));
    // 70 leaves 16 bytes of pixels after those headers: one row of 12 and a third of the next.
    Save(dir, "short-rows.bmp", Bytes(whole.begin(), whole.begin() + 70));
}

} // namespace

// Any other argument count returns 2 before a seed is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PNG_DIR BMP_DIR\n", argv[0]);
        return 2;
    }
    WritePngSeeds(argv[1]);
    WriteBmpSeeds(argv[2]);
    return 0;
}
