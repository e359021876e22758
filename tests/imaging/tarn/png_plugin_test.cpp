// The PNG plug-in: pixel words of every colour type and depth, palettes, colour keys,
// interlacing, and damaged files, on PNGs written here with libpng.
#include "fixtures.h"
#include "imaging/tarn/png_plugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <zlib.h>

namespace {

using TarnTest::Bytes;
using TarnTest::DecodePng;
using TarnTest::PngImage;
using TarnTest::WritePng;
using Words = std::vector<uint32_t>;

// Alpha and green stay in place under the mask while the outer colour bytes trade places:
// 0x80FF0010 becomes 0x801000FF.
uint32_t SwapRedBlue(uint32_t w) {
    return (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
}

// The expected result of a decode with swap set, derived from the one without it.
Words Swapped(const Words& words) {
    Words out;
    for (uint32_t w : words) {
        out.push_back(SwapRedBlue(w));
    }
    return out;
}

// An image one row high. It needs width times channels samples, or WritePng throws.
PngImage Row(int colorType, int bitDepth, uint32_t width, std::vector<uint16_t> samples) {
    PngImage desc;
    desc.width = width;
    desc.height = 1;
    desc.colorType = colorType;
    desc.bitDepth = bitDepth;
    desc.samples = std::move(samples);
    return desc;
}

// A deterministic image with every sample different enough to show misplaced bytes.
PngImage Pattern(int colorType, int bitDepth, uint32_t width, uint32_t height) {
    const int channels = colorType == PNG_COLOR_TYPE_RGB          ? 3
                         : colorType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                  : 1;
    PngImage desc;
    desc.width = width;
    desc.height = height;
    desc.colorType = colorType;
    desc.bitDepth = bitDepth;
    // The number of values a sample can take. Reducing by it keeps each sample within the bit
    // depth and, for a palette image, within the palette built below, which has one entry per
    // level.
    const uint32_t levels = bitDepth == 16 ? 65536 : 1u << bitDepth;
    uint32_t seed = 12345;
    for (uint32_t i = 0; i < width * height * channels; i++) {
        // A linear congruential step whose unsigned overflow wraps by definition, so each run
        // gives the same image. The shift drops the lowest bits, which repeat after only a few
        // steps.
        seed = seed * 1103515245u + 12345u;
        desc.samples.push_back(static_cast<uint16_t>((seed >> 8) % levels));
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (uint32_t i = 0; i < levels; i++) {
            // The casts wrap: entry 100 has red 44 and blue 188. Green differs for each entry, so
            // no two entries are the same colour.
            desc.palette.push_back(png_color{static_cast<png_byte>(i * 3),
                                             static_cast<png_byte>(255 - i),
                                             static_cast<png_byte>(i * 7)});
        }
    }
    return desc;
}

// A PNG chunk's CRC covers its type and data but not its length field, so callers pass a pointer
// to the type.
uint32_t Crc(const uint8_t* typeAndData, size_t length) {
    return static_cast<uint32_t>(crc32(0, typeAndData, static_cast<uInt>(length)));
}

// PNG integers are big-endian: 13 is stored as 00 00 00 0D.
void PutBig32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) {
        b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    }
}

uint32_t GetBig32(const Bytes& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           b[at + 3];
}

// The offset of the first chunk of the type (its length field).
size_t FindChunk(const Bytes& png, const char* type) {
    // Starts behind the 8-byte signature. Each step passes the length, type and CRC fields (12
    // bytes) and the data: the header chunk at 8 holds 13 bytes, so the next chunk is at 33. A
    // missing type gives npos.
    for (size_t at = 8; at + 8 <= png.size(); at += 12 + GetBig32(png, at)) {
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            return at;
        }
    }
    return std::string::npos;
}

// Writes a new size into the header and mends its CRC.
Bytes WithHeaderSize(Bytes png, uint32_t width, uint32_t height) {
    // The header's data starts at 16 with the width and the height. The CRC at 29 covers the 17
    // bytes from 12 on: the type and 13 bytes of data. Without mending it, the file would be
    // refused for its CRC and not for its size.
    PutBig32(png, 16, width);
    PutBig32(png, 20, height);
    PutBig32(png, 29, Crc(&png[12], 17));
    return png;
}

