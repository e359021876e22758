// The small signal kit that the instruments, voices and effects are built from. Everything is
// plain double arithmetic with seeded noise, so the same sources always give the same bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace dsp {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

// A stereo signal as two equal-length channels.
struct Stereo {
    Mono left;
    Mono right;
    explicit Stereo(size_t n = 0) : left(n, 0.0f), right(n, 0.0f) {}
    size_t size() const { return left.size(); }
};

// Seeded noise (xorshift64*): the C library's generators differ between systems.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0)
            state_ = 1;
    }
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

  private:
    uint64_t state_;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

inline double Clamp(double x, double lo, double hi) {
    return x < lo ? lo : (x > hi ? hi : x);
}

inline double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Attack-decay-sustain-release level at time t of a note held for `gate` seconds.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release);

// Exponential decay that reaches -60 dB after `t60` seconds.
inline double Decay(double t, double t60) {
    return t < 0.0 ? 0.0 : std::exp(-6.9077552789821 * t / t60);
}

// Correction for a naive step at phase 0 of an oscillator advancing dt per sample.
double PolyBlep(double phase, double dt);

// Band-limited pulse wave of the given duty cycle; phase in [0, 1).
double PulseWave(double phase, double dt, double duty);

// Band-limited sawtooth; phase in [0, 1).
double SawWave(double phase, double dt);

// Biquad filter in transposed direct form II, with the usual cookbook designs.
struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double z1 = 0.0, z2 = 0.0;
    void LowPass(double rate, double freq, double q);
    void HighPass(double rate, double freq, double q);
    // Band pass with 0 dB gain at the centre.
    void BandPass(double rate, double freq, double q);
    void Peak(double rate, double freq, double q, double gainDb);
    double Process(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// State-variable filter whose cutoff may change every sample (sweeps, filter envelopes).
struct Svf {
    double ic1 = 0.0, ic2 = 0.0;
    double lp = 0.0, bp = 0.0, hp = 0.0;
    void Process(double x, double rate, double freq, double q);
};

// One-pole smoothing low pass.
struct OnePole {
    double y = 0.0;
    double a = 0.0;
    void Set(double rate, double freq) { a = std::exp(-kTwoPi * freq / rate); }
    double Process(double x) { return y = x + a * (y - x); }
};

// Resonator of a formant synthesiser: centre frequency and bandwidth in Hz, unity gain at DC.
struct Resonator {
    double y1 = 0.0, y2 = 0.0;
    double Process(double x, double rate, double freq, double bandwidth);
};

// Plain soft saturation that keeps small signals linear.
inline double SoftClip(double x) {
    return std::tanh(x);
}

// Stereo reverb of eight combs and four all-passes per side.
class Reverb {
  public:
    Reverb(double rate, double roomSize, double damping);
    void Process(double in, double* outLeft, double* outRight);

  private:
    struct Comb {
        std::vector<double> buffer;
        size_t pos = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<double> buffer;
        size_t pos = 0;
    };
    Comb combs_[2][8];
    AllPass allPasses_[2][4];
    double feedback_;
    double damping_;
};

// Adds `src` into `dst` at sample `at`; past the end it wraps to the start when `wrap`,
// else it is cut.
void MixInto(Mono* dst, const Mono& src, long at, double gain, bool wrap);

double Peak(const Mono& x);
double Rms(const Mono& x);

// Fades the first and last `seconds` of a one-shot sound in and out (no click at either end).
void FadeEdges(Mono* x, double rate, double inSeconds, double outSeconds);

// Scales to the given peak level.
void NormalisePeak(Mono* x, double peak);

} // namespace dsp
