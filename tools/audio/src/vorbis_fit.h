// Encodes a track as one Ogg Vorbis stream of an exact byte size: the best quality that fits,
// then the comment header grown until the stream fills the size to the byte.
#pragma once

#include "dsp.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace audio {

struct TrackFormat {
    long rate = 44100;
    int channels = 2; // 1 mixes the stereo render down
    uint32_t serial = 1;
};

using Tags = std::vector<std::pair<std::string, std::string>>;

// On success `out` holds exactly `size` bytes, a complete stream; `quality` tells what fitted.
bool EncodeToSize(const dsp::Stereo& audio, const TrackFormat& format, const Tags& tags,
                  size_t size, std::vector<uint8_t>* out, double* quality, std::string* error);

} // namespace audio
