// CTexture: the copy into the backup and the texture, the rotated-quad drawing convention,
// and the restore after a lost device.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/texture_fixture.h"

namespace {

using namespace texture_fixture;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

class TextureTest : public PlatformTest {};

TEST_F(TextureTest, EveryDrawIsTracedWithItsArguments) {
    CTexture* texture = MakeTexture(4, 4, Solid(kRed));
    RECT dst = {10, 20, 30, 40};
    RECT src = {1, 2, 3, 4};
    texture->DrawRotate(&dst, 0.0f, &src, 16384, 0x80FFFFFF, LunaBlendMode::Add);
    texture->loaded = false;
    texture->DrawRotate(&dst, 0.0f, &src, 0, 0xFFFFFFFF, LunaBlendMode::Normal);

    const auto& calls = LunaTest::DrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].texture, texture);
    EXPECT_TRUE(calls[0].loaded);
    EXPECT_EQ(calls[0].dst.left, 10);
    EXPECT_EQ(calls[0].dst.bottom, 40);
    EXPECT_EQ(calls[0].src.top, 2);
    EXPECT_EQ(calls[0].src.right, 3);
    EXPECT_EQ(calls[0].z, 0.0f);
    EXPECT_EQ(calls[0].angle, 16384);
    EXPECT_EQ(calls[0].color, 0x80FFFFFFu);
    EXPECT_EQ(calls[0].blend, 2);
    EXPECT_FALSE(calls[1].loaded);
    EXPECT_EQ(calls[1].blend, 1);
    int draws = 0;
    for (const std::string& event : LunaTest::Events()) {
        draws += event == "Draw";
    }
    EXPECT_EQ(draws, 2);
}

TEST_F(TextureTest, TextureNotLoadedDrawsNothing) {
    CTexture* texture = MakeTexture(4, 4, Solid(kRed));
    texture->loaded = false;
    Draw(texture, {0, 0, 50, 50}, {0, 0, 4, 4});
    EXPECT_EQ(PixelAt(25, 25), kBlack);
}

// The source is in image pixels whatever size the texture got: the right half of a
// 4 x 2 image is the right half of its 8 x 4 or 2 x 1 texture.
TEST_F(TextureTest, SourceRectangleIsInImagePixelsAtAnyTextureSize) {
    struct Case {
        UINT textureWidth;
        UINT textureHeight;
    };
    for (Case c : {Case{4, 2}, Case{8, 4}, Case{2, 1}}) {
        SCOPED_TRACE(c.textureWidth);
        ClearToBlack();
        CTexture* texture = MakeTexture(
            4, 2, [](UINT x, UINT) { return x < 2 ? kRed : kBlue; }, c.textureWidth,
            c.textureHeight);
        Draw(texture, {0, 0, 40, 40}, {2, 0, 4, 2});
        Draw(texture, {40, 0, 80, 40}, {0, 0, 2, 2});
        EXPECT_EQ(PixelAt(20, 20), kBlue);
        EXPECT_EQ(PixelAt(60, 20), kRed);
        EXPECT_EQ(PixelAt(85, 20), kBlack);
        // One image pixel still draws, whatever it became in the texture.
        Draw(texture, {100, 0, 140, 40}, {3, 0, 4, 1});
        EXPECT_EQ(PixelAt(120, 20), kBlue);
    }
}

// The whole image is stretched, with linear filtering, onto the destination exactly.
TEST_F(TextureTest, ImageIsStretchedOntoTheDestinationWithLinearFiltering) {
    CTexture* texture = MakeTexture(2, 1, [](UINT x, UINT) { return x == 0 ? kRed : kBlue; });
    Draw(texture, {100, 100, 300, 120}, {0, 0, 2, 1});
    EXPECT_EQ(PixelAt(100, 110), kRed);
    EXPECT_EQ(PixelAt(299, 110), kBlue);
    EXPECT_EQ(PixelAt(99, 110), kBlack);
    EXPECT_EQ(PixelAt(300, 110), kBlack);
    EXPECT_EQ(PixelAt(200, 99), kBlack);
    // Between the two texel centres the colours mix.
    EXPECT_TRUE(Near(PixelAt(200, 110), 0xFF800080u, 8));
}

