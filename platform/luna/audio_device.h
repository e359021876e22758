// The shared audio device that LunaSound::GetDirectSound hands out. Plain C++ with no SDL
// and nothing of Luna, so the music module can include it without linking the game
// library: the module adds its streams here and the mixer sums them with the effects.
#pragma once

#include <cstddef>
#include <cstdint>

// One source of sound that the mixer pulls from: music players are streams.
class AudioStream {
  public:
    // Fills up to frameCount stereo frames (left, right) of 16-bit samples at the device's
    // rate and returns how many it wrote; fewer means the stream has nothing more now.
    // Called on the mixer's thread, never at the same time as RemoveStream returns.
    virtual size_t Render(int16_t* frames, size_t frameCount) = 0;
    // The stream's volume, 0 to 1, applied by the mixer to what Render wrote.
    virtual float Gain() = 0;

  protected:
    ~AudioStream() = default;
};

class IDirectSound8 {
  public:
    // Frames per second of every stream; two channels always.
    virtual int SampleRate() = 0;
    // The stream is mixed from the next block on. False when it cannot be added.
    virtual bool AddStream(AudioStream* stream) = 0;
    // Once this returns, the mixer no longer calls the stream and it may be freed.
    virtual void RemoveStream(AudioStream* stream) = 0;
    // A call of the module's, as text ("bgm play -1"), for the platform's trace.
    virtual void Trace(const char* event) = 0;

  protected:
    ~IDirectSound8() = default;
};
