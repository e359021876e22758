// The texture loader: its log line for every outcome, the size loop against the free
// texture memory, the progress calls, and what a loaded or failed texture draws.
#include "imaging/texture_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/luna/d3d_objects.h"
#include "platform/luna/luna_internal.h"
#include "platform/luna/luna_test.h"
#include "tests/imaging/image_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"

namespace {

using image_files::WriteBmp;
using image_files::WritePng;

constexpr const char* kOpening = "CTexture : ";

std::vector<std::string> g_progressLog; // the log's text at each progress call
void RecordProgress(int value) {
    EXPECT_EQ(value, 0);
    g_progressLog.push_back(LunaTest::ReadLog());
}

// The renderer's pixel as 0xAARRGGBB.
uint32_t PixelAt(int x, int y) {
    SDL_Rect rect = {x, y, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(LunaRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

void ClearToBlack() {
    SDL_SetRenderDrawColor(LunaRenderer(), 0, 0, 0, 255);
    SDL_RenderClear(LunaRenderer());
}

class LoaderTest : public FreshGameTest {
  protected:
    // Options that must be set before the platform starts.
    virtual void Configure() {}

    void SetUp() override {
        LunaTest::SetHeadless(true);
        ASSERT_TRUE(folder_.Write("image/.keep", ""));
        LunaTest::SetExeDirectory(folder_.path().c_str());
        LunaTest::SetTextureMemoryMB(-1); // the default, unless the test says otherwise
        Configure();
        ASSERT_TRUE(LunaTest::StartPlatform());
        g_progressLog.clear();
    }
    void TearDown() override {
        for (int i = 0; i < static_cast<int>(LunaD3DCall::kCount); ++i) {
            LunaSetD3DFailure(static_cast<LunaD3DCall>(i), false);
        }
        LunaTest::StopPlatform();
    }

    // A PNG in the folder's image/ and the path the game would pass for it.
    std::string Png(const std::string& name, uint32_t width, uint32_t height,
                    const image_files::Picture& picture = image_files::Solid) {
        EXPECT_TRUE(WritePng(Image(name), width, height, picture));
        return "./image/" + name;
    }

    // A file in the folder's image/.
    std::string Image(const std::string& name) const { return folder_.File("image/" + name); }

    TestGameFolder folder_;
};

TEST_F(LoaderTest, FirstGoodImageLogsItsSizesMemoryAndVideoMemory) {
    CTexture* texture = CreateTextureFromFile(Png("good.png", 256, 256).c_str(), 1, nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(LunaTest::ReadLog(), std::string(kOpening) +
                                       "\"./image/good.png\" / (256 x 256) / [A8R8G8B8] / "
                                       "[256x256] / 512 KByteUse / Complete! [VRAM 0.250MB]\n");
    EXPECT_TRUE(texture->loaded);
    EXPECT_NE(texture->videoTexture, nullptr);
    EXPECT_EQ(texture->format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(texture->textureWidth, 256u);
    EXPECT_EQ(texture->imageHeight, 256u);
    EXPECT_FLOAT_EQ(texture->invImageWidth, 1.0f / 256.0f);
    EXPECT_EQ(texture->GetMemorySize(), 256u * 256u * 8u);
    EXPECT_EQ(Luna3D::GetVideoMemoryUse(), 256u * 256u * 4u);

    // The counter grows with each load.
    CreateTextureFromFile(Png("second.png", 256, 256).c_str(), 0, nullptr);
    EXPECT_NE(LunaTest::ReadLog().find("\"./image/second.png\" / (256 x 256) / [X8R8G8B8] / "
                                       "[256x256] / 512 KByteUse / Complete! [VRAM 0.500MB]\n"),
              std::string::npos);
}

TEST_F(LoaderTest, FileThatIsNotAReadablePngFailsWithNullTextAndDrawsNothing) {
    ASSERT_TRUE(WriteBmp(Image("bitmap.png"), 16, 16));
    FILE* garbage = std::fopen(Image("garbage.png").c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\n but then nothing that libpng can read", garbage);
    std::fclose(garbage);
    std::fclose(std::fopen(Image("empty.png").c_str(), "wb"));

    for (const char* path : {"./image/missing.png", "./image/bitmap.png", "./image/garbage.png",
                             "./image/empty.png"}) {
        SCOPED_TRACE(path);
        std::string before = LunaTest::ReadLog();
        CTexture* texture = CreateTextureFromFile(path, 1, RecordProgress);
        EXPECT_EQ(LunaTest::ReadLog().substr(before.size()),
                  std::string(kOpening) + "\"" + path + "\" / エラー : (null)\n");
        EXPECT_FALSE(texture->loaded);
        EXPECT_EQ(texture->videoTexture, nullptr);
        EXPECT_EQ(texture->textureWidth, 0u);
        EXPECT_EQ(texture->imageWidth, 0u);
        EXPECT_EQ(texture->invImageWidth, 0.0f);

        ClearToBlack();
        LunaTest::ClearTrace();
        RECT dst = {0, 0, 16, 16};
        RECT src = {0, 0, 16, 16};
        texture->DrawRotate(&dst, 0.0f, &src, 0, 0xFFFFFFFF, LunaBlendMode::Normal);
        ASSERT_EQ(LunaTest::DrawCalls().size(), 1u);
        EXPECT_FALSE(LunaTest::DrawCalls()[0].loaded);
        EXPECT_EQ(PixelAt(8, 8), 0xFF000000u);
    }
    EXPECT_TRUE(g_progressLog.empty());
    EXPECT_EQ(Luna3D::GetVideoMemoryUse(), 0u);
}

// Each failure of a later step writes its own line after the size fragment and stops
// the progress calls where it happened; nothing is counted as video memory.
TEST_F(LoaderTest, FailingStepWritesItsLineAndLeavesTheTextureUnloaded) {
    struct Case {
        LunaD3DCall call;
        const char* line;
        size_t progressCalls;
        bool hasVideoTexture;
    };
    const Case cases[] = {
        {LunaD3DCall::CreateTexture, "エラー : テクスチャ生成に失敗 [D3DERR_OUTOFVIDEOMEMORY]\n", 1,
         false},
        {LunaD3DCall::CreateImageSurface,
         "エラー : テンポラリサーフェイスの生成に失敗 [E_OUTOFMEMORY]\n", 2, true},
        {LunaD3DCall::LockRect, "エラー : サーフェイスのロックに失敗\n", 3, true},
        {LunaD3DCall::CreateBackup, "エラー : バックアップ用テクスチャの生成に失敗\n", 5, true},
        {LunaD3DCall::CopyFromSurface, "エラー : テクスチャへの転送に失敗\n", 6, true},
    };
    std::string path = Png("step.png", 32, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LunaSetD3DFailure(c.call, true);
        g_progressLog.clear();
        std::string before = LunaTest::ReadLog();
        CTexture* texture = CreateTextureFromFile(path.c_str(), 1, RecordProgress);
        LunaSetD3DFailure(c.call, false);

        EXPECT_EQ(LunaTest::ReadLog().substr(before.size()),
                  std::string(kOpening) + "\"./image/step.png\" / (32 x 16) / " + c.line);
        EXPECT_EQ(g_progressLog.size(), c.progressCalls);
        EXPECT_FALSE(texture->loaded);
        EXPECT_EQ(texture->videoTexture != nullptr, c.hasVideoTexture);
        EXPECT_EQ(texture->format, D3DFMT_A8R8G8B8);
        EXPECT_EQ(texture->textureWidth, 32u);
        EXPECT_EQ(texture->imageHeight, 16u);
        EXPECT_EQ(texture->invImageWidth, 0.0f);
        EXPECT_EQ(Luna3D::GetVideoMemoryUse(), 0u);
    }
}

// Progress comes once after the size fragment, then after each texture creation, the
// surface, the lock, the unlock and the backup, and last after the completion line.
TEST_F(LoaderTest, ProgressFollowsEachCompletedStep) {
    std::string path = Png("steps.png", 8, 8);
    CreateTextureFromFile(path.c_str(), 1, RecordProgress);
    ASSERT_EQ(g_progressLog.size(), 7u);
    std::string sized = std::string(kOpening) + "\"./image/steps.png\" / (8 x 8) / ";
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g_progressLog[i], sized) << "call " << i;
    }
    EXPECT_EQ(g_progressLog[6], LunaTest::ReadLog());
    EXPECT_NE(g_progressLog[6].find("Complete!"), std::string::npos);

    // Without a progress function nothing is called and the load is the same.
    g_progressLog.clear();
    EXPECT_TRUE(CreateTextureFromFile(path.c_str(), 1, nullptr)->loaded);
    EXPECT_TRUE(g_progressLog.empty());
}

TEST_F(LoaderTest, AlphaZeroMakesAnOpaqueTexture) {
    std::string path = Png("clear.png", 4, 4, [](uint32_t, uint32_t) { return 0x00FF0000u; });
    CTexture* texture = CreateTextureFromFile(path.c_str(), 0, nullptr);
    ASSERT_TRUE(texture->loaded);
    EXPECT_EQ(texture->format, D3DFMT_X8R8G8B8);
    EXPECT_NE(LunaTest::ReadLog().find("[X8R8G8B8] / [4x4]"), std::string::npos);

    ClearToBlack();
    RECT dst = {0, 0, 4, 4};
    RECT src = {0, 0, 4, 4};
    texture->DrawRotate(&dst, 0.0f, &src, 0, 0xFFFFFFFF, LunaBlendMode::Normal);
    EXPECT_EQ(PixelAt(2, 2), 0xFFFF0000u);
}

class OneMegabyteTest : public LoaderTest {
    void Configure() override { LunaTest::SetTextureMemoryMB(1); }
};

// 1024 x 1024 needs 4613734 bytes and 512 x 512 1153433, neither below 1 MiB; 256 x 256
// needs 288358. Two halvings, three creations.
TEST_F(OneMegabyteTest, LargeImageIsHalvedUntilItFits) {
    ASSERT_EQ(Luna3D::GetFreeTextureMemory(), 1u);
    CTexture* texture =
        CreateTextureFromFile(Png("big.png", 1024, 1024).c_str(), 1, RecordProgress);
    ASSERT_TRUE(texture->loaded);
    EXPECT_EQ(texture->textureWidth, 256u);
    EXPECT_EQ(texture->textureHeight, 256u);
    EXPECT_EQ(texture->imageWidth, 1024u);
    EXPECT_EQ(texture->imageHeight, 1024u);
    EXPECT_FLOAT_EQ(texture->invImageWidth, 1.0f / 1024.0f);
    EXPECT_NE(LunaTest::ReadLog().find("\"./image/big.png\" / (1024 x 1024) / [A8R8G8B8] / "
                                       "[256x256] / 512 KByteUse / Complete! [VRAM 0.250MB]\n"),
              std::string::npos);
    EXPECT_EQ(g_progressLog.size(), 1u + 3u + 2u + 5u);
}

// The ten per cent of headroom: 500 x 500 holds 1000000 bytes, below 1 MiB, but needs
// 1100000 and so is halved.
TEST_F(OneMegabyteTest, TextureJustBelowTheFreeMemoryStillNeedsItsHeadroom) {
    CTexture* texture = CreateTextureFromFile(Png("near.png", 500, 500).c_str(), 1, nullptr);
    ASSERT_TRUE(texture->loaded);
    EXPECT_EQ(texture->textureWidth, 250u);
    EXPECT_EQ(texture->textureHeight, 250u);
    EXPECT_NE(LunaTest::ReadLog().find("(500 x 500) / [A8R8G8B8] / [250x250] / "),
              std::string::npos);
}

// Below 1 MiB nothing fits: the sides halve down to 0 and the load ends as a failure of
// its own, without touching a texture that does not exist.
TEST_F(OneMegabyteTest, FreeMemoryBelowOneMegabyteEndsAsAFailure) {
    ASSERT_TRUE(CreateTextureFromFile(Png("first.png", 256, 256).c_str(), 1, nullptr)->loaded);
    ASSERT_EQ(Luna3D::GetFreeTextureMemory(), 0u);
    uint64_t used = Luna3D::GetVideoMemoryUse();

    std::string before = LunaTest::ReadLog();
    CTexture* texture = CreateTextureFromFile(Png("small.png", 4, 4).c_str(), 1, RecordProgress);
    EXPECT_EQ(LunaTest::ReadLog().substr(before.size()),
              std::string(kOpening) +
                  "\"./image/small.png\" / (4 x 4) / エラー : テクスチャメモリが不足\n");
    EXPECT_FALSE(texture->loaded);
    EXPECT_EQ(texture->videoTexture, nullptr);
    EXPECT_EQ(Luna3D::GetVideoMemoryUse(), used);
    // Sizes 4, 2 and 1 are each created, found too big and halved.
    EXPECT_EQ(g_progressLog.size(), 1u + 3u * 2u);
}

class NoTextureMemoryTest : public LoaderTest {
    void Configure() override { LunaTest::SetTextureMemoryMB(0); }
};

// A budget of nothing is honoured: every load, the smallest too, ends on the low-memory line.
TEST_F(NoTextureMemoryTest, EveryTextureFailsForWantOfMemory) {
    ASSERT_EQ(Luna3D::GetFreeTextureMemory(), 0u);
    const uint64_t used = Luna3D::GetVideoMemoryUse();
    for (uint32_t side : {1u, 256u}) {
        const std::string path = Png("side" + std::to_string(side) + ".png", side, side);
        std::string before = LunaTest::ReadLog();
        CTexture* texture = CreateTextureFromFile(path.c_str(), 1, nullptr);
        EXPECT_FALSE(texture->loaded);
        EXPECT_EQ(texture->videoTexture, nullptr);
        const std::string size = std::to_string(side);
        EXPECT_EQ(LunaTest::ReadLog().substr(before.size()),
                  std::string(kOpening) + "\"" + path + "\" / (" + size + " x " + size +
                      ") / エラー : テクスチャメモリが不足\n");
    }
    EXPECT_EQ(Luna3D::GetVideoMemoryUse(), used);
}

class PowerOfTwoTest : public LoaderTest {
    void Configure() override { LunaTest::SetPowerOfTwoTextures(true); }
};

// A device that rounds up to powers of two: the texture is 128 x 64, the image stays
// 100 x 60, and a source rectangle of the image's size still covers the whole picture.
TEST_F(PowerOfTwoTest, RoundedUpTextureHoldsTheWholeImage) {
    auto quadrants = [](uint32_t x, uint32_t y) -> uint32_t {
        if (y < 30) {
            return x < 50 ? 0xFFFF0000u : 0xFF00FF00u;
        }
        return x < 50 ? 0xFF0000FFu : 0xFFFFFFFFu;
    };
    CTexture* texture =
        CreateTextureFromFile(Png("odd.png", 100, 60, quadrants).c_str(), 1, nullptr);
    ASSERT_TRUE(texture->loaded);
    EXPECT_EQ(texture->textureWidth, 128u);
    EXPECT_EQ(texture->textureHeight, 64u);
    EXPECT_EQ(texture->imageWidth, 100u);
    EXPECT_EQ(texture->imageHeight, 60u);
    EXPECT_NE(LunaTest::ReadLog().find("(100 x 60) / [A8R8G8B8] / [128x64] / "), std::string::npos);

    ClearToBlack();
    RECT dst = {0, 0, 100, 60};
    RECT src = {0, 0, 100, 60};
    texture->DrawRotate(&dst, 0.0f, &src, 0, 0xFFFFFFFF, LunaBlendMode::Normal);
    EXPECT_EQ(PixelAt(2, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(97, 2), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(2, 57), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(97, 57), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(101, 30), 0xFF000000u);
}

} // namespace
