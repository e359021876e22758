// Luna: everything the game may call of its game library, and nothing of SDL.
#pragma once

#include <cstdint>
#include <cstdio>

#include "luna_d3d.h"
#include "luna_win32.h"

// ---------------------------------------------------------------------------------------
// Supplied by the game: Luna calls these and nothing else calls them.

void GameInit();
void GameMain(int argc, char** argv);
// The start-up report, written by Luna::InitDevices before any device starts.
void LogSystemInformation();

using LunaHookProc = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Luna::WindowProc hands every message to this hook, after its own handling.
extern LunaHookProc LunaMessageHook;

// ---------------------------------------------------------------------------------------
// Application frame and log.

constexpr DWORD OPTION_DIRECT3D = 1;
constexpr DWORD OPTION_DIRECTINPUT = 2;
constexpr DWORD OPTION_DIRECTSOUND = 4;

namespace Luna {

// Settings; GameInit makes them before the window exists.
void SetApplicationName(const char* name);
void SetScreenSize(int width, int height);
void SetFrameRate(int framesPerSecond);
void SetWindowMode(BOOL windowed);
void SetShowCursor(BOOL show);
void SetDrawTitleInfo(BOOL draw);
void SetUseOption(DWORD options);
// Deletes the old file; lines go to it from then on.
void SetLogFile(const char* fileName);
void SetDrawBootLog(BOOL draw);

// The application body: executable's directory made current, GameInit, the window, the
// devices with the start-up report, GameMain, then every Luna object released. Returns
// the process's exit status.
int Run(int argc, char** argv);

// Dispatches pending messages, waits while the window is inactive, paces the frame.
// Nonzero: one more frame; 0 once the close has been seen.
BOOL MessageLoop();
// Sets the quit flag and posts WM_CLOSE.
void Exit();
// Windowed <-> full screen; textures survive.
void ChangeScreenMode();
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// printf-style into the log file, flushed at once; adds no line break of its own.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* GetExeDirectory();
void ChangeToExeDirectory();
void QueryPhysicalMemory(uint32_t* total, uint32_t* available);
// Shows a start-up line on the empty window, only when boot-line drawing is on.
void DrawBootLog(const char* text);

// Flushes a stream written with the C library and has the system put its file on the disk,
// so that a crash after it returns cannot lose what was written; false, with errno saying
// why, when either step fails.
bool FlushToDisk(FILE* file);

} // namespace Luna

// ---------------------------------------------------------------------------------------
// Luna's objects: reference counted, on Luna's object list, released by Luna at shutdown.

class CListBase {
  public:
    CListBase();
    CListBase(const CListBase&) = delete;
    CListBase& operator=(const CListBase&) = delete;

    long AddRef();
    // Drops one reference; the object is freed when none is left.
    long Release();

  protected:
    virtual ~CListBase();

  private:
    friend void LunaReleaseAllObjects();
    long refCount_;
    CListBase* prev_;
    CListBase* next_;
};

enum class LunaBlendMode : int {
    Normal = 1, // source alpha, inverse source alpha
    Add = 2,    // source alpha, one
};

struct LunaTextureBackup;

class CTexture : public CListBase {
  public:
    // An empty texture, not loaded; writes Luna's opening fragment of the load line.
    CTexture();

    // A system-memory copy of the texture's size and format.
    bool CreateBackup();
    // Converts and stretches the surface's image into the backup, then uploads it. Null on
    // success, otherwise an error text.
    const char* CopyFromSurface(IDirect3DSurface8* surface);
    // Bytes of the video texture and the backup together.
    uint64_t GetMemorySize();
    // The source rectangle (image pixels) stretched onto the destination, rotated about the
    // destination's centre by angle (65536 a turn, clockwise), texels times colour, blended
    // by the mode. A texture that is not loaded draws nothing.
    void DrawRotate(RECT* dst, float z, RECT* src, long angle, D3DCOLOR color, LunaBlendMode blend);

    // Written directly by the texture loader.
    IDirect3DTexture8* videoTexture = nullptr;
    UINT textureWidth = 0;
    UINT textureHeight = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    UINT imageWidth = 0;
    UINT imageHeight = 0;
    bool loaded = false;
    float invImageWidth = 0.0f;
    float invImageHeight = 0.0f;

  protected:
    ~CTexture() override;

  private:
    friend void LunaRestoreTextures();
    LunaTextureBackup* backup_ = nullptr;
};

class CSurface : public CListBase {
  public:
    // Makes this the device's depth-stencil surface.
    bool SetDepthStencil();

  protected:
    ~CSurface() override;

  private:
    friend CSurface* CreateDepthBuffer(int width, int height, const void* reserved);
    CSurface() = default;
};

CSurface* CreateDepthBuffer(int width, int height, const void* reserved);

// ---------------------------------------------------------------------------------------
// Graphics device and frame.

namespace Luna3D {

// Presents the last finished scene; after a lost device, restores every object first.
void Refresh();
void Clear(D3DCOLOR color);
void ClearDepth(float z);
bool BeginScene();
void EndScene();
// Passed to the device only when the value differs from the last one; a reset starts the
// cache afresh.
void SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
void SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value);

IDirect3DDevice8* GetD3DDevice();
// Whole MiB (LUNA_TEXTURE_MEMORY_MB, default large).
DWORD GetFreeTextureMemory();
const char* GetErrorText(HRESULT result, int reserved);
DWORD GetFormatBytes(D3DFORMAT format);
// Bytes of the loaded textures, in 64 bits: a large budget must not wrap them.
void AddVideoMemoryUse(uint64_t bytes);
uint64_t GetVideoMemoryUse();

} // namespace Luna3D

namespace LunaMath {
// degrees * 65536 / 360, truncated toward zero.
long DegToAngle(long degrees);
} // namespace LunaMath

// ---------------------------------------------------------------------------------------
// Input.

struct LunaMouseData {
    int32_t x; // client pixels of the 800 x 600 area, also beyond it
    int32_t y;
    int32_t left; // 1 while held
    int32_t right;
    int32_t middle;
};

namespace LunaInput {
void Refresh();
void GetMouseData(LunaMouseData* out);
} // namespace LunaInput

// ---------------------------------------------------------------------------------------
// Sound. Load, SetVolume, Play and Stop queue a command for Luna's sound thread and return
// at once; commands run in the order queued. The last ones ignore a null sound.

class IDirectSound8; // the shared audio device, platform/luna/audio_device.h

class CSound : public CListBase {
  public:
    struct Voice;

  protected:
    ~CSound() override;

  private:
    friend struct LunaSoundAccess;
    CSound();
    Voice* voice_ = nullptr;
};

namespace LunaSound {
// A new object at once (one reference for the caller); the sound thread reads the named
// entry of the pack later. An object whose entry cannot be read plays nothing.
CSound* Load(const char* pack, const char* name);
void SetVolume(CSound* sound, float percent);
// 0 once, 1 looping; a sound still playing starts over.
void Play(CSound* sound, int loop);
void Stop(CSound* sound);
// Waits until the sound thread has run every queued command.
void WaitCommand();
void SetLoopPoint(CSound* sound, float start, float end);
void Pause(CSound* sound);
int IsPlay(CSound* sound);
IDirectSound8* GetDirectSound();
} // namespace LunaSound