// 65536 units a turn, positive clockwise on the screen, about the destination's centre.
TEST_F(TextureTest, PositiveAngleTurnsClockwiseAboutTheCentre) {
    CTexture* texture = MakeTexture(8, 8, TopBottom(kRed, kBlue, 8));
    struct Case {
        long angle;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {0, kRed, kRed, kBlue, kBlue},      // unturned: red on top
        {16384, kBlue, kRed, kBlue, kRed},  // a quarter turn clockwise: the top to the right
        {-16384, kRed, kBlue, kRed, kBlue}, // counter-clockwise: the top to the left
        {32768, kBlue, kBlue, kRed, kRed},  // half a turn: the top to the bottom
        {65536, kRed, kRed, kBlue, kBlue},  // a whole turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ClearToBlack();
        Draw(texture, {100, 100, 200, 200}, {0, 0, 8, 8}, c.angle);
        // One point in each quarter of the quad, 30 px from the centre (150, 150) each way.
        EXPECT_EQ(PixelAt(120, 120), c.topLeft);
        EXPECT_EQ(PixelAt(180, 120), c.topRight);
        EXPECT_EQ(PixelAt(120, 180), c.bottomLeft);
        EXPECT_EQ(PixelAt(180, 180), c.bottomRight);
        EXPECT_EQ(PixelAt(95, 150), kBlack); // turned about its centre, it stays in place
    }
}

TEST_F(TextureTest, ColourArgumentMultipliesTexelsAndAlpha) {
    CTexture* texture = MakeTexture(4, 4, Solid(kWhite));
    Draw(texture, {0, 0, 50, 50}, {0, 0, 4, 4}, 0, 0x80FFFFFF);
    Draw(texture, {50, 0, 100, 50}, {0, 0, 4, 4}, 0, 0xFF00FF00);
    Draw(texture, {100, 0, 150, 50}, {0, 0, 4, 4}, 0, 0x00FFFFFF);
    EXPECT_TRUE(Near(PixelAt(25, 25), 0xFF808080u));
    EXPECT_EQ(PixelAt(75, 25), kGreen);
    EXPECT_EQ(PixelAt(125, 25), kBlack);
}

// Blend 1 paints over, blend 2 adds; draws land in the order of the calls.
TEST_F(TextureTest, AdditiveBlendAddsOverWhatIsDrawn) {
    CTexture* green = MakeTexture(4, 4, Solid(kGreen));
    CTexture* red = MakeTexture(4, 4, Solid(kRed));
    Draw(green, {0, 0, 100, 50}, {0, 0, 4, 4});
    Draw(red, {0, 0, 50, 50}, {0, 0, 4, 4}, 0, 0xFFFFFFFF, LunaBlendMode::Normal);
    Draw(red, {50, 0, 100, 50}, {0, 0, 4, 4}, 0, 0xFFFFFFFF, LunaBlendMode::Add);
    Draw(red, {100, 0, 150, 50}, {0, 0, 4, 4}, 0, 0x80FFFFFF, LunaBlendMode::Add);
    EXPECT_EQ(PixelAt(25, 25), kRed);
    EXPECT_EQ(PixelAt(75, 25), 0xFFFFFF00u);
    EXPECT_TRUE(Near(PixelAt(125, 25), 0xFF800000u)); // source alpha times the colour, plus
}

TEST_F(TextureTest, TexelAlphaBlendsOverTheBackground) {
    CTexture* white = MakeTexture(4, 4, Solid(kWhite));
    CTexture* half = MakeTexture(4, 4, Solid(0x80FF0000u));
    Draw(white, {0, 0, 50, 50}, {0, 0, 4, 4});
    Draw(half, {0, 0, 50, 50}, {0, 0, 4, 4});
    EXPECT_TRUE(Near(PixelAt(25, 25), 0xFFFF7F7Fu));
}

TEST_F(TextureTest, FormatWithoutAlphaDrawsOpaque) {
    CTexture* texture = MakeTexture(4, 4, Solid(0x00FF0000u), 0, 0, D3DFMT_X8R8G8B8);
    Draw(texture, {0, 0, 50, 50}, {0, 0, 4, 4});
    EXPECT_EQ(PixelAt(25, 25), kRed);
}

// A reversed rectangle mirrors the picture, as the same quad would.
TEST_F(TextureTest, ReversedRectangleMirrors) {
    CTexture* texture = MakeTexture(4, 4, [](UINT x, UINT) { return x < 2 ? kRed : kBlue; });
    Draw(texture, {100, 0, 0, 50}, {0, 0, 4, 4});
    Draw(texture, {100, 0, 200, 50}, {4, 0, 0, 4});
    EXPECT_EQ(PixelAt(10, 25), kBlue);
    EXPECT_EQ(PixelAt(90, 25), kRed);
    EXPECT_EQ(PixelAt(110, 25), kBlue);
    EXPECT_EQ(PixelAt(190, 25), kRed);
}

TEST_F(TextureTest, MemorySizeCountsTheTextureAndItsBackup) {
    CTexture* texture = MakeTexture(100, 60, Solid(kRed), 128, 64);
    EXPECT_EQ(texture->GetMemorySize(), 128u * 64u * 4u * 2u);
}

