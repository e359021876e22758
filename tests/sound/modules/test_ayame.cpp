// Stand-ins for the music module, one source built several ways:
//   ZC_RECORDING      every byte range gives a player; its calls go to the trace
//   ZC_LIFECYCLE      also "ayame initialize" and "ayame uninitialize" in the trace
//   ZC_REFUSE_INIT    Ayame_Initialize returns false
//   ZC_NO_INIT        no Ayame_Initialize export
//   ZC_NO_UNINIT      no Ayame_Uninitialize export
//   ZC_NO_CREATE      no player factories
// The players sound nothing. ZcTestInitialized tells what Ayame_Initialize was given.
#include <string>

#include "platform/ayame/ayame.h"
#include "platform/luna/audio_device.h"

namespace {

IDirectSound8* g_device = nullptr;
void* g_initWindow = nullptr;
bool g_initGivenDevice = false; // a non-null address of a device pointer

void Trace(const std::string& event) {
    if (g_device != nullptr) {
        g_device->Trace(event.c_str());
    }
}

class RecordingPlayer final : public AyameInstance {
  public:
    bool IsPlaying() override { return playing_; }
    bool Play(int32_t loops, int32_t) override {
        Trace("bgm play " + std::to_string(loops));
        playing_ = true;
        return true;
    }
    bool Rewind() override { return true; }
    bool Stop() override {
        playing_ = false;
        return true;
    }
    bool Pause() override { return true; }
    bool SetVolume(float percent) override {
        char text[48];
        std::snprintf(text, sizeof text, "bgm volume %g", percent);
        Trace(text);
        volume_ = percent;
        return true;
    }
    float GetVolume() override { return volume_; }
    void Release() override {
        Trace("bgm release");
        delete this;
    }

  private:
    bool playing_ = false;
    float volume_ = 100.0f;
};

} // namespace

extern "C" {

#ifndef ZC_NO_INIT
__attribute__((visibility("default"))) bool Ayame_Initialize(void* window, IDirectSound8** device,
                                                             void*, void*) {
    g_initWindow = window;
    g_initGivenDevice = device != nullptr;
#ifdef ZC_REFUSE_INIT
    return false;
#else
    g_device = device != nullptr ? *device : nullptr;
#ifdef ZC_LIFECYCLE
    Trace("ayame initialize");
#endif
    return true;
#endif
}
#endif

#ifndef ZC_NO_UNINIT
__attribute__((visibility("default"))) void Ayame_Uninitialize() {
#ifdef ZC_LIFECYCLE
    Trace("ayame uninitialize");
#endif
    g_device = nullptr;
}
#endif

#ifndef ZC_NO_CREATE
__attribute__((visibility("default"))) AyameInstance*
Ayame_CreateInstanceFromFileEx(const char*, uint32_t offset, uint32_t size, uint32_t) {
    Trace("bgm create " + std::to_string(offset) + " " + std::to_string(size));
    return new RecordingPlayer();
}

__attribute__((visibility("default"))) AyameInstance* Ayame_CreateInstanceFromFile(const char*,
                                                                                   uint32_t) {
    Trace("bgm create file");
    return new RecordingPlayer();
}

__attribute__((visibility("default"))) AyameInstance*
Ayame_CreateInstanceFromMemory(const void*, uint32_t, uint32_t) {
    return new RecordingPlayer();
}
#endif

__attribute__((visibility("default"))) const char* Ayame_GetLastError() {
    return "";
}

// The first argument of the last Ayame_Initialize, and the device it was given (null also
// when it was given no device address at all).
__attribute__((visibility("default"))) void ZcTestInitialized(void** window, bool* givenDevice,
                                                              IDirectSound8** device) {
    *window = g_initWindow;
    *givenDevice = g_initGivenDevice;
    *device = g_device;
}
}
