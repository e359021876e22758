/*
 * Turns one note or drum hit at a time into a mono sample buffer. A caller looks up a rendering
 * function by name, then calls it with the note, the sample rate and a random generator. Pitched
 * sounds last for the note's gate plus a tail, while drums have lengths of their own. Oscillators
 * and filters are locals that start fresh for each note, so the one state carried between calls is
 * the caller's generator; changing the order of notes changes the noise and start phases they get.
 */
#include "instruments.h"

#include <algorithm>
#include <cstring>

namespace audio {
namespace {

using dsp::Mono;
using dsp::Random;

// The extra sample keeps the buffer from being empty even at zero seconds; 0.5 s at 44100 gives
// 22051. The product must not be negative, since it is cast to an unsigned type.
size_t Samples(double seconds, double rate) {
    return static_cast<size_t>(seconds * rate) + 1;
}

// Pitch at time t: a glide in log pitch from the previous note, then a vibrato that fades in
// after `vibDelay`.
double PitchAt(const Note& n, double t, double glide, double vibRate, double vibSemis,
               double vibDelay) {
    double f = n.freq;
    // A fromFreq of zero or less means no previous note, which also keeps it out of the division
    // below. A zero glide never enters here, so t / glide is well defined.
    if (n.fromFreq > 0.0 && t < glide) {
        double k = t / glide;
        // Smoothstep flattens the glide at both ends, so the pitch leaves and arrives without a
        // kink. From 220 to 440 Hz, the halfway point gives k = 0.5 and about 311 Hz, the musical
        // middle.
        k = k * k * (3.0 - 2.0 * k);
        f = n.fromFreq * std::pow(n.freq / n.fromFreq, k);
    }
    if (vibSemis > 0.0) {
        // The sine below runs from t = 0 and only its depth waits for the delay, so the vibrato
        // grows from nothing without a pitch jump. With a 0.16 s delay it is full at 0.46 s; a
        // depth of 0.25 semitones then swings the pitch about 1.5 percent each way.
        double ramp = dsp::Clamp((t - vibDelay) / 0.3, 0.0, 1.0);
        f *= std::pow(2.0, ramp * vibSemis * std::sin(dsp::kTwoPi * vibRate * t) / 12.0);
    }
    return f;
}

// A pulse-wave oscillator that keeps its phase between samples.
struct PulseOsc {
    double phase = 0.0;
    double Next(double freq, double rate, double duty) {
        double dt = freq / rate;
        double v = dsp::PulseWave(phase, dt, duty);
        // Adding up steps, instead of multiplying time by frequency, keeps the wave continuous
        // while the pitch glides. Taking off the floor holds the phase in 0 to 1 even when a step
        // exceeds one cycle.
        phase += dt;
        phase -= std::floor(phase);
        return v;
    }
};

// Works like the pulse oscillator; callers may set the phase before the first sample to start
// partway through a cycle.
struct SawOsc {
    double phase = 0.0;
    double Next(double freq, double rate) {
        double dt = freq / rate;
        double v = dsp::SawWave(phase, dt);
        phase += dt;
        phase -= std::floor(phase);
        return v;
    }
};

// The chip lead: a quarter-duty pulse whose duty opens a little at the attack, with a late
// vibrato.
Mono PulseLead(const Note& n, double rate, Random&) {
    // This value both lengthens the buffer past the gate and drives the envelope's release. The
    // two must stay equal, or the tail is cut short or followed by padding.
    const double kRelease = 0.10;
    Mono out(Samples(n.gate + kRelease, rate));
    PulseOsc osc;
    dsp::OnePole tone;
    tone.Set(rate, 7000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double f = PitchAt(n, t, 0.06, 5.5, 0.25, 0.16);
        // The duty falls from 0.37 at the start towards 0.25 and is near 0.29 after 0.1 s.
        double duty = 0.25 + 0.12 * std::exp(-t * 10.0);
        double env = dsp::Adsr(t, n.gate, 0.004, 0.20, 0.6, kRelease);
        out[i] =
            static_cast<float>(tone.Process(osc.Next(f, rate, duty)) * env * n.velocity * 0.45);
    }
    return out;
}

// A hollow half-duty square for counter lines.
Mono SquareLead(const Note& n, double rate, Random&) {
    const double kRelease = 0.08;
    Mono out(Samples(n.gate + kRelease, rate));
    PulseOsc osc;
    dsp::OnePole tone;
    tone.Set(rate, 5000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double f = PitchAt(n, t, 0.04, 5.0, 0.15, 0.25);
        double env = dsp::Adsr(t, n.gate, 0.003, 0.15, 0.5, kRelease);
        out[i] = static_cast<float>(tone.Process(osc.Next(f, rate, 0.5)) * env * n.velocity * 0.4);
    }
    return out;
}

// Short, thin blips for arpeggios.
Mono ChipArp(const Note& n, double rate, Random&) {
    const double kRelease = 0.04;
    Mono out(Samples(n.gate + kRelease, rate));
    PulseOsc osc;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double env = dsp::Adsr(t, n.gate, 0.001, 0.07, 0.25, kRelease);
        // Uses the note's frequency directly, so a previous note causes no glide here, and there
        // is no vibrato or tone filter.
        out[i] = static_cast<float>(osc.Next(n.freq, rate, 0.125) * env * n.velocity * 0.35);
    }
    return out;
}

// Synth bass: saw and square through a low pass that snaps shut, over a sine an octave down.
Mono BassCommon(const Note& n, double rate, double sustain, double brightness) {
    const double kRelease = 0.06;
    Mono out(Samples(n.gate + kRelease, rate));
    SawOsc saw;
    PulseOsc square;
    double subPhase = 0.0;
    dsp::Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // A vibrato depth of zero skips that branch, leaving just the 50 ms glide.
        double f = PitchAt(n, t, 0.05, 0.0, 0.0, 0.0);
        double osc = 0.6 * saw.Next(f, rate) + 0.4 * square.Next(f, rate, 0.5);
        // Harder notes start brighter. With brightness 2400, full velocity opens at 2620 Hz and
        // half velocity at 1900 Hz; after 0.1 s the full-velocity cutoff is down to about 812 Hz
        // and heads for 220.
        double cutoff = 220.0 + brightness * (0.4 + 0.6 * n.velocity) * std::exp(-t * 14.0);
        // The filter leaves its result in its own fields, so this must run before lp is read
        // below.
        filter.Process(osc, rate, cutoff, 1.3);
        double sub = std::sin(dsp::kTwoPi * subPhase);
        // The sub keeps its own phase at half the step. It is mixed in after the filter, so it
        // holds the low end once the cutoff has closed.
        subPhase += f * 0.5 / rate;
        subPhase -= std::floor(subPhase);
        double env = dsp::Adsr(t, n.gate, 0.003, 0.22, sustain, kRelease);
        out[i] = static_cast<float>((filter.lp + 0.45 * sub) * env * n.velocity * 0.75);
    }
    return out;
}

