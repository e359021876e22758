// The music module Ayame.so: its six exports and the player interface, shared by the
// module and the game's binding.
#pragma once

#include <cstdint>

class IDirectSound8;

// A player of one stream. The slot order is the module's contract with the game.
class AyameInstance {
  public:
    virtual bool IsPlaying() = 0;
    // loops: -1 repeats without end, 0 plays once, n repeats n more times.
    virtual bool Play(int32_t loops, int32_t reserved) = 0;
    // Back to the start; a sounding stream goes on from there.
    virtual bool Rewind() = 0;
    virtual bool Stop() = 0;
    // Holds the position; the next Pause or Play goes on.
    virtual bool Pause() = 0;
    virtual bool SetVolume(float percent) = 0;
    virtual float GetVolume() = 0;
    // Silences and frees the player.
    virtual void Release() = 0;

  protected:
    ~AyameInstance() = default;
};

extern "C" {
// device: the address of a variable holding the shared audio device.
bool Ayame_Initialize(void* window, IDirectSound8** device, void* reserved1, void* reserved2);
void Ayame_Uninitialize();
// A player of exactly the byte range as one Ogg Vorbis stream, or null.
AyameInstance* Ayame_CreateInstanceFromFileEx(const char* fileName, uint32_t offset, uint32_t size,
                                              uint32_t flags);
AyameInstance* Ayame_CreateInstanceFromFile(const char* fileName, uint32_t flags);
// The data is copied.
AyameInstance* Ayame_CreateInstanceFromMemory(const void* data, uint32_t size, uint32_t flags);
// The last failure as text, "" for none; valid until the next call into the module.
const char* Ayame_GetLastError();
}

using AyameInitializeProc = bool (*)(void*, IDirectSound8**, void*, void*);
using AyameUninitializeProc = void (*)();
using AyameCreateFromFileExProc = AyameInstance* (*)(const char*, uint32_t, uint32_t, uint32_t);
using AyameCreateFromFileProc = AyameInstance* (*)(const char*, uint32_t);
using AyameCreateFromMemoryProc = AyameInstance* (*)(const void*, uint32_t, uint32_t);
using AyameGetLastErrorProc = const char* (*)();