// Inserts a chunk right after the header, with a good or a damaged CRC.
Bytes WithChunkAfterHeader(Bytes png, const char* type, const std::string& data, bool goodCrc) {
    Bytes chunk(12 + data.size());
    PutBig32(chunk, 0, static_cast<uint32_t>(data.size()));
    std::memcpy(&chunk[4], type, 4);
    std::memcpy(&chunk[8], data.data(), data.size());
    // Flipping the lowest bit of the right CRC is sure to give a wrong one.
    PutBig32(chunk, 8 + data.size(), Crc(&chunk[4], 4 + data.size()) ^ (goodCrc ? 0 : 1));
    // The signature takes 8 bytes and the header chunk 25, so the next chunk begins at 33.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    return png;
}

// One image and the words it must decode to, each laid out as 0xAARRGGBB.
struct WordCase {
    const char* name;
    PngImage desc;
    Words words; // swap false; swap true exchanges red and blue
};

// The rules behind the words: 16-bit samples keep their high byte without rounding (0x00FF gives
// 00), small grey depths are stretched to the full range (7 of 15 gives 0x77), images without
// alpha are opaque, and a pixel of alpha 0 keeps its colour.
TEST(TarnPng, EachColourTypeAndDepthGivesItsPixelWords) {
    const WordCase cases[] = {
        {"RGB",
         Row(PNG_COLOR_TYPE_RGB, 8, 5, {10, 20, 30, 255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3}),
         {0xFF0A141E, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203}},
        {"RGB with alpha",
         Row(PNG_COLOR_TYPE_RGB_ALPHA, 8, 5,
             {1, 2, 3, 4, 255, 0, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255, 5, 6, 7, 8}),
         {0x04010203, 0x80FF0000, 0x000000FF, 0xFF0A141E, 0x08050607}},
        {"grey with alpha",
         Row(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 3, {0x80, 0x40, 0, 255, 255, 0}),
         {0x40808080, 0xFF000000, 0x00FFFFFF}},
        {"grey 8",
         Row(PNG_COLOR_TYPE_GRAY, 8, 3, {0x37, 0, 255}),
         {0xFF373737, 0xFF000000, 0xFFFFFFFF}},
        {"grey 4",
         Row(PNG_COLOR_TYPE_GRAY, 4, 3, {0, 7, 15}),
         {0xFF000000, 0xFF777777, 0xFFFFFFFF}},
        {"grey 2",
         Row(PNG_COLOR_TYPE_GRAY, 2, 5, {0, 1, 2, 3, 2}),
         {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF, 0xFFAAAAAA}},
        {"grey 1",
         Row(PNG_COLOR_TYPE_GRAY, 1, 10, {1, 0, 1, 1, 0, 0, 1, 0, 0, 1}),
         {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF,
          0xFF000000, 0xFF000000, 0xFFFFFFFF}},
        {"RGB 16",
         Row(PNG_COLOR_TYPE_RGB, 16, 2, {0x0AFF, 0x1400, 0x1E80, 0xFFFF, 0x00FF, 0x8000}),
         {0xFF0A141E, 0xFFFF0080}},
        {"RGB with alpha 16",
         Row(PNG_COLOR_TYPE_RGB_ALPHA, 16, 1, {0x0101, 0x0202, 0x0303, 0x0404}),
         {0x04010203}},
        {"grey 16", Row(PNG_COLOR_TYPE_GRAY, 16, 2, {0x3712, 0xFFFF}), {0xFF373737, 0xFFFFFFFF}},
        {"grey with alpha 16",
         Row(PNG_COLOR_TYPE_GRAY_ALPHA, 16, 1, {0x8001, 0x40FF}),
         {0x40808080}},
    };
    for (const WordCase& c : cases) {
        const Bytes file = WritePng(c.desc);
        // WritePng returns nothing on an error; stopping here keeps that from looking like a
        // decoding fault.
        ASSERT_FALSE(file.empty()) << c.name;
        EXPECT_EQ(DecodePng(file, false), c.words) << c.name;
        EXPECT_EQ(DecodePng(file, true), Swapped(c.words)) << c.name;
    }
}

