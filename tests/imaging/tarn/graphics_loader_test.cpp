// The graphics loader's binding rules and references, and the decoded layout every plug-in
// gives: padding, swap, and destinations smaller than the image.
#include "fixtures.h"
#include "imaging/tarn/graphics_loader.h"
#include "object_count.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TarnTest::Bytes;
using Words = std::vector<uint32_t>;

// A 3 x 2 bitmap and a 3 x 2 PNG of the same six colours.
const Words kImage = {0xFF0A141E, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, 0xFFFFFFFF};

Bytes ImageBmp() {
    TarnTest::BmpImage desc;
    desc.width = 3;
    desc.height = 2;
    desc.rows = {{255, 0, 0, 3, 2, 1, 255, 255, 255}, {30, 20, 10, 0, 0, 255, 0, 255, 0}};
    return TarnTest::BuildBmp(desc);
}

Bytes ImagePng() {
    TarnTest::PngImage desc;
    desc.width = 3;
    desc.height = 2;
    desc.samples = {10, 20, 30, 255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 255, 255, 255};
    return TarnTest::WritePng(desc);
}

// The loader, a stream over the bytes, and (for PNG) the plug-in, released at the end.
struct Rig {
    explicit Rig(Bytes bytes) : file(std::move(bytes)) {
        Tarn::CreateStdGraphicsLoader(&loader);
        stream = TarnTest::MemoryStream(file);
    }
    ~Rig() {
        if (png != nullptr) {
            png->Release();
        }
        loader->Release();
        stream->Release();
    }
    Tarn::IGraphicsPlugin* Png() {
        Tarn::CreatePNGPlugin(&png);
        return png;
    }
    // The destination's words after a Decode. A guard word behind them shows a word written
    // past the end, and gives a destination of no words a real address.
    Words Decode(uint32_t rowPixels, uint32_t rowCount, bool swap = false) {
        const size_t size = static_cast<size_t>(rowPixels) * rowCount;
        Words words(size + 1, 0xDEADBEEF);
        loader->Decode(words.data(), rowPixels, rowCount, swap);
        EXPECT_EQ(words[size], 0xDEADBEEFu) << "written past " << rowPixels << " x " << rowCount;
        words.pop_back();
        return words;
    }

    Bytes file; // the stream borrows it
    Tarn::IStdGraphicsLoader* loader = nullptr;
    Tarn::IStdFileStream* stream = nullptr;
    Tarn::IGraphicsPlugin* png = nullptr;
};

TEST(TarnLoader, WithoutAPluginItReadsBitmapsAndNotPngs) {
    const long before = TarnTest::LiveObjects();
    {
        Rig bmp(ImageBmp());
        ASSERT_TRUE(bmp.loader->Open(bmp.stream, nullptr));
        EXPECT_EQ(bmp.loader->GetWidth(), 3u);
        EXPECT_EQ(bmp.loader->GetHeight(), 2u);
        EXPECT_EQ(bmp.Decode(3, 2), kImage);
        // The loader's own plug-in is adopted with its first reference, not a second.
        auto* loader = static_cast<Tarn::CStdGraphicsLoader*>(bmp.loader);
        EXPECT_EQ(loader->Plugin()->GetRefCount(), 1);

        Rig png(ImagePng());
        EXPECT_FALSE(png.loader->Open(png.stream, nullptr));
        EXPECT_EQ(png.loader->GetWidth(), 0u);
    }
    EXPECT_EQ(TarnTest::LiveObjects(), before);
}

TEST(TarnLoader, TheLoaderAndThePluginEachHoldTheStream) {
    const long before = TarnTest::LiveObjects();
    {
        Rig rig(ImagePng());
        Tarn::IGraphicsPlugin* png = rig.Png();
        ASSERT_TRUE(rig.loader->Open(rig.stream, png));
        EXPECT_EQ(rig.stream->GetRefCount(), 3);
        EXPECT_EQ(png->GetRefCount(), 2);
        rig.loader->Close();
        EXPECT_EQ(png->GetRefCount(), 1);
        EXPECT_EQ(rig.stream->GetRefCount(), 3); // both keep it until their next Open
        EXPECT_EQ(rig.loader->GetWidth(), 0u);
        EXPECT_EQ(rig.Decode(3, 2), Words(6, 0xDEADBEEF));

        // It opens again once the stream is back at the signature, and the caller may
        // release in any order.
        rig.stream->Seek(0, 0);
        ASSERT_TRUE(rig.loader->Open(rig.stream, png));
        EXPECT_EQ(rig.Decode(3, 2), kImage);
        EXPECT_EQ(rig.loader->Release(), 0);
        rig.loader = nullptr;
        Tarn::CreateStdGraphicsLoader(&rig.loader);
        EXPECT_EQ(png->GetRefCount(), 1);
        EXPECT_EQ(rig.stream->GetRefCount(), 2);
    }
    EXPECT_EQ(TarnTest::LiveObjects(), before);
}

