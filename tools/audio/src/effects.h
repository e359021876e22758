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

// Every effect, in the order of the game's effect table.
std::vector<Effect> MakeEffects();

} // namespace audio
