// Luna's sound module: sound objects, the command queue and the sound thread.
#include "audio_device.h"
#include "luna.h"
#include "luna_internal.h"

struct CSound::Voice {};

CSound::CSound() {}

CSound::~CSound() {}

namespace LunaSound {

CSound* Load(const char*, const char*) {
    return nullptr;
}
void SetVolume(CSound*, float) {}
void Play(CSound*, int) {}
void Stop(CSound*) {}
void WaitCommand() {}
void SetLoopPoint(CSound*, float, float) {}
void Pause(CSound*) {}
int IsPlay(CSound*) {
    return 0;
}
IDirectSound8* GetDirectSound() {
    return nullptr;
}

} // namespace LunaSound

bool LunaSoundStartup(bool) {
    return true;
}
void LunaSoundShutdown() {}
void LunaSoundAdvanceFrame() {}