// A high sustain level keeps the note full for as long as it is held.
Mono Bass(const Note& n, double rate, Random&) {
    return BassCommon(n, rate, 0.7, 2400.0);
}

// The low sustain level makes the body drop away soon after a brighter attack, even while the note
// is held.
Mono PluckBass(const Note& n, double rate, Random&) {
    return BassCommon(n, rate, 0.25, 3200.0);
}

// Drawbar organ with key click and a slow tremolo: the haunted-house sound.
Mono Organ(const Note& n, double rate, Random& rng) {
    static const double kHarmonics[6] = {0.5, 1.0, 1.5, 2.0, 3.0, 4.0};
    static const double kLevels[6] = {0.45, 1.0, 0.35, 0.5, 0.22, 0.18};
    const double kRelease = 0.12;
    Mono out(Samples(n.gate + kRelease, rate));
    double phases[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double wobble = 1.0 + 0.0015 * std::sin(dsp::kTwoPi * 5.8 * t);
        double sum = 0.0;
        for (int h = 0; h < 6; ++h) {
            double f = n.freq * kHarmonics[h] * wobble;
            // Partials close to half the sample rate would fold back as false tones, so they are
            // dropped. At 44100 the limit is 19845 Hz, which removes the 4x partial for notes
            // above roughly 4960 Hz.
            if (f > rate * 0.45)
                continue;
            sum += kLevels[h] * std::sin(dsp::kTwoPi * phases[h]);
            phases[h] += f / rate;
            phases[h] -= std::floor(phases[h]);
        }
        // Swings the level between 1.0 and 0.82 at the same 5.8 Hz as the pitch wobble, so the
        // level is lowest when the pitch is highest.
        double tremolo = 1.0 - 0.18 * (0.5 + 0.5 * std::sin(dsp::kTwoPi * 5.8 * t));
        // Random numbers are drawn just during the first 4 ms, 177 of them at 44100, so the sample
        // rate affects how far the shared generator advances.
        double click = t < 0.004 ? rng.Bipolar() * 0.25 * (1.0 - t / 0.004) : 0.0;
        double env = dsp::Adsr(t, n.gate, 0.012, 0.0, 1.0, kRelease);
        out[i] = static_cast<float>((sum * 0.22 * tremolo + click) * env * n.velocity);
    }
    return out;
}