TEST_F(TextureTest, CopyFromSurfaceRefusesWhatItCannotCopy) {
    CTexture* texture = MakeTexture(4, 4, Solid(kRed));
    EXPECT_NE(texture->CopyFromSurface(nullptr), nullptr);

    IDirect3DSurface8* surface = nullptr;
    ASSERT_EQ(Luna3D::GetD3DDevice()->CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, &surface), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_NE(texture->CopyFromSurface(surface), nullptr); // still locked
    surface->UnlockRect();

    auto* fresh = new CTexture();
    fresh->format = D3DFMT_A8R8G8B8;
    fresh->textureWidth = 4;
    fresh->textureHeight = 4;
    EXPECT_NE(fresh->CopyFromSurface(surface), nullptr); // no backup, no video texture
    EXPECT_FALSE(fresh->loaded);
    surface->Release();
}

TEST_F(TextureTest, BackupNeedsASizeAndAFormat) {
    auto* texture = new CTexture();
    EXPECT_FALSE(texture->CreateBackup());
    texture->textureWidth = 4;
    texture->textureHeight = 4;
    EXPECT_FALSE(texture->CreateBackup());
    texture->format = D3DFMT_X8R8G8B8;
    EXPECT_TRUE(texture->CreateBackup());
    EXPECT_EQ(texture->GetMemorySize(), 64u);
}

// After the device loses its textures the same objects draw the same pictures again.
TEST_F(TextureTest, RestoreRefillsEveryTextureFromItsBackup) {
    CTexture* red = MakeTexture(4, 4, Solid(kRed));
    CTexture* blue = MakeTexture(100, 60, Solid(kBlue), 64, 32);
    std::vector<uint32_t> lost(100 * 60, 0xFF00FF00u);
    for (CTexture* texture : {red, blue}) {
        auto* video = static_cast<LunaD3DTexture*>(texture->videoTexture);
        ASSERT_TRUE(video->Upload(lost.data()));
    }
    Draw(red, {0, 0, 50, 50}, {0, 0, 4, 4});
    ASSERT_EQ(PixelAt(25, 25), kGreen);

    LunaRestoreTextures();
    Draw(red, {0, 0, 50, 50}, {0, 0, 4, 4});
    Draw(blue, {50, 0, 100, 50}, {0, 0, 100, 60});
    EXPECT_EQ(PixelAt(25, 25), kRed);
    EXPECT_EQ(PixelAt(75, 25), kBlue);

    // The platform's reset path (lost targets, device reset, screen-mode switch) does the same.
    ASSERT_TRUE(static_cast<LunaD3DTexture*>(red->videoTexture)->Upload(lost.data()));
    LunaDeviceReset();
    ClearToBlack();
    Draw(red, {0, 0, 50, 50}, {0, 0, 4, 4});
    EXPECT_EQ(PixelAt(25, 25), kRed);
}

// The backup is the surface's picture at the copy, whatever is written to the surface after.
TEST_F(TextureTest, ASurfaceWrittenAfterTheCopyLeavesTheBackupAsCopied) {
    auto* texture = new CTexture();
    texture->format = D3DFMT_A8R8G8B8;
    texture->imageWidth = 4;
    texture->imageHeight = 4;
    texture->textureWidth = 4;
    texture->textureHeight = 4;
    ASSERT_EQ(D3DXCreateTexture(Luna3D::GetD3DDevice(), 4, 4, 1, 0, D3DFMT_A8R8G8B8,
                                D3DPOOL_DEFAULT, &texture->videoTexture),
              D3D_OK);
    ASSERT_TRUE(texture->CreateBackup());
    IDirect3DSurface8* surface = nullptr;
    ASSERT_EQ(Luna3D::GetD3DDevice()->CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, &surface), D3D_OK);
    auto fill = [surface](uint32_t colour) {
        D3DLOCKED_RECT locked;
        ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
        std::fill_n(static_cast<uint32_t*>(locked.pBits), 16, colour);
        surface->UnlockRect();
    };
    fill(kRed);
    ASSERT_EQ(texture->CopyFromSurface(surface), nullptr);
    texture->loaded = true;
    texture->invImageWidth = 0.25f;
    texture->invImageHeight = 0.25f;
    fill(kBlue);
    const auto* image = static_cast<LunaD3DSurface*>(surface);
    EXPECT_EQ(image->Pixels()[0], kBlue);
    surface->Release();

    LunaRestoreTextures();
    Draw(texture, {0, 0, 50, 50}, {0, 0, 4, 4});
    EXPECT_EQ(PixelAt(25, 25), kRed);
}

TEST_F(TextureTest, ReleasedTextureGivesBackItsVideoMemory) {
    CTexture* texture = MakeTexture(16, 16, Solid(kRed));
    Luna3D::AddVideoMemoryUse(16 * 16 * 4); // what the loader counts for it
    Luna3D::AddVideoMemoryUse(100);
    EXPECT_EQ(texture->Release(), 0);
    EXPECT_EQ(Luna3D::GetVideoMemoryUse(), 100u);
    LunaRestoreTextures(); // must not reach the released object
}

} // namespace
