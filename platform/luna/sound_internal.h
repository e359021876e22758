// Seams between the parts of Luna's sound module: the voices, the mixer, the audio device
// and the WAV writer. Platform code and its tests only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "audio_device.h"
#include "luna.h"

constexpr int kLunaSampleRate = 44100; // frames per second, two channels
constexpr int kLunaChannels = 2;
constexpr size_t kLunaHeadlessFramesPerFrame = 735; // one 60 fps frame of samples

// The playing state of one CSound. The name never changes after the object is made, so the
// game thread may read it; everything else belongs to the mixer's lock.
struct CSound::Voice {
    std::string pack;
    std::string name;
    std::vector<int16_t> samples; // stereo frames at kLunaSampleRate
    bool loaded = false;
    bool playing = false;
    bool paused = false;
    bool looping = false;
    int32_t gain = 1 << 16; // 16.16 fixed point
    size_t position = 0;    // frames
    size_t loopStart = 0;   // frames
    size_t loopEnd = 0;     // frames; 0 for the end of the sound

    size_t FrameCount() const { return samples.size() / kLunaChannels; }
};

// Sums the sounding voices and the music streams. Every member locks the mixer itself.
class LunaMixer {
  public:
    void AddVoice(CSound::Voice* voice);
    void RemoveVoice(CSound::Voice* voice);
    bool AddStream(AudioStream* stream);
    void RemoveStream(AudioStream* stream);
    // Forgets every voice and stream, without freeing them.
    void Clear();
    // Mixes the next frameCount stereo frames into out, advancing every voice and stream.
    void Mix(int16_t* out, size_t frameCount);

    // Voice state is changed by the sound thread under this lock.
    std::mutex mutex;

  private:
    void MixBlock(int16_t* out, size_t frameCount);

    std::vector<CSound::Voice*> voices_;
    std::vector<AudioStream*> streams_;
    std::vector<int32_t> sum_;
    std::vector<int16_t> streamBlock_;
};
LunaMixer& LunaGetMixer();

// Adds a block of samples scaled by a 16.16 gain into a sum, sample by sample.
void LunaAccumulate(int32_t* sum, const int16_t* samples, size_t sampleCount, int32_t gain);
// Clamps each sum to the 16-bit range: loud mixes saturate, never wrap.
void LunaSaturate(int16_t* out, const int32_t* sum, size_t sampleCount);

// The mix as a 16-bit stereo WAV file; the header's sizes are kept right after every write.
class LunaWavWriter {
  public:
    ~LunaWavWriter();
    bool Open(const std::string& path);
    void Write(const int16_t* frames, size_t frameCount);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

  private:
    void WriteHeader();

    FILE* file_ = nullptr;
    uint32_t dataBytes_ = 0;
};

// The real audio device: the mixer pulled by SDL's audio callback, the mix also handed to
// the writer when there is one.
bool LunaAudioDeviceOpen(LunaWavWriter* writer);
void LunaAudioDeviceClose();

// Reads one named entry of a sound pack and converts it to the mixer's format. On failure
// the reason goes to error and false is returned.
bool LunaReadSoundPack(const std::string& pack, const std::string& name,
                       std::vector<int16_t>* samples, std::string* error);
