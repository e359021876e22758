// The BMP plug-in: row padding, bottom-up rows, palettes, bit counts and header checks, on
// bitmaps built byte by byte.
#include "fixtures.h"
#include "imaging/tarn/bmp_loader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TarnTest::BmpImage;
using TarnTest::BuildBmp;
using TarnTest::Bytes;
using TarnTest::MemoryStream;
using Words = std::vector<uint32_t>;

// Decodes through a BMP plug-in of its own into a destination of the image's size.
Words DecodeBmp(const Bytes& file, bool swap = false, uint32_t fill = 0xDEADBEEF) {
    // The false makes the pointer take over the object without adding a reference; an extra one
    // would keep the loader alive after the helper returns.
    boost::intrusive_ptr<Tarn::IGraphicsPlugin> bmp(new Tarn::CBMPLoader(), false);
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::CreateStdFileStream(&stream);
    Words words;
    // When either open fails, the words stay empty. HeadersThatCannotBeDecodedSafelyAreRefused
    // relies on that to recognise a refusal.
    if (stream->OpenMemory(file.data(), static_cast<uint32_t>(file.size())) && bmp->Open(stream)) {
        // The fill marks the destination, so a pixel that Decode skips shows up as 0xDEADBEEF
        // instead of passing for black.
        words.assign(static_cast<size_t>(bmp->GetWidth()) * bmp->GetHeight(), fill);
        bmp->Decode(words.data(), bmp->GetWidth(), bmp->GetHeight(), swap);
    }
    // This gives up only the helper's reference. An open loader holds one of its own until bmp
    // goes out of scope on return.
    stream->Release();
    return words;
}

// The rows are given in stored order and without padding: with a positive height the first one is
// the bottom of the picture, with a negative height the top. The palette, clrUsed and
// gapBeforePixels keep their defaults unless the caller sets them afterwards.
BmpImage Bitmap(int32_t width, int32_t height, uint16_t bitCount, std::vector<Bytes> rows) {
    BmpImage desc;
    desc.width = width;
    desc.height = height;
    desc.bitCount = bitCount;
    desc.rows = std::move(rows);
    return desc;
}

// Expected words are 0xAARRGGBB, while the file stores blue, green, red: bytes 1, 2, 3 give
// 0xFF030201. The swap flag exchanges red and blue and leaves alpha and green in place, giving
// 0xFF010203.
struct WordCase {
    const char* name;
    BmpImage desc;
    Words words;   // destination rows top-down
    Words swapped; // with the swap flag
};

