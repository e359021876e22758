// The one audio device: 44.1 kHz stereo, pulled by SDL's audio thread through the mixer.
#include <SDL.h>

#include "sound_internal.h"

namespace {

SDL_AudioDeviceID g_device = 0;
bool g_audioInitialised = false;
LunaWavWriter* g_writer = nullptr;
constexpr Uint16 kCallbackFrames = 1024; // about 23 ms a block

// SDL's audio thread: the next block of the mix, also to the WAV file when one is open.
void FillBlock(void*, Uint8* stream, int length) {
    auto* frames = reinterpret_cast<int16_t*>(stream);
    size_t frameCount = static_cast<size_t>(length) / (kLunaChannels * sizeof(int16_t));
    LunaGetMixer().Mix(frames, frameCount);
    if (g_writer != nullptr) {
        g_writer->Write(frames, frameCount);
    }
}

} // namespace

bool LunaAudioDeviceOpen(LunaWavWriter* writer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Luna::Log("LunaSound: no audio (%s)\n", SDL_GetError());
        return false;
    }
    g_audioInitialised = true;
    SDL_AudioSpec want{};
    want.freq = kLunaSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kLunaChannels;
    want.samples = kCallbackFrames;
    want.callback = FillBlock;
    g_writer = writer;
    // No changes allowed: SDL converts to whatever the hardware takes.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (g_device == 0) {
        Luna::Log("LunaSound: no audio device (%s)\n", SDL_GetError());
        g_writer = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioInitialised = false;
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void LunaAudioDeviceClose() {
    if (g_device != 0) {
        SDL_CloseAudioDevice(g_device); // waits for the callback to finish
        g_device = 0;
    }
    g_writer = nullptr;
    if (g_audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_audioInitialised = false;
    }
}
