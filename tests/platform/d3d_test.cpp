// The Direct3D-style calls of the texture loader: texture sizes, image surfaces, the
// texture-memory budget, the texts, the depth buffer and the angle conversion.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "tests/platform/texture_fixture.h"

namespace {

using namespace texture_fixture;

class D3DTest : public PlatformTest {};

struct Size {
    UINT width;
    UINT height;
};

// Creates a one-level texture, reads its real size from level 0 and releases it again. A failed
// creation is recorded as a test failure and returns 0 x 0, so the caller's size checks fail too
// instead of following a null pointer.
Size CreatedSize(UINT width, UINT height) {
    IDirect3DTexture8* texture = nullptr;
    HRESULT result = D3DXCreateTexture(Luna3D::GetD3DDevice(), width, height, 1, 0, D3DFMT_A8R8G8B8,
                                       D3DPOOL_DEFAULT, &texture);
    EXPECT_EQ(result, D3D_OK);
    if (texture == nullptr) {
        return {0, 0};
    }
    D3DSURFACE_DESC desc;
    EXPECT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    // A count of 0 shows that the creator held the only reference and that GetLevelDesc took none.
    EXPECT_EQ(texture->Release(), 0u);
    return {desc.Width, desc.Height};
}

TEST_F(D3DTest, TextureHasTheSizeAskedFor) {
    for (Size asked : {Size{100, 60}, Size{1, 1}, Size{256, 3}, Size{800, 600}}) {
        Size got = CreatedSize(asked.width, asked.height);
        EXPECT_EQ(got.width, asked.width);
        EXPECT_EQ(got.height, asked.height);
    }
}

class PowerOfTwoD3DTest : public D3DTest {
    void Configure() override { LunaTest::SetPowerOfTwoTextures(true); }
};

TEST_F(PowerOfTwoD3DTest, TextureSidesAreRoundedUpToPowersOfTwo) {
    struct Case {
        Size asked;
        Size expected;
    };
    // Each side is rounded by itself: 129 goes up to 256 while 512 stays. Sides that are powers of
    // two already, 1 included, must not grow.
    const Case cases[] = {
        {{100, 60}, {128, 64}},
        {{1, 1}, {1, 1}},
        {{256, 3}, {256, 4}},
        {{129, 512}, {256, 512}},
    };
    for (const Case& c : cases) {
        Size got = CreatedSize(c.asked.width, c.asked.height);
        EXPECT_EQ(got.width, c.expected.width) << c.asked.width;
        EXPECT_EQ(got.height, c.expected.height) << c.asked.height;
    }
}

TEST_F(D3DTest, TextureCreationRefusesBadArguments) {
    IDirect3DDevice8* device = Luna3D::GetD3DDevice();
    // A non-null start value makes the null check below meaningful: the failed call itself must
    // clear the output. The pointer is never dereferenced.
    IDirect3DTexture8* texture = reinterpret_cast<IDirect3DTexture8*>(&device); // not null
    EXPECT_EQ(D3DXCreateTexture(device, 0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(D3DXCreateTexture(device, 4, 4, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXCreateTexture(nullptr, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXCreateTexture(device, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, nullptr),
              D3DERR_INVALIDCALL);
}

// Uses no fixture, so no platform is started here. Whatever GetD3DDevice returns in that state
// goes straight into the call, which must refuse it and leave the output null.
TEST(D3DWithoutPlatformTest, TextureCreationFailsWithoutARenderer) {
    IDirect3DTexture8* texture = nullptr;
    EXPECT_EQ(D3DXCreateTexture(Luna3D::GetD3DDevice(), 4, 4, 1, 0, D3DFMT_A8R8G8B8,
                                D3DPOOL_DEFAULT, &texture),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
}

TEST_F(D3DTest, ImageSurfaceLocksOnceWithRowsOfWidthTimesFour) {
    IDirect3DDevice8* device = Luna3D::GetD3DDevice();
    IDirect3DSurface8* surface = nullptr;
    ASSERT_EQ(device->CreateImageSurface(5, 3, D3DFMT_X8R8G8B8, &surface), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    // 5 pixels of 4 bytes each: the unused X byte still takes its place, and no padding is added
    // to the row.
    EXPECT_EQ(locked.Pitch, 20);
    ASSERT_NE(locked.pBits, nullptr);
    // Index 14 covers bytes 56 to 59 of the 60 that 5 x 3 pixels need, so a smaller allocation
    // would be overrun by this write.
    static_cast<uint32_t*>(locked.pBits)[5 * 3 - 1] = 0xFFFFFFFF; // the last word is ours
    // A surface holds one lock at a time, and an unlock needs a lock to match it.
    EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(surface->UnlockRect(), D3D_OK);
    EXPECT_EQ(surface->UnlockRect(), D3DERR_INVALIDCALL);

    // Right and bottom are exclusive, so this is columns 1 and 2 of row 1, inside the 5 x 3
    // surface.
    RECT inside = {1, 1, 3, 2};
    ASSERT_EQ(surface->LockRect(&locked, &inside, 0), D3D_OK);
    surface->UnlockRect();
    // Right edge 6 is one past the width of 5. The surface is unlocked at this point, so the
    // refusal comes from the rectangle alone.
    RECT outside = {0, 0, 6, 3};
    EXPECT_EQ(surface->LockRect(&locked, &outside, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(surface->Release(), 0u);

    // The variable still holds the released surface's address, so the null check shows that a
    // failed call overwrites it.
    EXPECT_EQ(device->CreateImageSurface(0, 3, D3DFMT_A8R8G8B8, &surface), D3DERR_INVALIDCALL);
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(device->CreateImageSurface(3, 3, D3DFMT_UNKNOWN, &surface), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateImageSurface(3, 3, D3DFMT_A8R8G8B8, nullptr), D3DERR_INVALIDCALL);
}

// A large surface is written whole as soon as it is made: its pages come mapped already.
TEST_F(D3DTest, ALargeImageSurfaceIsMappedWhenItIsMade) {
    IDirect3DSurface8* surface = nullptr;
    ASSERT_EQ(Luna3D::GetD3DDevice()->CreateImageSurface(1024, 1024, D3DFMT_A8R8G8B8, &surface),
              D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    // mincore needs a page-aligned start, so the address is rounded up to the next page boundary.
    // That can skip almost one page, hence one page fewer is examined: with 4096-byte pages, 4 MiB
    // gives 1024 - 1 = 1023, which stays inside the buffer.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from =
        (reinterpret_cast<uintptr_t>(locked.pBits) + page - 1) & ~(uintptr_t{page} - 1);
    const size_t pages = (size_t{1024} * 1024 * 4) / page - 1;
    std::vector<unsigned char> resident(pages);
    // Nothing has been written through pBits yet, so the test has not mapped these pages by
    // touching them. mincore fills one byte per page, whose lowest bit says whether the page is
    // resident.
    ASSERT_EQ(mincore(reinterpret_cast<void*>(from), pages * page, resident.data()), 0);
    size_t mapped = 0;
    for (unsigned char flags : resident) {
        mapped += flags & 1;
    }
    EXPECT_EQ(mapped, pages);
    surface->UnlockRect();
    surface->Release();
}

// The byte count must not wrap: in 32 bits, 0xFFFFFFFF * 0xFFFFFFFF * 4 comes to just 4, and a
// tiny surface would be made with huge sides. The failure has to arrive as a result code, not as
// an exception.
TEST_F(D3DTest, HugeImageSurfaceFailsAsAResult) {
    IDirect3DSurface8* surface = nullptr;
    EXPECT_EQ(Luna3D::GetD3DDevice()->CreateImageSurface(0xFFFFFFFFu, 0xFFFFFFFFu, D3DFMT_A8R8G8B8,
                                                         &surface),
              E_OUTOFMEMORY);
    EXPECT_EQ(surface, nullptr);
}

TEST_F(D3DTest, DefaultBudgetIsLargeAndShrinksWithUse) {
    EXPECT_EQ(Luna3D::GetFreeTextureMemory(), 2048u);
    // One byte over 1 MiB leaves 2047 MiB less one byte, which counts as 2046.
    Luna3D::AddVideoMemoryUse((1u << 20) + 1);
    EXPECT_EQ(Luna3D::GetFreeTextureMemory(), 2046u); // whole MiB, rounded down
    EXPECT_EQ(Luna3D::GetVideoMemoryUse(), (1u << 20) + 1);
}

class SmallBudgetTest : public D3DTest {
    void Configure() override { LunaTest::SetTextureMemoryMB(3); }
};

TEST_F(SmallBudgetTest, FreeMemoryIsTheBudgetLessWhatIsUsedNeverBelowZero) {
    EXPECT_EQ(Luna3D::GetFreeTextureMemory(), 3u);
    Luna3D::AddVideoMemoryUse(1u << 20);
    EXPECT_EQ(Luna3D::GetFreeTextureMemory(), 2u);
    // Use is now 6 MiB against a budget of 3. An unsigned subtraction without a floor would wrap
    // to an enormous amount of free memory.
    Luna3D::AddVideoMemoryUse(5u << 20);
    EXPECT_EQ(Luna3D::GetFreeTextureMemory(), 0u);
}

class LargeBudgetTest : public D3DTest {
    void Configure() override { LunaTest::SetTextureMemoryMB(8192); }
};

// Each addition of 3 GiB fits in 32 bits but their sum does not: a 32-bit counter would show 2 GiB
// instead of 6. The 8 GiB budget leaves 2 GiB, less whatever was in use at the start.
TEST_F(LargeBudgetTest, UseBeyondFourGibibytesIsCountedInFull) {
    const uint64_t used = Luna3D::GetVideoMemoryUse();
    Luna3D::AddVideoMemoryUse(uint64_t{3} << 30);
    Luna3D::AddVideoMemoryUse(uint64_t{3} << 30);
    EXPECT_EQ(Luna3D::GetVideoMemoryUse() - used, uint64_t{6} << 30);
    EXPECT_EQ(Luna3D::GetFreeTextureMemory(),
              static_cast<DWORD>(((uint64_t{2} << 30) - used) >> 20));
    // Takes back what the test added, which returns the counter to its starting value.
    LunaSubtractVideoMemoryUse(uint64_t{6} << 30);
}

TEST(D3DTextTest, NamesOfErrorsAndFormats) {
    EXPECT_STREQ(Luna3D::GetErrorText(D3DERR_INVALIDCALL, 0), "D3DERR_INVALIDCALL");
    EXPECT_STREQ(Luna3D::GetErrorText(D3DERR_OUTOFVIDEOMEMORY, 0), "D3DERR_OUTOFVIDEOMEMORY");
    EXPECT_STREQ(Luna3D::GetErrorText(E_OUTOFMEMORY, 0), "E_OUTOFMEMORY");
    // Unknown codes and formats still yield a text, so a log line can print the result directly.
    // An unknown format has 0 bytes per pixel.
    EXPECT_STREQ(Luna3D::GetErrorText(-1, 0), "Unknown Error");
    EXPECT_STREQ(GetPixelFormat(D3DFMT_A8R8G8B8, 0), "A8R8G8B8");
    EXPECT_STREQ(GetPixelFormat(D3DFMT_X8R8G8B8, 0), "X8R8G8B8");
    EXPECT_STREQ(GetPixelFormat(D3DFMT_UNKNOWN, 0), "UNKNOWN");
    EXPECT_EQ(Luna3D::GetFormatBytes(D3DFMT_A8R8G8B8), 4u);
    EXPECT_EQ(Luna3D::GetFormatBytes(D3DFMT_X8R8G8B8), 4u);
    EXPECT_EQ(Luna3D::GetFormatBytes(D3DFMT_UNKNOWN), 0u);
}

TEST_F(D3DTest, DepthBufferIsMadeAndInstalled) {
    CSurface* depth = CreateDepthBuffer(800, 600, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(depth->SetDepthStencil());
    // A zero side gives null rather than an object in a failed state.
    EXPECT_EQ(CreateDepthBuffer(0, 600, nullptr), nullptr);
    // The count reaches 0 although the surface is still installed as the depth buffer.
    EXPECT_EQ(depth->Release(), 0);
}

// Degrees * 65536 / 360 in integers, truncated toward zero.
TEST(LunaMathTest, DegToAngleTruncatesTowardZero) {
    struct Case {
        long degrees;
        long angle;
    };
    // 359 gives 65353.96, which rounding would turn into 65354, and -91 gives -16566.04, which
    // rounding down would turn into -16567. Angles past a full turn are not wrapped: 720 is
    // 131072.
    const Case cases[] = {{0, 0},        {1, 182},      {45, 8192},    {90, 16384},
                          {91, 16566},   {359, 65353},  {360, 65536},  {-1, -182},
                          {-90, -16384}, {-91, -16566}, {720, 131072}, {450, 81920}};
    for (const Case& c : cases) {
        EXPECT_EQ(LunaMath::DegToAngle(c.degrees), c.angle) << c.degrees;
    }
}

TEST(LunaMathTest, SetRectFillsTheFourEdges) {
    RECT rect = {};
    // The last two arguments are the right and bottom edges, not a width and height: with left at
    // -1, a width would have put the right edge at 802.
    EXPECT_TRUE(SetRect(&rect, -1, 2, 803, 604));
    EXPECT_EQ(rect.left, -1);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 803);
    EXPECT_EQ(rect.bottom, 604);
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
}

} // namespace
