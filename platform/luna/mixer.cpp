// The mixer: every sounding voice and music stream summed with its volume.
#include <algorithm>

#include "sound_internal.h"

namespace {
// Mixing runs under one mutex, which also guards the voice and stream lists, so callers on
// different threads can add or remove sources between passes. A request is cut into blocks; each
// block sums every active source into 32-bit scratch samples and narrows them to 16 bits at the
// end. Sources are held as bare pointers, so an owner must remove one before freeing it.
constexpr size_t kBlockFrames = 1024; // the most mixed in one pass
} // namespace

LunaMixer& LunaGetMixer() {
    static LunaMixer mixer;
    return mixer;
}

void LunaMixer::AddVoice(CSound::Voice* voice) {
    std::lock_guard<std::mutex> lock(mutex);
    // A voice listed twice would be summed twice and advance at double speed.
    if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) {
        voices_.push_back(voice);
    }
}

// Waits for a running Mix to finish, so the caller may delete the voice once this returns; an
// absent voice is ignored.
void LunaMixer::RemoveVoice(CSound::Voice* voice) {
    std::lock_guard<std::mutex> lock(mutex);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

bool LunaMixer::AddStream(AudioStream* stream) {
    if (stream == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (std::find(streams_.begin(), streams_.end(), stream) == streams_.end()) {
        streams_.push_back(stream);
    }
    // Also true when the stream was already listed.
    return true;
}

void LunaMixer::RemoveStream(AudioStream* stream) {
    std::lock_guard<std::mutex> lock(mutex);
    streams_.erase(std::remove(streams_.begin(), streams_.end(), stream), streams_.end());
}

void LunaMixer::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    voices_.clear();
    streams_.clear();
}

// A gain of 65536 leaves samples unchanged; 32768 turns 1000 into 500.
void LunaAccumulate(int32_t* sum, const int16_t* samples, size_t sampleCount, int32_t gain) {
    for (size_t i = 0; i < sampleCount; ++i) {
        // 64 bits: a gain above one must not overflow the product
        sum[i] += static_cast<int32_t>((static_cast<int64_t>(samples[i]) * gain) >> 16);
    }
}

void LunaSaturate(int16_t* out, const int32_t* sum, size_t sampleCount) {
    for (size_t i = 0; i < sampleCount; ++i) {
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
    }
}

void LunaMixer::Mix(int16_t* out, size_t frameCount) {
    std::lock_guard<std::mutex> lock(mutex);
    while (frameCount > 0) {
        size_t block = std::min(frameCount, kBlockFrames);
        MixBlock(out, block);
        out += block * kLunaChannels;
        frameCount -= block;
    }
}

// One block: voices first, then streams, each advanced by what it gave.
void LunaMixer::MixBlock(int16_t* out, size_t frameCount) {
    size_t sampleCount = frameCount * kLunaChannels;
    // Zeroes the sums, so a block with no active source comes out silent.
    sum_.assign(sampleCount, 0);
    for (CSound::Voice* voice : voices_) {
        if (!voice->playing || voice->paused || !voice->loaded) {
            continue;
        }
        size_t total = voice->FrameCount();
        // Applies to sounds that don't loop too: they stop at a valid loopEnd.
        size_t end = voice->loopEnd > 0 && voice->loopEnd <= total ? voice->loopEnd : total;
        size_t start = voice->loopStart < end ? voice->loopStart : 0;
        size_t done = 0;
        while (done < frameCount && voice->playing) {
            if (voice->position >= end) {
                // An empty sound has end and start both 0; without the second test it would loop
                // here forever.
                if (voice->looping && end > start) {
                    voice->position = start;
                } else {
                    // a sound that has run out is stopped and rewound
                    voice->playing = false;
                    voice->position = 0;
                    break;
                }
            }
            // With position 900, end 1000 and 1024 frames wanted, this gives 100 frames, then a
            // looping voice continues from start.
            size_t run = std::min(frameCount - done, end - voice->position);
            LunaAccumulate(&sum_[done * kLunaChannels],
                           &voice->samples[voice->position * kLunaChannels], run * kLunaChannels,
                           voice->gain);
            voice->position += run;
            done += run;
        }
    }
    streamBlock_.resize(sampleCount);
    for (AudioStream* stream : streams_) {
        // Capped so the sum never reads past the block; a short stream adds nothing to the
        // remaining frames.
        size_t given = std::min(stream->Render(streamBlock_.data(), frameCount), frameCount);
        if (given == 0) {
            continue;
        }
        float volume = std::clamp(stream->Gain(), 0.0f, 1.0f);
        LunaAccumulate(sum_.data(), streamBlock_.data(), given * kLunaChannels,
                       static_cast<int32_t>(volume * 65536.0f));
    }
    // Clamping only now lets sources cancel: 30000 + 10000 - 15000 gives 25000, not a clipped
    // 17767.
    LunaSaturate(out, sum_.data(), sampleCount);
}
