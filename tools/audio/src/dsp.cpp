/*
 * Implements the envelopes, oscillators, filters, reverb and buffer tools used to synthesise
 * sound. Oscillators and envelopes are pure functions of phase or time, so the caller advances
 * those. Filters and the reverb carry state from one Process call to the next and must see samples
 * in order, with one object per signal. The buffer tools work on finished sounds and change them
 * in place.
 */
#include "dsp.h"

#include <algorithm>

namespace dsp {

// Times are in seconds. An attack of 0 starts at full level without a division, because u is never
// below 0. The release starts from the level reached at the gate, so a note let go during its
// attack falls from there and not from the sustain level.
double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    if (t < 0.0)
        return 0.0;
    // Level while held, evaluated at time u since the note began.
    auto held = [&](double u) {
        if (u < attack)
            return u / attack;
        if (decay <= 0.0)
            return sustain;
        // After the decay time e^-5, about 0.7 percent, of the drop remains: with sustain 0.6 the
        // level is then about 0.603.
        return sustain + (1.0 - sustain) * std::exp(-5.0 * (u - attack) / decay);
    };
    if (t < gate)
        return held(t);
    if (release <= 0.0)
        return 0.0;
    double since = t - gate;
    if (since > release)
        return 0.0;
    // Exponential fall to -60 dB, bent to reach exactly zero at the end.
    double fall = std::exp(-6.9077552789821 * since / release);
    return held(gate) * (fall - 0.001 * since / release) / 0.999;
}

