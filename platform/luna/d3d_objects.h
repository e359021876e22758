// The Direct3D-style objects behind luna_d3d.h: memory surfaces and renderer textures.
// Platform code only.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "luna_d3d.h"

// Words of pixels from calloc: large blocks come as fresh zero pages, so nothing is
// written twice before the image is. A surface and the backup it is copied into hold one
// block between them until either is written: the copy of a whole image costs nothing.
class LunaPixels {
  public:
    LunaPixels() = default;
    ~LunaPixels() { Drop(); }
    LunaPixels(const LunaPixels&) = delete;
    LunaPixels& operator=(const LunaPixels&) = delete;

    // No surface or texture of ours is larger than 16384 x 16384; beyond that is refused.
    static constexpr size_t kMaxWords = size_t(1) << 28;

    // count zeroed words of a block of its own; false (and empty) when the memory could not
    // be had.
    bool Allocate(size_t count);
    // The other's words, held as well: both read the same block.
    void Share(const LunaPixels& other);
    // The words to write; a block held by another too is copied first, so that the other
    // keeps what it had. Null when that copy finds no memory.
    uint32_t* Writable();
    const uint32_t* data() const { return block_ != nullptr ? block_->words : nullptr; }
    size_t size() const { return block_ != nullptr ? block_->count : 0; }

  private:
    struct Block {
        uint32_t* words;
        size_t count;
        size_t holders;
    };
    static Block* NewBlock(size_t count);
    void Drop();

    Block* block_ = nullptr;
};

// A surface in memory: width x height words of 0xAARRGGBB, rows back to back.
class LunaD3DSurface : public IDirect3DSurface8 {
  public:
    LunaD3DSurface(UINT width, UINT height);
    // False when the pixel memory could not be had.
    bool Allocate();

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    const uint32_t* Pixels() const { return pixels_.data(); }
    const LunaPixels& PixelBlock() const { return pixels_; }
    bool Locked() const { return locked_; }

  private:
    ~LunaD3DSurface() override = default;
    ULONG refCount_ = 1;
    UINT width_;
    UINT height_;
    bool locked_ = false;
    LunaPixels pixels_;
};

// A texture of the renderer; alpha is ignored for D3DFMT_X8R8G8B8.
class LunaD3DTexture : public IDirect3DTexture8 {
  public:
    LunaD3DTexture(UINT width, UINT height, D3DFORMAT format);
    // Makes the renderer's texture (again, after a device reset); false on failure.
    bool CreateOnRenderer();

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;

    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    D3DFORMAT Format() const { return format_; }
    SDL_Texture* Handle() const { return handle_; }
    // Whole-texture upload of width x height words.
    bool Upload(const uint32_t* pixels);

  private:
    ~LunaD3DTexture() override;
    void DestroyHandle();
    ULONG refCount_ = 1;
    UINT width_;
    UINT height_;
    D3DFORMAT format_;
    SDL_Texture* handle_ = nullptr;
    SDL_Renderer* owner_ = nullptr; // the renderer the handle belongs to
};

// The system-memory copy a CTexture keeps for restoring its video texture.
struct LunaTextureBackup {
    UINT width = 0;
    UINT height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    LunaPixels pixels;
};

// The Direct3D-style calls that tests can make fail, to reach the loader's failure paths.
enum class LunaD3DCall {
    CreateTexture,
    CreateImageSurface,
    LockRect,
    CreateBackup,
    CopyFromSurface,
    kCount
};
// The call fails from now on (fail true) or works again (false).
void LunaSetD3DFailure(LunaD3DCall call, bool fail);
bool LunaD3DShouldFail(LunaD3DCall call);
// A released texture gives back what the loader counted for it.
void LunaSubtractVideoMemoryUse(uint64_t bytes);