TEST(TarnPng, RgbRowsConvertTheSameInGroupsAndOneByOne) {
    // Widths around the group of four: every pixel of every row in its place.
    for (uint32_t width : {1u, 3u, 4u, 5u, 8u, 11u}) {
        for (int type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA}) {
            const PngImage desc = Pattern(type, 8, width, 3);
            const int channels = type == PNG_COLOR_TYPE_RGB ? 3 : 4;
            Words expected;
            // Runs over the pixels of all three rows, since the samples and the decoded words both
            // follow row after row.
            for (uint32_t i = 0; i < width * 3; i++) {
                const uint16_t* s = &desc.samples[i * channels];
                const uint32_t alpha = channels == 4 ? s[3] : 255;
                expected.push_back((alpha << 24) | (s[0] << 16) | (s[1] << 8) | s[2]);
            }
            EXPECT_EQ(DecodePng(WritePng(desc)), expected) << "width " << width << " type " << type;
        }
    }
}

// Index 0 gets alpha 0 even where the chunk says 255, and its colour bytes stay. Entries past the
// end of a short chunk are opaque: with two alphas for three colours, index 2 gets 0xFF.
TEST(TarnPng, PaletteIndexZeroIsAlwaysTransparentAndKeepsItsColour) {
    struct Case {
        const char* name;
        std::vector<uint8_t> alphas; // the tRNS chunk; empty: none
        Words words;
    };
    const Case cases[] = {
        {"no transparency chunk", {}, {0x00102030, 0xFF405060, 0xFF708090, 0x00102030}},
        {"index 0 given alpha 255", {255, 0x80}, {0x00102030, 0x80405060, 0xFF708090, 0x00102030}},
        {"all given", {7, 0, 9}, {0x00102030, 0x00405060, 0x09708090, 0x00102030}},
    };
    for (const Case& c : cases) {
        PngImage desc = Row(PNG_COLOR_TYPE_PALETTE, 8, 4, {0, 1, 2, 0});
        desc.palette = {{0x10, 0x20, 0x30}, {0x40, 0x50, 0x60}, {0x70, 0x80, 0x90}};
        desc.paletteAlpha = c.alphas;
        const Bytes file = WritePng(desc);
        EXPECT_EQ(DecodePng(file, false), c.words) << c.name;
        EXPECT_EQ(DecodePng(file, true), Swapped(c.words)) << c.name;
    }
}

// Six pixels at 2 bits put four in the first byte and two in the next. The second row shows that
// each row starts on a fresh byte instead of using up the spare bits.
TEST(TarnPng, PackedIndicesAreReadFromTheMostSignificantBitAcrossBytes) {
    struct Case {
        int depth;
        uint32_t width;
    };
    // 10 pixels at 1 bit end in the top bits of a second byte, 3 at 4 bits in the high half.
    for (const Case& c : {Case{1, 10}, Case{2, 6}, Case{4, 3}, Case{8, 6}}) {
        PngImage desc = Pattern(PNG_COLOR_TYPE_PALETTE, c.depth, c.width, 2);
        Words expected;
        for (uint16_t index : desc.samples) {
            // The pattern's palette has an entry for each index its depth can hold, so this lookup
            // stays in range.
            const png_color& e = desc.palette[index];
            const uint32_t alpha = index == 0 ? 0 : 0xFF;
            expected.push_back((alpha << 24) | (e.red << 16) | (e.green << 8) | e.blue);
        }
        EXPECT_EQ(DecodePng(WritePng(desc)), expected) << "depth " << c.depth;
    }
}

TEST(TarnPng, AnIndexBeyondThePaletteIsOpaqueBlack) {
    // The palette has three entries, so 3 is the first index past its end and 255 the last a byte
    // can hold. Index 1 shows that valid entries still work beside them.
    PngImage desc = Row(PNG_COLOR_TYPE_PALETTE, 8, 4, {1, 3, 200, 255});
    desc.palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const Bytes file = WritePng(desc);
    // Shows that the writer took the bad indices, so the decoder really meets them.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(DecodePng(file), (Words{0xFF040506, 0xFF000000, 0xFF000000, 0xFF000000}));
}

