// Turns a score into finished stereo audio: parts, panning, echo and reverb, loudness.
#pragma once

#include "dsp.h"
#include "score.h"

#include <cstdint>

namespace audio {

// Renders the whole score. A looping score comes out exactly one loop long, with every tail
// that runs past the end laid over the start, so the last sample leads into the first.
dsp::Stereo RenderScore(const Score& score, double rate, uint64_t seed);

} // namespace audio