TEST(TarnBmp, RowsArePaddedStoredBottomUpAndConverted) {
    // Indices 15, 16 and 255 straddle the end of the 16-entry palette. Entry 15 is 0x010203 * 15 =
    // 0x0F1E2D, with no carry between the channels; the other two must come out opaque black.
    BmpImage palette8 = Bitmap(3, 2, 8, {{0, 1, 2}, {15, 16, 255}});
    palette8.clrUsed = 16; // entries 16 to 255 stay black
    for (uint32_t i = 0; i < 16; i++) {
        palette8.palette.push_back(0x010203 * i);
    }
    // The leftmost pixel is the highest bit. 0xB2 is 10110010 and the top two bits of 0x40 are 01,
    // so the indices run 1 0 1 1 0 0 1 0 0 1.
    BmpImage palette1 = Bitmap(10, 1, 1, {{0xB2, 0x40}});
    palette1.palette = {0x112233, 0xAABBCC};
    // 0x1B is 00 01 10 11, which uses each entry once, in order; the fifth pixel is the top pair
    // of 0x80, index 2.
    BmpImage palette2 = Bitmap(5, 1, 2, {{0x1B, 0x80}});
    palette2.palette = {0x000001, 0x000002, 0x000003, 0x000004};
    // The high nibble comes first, so the indices are 1, 15 and 2. Index 15 lies beyond the three
    // entries and decodes to black.
    BmpImage palette4 = Bitmap(3, 1, 4, {{0x1F, 0x20}});
    palette4.clrUsed = 3; // a partial palette
    palette4.palette = {0x100000, 0x200000, 0x300000};

    const WordCase cases[] = {
        {"24 bits, 3 wide: 12-byte rows",
         Bitmap(3, 2, 24, {{30, 20, 10, 0, 0, 255, 0, 255, 0}, {255, 0, 0, 1, 2, 3, 9, 9, 9}}),
         {0xFF0000FF, 0xFF030201, 0xFF090909, 0xFF0A141E, 0xFFFF0000, 0xFF00FF00},
         {0xFFFF0000, 0xFF010203, 0xFF090909, 0xFF1E140A, 0xFF0000FF, 0xFF00FF00}},
        {"24 bits, 5 wide",
         Bitmap(5, 1, 24, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}),
         {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A, 0xFF0F0E0D},
         {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C, 0xFF0D0E0F}},
        {"32 bits: the fourth byte is the alpha",
         Bitmap(2, 2, 32, {{1, 2, 3, 0, 4, 5, 6, 0}, {7, 8, 9, 0x80, 10, 11, 12, 255}}),
         {0x80090807, 0xFF0C0B0A, 0x00030201, 0x00060504},
         {0x80070809, 0xFF0A0B0C, 0x00010203, 0x00040506}},
        {"2 x 2: destination row 0 is the second stored row",
         Bitmap(2, 2, 24, {{1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}}),
         {0xFF030303, 0xFF040404, 0xFF010101, 0xFF020202},
         {0xFF030303, 0xFF040404, 0xFF010101, 0xFF020202}},
        {"negative height: rows stored top-down",
         Bitmap(2, -2, 24, {{1, 1, 1, 2, 2, 2}, {3, 3, 3, 4, 4, 4}}),
         {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404},
         {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404}},
        {"8 bits with 16 colours: the rest are black",
         palette8,
         {0xFF0F1E2D, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF010203, 0xFF020406},
         {0xFF2D1E0F, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF030201, 0xFF060402}},
        {"1 bit, 10 wide: 4-byte rows, the last two pixels from the second byte",
         palette1,
         {0xFFAABBCC, 0xFF112233, 0xFFAABBCC, 0xFFAABBCC, 0xFF112233, 0xFF112233, 0xFFAABBCC,
          0xFF112233, 0xFF112233, 0xFFAABBCC},
         {0xFFCCBBAA, 0xFF332211, 0xFFCCBBAA, 0xFFCCBBAA, 0xFF332211, 0xFF332211, 0xFFCCBBAA,
          0xFF332211, 0xFF332211, 0xFFCCBBAA}},
        {"2 bits, 5 wide",
         palette2,
         {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000003},
         {0xFF010000, 0xFF020000, 0xFF030000, 0xFF040000, 0xFF030000}},
        {"4 bits with a partial palette",
         palette4,
         {0xFF200000, 0xFF000000, 0xFF300000},
         {0xFF000020, 0xFF000000, 0xFF000030}},
    };
    for (const WordCase& c : cases) {
        // Both calls parse the same bytes with a fresh loader and stream, because a second palette
        // decode on one loader would not start over.
        const Bytes file = BuildBmp(c.desc);
        EXPECT_EQ(DecodeBmp(file, false), c.words) << c.name;
        EXPECT_EQ(DecodeBmp(file, true), c.swapped) << c.name;
    }
}

TEST(TarnBmp, TrueColourRowsStartAtTheirOffsetAndDecodeAlike) {
    BmpImage desc = Bitmap(2, 1, 24, {{1, 2, 3, 4, 5, 6}});
    // The gap moves the pixels from byte 54 to byte 60, so a loader that read straight on after
    // the headers would deliver the wrong bytes.
    desc.gapBeforePixels = 6;
    const Bytes file = BuildBmp(desc);
    boost::intrusive_ptr<Tarn::IGraphicsPlugin> bmp(new Tarn::CBMPLoader(), false);
    Tarn::IStdFileStream* stream = MemoryStream(file);
    ASSERT_TRUE(bmp->Open(stream));
    // The second pass succeeds only if Decode returns to the pixel offset by itself, since the
    // first pass left the stream behind the row.
    for (int pass = 0; pass < 2; pass++) {
        Words words(2, 0);
        bmp->Decode(words.data(), 2, 1, false);
        EXPECT_EQ(words, (Words{0xFF030201, 0xFF060504})) << "pass " << pass;
    }
    // The loader holds a reference to the stream, so it goes first; the Release after it is then
    // the last one and frees the stream.
    bmp.reset();
    stream->Release();
}