// A keyed pixel becomes a zero word, colour included, unlike palette index 0, which keeps its
// colour. The near misses, such as blue 254 beside a key of 255, must stay opaque.
TEST(TarnPng, ColourKeysMakeExactlyTheirPixelsTransparent) {
    struct Case {
        const char* name;
        PngImage desc;
        // In the order of png_color_16: index, red, green, blue, grey. The values are at the
        // file's own depth, so the 2-bit key 2 matches the pixel that would otherwise decode to
        // 0xAA.
        png_color_16 key;
        Words words;
    };
    const Case cases[] = {
        {"magenta key",
         Row(PNG_COLOR_TYPE_RGB, 8, 4, {255, 0, 255, 255, 0, 254, 255, 255, 255, 10, 20, 30}),
         {0, 255, 0, 255, 0},
         {0, 0xFFFF00FE, 0xFFFFFFFF, 0xFF0A141E}},
        {"red key",
         Row(PNG_COLOR_TYPE_RGB, 8, 2, {255, 0, 0, 0, 0, 255}),
         {0, 255, 0, 0, 0},
         {0, 0xFF0000FF}},
        {"grey key 0",
         Row(PNG_COLOR_TYPE_GRAY, 8, 3, {0, 1, 255}),
         {0, 0, 0, 0, 0},
         {0, 0xFF010101, 0xFFFFFFFF}},
        {"2-bit grey key",
         Row(PNG_COLOR_TYPE_GRAY, 2, 4, {0, 1, 2, 3}),
         {0, 0, 0, 0, 2},
         {0xFF000000, 0xFF555555, 0, 0xFFFFFFFF}},
        {"16-bit key",
         Row(PNG_COLOR_TYPE_RGB, 16, 2, {0xFF00, 0, 0xFF00, 0xFF00, 0, 0xFE00}),
         {0, 0xFF00, 0, 0xFF00, 0},
         {0, 0xFFFF00FE}},
    };
    for (const Case& c : cases) {
        PngImage desc = c.desc;
        desc.hasKey = true;
        desc.key = c.key;
        const Bytes file = WritePng(desc);
        EXPECT_EQ(DecodePng(file, false), c.words) << c.name;
        EXPECT_EQ(DecodePng(file, true), Swapped(c.words)) << c.name;
    }
}

// The sides are not multiples of 8, so the Adam7 passes end in partial blocks. In the 5 x 3 image
// the third pass, which begins at row 4, has no pixels at all.
TEST(TarnPng, InterlacedImagesDecodeLikeTheirPlainTwins) {
    const PngImage specs[] = {
        Pattern(PNG_COLOR_TYPE_RGB_ALPHA, 8, 13, 11), Pattern(PNG_COLOR_TYPE_RGB, 16, 9, 7),
        Pattern(PNG_COLOR_TYPE_PALETTE, 2, 13, 11),   Pattern(PNG_COLOR_TYPE_GRAY, 1, 17, 9),
        Pattern(PNG_COLOR_TYPE_PALETTE, 8, 5, 3),
    };
    for (const PngImage& plain : specs) {
        PngImage interlaced = plain;
        interlaced.interlaced = true;
        const Bytes a = WritePng(plain);
        const Bytes b = WritePng(interlaced);
        // Equal files would mean that interlacing was not applied and the comparison below proved
        // nothing.
        ASSERT_NE(a, b);
        const Words words = DecodePng(a);
        // Two failed decodes would both be empty and compare equal, so the size is checked first.
        ASSERT_EQ(words.size(), plain.width * plain.height);
        EXPECT_EQ(DecodePng(b), words) << "type " << plain.colorType << " depth " << plain.bitDepth;
    }
}

// Opens a plug-in on the bytes; returns whether it opened and leaves its sizes in the out
// values. Nothing may reach the terminal.
bool OpenQuietly(const Bytes& file, uint32_t* width, uint32_t* height) {
    Tarn::IGraphicsPlugin* png = nullptr;
    Tarn::CreatePNGPlugin(&png);
    Tarn::IStdFileStream* stream = TarnTest::MemoryStream(file);
    // Capturing starts after the plug-in and the stream exist, so only the output of Open is
    // judged. libpng's default handlers would print to stderr.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool opened = png->Open(stream);
    const std::string printed =
        testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "");
    *width = png->GetWidth();
    *height = png->GetHeight();
    png->Release();
    stream->Release();
    return opened;
}