// Plucked string (Karplus-Strong) with a damper when the key lets go: a spooky harpsichord.
Mono Harpsichord(const Note& n, double rate, Random& rng) {
    const double kAfter = 0.18;
    Mono out(Samples(n.gate + kAfter, rate));
    // The loop delay in samples, usually fractional: 440 Hz at 44100 gives about 100.23. The
    // frequency must be above zero. The line gets a few spare slots so that the delayed read and
    // its neighbour never reach the slot about to be written.
    double period = rate / n.freq;
    size_t size = static_cast<size_t>(period) + 4;
    std::vector<double> line(size, 0.0);
    size_t burst = static_cast<size_t>(period);
    double ringing = std::min(2.2, 0.5 + 400.0 / n.freq);
    // Loss per trip round the loop, chosen so that the level falls to a thousandth after the ring
    // time. At 440 Hz the string rings 1.41 s, or 620 trips, giving about 0.989; the damper's 0.07
    // s is 30.8 trips, giving about 0.80.
    double held = std::pow(0.001, 1.0 / (ringing * n.freq));
    double damped = std::pow(0.001, 1.0 / (0.07 * n.freq));
    double previous = 0.0;
    size_t write = 0;
    dsp::OnePole brighten;
    brighten.Set(rate, 4500.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // One period of filtered noise is the pluck; after that the loop feeds only on itself.
        double excite = i < burst ? brighten.Process(rng.Bipolar()) : 0.0;
        double readPos = static_cast<double>(write) - period;
        while (readPos < 0.0)
            readPos += static_cast<double>(size);
        // Interpolating between two slots keeps the pitch true for a fractional period. With
        // period 100.23 and size 104, the first read lands at 3.77 and mixes slots 3 and 4.
        size_t r0 = static_cast<size_t>(readPos);
        double frac = readPos - static_cast<double>(r0);
        double delayed = line[r0 % size] * (1.0 - frac) + line[(r0 + 1) % size] * frac;
        double loss = t < n.gate ? held : damped;
        // Averaging two neighbouring delayed values dulls the high partials faster than the low
        // ones, as in a real string. It needs the previous delayed value, not the previous output.
        double y = excite + loss * 0.5 * (delayed + previous);
        previous = delayed;
        line[write] = y;
        write = (write + 1) % size;
        out[i] = static_cast<float>(y * n.velocity * 0.55);
    }
    // No envelope shapes this sound, so the end is faded to avoid a click where the buffer stops.
    dsp::FadeEdges(&out, rate, 0.0, 0.01);
    return out;
}