TEST(TarnLoader, AnOpenLoaderKeepsItsFirstBinding) {
    Rig rig(ImagePng());
    ASSERT_TRUE(rig.loader->Open(rig.stream, rig.Png()));
    const Bytes other = ImageBmp();
    Tarn::IStdFileStream* second = TarnTest::MemoryStream(other);
    EXPECT_FALSE(rig.loader->Open(second, nullptr));
    EXPECT_EQ(second->GetRefCount(), 1);
    EXPECT_EQ(rig.Decode(3, 2), kImage);
    second->Release();
}

TEST(TarnLoader, AFailedOpenLeavesItClosedAndHoldingItsReferences) {
    Rig rig(ImageBmp());
    Tarn::IGraphicsPlugin* png = rig.Png();
    EXPECT_FALSE(rig.loader->Open(rig.stream, png));
    EXPECT_EQ(rig.loader->GetWidth(), 0u);
    EXPECT_EQ(rig.Decode(3, 2), Words(6, 0xDEADBEEF));
    EXPECT_EQ(png->GetRefCount(), 2);
    EXPECT_EQ(rig.stream->GetRefCount(), 3);
    // A null stream goes to the plug-in, which refuses it.
    EXPECT_FALSE(rig.loader->Open(nullptr, png));
    EXPECT_FALSE(rig.loader->Open(nullptr, nullptr));
    EXPECT_EQ(png->GetRefCount(), 1);
    // The PNG plug-in still holds the stream of its own last Open.
    EXPECT_EQ(rig.stream->GetRefCount(), 2);
}

// Both plug-ins lay the image out alike in any destination.
class LoaderLayout : public ::testing::TestWithParam<bool> {
  protected:
    Bytes File() const { return GetParam() ? ImagePng() : ImageBmp(); }
    bool Open(Rig& rig) { return rig.loader->Open(rig.stream, GetParam() ? rig.Png() : nullptr); }
};

INSTANTIATE_TEST_SUITE_P(Tarn, LoaderLayout, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Png" : "Bmp";
                         });

TEST_P(LoaderLayout, WordsOutsideTheImageBecomeZero) {
    Rig rig(File());
    ASSERT_TRUE(Open(rig));
    const uint32_t z = 0;
    EXPECT_EQ(rig.Decode(5, 3), (Words{kImage[0], kImage[1], kImage[2], z, z, kImage[3], kImage[4],
                                       kImage[5], z, z, z, z, z, z, z}));
}

TEST_P(LoaderLayout, SwapExchangesRedAndBlueInEveryWord) {
    Rig rig(File());
    ASSERT_TRUE(Open(rig));
    EXPECT_EQ(rig.Decode(3, 2, true),
              (Words{0xFF1E140A, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF030201, 0xFFFFFFFF}));
}

TEST_P(LoaderLayout, ASmallerDestinationReceivesTheTopLeftThatFits) {
    Rig rig(File());
    ASSERT_TRUE(Open(rig));
    struct Case {
        uint32_t rowPixels;
        uint32_t rowCount;
        Words words;
    };
    const Case cases[] = {
        {2, 2, {kImage[0], kImage[1], kImage[3], kImage[4]}},
        {3, 1, {kImage[0], kImage[1], kImage[2]}},
        {1, 3, {kImage[0], kImage[3], 0}},
        {0, 4, {}}, // no column at all: not a word may be written
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rig.Decode(c.rowPixels, c.rowCount), c.words)
            << c.rowPixels << " x " << c.rowCount;
        if (!GetParam()) {
            // The bitmap reads its rows on each Decode: open it afresh.
            rig.loader->Close();
            rig.stream->Seek(0, 0);
            ASSERT_TRUE(Open(rig));
        }
    }
}

} // namespace