// Each damage must make Open itself fail, not a later Decode, so Open has to read the image data
// through to the chunk's end.
TEST(TarnPng, DamagedFilesFailOpenQuietlyWithSizeZero) {
    // These 2304 pseudo-random sample bytes hardly compress, so the image data chunk is long
    // enough for the cut at 200 and the damaged byte at 30.
    const Bytes good = WritePng(Pattern(PNG_COLOR_TYPE_RGB_ALPHA, 8, 24, 24));
    const size_t idat = FindChunk(good, "IDAT");
    const size_t idatEnd = idat + 12 + GetBig32(good, idat);
    // Something must follow the image data, or the cuts near its end would not be inside the file.
    ASSERT_LT(idatEnd, good.size());

    std::vector<std::pair<std::string, Bytes>> damaged;
    // In turn: the signature alone, inside the header, right after it, after the data chunk's
    // length, twice within its data, one byte short of its CRC, and with one CRC byte missing.
    for (size_t cut : {size_t(8), size_t(20), size_t(33), idat + 4, idat + 20, idat + 200,
                       idatEnd - 5, idatEnd - 1}) {
        damaged.emplace_back("cut at " + std::to_string(cut),
                             Bytes(good.begin(), good.begin() + cut));
    }
    Bytes badCrc = good;
    // Byte 22 of the chunk's data, behind the length and type fields. The stored CRC no longer
    // matches.
    badCrc[idat + 30] ^= 0x55;
    damaged.emplace_back("IDAT CRC wrong", badCrc);
    Bytes badData = badCrc;
    // With the CRC mended over the type and the damaged data, only decompression can notice the
    // change.
    PutBig32(badData, idatEnd - 4, Crc(&badData[idat + 4], idatEnd - 4 - idat - 4));
    damaged.emplace_back("deflate data damaged", badData);
    Bytes badHeader = good;
    badHeader[24] = 3; // bit depth 3 is no PNG depth
    damaged.emplace_back("IHDR CRC wrong", badHeader);
    // The same bad depth once more, now under a matching CRC, so that the value itself must be
    // refused. The entry added before holds its own copy and keeps the old CRC.
    PutBig32(badHeader, 29, Crc(&badHeader[12], 17));
    damaged.emplace_back("IHDR bit depth 3", badHeader);

    for (const auto& d : damaged) {
        // Starting from 1 shows that the zeros come from the plug-in.
        uint32_t width = 1, height = 1;
        EXPECT_FALSE(OpenQuietly(d.second, &width, &height)) << d.first;
        EXPECT_EQ(width, 0u) << d.first;
        EXPECT_EQ(height, 0u) << d.first;
    }
}

// The lower-case first letter of the type marks a chunk a decoder may do without, so its bad CRC
// must cost neither the image nor a printed warning.
TEST(TarnPng, ADamagedAncillaryChunkIsSkippedWithoutAWord) {
    const PngImage desc = Pattern(PNG_COLOR_TYPE_RGB, 8, 6, 4);
    const Bytes file = WithChunkAfterHeader(WritePng(desc), "tEXt", "Title\0Zombie", false);
    uint32_t width = 0, height = 0;
    EXPECT_TRUE(OpenQuietly(file, &width, &height));
    EXPECT_EQ(width, 6u);
    EXPECT_EQ(height, 4u);
    // The pixels must equal those of the same image without the chunk.
    EXPECT_EQ(DecodePng(file), DecodePng(WritePng(desc)));
}

// A side may be 16384 at most, and the pixels 8192 x 8192, which is 67108864. Each limit is tried
// at its last accepted value and just beyond.
TEST(TarnPng, ImagesBeyondTheSideOrThePixelLimitAreRefused) {
    const Bytes small = WritePng(Pattern(PNG_COLOR_TYPE_GRAY, 8, 2, 2));
    struct Case {
        uint32_t width;
        uint32_t height;
        bool opens;
    };
    // A header alone cannot make us hold 100000 x 100000 pixels.
    for (const Case& c :
         {Case{100000, 100000, false}, Case{16385, 1, false}, Case{1, 16385, false}}) {
        uint32_t width = 1, height = 1;
        // Only the header is changed here; the data still belongs to a 2 x 2 image.
        EXPECT_EQ(OpenQuietly(WithHeaderSize(small, c.width, c.height), &width, &height), c.opens)
            << c.width << " x " << c.height;
        EXPECT_EQ(width, 0u);
    }
    uint32_t width = 0, height = 0;
    EXPECT_TRUE(OpenQuietly(WritePng(Pattern(PNG_COLOR_TYPE_GRAY, 1, 16384, 1)), &width, &height));
    EXPECT_EQ(width, 16384u);
    // This file's data matches its header, so nothing but the width can be the reason for the
    // refusal.
    EXPECT_FALSE(OpenQuietly(WritePng(Pattern(PNG_COLOR_TYPE_GRAY, 1, 16385, 1)), &width, &height));

    // Whole, valid files within the side limit: only the number of pixels tells them apart.
    for (const Case& c : {Case{16384, 16384, false}, Case{8192, 8193, false},
                          Case{8193, 8192, false}, Case{8192, 8192, true}}) {
        // Without samples WritePng repeats one zero row, and at 1 bit the largest image here is 32
        // MiB before compression.
        PngImage blank;
        blank.width = c.width;
        blank.height = c.height;
        blank.colorType = PNG_COLOR_TYPE_GRAY;
        blank.bitDepth = 1;
        const Bytes file = WritePng(blank);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(OpenQuietly(file, &width, &height), c.opens) << c.width << " x " << c.height;
        EXPECT_EQ(width, c.opens ? c.width : 0u);
    }
}