// Sine with a wide vibrato and glides between notes.
Mono Theremin(const Note& n, double rate, Random&) {
    const double kRelease = 0.25;
    Mono out(Samples(n.gate + kRelease, rate));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double f = PitchAt(n, t, 0.14, 6.3, 0.32, 0.0);
        double s = std::sin(dsp::kTwoPi * phase);
        // The cubic term trims the fundamental to 0.865 and adds a little third harmonic, 0.045;
        // the last term adds a second harmonic at 0.1.
        double shaped = s + 0.18 * s * s * s * -1.0 + 0.1 * std::sin(2.0 * dsp::kTwoPi * phase);
        phase += f / rate;
        phase -= std::floor(phase);
        // A note that glides in from another starts faster, 20 ms against 80, so the line sounds
        // joined.
        double attack = n.fromFreq > 0.0 ? 0.02 : 0.08;
        double env = dsp::Adsr(t, n.gate, attack, 0.0, 1.0, kRelease);
        out[i] = static_cast<float>(shaped * env * n.velocity * 0.42);
    }
    return out;
}

// FM bell: a music box or celesta.
Mono Bell(const Note& n, double rate, Random&) {
    // Low notes ring longer, capped at 2.5 s below about 294 Hz; a 1000 Hz note rings 1.3 s. The
    // decay counts from the strike, so the gate lengthens the buffer but does not hold the sound.
    double ring = std::min(2.5, 0.8 + 500.0 / n.freq);
    Mono out(Samples(n.gate + ring, rate));
    double carrier = 0.0, modulator = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // The modulation index falls from 2.55 to 0.35, so the strike is bright and the ring
        // nearly pure.
        double index = 2.2 * std::exp(-t * 7.0) + 0.35;
        double m = std::sin(dsp::kTwoPi * modulator);
        double v = std::sin(dsp::kTwoPi * carrier + index * m);
        carrier += n.freq / rate;
        carrier -= std::floor(carrier);
        // The 3.5 ratio puts sidebands at 2.5 and 4.5 times the note, between the harmonics, which
        // gives the metallic colour.
        modulator += n.freq * 3.5 / rate;
        modulator -= std::floor(modulator);
        double env = std::min(1.0, t / 0.002) * dsp::Decay(t, ring);
        out[i] = static_cast<float>(v * env * n.velocity * 0.35);
    }
    dsp::FadeEdges(&out, rate, 0.0, 0.05);
    return out;
}

// Detuned saws, slow to open: the bed under a tune.
Mono PadCommon(const Note& n, double rate, Random& rng, int voices, double cutoff, double attack,
               double vibrato) {
    const double kRelease = 0.5;
    Mono out(Samples(n.gate + kRelease, rate));
    // The voice count must be from 1 to 4: it indexes these arrays and divides the sum below.
    SawOsc saws[4];
    // Offsets in semitones; 0.15 raises a voice by about 0.9 percent.
    double detune[4] = {-0.09, 0.0, 0.08, 0.15};
    // Random start phases keep the saws from lining up into one loud edge at the onset.
    for (int v = 0; v < voices; ++v)
        saws[v].phase = rng.Uniform();
    dsp::Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double f = PitchAt(n, t, 0.1, 5.0, vibrato, 0.2);
        double sum = 0.0;
        for (int v = 0; v < voices; ++v)
            sum += saws[v].Next(f * std::pow(2.0, detune[v] / 12.0), rate);
        // Dividing by the voice count keeps the filter's input level alike for three or four saws.
        // The cutoff drifts by a quarter each way at 0.3 Hz, so 1500 moves between 1125 and 1875
        // Hz.
        filter.Process(sum / voices, rate, cutoff * (1.0 + 0.25 * std::sin(dsp::kTwoPi * 0.3 * t)),
                       0.8);
        double env = dsp::Adsr(t, n.gate, attack, 0.6, 0.8, kRelease);
        out[i] = static_cast<float>(filter.lp * env * n.velocity * 0.5);
    }
    return out;
}

