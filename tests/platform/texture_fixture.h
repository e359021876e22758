// Textures made the way the loader makes them, from pixels given by the test, and reading
// the picture back from the headless renderer.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/luna/d3d_objects.h"
#include "platform/luna/luna.h"
#include "platform/luna/luna_internal.h"
#include "platform/luna/luna_test.h"

namespace texture_fixture {

using Picture = std::function<uint32_t(UINT x, UINT y)>;

// A loaded texture of textureWidth x textureHeight holding an image of imageWidth x
// imageHeight, filled through an image surface, the backup and the copy like a real load.
inline CTexture* MakeTexture(UINT imageWidth, UINT imageHeight, const Picture& picture,
                             UINT textureWidth = 0, UINT textureHeight = 0,
                             D3DFORMAT format = D3DFMT_A8R8G8B8) {
    auto* texture = new CTexture();
    texture->format = format;
    texture->imageWidth = imageWidth;
    texture->imageHeight = imageHeight;
    texture->textureWidth = textureWidth != 0 ? textureWidth : imageWidth;
    texture->textureHeight = textureHeight != 0 ? textureHeight : imageHeight;
    EXPECT_EQ(D3DXCreateTexture(Luna3D::GetD3DDevice(), texture->textureWidth,
                                texture->textureHeight, 1, 0, format, D3DPOOL_DEFAULT,
                                &texture->videoTexture),
              D3D_OK);
    EXPECT_TRUE(texture->CreateBackup());
    IDirect3DSurface8* surface = nullptr;
    EXPECT_EQ(Luna3D::GetD3DDevice()->CreateImageSurface(imageWidth, imageHeight, format, &surface),
              D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    auto* bits = static_cast<uint32_t*>(locked.pBits);
    for (UINT y = 0; y < imageHeight; ++y) {
        for (UINT x = 0; x < imageWidth; ++x) {
            bits[y * imageWidth + x] = picture(x, y);
        }
    }
    surface->UnlockRect();
    EXPECT_EQ(texture->CopyFromSurface(surface), nullptr);
    surface->Release();
    texture->loaded = true;
    texture->invImageWidth = 1.0f / imageWidth;
    texture->invImageHeight = 1.0f / imageHeight;
    return texture;
}

inline Picture Solid(uint32_t colour) {
    return [colour](UINT, UINT) { return colour; };
}

// Top half one colour, bottom half another.
inline Picture TopBottom(uint32_t top, uint32_t bottom, UINT height) {
    return [=](UINT, UINT y) { return y < height / 2 ? top : bottom; };
}

// Four quadrants: top left, top right, bottom left, bottom right.
inline Picture Quadrants(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, UINT width,
                         UINT height) {
    return [=](UINT x, UINT y) {
        if (y < height / 2) {
            return x < width / 2 ? tl : tr;
        }
        return x < width / 2 ? bl : br;
    };
}

inline void Draw(CTexture* texture, RECT dst, RECT src, long angle = 0,
                 D3DCOLOR colour = 0xFFFFFFFF, LunaBlendMode blend = LunaBlendMode::Normal) {
    texture->DrawRotate(&dst, 0.0f, &src, angle, colour, blend);
}

inline void ClearToBlack() {
    SDL_SetRenderDrawColor(LunaRenderer(), 0, 0, 0, 255);
    SDL_RenderClear(LunaRenderer());
}

// The renderer's pixel as 0xAARRGGBB.
inline uint32_t PixelAt(int x, int y) {
    SDL_Rect rect = {x, y, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(LunaRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel | 0xFF000000u;
}

// Channels within a small tolerance of the expected colour (filtering and rounding).
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift < 24; shift += 8) {
        int a = (actual >> shift) & 0xFF;
        int e = (expected >> shift) & 0xFF;
        if (a - e > tolerance || e - a > tolerance) {
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// A headless platform for one test.
class PlatformTest : public ::testing::Test {
  protected:
    virtual void Configure() {}
    void SetUp() override {
        char pattern[] = "/tmp/zc-platform-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        LunaTest::ResetPlatform();
        LunaTest::SetHeadless(true);
        LunaTest::SetExeDirectory(folder_.c_str());
        LunaTest::SetTextureMemoryMB(-1); // the default, unless the test says otherwise
        Configure();
        ASSERT_TRUE(LunaTest::StartPlatform());
        ClearToBlack();
        LunaTest::ClearTrace();
    }
    void TearDown() override {
        LunaTest::StopPlatform();
        std::string command = "rm -rf '" + folder_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
    std::string folder_; // the run's folder: its log and anything a test writes
};

} // namespace texture_fixture
