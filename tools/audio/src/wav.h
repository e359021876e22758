// 16-bit WAV files of the rendered sounds, for listening to and measuring them.
#pragma once

#include "dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

bool WriteWav(const std::string& path, const dsp::Stereo& audio, long rate);
bool WriteWav(const std::string& path, const dsp::Mono& audio, long rate);

// A float sample as 16-bit PCM, rounded and kept inside ±32000 so nothing reaches full scale.
int16_t ToPcm16(float x);

// Little-endian fields, as WAV files and the sound pack hold them.
void PutLittle16(std::vector<uint8_t>* b, uint32_t v);
void PutLittle32(std::vector<uint8_t>* b, uint32_t v);

// The 16-byte format block of 16-bit PCM: tag, channels, rate, bytes a second, frame size and
// bits a sample.
void PutPcmFormat(std::vector<uint8_t>* b, uint32_t channels, long rate);

} // namespace audio
