// The game's 34 sound effects, each made from its own recipe.
#pragma once

#include "dsp.h"

#include <string>
#include <vector>

namespace audio {

struct Effect {
    std::string name;
    long rate = 44100;
    dsp::Mono samples; // mono, peaks below full scale
};

// The effect names in the order of the game's effect table.
extern const char* const kEffectNames[34];

// Every effect, in table order.
std::vector<Effect> MakeEffects();

} // namespace audio
