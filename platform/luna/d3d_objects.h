// The Direct3D-style objects behind luna_d3d.h: memory surfaces and renderer textures.
// Platform code only.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "luna_d3d.h"

// Words of pixels from calloc: large blocks come as fresh zero pages, so nothing is
// written twice before the image is.
class LunaPixels {
  public:
    LunaPixels() = default;
    ~LunaPixels() { std::free(words_); }
    LunaPixels(const LunaPixels&) = delete;
    LunaPixels& operator=(const LunaPixels&) = delete;

    // No surface or texture of ours is larger than 16384 x 16384; beyond that is refused.
    static constexpr size_t kMaxWords = size_t(1) << 28;

    // count zeroed words; false (and empty) when the memory could not be had.
    bool Allocate(size_t count) {
        std::free(words_);
        words_ = count != 0 && count <= kMaxWords
                     ? static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)))
                     : nullptr;
        count_ = words_ != nullptr ? count : 0;
        return words_ != nullptr;
    }
    uint32_t* data() { return words_; }
    const uint32_t* data() const { return words_; }
    size_t size() const { return count_; }

  private:
    uint32_t* words_ = nullptr;
    size_t count_ = 0;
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