Mono Pad(const Note& n, double rate, Random& rng) {
    return PadCommon(n, rate, rng, 3, 1500.0, 0.25, 0.0);
}

// Differs from the pad by a fourth saw, a higher cutoff and a light vibrato.
Mono Strings(const Note& n, double rate, Random& rng) {
    return PadCommon(n, rate, rng, 4, 2600.0, 0.3, 0.09);
}

// A few plain partials that swell in slowly: a calm bed that costs the encoder little.
Mono SoftPad(const Note& n, double rate, Random&) {
    const double kRelease = 0.6;
    static const double kLevels[4] = {1.0, 0.45, 0.25, 0.12};
    Mono out(Samples(n.gate + kRelease, rate));
    double phases[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double sum = 0.0;
        for (int h = 0; h < 4; ++h) {
            // The levels add up to 1.82, so with the 0.3 gain the output cannot pass 0.546 times
            // envelope and velocity.
            sum += kLevels[h] * std::sin(dsp::kTwoPi * phases[h]);
            phases[h] += n.freq * (h + 1) / rate;
            phases[h] -= std::floor(phases[h]);
        }
        double env = dsp::Adsr(t, n.gate, 0.35, 0.8, 0.75, kRelease);
        out[i] = static_cast<float>(sum * env * n.velocity * 0.3);
    }
    return out;
}

// Saws with a filter that opens on the attack: stabs and fanfares.
Mono Brass(const Note& n, double rate, Random& rng) {
    const double kRelease = 0.12;
    Mono out(Samples(n.gate + kRelease, rate));
    SawOsc a, b;
    a.phase = rng.Uniform();
    b.phase = rng.Uniform();
    dsp::Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double f = PitchAt(n, t, 0.05, 5.0, 0.12, 0.3);
        // The two saws sit 0.3 percent either side of the note and beat slowly, about 2.6 times a
        // second at 440 Hz.
        double osc = 0.5 * (a.Next(f * 0.997, rate) + b.Next(f * 1.003, rate));
        // Starts at zero, rises quickly, then settles at 0.55. At full velocity the cutoff goes
        // from 400 Hz to about 3270 at 0.1 s and rests at 2380.
        double open = (1.0 - std::exp(-t * 35.0)) * (0.55 + 0.45 * std::exp(-t * 5.0));
        filter.Process(osc, rate, 400.0 + 3600.0 * open * (0.5 + 0.5 * n.velocity), 1.0);
        double env = dsp::Adsr(t, n.gate, 0.015, 0.3, 0.75, kRelease);
        out[i] = static_cast<float>(filter.lp * env * n.velocity * 0.6);
    }
    return out;
}

// Sung "ah" through three formants: the ghost choir.
Mono Choir(const Note& n, double rate, Random& rng) {
    const double kRelease = 0.45;
    Mono out(Samples(n.gate + kRelease, rate));
    SawOsc saws[3];
    for (auto& s : saws)
        s.phase = rng.Uniform();
    dsp::Biquad formants[3];
    // The third argument is centre over bandwidth, so this band is 90 Hz wide. The centres stay
    // put whatever the note, which keeps the vowel the same across pitches.
    formants[0].BandPass(rate, 760.0, 760.0 / 90.0);
    formants[1].BandPass(rate, 1150.0, 1150.0 / 110.0);
    formants[2].BandPass(rate, 2800.0, 2800.0 / 170.0);
    const double gains[3] = {1.0, 0.55, 0.3};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double f = PitchAt(n, t, 0.1, 5.2, 0.14, 0.1);
        // The slight detuning suggests several singers, and the small noise term adds breath.
        double src = (saws[0].Next(f * 0.996, rate) + saws[1].Next(f, rate) +
                      saws[2].Next(f * 1.004, rate)) /
                         3.0 +
                     0.05 * rng.Bipolar();
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
            sum += gains[k] * formants[k].Process(src);
        double env = dsp::Adsr(t, n.gate, 0.18, 0.5, 0.85, kRelease);
        out[i] = static_cast<float>(sum * env * n.velocity * 1.1);
    }
    return out;
}

