// The Direct3D-style calls of the texture loader and the frame's render states, as small
// interfaces of our own over the platform's renderer.
#pragma once

#include "luna_win32.h"

using D3DCOLOR = uint32_t;

enum D3DFORMAT : int32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
};

enum D3DPOOL : int32_t {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_SYSTEMMEM = 2,
};

// Render states and texture-stage states the frame sets. Only the meaning of the values
// below is fixed; the numbering of the states is ours.
enum D3DRENDERSTATETYPE : int32_t {
    D3DRS_ZENABLE = 1,
    D3DRS_ZWRITEENABLE,
    D3DRS_ALPHATESTENABLE,
    D3DRS_CULLMODE,
    D3DRS_ALPHAREF,
    D3DRS_ALPHAFUNC,
    D3DRS_ALPHABLENDENABLE,
    kRenderStateCount
};

enum D3DTEXTURESTAGESTATETYPE : int32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1,
    D3DTSS_COLORARG2,
    D3DTSS_ALPHAOP,
    D3DTSS_ALPHAARG1,
    D3DTSS_ALPHAARG2,
    kTextureStageStateCount
};

constexpr DWORD D3DCULL_NONE = 1;
constexpr DWORD D3DCMP_GREATEREQUAL = 7;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTOP_MODULATE = 4;

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_INVALIDCALL = -2005530516;
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = -2005532292;
constexpr HRESULT E_OUTOFMEMORY = -2147024882;

inline bool FAILED(HRESULT result) {
    return result < 0;
}

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DPOOL Pool;
    UINT Width;
    UINT Height;
};

struct D3DLOCKED_RECT {
    int32_t Pitch;
    void* pBits;
};

// Reference-counted Direct3D-style object; Release frees it at a count of 0.
class IUnknown {
  public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    virtual ~IUnknown() = default;
};

// A surface in memory: the texture loader decodes an image into it.
class IDirect3DSurface8 : public IUnknown {
  public:
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

class IDirect3DTexture8 : public IUnknown {
  public:
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
};

class IDirect3DDevice8 {
  public:
    virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                                       IDirect3DSurface8** surface) = 0;

  protected:
    virtual ~IDirect3DDevice8() = default;
};

// Gives a texture of the size asked for, clamped to the renderer's largest texture (or
// rounded up to powers of two when a test asks for that).
HRESULT D3DXCreateTexture(IDirect3DDevice8* device, UINT width, UINT height, UINT levels,
                          DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture);

// The format's name: "A8R8G8B8", "X8R8G8B8", or "UNKNOWN".
const char* GetPixelFormat(D3DFORMAT format, int reserved);
