// The binding of the music module Ayame.so: loaded by file name at start, initialised on
// Luna's audio device, unloaded at the end.
#pragma once

#include "platform/ayame/ayame.h"
#include "platform/luna/luna.h"

// The module's file name, beside the executable.
extern const char* const kAyameModuleName;

class AyameLibrary {
  public:
    explicit AyameLibrary(IDirectSound8* sound);
    // The value goes to Ayame_Initialize as its first argument.
    explicit AyameLibrary(uintptr_t window);
    ~AyameLibrary();
    AyameLibrary(const AyameLibrary&) = delete;
    AyameLibrary& operator=(const AyameLibrary&) = delete;

    bool Load();
    bool IsLoaded();
    void Unload();

    HMODULE module = nullptr;
    AyameCreateFromFileProc createFromFile = nullptr;
    AyameCreateFromFileExProc createFromFileEx = nullptr;
    AyameCreateFromMemoryProc createFromMemory = nullptr;
    AyameGetLastErrorProc getLastError = nullptr;

  private:
    void Initialize(void* window, IDirectSound8** device);
    void Forget();
};