// Six square oscillators at clashing pitches: the metal of hats and cymbals.
double MetalNoise(double t) {
    static const double kFreqs[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double sum = 0.0;
    // Each square is worked out from time alone, so the metal part is identical on every hit. Time
    // must not be negative, because fmod would then stay below 0.5. The average moves between -1
    // and 1 in steps of a third.
    for (double f : kFreqs)
        sum += std::fmod(t * f * 1.9, 1.0) < 0.5 ? 1.0 : -1.0;
    return sum / 6.0;
}

Mono Kick(double rate, Random& rng, double velocity) {
    Mono out(Samples(0.45, rate));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // The pitch drops from 164 Hz to about 50 within 0.1 s, then settles towards 44, which
        // makes the thump.
        double f = 44.0 + 120.0 * std::exp(-t * 30.0);
        phase += f / rate;
        double body = std::sin(dsp::kTwoPi * phase) * std::exp(-t * 7.5);
        double click = rng.Bipolar() * std::exp(-t * 400.0) * 0.35;
        // Velocity is applied after the clipping, so soft hits keep the same drive and tone as
        // loud ones.
        out[i] = static_cast<float>(dsp::SoftClip(1.6 * body + click) * velocity * 0.9);
    }
    dsp::FadeEdges(&out, rate, 0.0, 0.02);
    return out;
}

Mono Snare(double rate, Random& rng, double velocity) {
    Mono out(Samples(0.3, rate));
    dsp::Biquad hp, bp;
    hp.HighPass(rate, 1100.0, 0.7);
    bp.Peak(rate, 4200.0, 1.0, 5.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double tone =
            (std::sin(dsp::kTwoPi * 185.0 * t) + 0.5 * std::sin(dsp::kTwoPi * 330.0 * t)) *
            std::exp(-t * 28.0);
        // The noise is filtered before it is shaped, so the filters run on a steady signal and the
        // decay acts on their output.
        double noise = bp.Process(hp.Process(rng.Bipolar())) * dsp::Decay(t, 0.15);
        out[i] = static_cast<float>((0.45 * tone + 0.75 * noise) * velocity * 0.8);
    }
    dsp::FadeEdges(&out, rate, 0.0, 0.02);
    return out;
}

Mono Hat(double rate, Random& rng, double velocity, double length) {
    Mono out(Samples(length + 0.02, rate));
    dsp::Biquad hp1, hp2;
    // Two equal high passes in series cut the lows more steeply than one would.
    hp1.HighPass(rate, 7000.0, 0.7);
    hp2.HighPass(rate, 7000.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double src = 0.25 * rng.Bipolar() + 0.6 * MetalNoise(t);
        out[i] = static_cast<float>(hp2.Process(hp1.Process(src)) * dsp::Decay(t, length) *
                                    velocity * 0.55);
    }
    dsp::FadeEdges(&out, rate, 0.0, 0.01);
    return out;
}

Mono Tom(double rate, double base, double velocity) {
    Mono out(Samples(0.5, rate));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // The pitch starts at 1.6 times the base and falls back to it: 168 to 105 Hz for the low
        // tom. No random numbers are drawn here.
        phase += base * (1.0 + 0.6 * std::exp(-t * 16.0)) / rate;
        out[i] = static_cast<float>(std::sin(dsp::kTwoPi * phase) * dsp::Decay(t, 0.45) * velocity *
                                    0.7);
    }
    dsp::FadeEdges(&out, rate, 0.0, 0.02);
    return out;
}

