// 16-bit WAV files of the rendered sounds, for listening to and measuring them.
#pragma once

#include "dsp.h"

#include <string>

namespace audio {

bool WriteWav(const std::string& path, const dsp::Stereo& audio, long rate);
bool WriteWav(const std::string& path, const dsp::Mono& audio, long rate);

// A float sample as 16-bit PCM, rounded and kept inside ±32000 so nothing reaches full scale.
int16_t ToPcm16(float x);

} // namespace audio
