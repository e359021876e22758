// The instruments of the scores: each turns one note into a mono sound, tail included.
#pragma once

#include "dsp.h"

#include <string>

namespace audio {

// Drum sounds of the kit instruments, by the letters a drum channel writes them with.
enum Drum : int {
    kNoDrum = -1,
    kKick = 0,  // k
    kSnare,     // s
    kHatClosed, // h
    kHatOpen,   // o
    kTomLow,    // t
    kTomHigh,   // m
    kCrash,     // x
    kClap,      // p
    kDrumCount
};

struct Note {
    double freq = 440.0;   // Hz; unused by drums
    int drum = kNoDrum;    // a Drum for kit instruments
    double gate = 0.25;    // seconds the note is held
    double velocity = 0.8; // 0 to 1
    double fromFreq = 0.0; // pitch glided from, 0 for a fresh attack
};

using Instrument = dsp::Mono (*)(const Note& note, double rate, dsp::Random& rng);

// The instrument of that name, or null.
Instrument FindInstrument(const std::string& name);

// Whether the instrument plays drums (its notes are written with drum letters).
bool IsKit(const std::string& name);

} // namespace audio