Mono Crash(double rate, Random& rng, double velocity) {
    Mono out(Samples(1.8, rate));
    dsp::Biquad hp;
    hp.HighPass(rate, 3500.0, 0.6);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // Speeding up time by 1.37 raises the metal pitches by that factor, setting the crash
        // apart from the hats.
        double src = 0.7 * rng.Bipolar() + 0.4 * MetalNoise(t * 1.37);
        double env = std::min(1.0, t / 0.003) * dsp::Decay(t, 1.6);
        out[i] = static_cast<float>(hp.Process(src) * env * velocity * 0.4);
    }
    dsp::FadeEdges(&out, rate, 0.0, 0.1);
    return out;
}

Mono Clap(double rate, Random& rng, double velocity) {
    Mono out(Samples(0.3, rate));
    dsp::Biquad bp;
    bp.BandPass(rate, 1200.0, 1.3);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        double env = 0.0;
        // Three bursts start at 0, 11 and 22 ms, each falling to about 0.11 before its slot ends,
        // like hands not quite together. The longer tail joins at 22 ms; taking the larger value
        // instead of adding keeps the overlap from jumping in level.
        for (int k = 0; k < 3; ++k) {
            double u = t - k * 0.011;
            if (u >= 0.0 && u < 0.011)
                env = std::max(env, std::exp(-u * 200.0));
        }
        if (t >= 0.022)
            env = std::max(env, dsp::Decay(t - 0.022, 0.2));
        out[i] = static_cast<float>(bp.Process(rng.Bipolar()) * env * velocity * 1.4);
    }
    dsp::FadeEdges(&out, rate, 0.0, 0.02);
    return out;
}

// The drum kit: one sound per drum letter.
Mono Kit(const Note& n, double rate, Random& rng) {
    // Drums take just the letter and velocity from the note; gate and frequency have no effect. An
    // unknown letter yields an empty buffer, so callers must accept zero samples.
    switch (n.drum) {
    case kKick:
        return Kick(rate, rng, n.velocity);
    case kSnare:
        return Snare(rate, rng, n.velocity);
    case kHatClosed:
        return Hat(rate, rng, n.velocity, 0.035);
    case kHatOpen:
        return Hat(rate, rng, n.velocity, 0.3);
    case kTomLow:
        return Tom(rate, 105.0, n.velocity);
    case kTomHigh:
        return Tom(rate, 160.0, n.velocity);
    case kCrash:
        return Crash(rate, rng, n.velocity);
    case kClap:
        return Clap(rate, rng, n.velocity);
    default:
        return Mono();
    }
}

struct Entry {
    const char* name;
    Instrument instrument;
};

// The names are the lookup keys, so renaming one breaks whatever asks for it. The "kit" entry must
// also match the text tested in IsKit.
const Entry kInstruments[] = {
    {"pulse_lead", PulseLead},
    {"square_lead", SquareLead},
    {"chip_arp", ChipArp},
    {"bass", Bass},
    {"pluck_bass", PluckBass},
    {"organ", Organ},
    {"harpsichord", Harpsichord},
    {"theremin", Theremin},
    {"bell", Bell},
    {"pad", Pad},
    {"strings", Strings},
    {"soft_pad", SoftPad},
    {"brass", Brass},
    {"choir", Choir},
    {"kit", Kit},
};

} // namespace

// Matches the exact name, including case, and returns null for an unknown one, so test the result
// before calling it.
Instrument FindInstrument(const std::string& name) {
    for (const Entry& e : kInstruments)
        if (name == e.name)
            return e.instrument;
    return nullptr;
}

// Tells callers whether notes need a drum letter instead of a pitch. It compares the name alone
// and does not consult the table.
bool IsKit(const std::string& name) {
    return name == "kit";
}

} // namespace audio