// Rounds a step over one sample on either side. The value climbs from 0 to 1 just before the wrap,
// jumps to -1 at phase 0 and returns to 0 at dt. Added to a rise from -1 to 1, it makes both sides
// meet at 0. Keep dt below 0.5 so the two zones stay apart.
double PolyBlep(double phase, double dt) {
    if (phase < dt) {
        double t = phase / dt;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - dt) {
        double t = (phase - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double PulseWave(double phase, double dt, double duty) {
    double value = phase < duty ? 1.0 : -1.0;
    value += PolyBlep(phase, dt);
    // The falling edge sits at phase duty, so the phase is shifted to put that edge at 0 and
    // wrapped back into range.
    double falling = phase - duty;
    if (falling < 0.0)
        falling += 1.0;
    value -= PolyBlep(falling, dt);
    // Remove the pulse's DC so narrow duties do not push the mix off centre.
    return value - (2.0 * duty - 1.0);
}

double SawWave(double phase, double dt) {
    // The saw drops at the wrap where the pulse rises, hence the minus sign.
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

namespace {

// What every cookbook design starts from: the cosine of the pre-warped frequency, and alpha.
struct Warped {
    double c;
    double alpha;
};

Warped Warp(double rate, double freq, double q) {
    // Capped below half the rate, at 21609 Hz for 44100. At half the rate the sine, and alpha with
    // it, would vanish.
    double w = kTwoPi * std::min(freq, rate * 0.49) / rate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

// Sets the filter to the design's coefficients, divided through by a0.
void Design(Biquad* f, double b0, double b1, double b2, double a0, double a1, double a2) {
    f->b0 = b0 / a0;
    f->b1 = b1 / a0;
    f->b2 = b2 / a0;
    f->a1 = a1 / a0;
    f->a2 = a2 / a0;
}

} // namespace

// Only the coefficients are replaced; z1 and z2 keep their history, here and in the other designs.
void Biquad::LowPass(double rate, double freq, double q) {
    Warped w = Warp(rate, freq, q);
    Design(this, (1.0 - w.c) / 2.0, 1.0 - w.c, (1.0 - w.c) / 2.0, 1.0 + w.alpha, -2.0 * w.c,
           1.0 - w.alpha);
}

void Biquad::HighPass(double rate, double freq, double q) {
    Warped w = Warp(rate, freq, q);
    Design(this, (1.0 + w.c) / 2.0, -(1.0 + w.c), (1.0 + w.c) / 2.0, 1.0 + w.alpha, -2.0 * w.c,
           1.0 - w.alpha);
}

void Biquad::BandPass(double rate, double freq, double q) {
    Warped w = Warp(rate, freq, q);
    Design(this, w.alpha, 0.0, -w.alpha, 1.0 + w.alpha, -2.0 * w.c, 1.0 - w.alpha);
}

void Biquad::Peak(double rate, double freq, double q, double gainDb) {
    // The divisor is 40 because the centre gain is a squared: 6 dB gives a of about 1.41 and a
    // gain of about 2.
    double a = std::pow(10.0, gainDb / 40.0);
    Warped w = Warp(rate, freq, q);
    Design(this, 1.0 + w.alpha * a, -2.0 * w.c, 1.0 - w.alpha * a, 1.0 + w.alpha / a, -2.0 * w.c,
           1.0 - w.alpha / a);
}

void Svf::Process(double x, double rate, double freq, double q) {
    // The tangent grows without bound towards half the rate, so the cutoff stops at 45 percent of
    // it.
    double f = Clamp(freq, 10.0, rate * 0.45);
    double g = std::tan(kPi * f / rate);
    double k = 1.0 / q;
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // The integrator states are updated only after v1 and v2 have been worked out from the old
    // ones.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    lp = v2;
    bp = v1;
    hp = x - k * v1 - v2;
}

double Resonator::Process(double x, double rate, double freq, double bandwidth) {
    double t = 1.0 / rate;
    double f = Clamp(freq, 20.0, rate * 0.45);
    double c = -std::exp(-kTwoPi * bandwidth * t);
    double b = 2.0 * std::exp(-kPi * bandwidth * t) * std::cos(kTwoPi * f * t);
    // A steady input must come out unchanged, so the three coefficients have to add up to 1.
    double a = 1.0 - b - c;
    double y = a * x + b * y1 + c * y2;
    y2 = y1;
    y1 = y;
    return y;
}

Reverb::Reverb(double rate, double roomSize, double damping) {
    static const int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAllPasses[4] = {556, 441, 341, 225};
    const int kSpread = 23;
    // The delay lengths are for 44100 Hz and scale with the rate: 1116 becomes 1214 at 48000. The
    // right side's lines are 23 longer before scaling, which makes the two sides differ.
    double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 8; ++i)
            combs_[side][i].buffer.assign(static_cast<size_t>((kCombs[i] + side * kSpread) * scale),
                                          0.0);
        for (int i = 0; i < 4; ++i)
            allPasses_[side][i].buffer.assign(
                static_cast<size_t>((kAllPasses[i] + side * kSpread) * scale), 0.0);
    }
    // A roomSize of 0.5 gives 0.84 and 1 gives 0.98. Feedback must stay below 1 or the echoes
    // would not die out.
    feedback_ = roomSize * 0.28 + 0.7;
    damping_ = damping * 0.4;
}

void Reverb::Process(double in, double* outLeft, double* outRight) {
    double input = in * 0.015;
    double outs[2];
    for (int side = 0; side < 2; ++side) {
        double sum = 0.0;
        for (Comb& comb : combs_[side]) {
            double y = comb.buffer[comb.pos];
            // A low pass inside the loop, so high frequencies fade faster with each round trip.
            comb.store = y * (1.0 - damping_) + comb.store * damping_;
            comb.buffer[comb.pos] = input + comb.store * feedback_;
            if (++comb.pos == comb.buffer.size())
                comb.pos = 0;
            sum += y;
        }
        // The all-passes run in series, each fed by the one before, while the combs above run in
        // parallel.
        for (AllPass& ap : allPasses_[side]) {
            double buffered = ap.buffer[ap.pos];
            double y = -sum + buffered;
            ap.buffer[ap.pos] = sum + buffered * 0.5;
            if (++ap.pos == ap.buffer.size())
                ap.pos = 0;
            sum = y;
        }
        outs[side] = sum;
    }
    *outLeft = outs[0];
    *outRight = outs[1];
}

void MixInto(Mono* dst, const Mono& src, long at, double gain, bool wrap) {
    long n = static_cast<long>(dst->size());
    if (n == 0)
        return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = at + static_cast<long>(i);
        if (wrap) {
            // The remainder of a negative number is negative in C++: with n = 10, position -3
            // stays -3 and becomes 7 below.
            j %= n;
            if (j < 0)
                j += n;
        } else if (j < 0 || j >= n) {
            // Skips and does not stop, since with a negative start later samples still land
            // inside.
            continue;
        }
        (*dst)[static_cast<size_t>(j)] += static_cast<float>(src[i] * gain);
    }
}

double Peak(const Mono& x) {
    double peak = 0.0;
    for (float v : x)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

double Rms(const Mono& x) {
    if (x.empty())
        return 0.0;
    double sum = 0.0;
    for (float v : x)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(x.size()));
}

void FadeEdges(Mono* x, double rate, double inSeconds, double outSeconds) {
    size_t n = x->size();
    size_t in = std::min(n, static_cast<size_t>(inSeconds * rate));
    size_t out = std::min(n, static_cast<size_t>(outSeconds * rate));
    // A raised cosine from 0 at the edge, through 0.5 halfway. A length of 0 skips the loop, so
    // nothing is divided by zero.
    for (size_t i = 0; i < in; ++i)
        (*x)[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (size_t i = 0; i < out; ++i)
        (*x)[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
}

void NormalisePeak(Mono* x, double peak) {
    double current = Peak(*x);
    // Silence has no peak to scale from and is left as it is.
    if (current <= 0.0)
        return;
    double gain = peak / current;
    for (float& v : *x)
        v = static_cast<float>(v * gain);
}

} // namespace dsp
