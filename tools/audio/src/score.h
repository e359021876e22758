// Score files: a header of song settings and channels, and each channel's part written in a
// Music Macro Language (notes, rests, lengths, octaves, repeats, chords, macros).
#pragma once

#include <string>
#include <vector>

namespace audio {

constexpr long kTicksPerWhole = 384; // so 1/64, triplets and dotted notes stay whole ticks
constexpr long kTicksPerBeat = kTicksPerWhole / 4;

struct ScoreNote {
    long start = 0;  // ticks
    long length = 0; // ticks sounding, ties included
    long span = 0;   // ticks until the next event of the part
    int midi = 60;   // pitch, or the Drum for kit channels
    double velocity = 0.8;
    int gate = 8;        // eighths of the length that are held
    bool legato = false; // slurred from the previous note
};

struct Channel {
    std::string name;
    std::string instrument;
    double volume = 1.0;
    double pan = 0.0;    // -1 left to 1 right
    double reverb = 0.0; // send levels
    double echo = 0.0;
    bool glide = false; // every note glides from the one before it
    int gate = 8;
    double attack = 0.0; // ms over which every note fades in: softer onsets cost fewer bits
    std::string text;
    std::vector<ScoreNote> notes;
    long end = 0; // ticks
};

struct Score {
    std::string title;
    double tempo = 120.0; // quarter notes a minute
    double swing = 0.0;   // how far off-beat eighths are pushed late, 0 to 0.5
    int meter = 4;        // beats a bar, for the bar-line checks
    bool loop = false;
    double tail = 1.5; // seconds kept after the last note of a one-shot track
    double reverbRoom = 0.6;
    double reverbDamp = 0.5;
    double echoBeats = 0.75;
    double echoFeedback = 0.3;
    double level = -18.0; // target loudness, dB RMS
    double lowpass = 0.0; // Hz: the top of the finished mix, 0 for the whole band
    std::vector<Channel> channels;
    long length = 0; // ticks, the longest part
};

// Reads and parses a score file; on failure returns false with a message naming the line.
bool LoadScore(const std::string& path, Score* score, std::string* error);

// Parses score text (the contents of a score file).
bool ParseScore(const std::string& text, Score* score, std::string* error);

} // namespace audio
