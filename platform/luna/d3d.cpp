// The Direct3D-style objects of the texture loader: memory surfaces, renderer textures,
// the device that makes surfaces, and Luna3D's texture-memory bookkeeping.
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

#include "d3d_objects.h"
#include "luna.h"
#include "luna_internal.h"

namespace {

constexpr DWORD kDefaultTextureMemoryMB = 2048;
constexpr UINT kUnlimitedTextureSide = 16384; // renderers that report no limit

uint64_t g_videoMemoryUse = 0; // bytes, of the loaded textures
bool g_failures[static_cast<int>(LunaD3DCall::kCount)] = {};

// The device: only image surfaces are made through it.
class LunaD3DDevice : public IDirect3DDevice8 {
  public:
    HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                               IDirect3DSurface8** surface) override {
        if (surface == nullptr) {
            return D3DERR_INVALIDCALL;
        }
        *surface = nullptr;
        if (width == 0 || height == 0 || Luna3D::GetFormatBytes(format) == 0) {
            return D3DERR_INVALIDCALL;
        }
        if (LunaD3DShouldFail(LunaD3DCall::CreateImageSurface)) {
            return E_OUTOFMEMORY;
        }
        auto* created = new (std::nothrow) LunaD3DSurface(width, height);
        if (created == nullptr) {
            return E_OUTOFMEMORY;
        }
        if (!created->Allocate()) {
            created->Release();
            return E_OUTOFMEMORY;
        }
        *surface = created;
        return D3D_OK;
    }
};

LunaD3DDevice g_device;

Uint32 SdlFormat(D3DFORMAT format) {
    return format == D3DFMT_X8R8G8B8 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
}

UINT RoundUpToPowerOfTwo(UINT side) {
    UINT power = 1;
    while (power < side && power < 0x80000000u) {
        power <<= 1;
    }
    return power;
}

} // namespace

void LunaSetD3DFailure(LunaD3DCall call, bool fail) {
    g_failures[static_cast<int>(call)] = fail;
}

bool LunaD3DShouldFail(LunaD3DCall call) {
    return g_failures[static_cast<int>(call)];
}

// ---------------------------------------------------------------------------------------

namespace {

constexpr size_t kPrefaultFrom = size_t{1} << 20; // bytes; a smaller block faults in cheaply

// A block is written whole right after it is made (the image decoded into it, or a copy):
// its pages are mapped in one call instead of one fault each.
void Prefault(void* start, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
    if (bytes >= kPrefaultFrom && to > from) {
        // A kernel without it refuses, and the pages fault in one by one as before.
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }
#else
    (void)start;
    (void)bytes;
#endif
}

} // namespace

LunaPixels::Block* LunaPixels::NewBlock(size_t count) {
    if (count == 0 || count > kMaxWords) {
        return nullptr;
    }
    auto* block = new (std::nothrow) Block{nullptr, count, 1};
    if (block == nullptr) {
        return nullptr;
    }
    block->words = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
    if (block->words == nullptr) {
        delete block;
        return nullptr;
    }
    Prefault(block->words, count * sizeof(uint32_t));
    return block;
}

void LunaPixels::Drop() {
    if (block_ != nullptr && --block_->holders == 0) {
        std::free(block_->words);
        delete block_;
    }
    block_ = nullptr;
}

bool LunaPixels::Allocate(size_t count) {
    Drop();
    block_ = NewBlock(count);
    return block_ != nullptr;
}

void LunaPixels::Share(const LunaPixels& other) {
    if (other.block_ == block_) {
        return;
    }
    Drop();
    block_ = other.block_;
    if (block_ != nullptr) {
        ++block_->holders;
    }
}

uint32_t* LunaPixels::Writable() {
    if (block_ == nullptr || block_->holders == 1) {
        return block_ != nullptr ? block_->words : nullptr;
    }
    Block* own = NewBlock(block_->count);
    if (own == nullptr) {
        return nullptr;
    }
    std::memcpy(own->words, block_->words, own->count * sizeof(uint32_t));
    Drop();
    block_ = own;
    return block_->words;
}

// ---------------------------------------------------------------------------------------

LunaD3DSurface::LunaD3DSurface(UINT width, UINT height) : width_(width), height_(height) {}

// A huge image must fail as a result, not abort.
bool LunaD3DSurface::Allocate() {
    return pixels_.Allocate(static_cast<size_t>(width_) * height_);
}

ULONG LunaD3DSurface::AddRef() {
    return ++refCount_;
}

ULONG LunaD3DSurface::Release() {
    ULONG count = --refCount_;
    if (count == 0) {
        delete this;
    }
    return count;
}

// The whole surface (or the rectangle's first word) with rows of width x 4 bytes.
HRESULT LunaD3DSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    (void)flags;
    if (locked == nullptr || locked_) {
        return D3DERR_INVALIDCALL;
    }
    size_t offset = 0;
    if (rect != nullptr) {
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || static_cast<UINT>(rect->right) > width_ ||
            static_cast<UINT>(rect->bottom) > height_) {
            return D3DERR_INVALIDCALL;
        }
        offset = static_cast<size_t>(rect->top) * width_ + rect->left;
    }
    if (LunaD3DShouldFail(LunaD3DCall::LockRect)) {
        return D3DERR_INVALIDCALL;
    }
    uint32_t* words = pixels_.Writable();
    if (words == nullptr) {
        return E_OUTOFMEMORY;
    }
    locked_ = true;
    locked->Pitch = static_cast<int32_t>(width_ * 4);
    locked->pBits = words + offset;
    return D3D_OK;
}

HRESULT LunaD3DSurface::UnlockRect() {
    if (!locked_) {
        return D3DERR_INVALIDCALL;
    }
    locked_ = false;
    return D3D_OK;
}

