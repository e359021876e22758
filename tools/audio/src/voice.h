// A small formant voice: a glottal buzz shaped by four resonances, with breath and noise for
// the consonants. Screams and zombie groans are written as a line of phones with pitch and
// loudness at both ends of each.
#pragma once

#include "dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

struct Segment {
    std::string phone; // a vowel (a i u e o, A for a wide-open a, E for "er"), or
                       // h f s k g b m n r y, or _ for silence
    double seconds = 0.1;
    double pitchFrom = 120.0; // Hz at the start and end of the segment
    double pitchTo = 120.0;
    double loudFrom = 1.0; // 0 to 1
    double loudTo = 1.0;
};

struct VoiceStyle {
    double formantScale = 1.0; // 1 a man's vocal tract, about 1.17 a woman's
    double jitter = 0.01;      // random change of each period, relative
    double shimmer = 0.05;     // random change of each pulse's strength
    double breath = 0.1;       // noise in the voice
    double fry = 0.0;          // chance that a pulse is skipped: a creaky, rattling voice
    double roughness = 0.0;    // every other pulse stronger: the rasp of a strained voice
    double growl = 0.0;        // an undertone an octave down
    double drive = 1.0;        // saturation of the source: harshness
    double vibratoRate = 5.0;  // Hz
    double vibratoSemis = 0.0;
    double tremolo = 0.0; // a fast wobble of loudness (gurgles)
    double tremoloRate = 14.0;
    double brightness = 1.0; // tilt of the source: below 1 darker
    uint64_t seed = 1;
};

dsp::Mono Speak(const std::vector<Segment>& segments, const VoiceStyle& style, double rate);

} // namespace audio
