// Luna's sound pack: the magic "LSD\0", then entries of a 32-byte name, the data length, a
// WAVEFORMATEX and 16-bit mono PCM.
#pragma once

#include "effects.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

std::vector<uint8_t> BuildSoundPack(const std::vector<Effect>& effects);

} // namespace audio