// The signature alone passes for a PNG but has no header behind it; seven bytes are not even a
// whole signature.
TEST(TarnPng, OnlyPngStreamsOpen) {
    const Bytes png = WritePng(Pattern(PNG_COLOR_TYPE_GRAY, 8, 2, 2));
    TarnTest::BmpImage bmp;
    bmp.width = 1;
    bmp.height = 1;
    bmp.rows = {{1, 2, 3}};
    const std::pair<const char*, Bytes> cases[] = {
        {"a bitmap", TarnTest::BuildBmp(bmp)},
        {"seven bytes of signature", Bytes(png.begin(), png.begin() + 7)},
        {"the signature alone", Bytes(png.begin(), png.begin() + 8)},
    };
    for (const auto& c : cases) {
        uint32_t width = 1, height = 1;
        EXPECT_FALSE(OpenQuietly(c.second, &width, &height)) << c.first;
    }

    Tarn::IGraphicsPlugin* plugin = nullptr;
    Tarn::CreatePNGPlugin(&plugin);
    Tarn::IStdFileStream* unopened = nullptr;
    Tarn::CreateStdFileStream(&unopened);
    // A stream that was never opened and a null stream must both give false, and the plug-in must
    // still release normally afterwards.
    EXPECT_FALSE(plugin->Open(unopened));
    EXPECT_FALSE(plugin->Open(nullptr));
    plugin->Release();
    unopened->Release();
}

TEST(TarnPng, AnOpenPluginKeepsItsImageAndDecodesTheSameEachTime) {
    const Bytes first = WritePng(Pattern(PNG_COLOR_TYPE_RGB, 8, 5, 4));
    const Bytes second = WritePng(Pattern(PNG_COLOR_TYPE_GRAY, 8, 3, 2));
    Tarn::IGraphicsPlugin* png = nullptr;
    Tarn::CreatePNGPlugin(&png);
    Tarn::IStdFileStream* a = TarnTest::MemoryStream(first);
    Tarn::IStdFileStream* b = TarnTest::MemoryStream(second);

    ASSERT_TRUE(png->Open(a));
    // Bits per sample, not per pixel: an RGB image gives 8 and not 24.
    EXPECT_EQ(png->GetBitDepth(), 8);
    // A second Open is refused until Close, and the first image stays as it was.
    EXPECT_FALSE(png->Open(b));
    EXPECT_EQ(png->GetWidth(), 5u);
    // The different fills expose a word that Decode does not write, since it would then differ
    // between the two results.
    Words once(20, 1), twice(20, 2);
    png->Decode(once.data(), 5, 4, false);
    png->Decode(twice.data(), 5, 4, false);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(once, DecodePng(first));

    png->Close();
    EXPECT_EQ(png->GetWidth(), 0u);
    EXPECT_EQ(png->GetHeight(), 0u);
    // After Close, Decode must leave the destination alone, so the sevens remain.
    Words untouched(20, 7);
    png->Decode(untouched.data(), 5, 4, false);
    EXPECT_EQ(untouched, Words(20, 7));

    // The stream stays held after Close, until the next Open.
    EXPECT_EQ(a->GetRefCount(), 2);
    ASSERT_TRUE(png->Open(b));
    // Opening b let go of a, which leaves only the test's own reference.
    EXPECT_EQ(a->GetRefCount(), 1);
    // A null destination must be ignored, and the image must still decode properly afterwards.
    png->Decode(nullptr, 3, 2, false);
    Words grey(6, 0);
    png->Decode(grey.data(), 3, 2, false);
    EXPECT_EQ(grey, DecodePng(second));
    // Released while still open: the plug-in must give back its reference to b without a Close.
    png->Release();
    EXPECT_EQ(b->GetRefCount(), 1);
    a->Release();
    b->Release();
}

} // namespace
