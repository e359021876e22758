// Waveform pictures (PNG) of rendered sounds, to look at levels, edges and loop seams.
#pragma once

#include "dsp.h"

#include <string>

namespace audio {

// One row per channel: the peak envelope in light colour over the loudness in dark.
bool WriteWaveformPng(const std::string& path, const dsp::Stereo& audio, int width);

} // namespace audio