TEST(TarnBmp, ASecondPaletteDecodeReadsOnFromWhereTheFirstStopped) {
    BmpImage desc = Bitmap(2, 1, 8, {{1, 0}});
    // With all 256 entries alike, an intact palette gives 0xFF123456 for every index. Black in the
    // second decode therefore means that the colours themselves were lost, not just that the
    // indices read as zero.
    desc.palette = std::vector<uint32_t>(256, 0x123456);
    const Bytes file = BuildBmp(desc);
    boost::intrusive_ptr<Tarn::IGraphicsPlugin> bmp(new Tarn::CBMPLoader(), false);
    Tarn::IStdFileStream* stream = MemoryStream(file);
    ASSERT_TRUE(bmp->Open(stream));
    Words first(2, 0), second(2, 0);
    bmp->Decode(first.data(), 2, 1, false);
    bmp->Decode(second.data(), 2, 1, false);
    EXPECT_EQ(first, (Words{0xFF123456, 0xFF123456}));
    EXPECT_EQ(second, (Words{0xFF000000, 0xFF000000}));
    bmp.reset();
    stream->Release();
}

// A successful Open does not promise that Decode will write anything. A caller that needs pixels
// has to look at GetBitDepth, which still reports the count from the header.
TEST(TarnBmp, OtherBitCountsOpenButLeaveTheDestinationAlone) {
    const Bytes file = BuildBmp(Bitmap(2, 1, 16, {{1, 2, 3, 4}}));
    boost::intrusive_ptr<Tarn::IGraphicsPlugin> bmp(new Tarn::CBMPLoader(), false);
    Tarn::IStdFileStream* stream = MemoryStream(file);
    ASSERT_TRUE(bmp->Open(stream));
    EXPECT_EQ(bmp->GetBitDepth(), 16);
    // The destination is one row taller than the image, so the check also covers words outside the
    // picture.
    Words words(4, 0x5A5A5A5A);
    bmp->Decode(words.data(), 2, 2, false);
    EXPECT_EQ(words, Words(4, 0x5A5A5A5A));
    bmp.reset();
    stream->Release();
}

TEST(TarnBmp, CloseForgetsTheHeadersAndRewindsTheStream) {
    const Bytes file = BuildBmp(Bitmap(3, 2, 24, {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0}}));
    boost::intrusive_ptr<Tarn::IGraphicsPlugin> bmp(new Tarn::CBMPLoader(), false);
    Tarn::IStdFileStream* stream = MemoryStream(file);
    ASSERT_TRUE(bmp->Open(stream));
    EXPECT_EQ(bmp->GetWidth(), 3u);
    EXPECT_EQ(bmp->GetHeight(), 2u);
    EXPECT_EQ(bmp->GetBitDepth(), 24);
    // Open stops right behind the 54 header bytes, as this file has no palette and no gap.
    EXPECT_EQ(stream->GetPosition(), 54u);
    // One reference belongs to the test, the other to the open loader.
    EXPECT_EQ(stream->GetRefCount(), 2);
    bmp->Close();
    EXPECT_EQ(bmp->GetWidth(), 0u);
    EXPECT_EQ(bmp->GetHeight(), 0u);
    EXPECT_EQ(bmp->GetBitDepth(), 0);
    EXPECT_EQ(stream->GetPosition(), 0u);
    EXPECT_EQ(stream->GetRefCount(), 1);
    // Decoding while closed must write nothing, even into a destination of the former size.
    Words untouched(6, 9);
    bmp->Decode(untouched.data(), 3, 2, false);
    EXPECT_EQ(untouched, Words(6, 9));
    // It opens again on the rewound stream, and refuses a second Open while open.
    EXPECT_TRUE(bmp->Open(stream));
    EXPECT_FALSE(bmp->Open(stream));
    EXPECT_FALSE(bmp->Open(nullptr));
    // Destroying a loader that is still open must drop its stream reference just as Close does.
    bmp.reset();
    EXPECT_EQ(stream->GetRefCount(), 1);
    stream->Release();
}

