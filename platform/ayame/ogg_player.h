// One music player: an Ogg Vorbis stream read from a byte range of a file (or a copy in
// memory), decoded a block at a time as the mixer asks for it.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ayame/ayame.h"
#include "platform/luna/audio_device.h"

// Where the compressed bytes come from: exactly one range, nothing outside it.
struct OggSource {
    FILE* file = nullptr;
    std::vector<unsigned char> memory; // used when there is no file
    uint64_t offset = 0;               // of the range in the file
    uint64_t size = 0;
    uint64_t position = 0; // within the range

    ~OggSource();
};

class OggPlayer;
// The module forgets a player the caller has released.
void AyamePlayerReleased(OggPlayer* player);

class OggPlayer final : public AyameInstance, public AudioStream {
  public:
    // Null, with the reason in error, when the range is not an Ogg Vorbis stream.
    static OggPlayer* Open(OggSource* source, IDirectSound8* device, std::string* error);

    bool IsPlaying() override;
    bool Play(int32_t loops, int32_t reserved) override;
    bool Rewind() override;
    bool Stop() override;
    bool Pause() override;
    bool SetVolume(float percent) override;
    float GetVolume() override;
    void Release() override;

    size_t Render(int16_t* frames, size_t frameCount) override;
    float Gain() override;

    // Frees the player without telling the trace, when the module shuts down.
    void Discard();

  private:
    OggPlayer(OggSource* source, IDirectSound8* device);
    ~OggPlayer();
    bool DecodeMore();
    bool Fill(size_t frames);
    bool SeekStart();

    OggSource* source_;
    IDirectSound8* device_;
    OggVorbis_File vorbis_{};
    bool open_ = false;
    int sourceRate_ = 0;
    int deviceRate_ = 0;

    std::mutex mutex_; // the game thread's calls against the mixer's Render
    bool playing_ = false;
    bool paused_ = false;
    int32_t loopsLeft_ = 0; // -1 without end
    bool decodedSinceStart_ = false;
    float volume_ = 100.0f;       // percent
    std::deque<int16_t> pending_; // decoded stereo frames at the source's rate
    double phase_ = 0.0;          // resampling position between pending_[0] and [1]
};
