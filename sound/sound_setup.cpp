// Start and end of the sound front end, and the game's requests by row.
#include "sound/sound_setup.h"

#include <new>

#include "sound/ayame_library.h"
#include "sound/sound_classes.h"

AyameLibrary* g_ayame = nullptr;
OggSound* g_bgm = nullptr;
WaveStoredSound* g_se = nullptr;

// Binds the music module, then makes the music player and the effect bank. Without the
// module neither is made and the game runs silently.
bool InitSound() {
    g_ayame = new (std::nothrow) AyameLibrary(LunaSound::GetDirectSound());
    if (g_ayame == nullptr || !g_ayame->IsLoaded()) {
        return false;
    }
    g_bgm = new OggSound(g_ayame, kBgmTable, kBgmCount);
    g_se = new WaveStoredSound(kSeTable, kSeCount);
    return true;
}

// The effect bank, then the music player, then the binding: every player is released
// before the module is uninitialised.
void UninitSound() {
    if (g_se != nullptr) {
        delete g_se;
        g_se = nullptr;
    }
    if (g_bgm != nullptr) {
        delete g_bgm;
        g_bgm = nullptr;
    }
    if (g_ayame != nullptr) {
        delete g_ayame;
        g_ayame = nullptr;
    }
}

void PlayMusic(uint32_t row, bool loop) {
    if (g_bgm != nullptr) {
        g_bgm->Play(row, loop);
    }
}

void PlayEffect(uint32_t row) {
    if (g_se != nullptr) {
        g_se->Play(row);
    }
}