TEST(TarnBmp, HeadersThatCannotBeDecodedSafelyAreRefused) {
    const Bytes good = BuildBmp(Bitmap(2, 2, 24, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 1, 2, 3}}));
    std::vector<std::pair<std::string, Bytes>> cases;
    // All the cuts fall short of the 54 header bytes; 13 and 14 lie on either side of the end of
    // the file header, and 53 lacks a single byte.
    for (size_t cut : {0, 1, 2, 13, 14, 30, 53}) {
        cases.emplace_back("ends after " + std::to_string(cut) + " bytes",
                           Bytes(good.begin(), good.begin() + cut));
    }
    Bytes notBm = good;
    notBm[1] = 'A';
    cases.emplace_back("no BM", notBm);
    cases.emplace_back("a PNG signature", Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10});
    // Within the side limit, 16384 x -16384 and 8192 x 8193 are still too many pixels.
    const std::pair<int32_t, int32_t> sizes[] = {
        {16385, 1},     {1, 16385},     {1, -16385},     {-1, 1},      {100000, 100000},
        {1, INT32_MIN}, {16384, 16384}, {16384, -16384}, {8192, 8193}, {8193, 8192}};
    // The files carry no pixel rows, only headers. The limits are 16384 a side and 8192 x 8192 =
    // 67108864 pixels in total, which 8192 x 8193 exceeds by one row. INT32_MIN is listed because
    // its magnitude does not fit a signed 32-bit integer.
    for (const auto& s : sizes) {
        BmpImage desc = Bitmap(s.first, s.second, 24, {});
        cases.emplace_back(std::to_string(s.first) + " x " + std::to_string(s.second),
                           BuildBmp(desc));
    }
    BmpImage tooManyColours = Bitmap(1, 1, 4, {{0}});
    // Four bits can index 16 colours, so a count of 17 is refused although the file really holds
    // that many entries.
    tooManyColours.clrUsed = 17;
    tooManyColours.palette = std::vector<uint32_t>(17, 0);
    cases.emplace_back("17 colours at 4 bits", BuildBmp(tooManyColours));
    // 54 header bytes and two 4-byte palette entries make 62, yet a destination for this claim
    // would take 1 GiB at four bytes a pixel.
    BmpImage claim = Bitmap(16384, -16384, 1, {});
    claim.palette = {0x000000, 0xFFFFFF};
    cases.emplace_back("62 bytes claiming 16384 x -16384", BuildBmp(claim));
    ASSERT_EQ(cases.back().second.size(), 62u);

    for (const auto& c : cases) {
        // Empty words mean that Open refused the file, as an accepted one would have sized the
        // destination.
        EXPECT_TRUE(DecodeBmp(c.second).empty()) << c.first;
    }
    // The largest sides still open.
    BmpImage tall = Bitmap(1, -16384, 8, {});
    // One red-free, green-free entry gives index 0 a visible colour, so the zeros read for the
    // missing rows can be told from black.
    tall.clrUsed = 1;
    tall.palette = {0x0000FF};
    const Words words = DecodeBmp(BuildBmp(tall));
    ASSERT_EQ(words.size(), 16384u);
    EXPECT_EQ(words[0], 0xFF0000FFu); // short rows read as zero: index 0

    // As do the most pixels; opened only, since a decode would need 256 MiB.
    const Bytes most = BuildBmp(Bitmap(8192, -8192, 8, {}));
    Tarn::IStdFileStream* stream = MemoryStream(most);
    boost::intrusive_ptr<Tarn::IGraphicsPlugin> bmp(new Tarn::CBMPLoader(), false);
    EXPECT_TRUE(bmp->Open(stream));
    // The height is reported without its sign, although the header says -8192.
    EXPECT_EQ(bmp->GetHeight(), 8192u);
    // Close drops the loader's stream reference here, because bmp itself lives on until the end of
    // the test, after the stream's last Release.
    bmp->Close();
    stream->Release();
}

} // namespace