// ---------------------------------------------------------------------------------------

LunaD3DTexture::LunaD3DTexture(UINT width, UINT height, D3DFORMAT format)
    : width_(width), height_(height), format_(format) {}

LunaD3DTexture::~LunaD3DTexture() {
    DestroyHandle();
}

// A handle of a renderer that has since gone was freed with it and must not be touched.
void LunaD3DTexture::DestroyHandle() {
    if (handle_ != nullptr && owner_ != nullptr && owner_ == LunaRenderer()) {
        SDL_DestroyTexture(handle_);
    }
    handle_ = nullptr;
    owner_ = nullptr;
}

bool LunaD3DTexture::CreateOnRenderer() {
    DestroyHandle();
    SDL_Renderer* renderer = LunaRenderer();
    if (renderer == nullptr) {
        return false;
    }
    handle_ = SDL_CreateTexture(renderer, SdlFormat(format_), SDL_TEXTUREACCESS_STATIC,
                                static_cast<int>(width_), static_cast<int>(height_));
    if (handle_ == nullptr) {
        return false;
    }
    owner_ = renderer;
    SDL_SetTextureBlendMode(handle_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle_, SDL_ScaleModeLinear);
    return true;
}

bool LunaD3DTexture::Upload(const uint32_t* pixels) {
    if (handle_ == nullptr || pixels == nullptr) {
        return false;
    }
    return SDL_UpdateTexture(handle_, nullptr, pixels, static_cast<int>(width_ * 4)) == 0;
}

ULONG LunaD3DTexture::AddRef() {
    return ++refCount_;
}

ULONG LunaD3DTexture::Release() {
    ULONG count = --refCount_;
    if (count == 0) {
        delete this;
    }
    return count;
}

HRESULT LunaD3DTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level != 0 || desc == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    desc->Format = format_;
    desc->Pool = D3DPOOL_DEFAULT;
    desc->Width = width_;
    desc->Height = height_;
    return D3D_OK;
}

// ---------------------------------------------------------------------------------------

// A renderer texture of the size asked for, clamped to the renderer's largest side, or
// rounded up to powers of two first when the option asks for an older device's habit.
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT levels,
                          DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) {
    (void)usage;
    (void)pool;
    if (texture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *texture = nullptr;
    if (device == nullptr || width == 0 || height == 0 || levels > 1 ||
        Luna3D::GetFormatBytes(format) == 0) {
        return D3DERR_INVALIDCALL;
    }
    SDL_Renderer* renderer = LunaRenderer();
    if (renderer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (LunaD3DShouldFail(LunaD3DCall::CreateTexture)) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    if (LunaGetOptions().powerOfTwoTextures) {
        width = RoundUpToPowerOfTwo(width);
        height = RoundUpToPowerOfTwo(height);
    }
    SDL_RendererInfo info;
    UINT maxWidth = kUnlimitedTextureSide;
    UINT maxHeight = kUnlimitedTextureSide;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) {
            maxWidth = static_cast<UINT>(info.max_texture_width);
        }
        if (info.max_texture_height > 0) {
            maxHeight = static_cast<UINT>(info.max_texture_height);
        }
    }
    width = width < maxWidth ? width : maxWidth;
    height = height < maxHeight ? height : maxHeight;

    auto* created = new (std::nothrow) LunaD3DTexture(width, height, format);
    if (created == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (!created->CreateOnRenderer()) {
        created->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *texture = created;
    return D3D_OK;
}

const char* GetPixelFormat(D3DFORMAT format, int reserved) {
    (void)reserved;
    switch (format) {
    case D3DFMT_A8R8G8B8:
        return "A8R8G8B8";
    case D3DFMT_X8R8G8B8:
        return "X8R8G8B8";
    default:
        return "UNKNOWN";
    }
}

IDirect3DDevice8* Luna3D::GetD3DDevice() {
    return &g_device;
}

// The budget less what the loaded textures use, in whole MiB, never below 0.
DWORD Luna3D::GetFreeTextureMemory() {
    // 0 is a budget too: tests use it to see every texture load fail for want of memory.
    int configured = LunaGetOptions().textureMemoryMB;
    uint64_t budget = configured >= 0 ? static_cast<uint64_t>(configured) : kDefaultTextureMemoryMB;
    uint64_t budgetBytes = budget << 20;
    if (g_videoMemoryUse >= budgetBytes) {
        return 0;
    }
    return static_cast<DWORD>((budgetBytes - g_videoMemoryUse) >> 20);
}

const char* Luna3D::GetErrorText(HRESULT result, int reserved) {
    (void)reserved;
    switch (result) {
    case D3D_OK:
        return "D3D_OK";
    case D3DERR_INVALIDCALL:
        return "D3DERR_INVALIDCALL";
    case D3DERR_OUTOFVIDEOMEMORY:
        return "D3DERR_OUTOFVIDEOMEMORY";
    case E_OUTOFMEMORY:
        return "E_OUTOFMEMORY";
    default:
        return "Unknown Error";
    }
}

DWORD Luna3D::GetFormatBytes(D3DFORMAT format) {
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? 4 : 0;
}

void Luna3D::AddVideoMemoryUse(uint64_t bytes) {
    g_videoMemoryUse += bytes;
}

uint64_t Luna3D::GetVideoMemoryUse() {
    return g_videoMemoryUse;
}

// A released texture gives its bytes back (textures.cpp).
void LunaSubtractVideoMemoryUse(uint64_t bytes) {
    g_videoMemoryUse = bytes < g_videoMemoryUse ? g_videoMemoryUse - bytes : 0;
}
