/*
 * Turns a list of phones with durations, pitches and loudness into one mono waveform. Speak first
 * has Targets resolve the segments into formants and source levels through the phone table, then
 * works sample by sample: a pulsed buzz plus breath noise goes through four resonators in series,
 * and hiss is added after them. Filter states, phases and the random generator live on across
 * segments, so sounds run into each other without restarts, and the samples must be made in order.
 */
#include "voice.h"

#include <algorithm>

namespace audio {
namespace {

// What the vocal tract does for one phone: formants and bandwidths (a man's, in Hz), and how
// much of the sound is voice, breath and hiss.
struct Phone {
    char symbol;
    double f[3];
    double b[3];
    // Above 0.5 marks a phone that others may borrow formants from, so a phone with zeros in f
    // must stay at or below that, as g (0.35) and b (0.45) do.
    double voice;
    double aspiration;
    double frication;
    double fricFreq;
    double fricBandwidth;
    bool takesNextVowel; // h, k, g and friends sound through the vowel that follows
};

// Order matters at both ends: the first entry is the shape used when there is no voiced phone to
// borrow from, and the last, silence, is what an empty or unknown symbol becomes.
const Phone kPhones[] = {
    {'a', {750, 1200, 2500}, {90, 110, 160}, 1.0, 0.0, 0.0, 0, 0, false},
    {'A', {950, 1450, 2800}, {120, 130, 180}, 1.0, 0.0, 0.0, 0, 0, false},
    {'i', {290, 2250, 2950}, {60, 100, 140}, 1.0, 0.0, 0.0, 0, 0, false},
    {'u', {340, 1250, 2400}, {70, 110, 150}, 1.0, 0.0, 0.0, 0, 0, false},
    {'e', {480, 1850, 2600}, {70, 100, 150}, 1.0, 0.0, 0.0, 0, 0, false},
    {'o', {500, 850, 2500}, {80, 90, 150}, 1.0, 0.0, 0.0, 0, 0, false},
    {'E', {500, 1350, 1700}, {80, 100, 120}, 1.0, 0.0, 0.0, 0, 0, false},
    {'m', {260, 1100, 2300}, {60, 200, 250}, 0.55, 0.0, 0.0, 0, 0, false},
    {'n', {260, 1700, 2600}, {60, 200, 250}, 0.55, 0.0, 0.0, 0, 0, false},
    {'r', {420, 1300, 1600}, {80, 120, 150}, 0.8, 0.0, 0.0, 0, 0, false},
    {'y', {280, 2200, 3000}, {60, 100, 150}, 0.9, 0.0, 0.0, 0, 0, false},
    {'h', {0, 0, 0}, {0, 0, 0}, 0.0, 1.0, 0.0, 0, 0, true},
    {'f', {0, 0, 0}, {0, 0, 0}, 0.0, 0.35, 0.6, 1800, 3000, true},
    {'s', {0, 0, 0}, {0, 0, 0}, 0.0, 0.0, 1.0, 5500, 2500, true},
    {'k', {0, 0, 0}, {0, 0, 0}, 0.0, 0.5, 1.0, 2400, 1500, true},
    {'g', {0, 0, 0}, {0, 0, 0}, 0.35, 0.3, 0.7, 1800, 1400, true},
    {'b', {0, 0, 0}, {0, 0, 0}, 0.45, 0.2, 0.4, 900, 1200, true},
    {'_', {0, 0, 0}, {0, 0, 0}, 0.0, 0.0, 0.0, 0, 0, false},
};

const Phone& FindPhone(const std::string& symbol) {
    for (const Phone& p : kPhones)
        if (!symbol.empty() && symbol[0] == p.symbol)
            return p;
    return kPhones[sizeof kPhones / sizeof kPhones[0] - 1];
}

// The targets of one segment after borrowing formants from the vowel that follows.
struct Target {
    double f[3];
    double b[3];
    double voice, aspiration, frication, fricFreq, fricBandwidth;
};

std::vector<Target> Targets(const std::vector<Segment>& segments, double scale) {
    std::vector<Target> out(segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        const Phone& p = FindPhone(segments[i].phone);
        const Phone* shape = &p;
        if (p.takesNextVowel || p.symbol == '_') {
            // Borrow from the next voiced phone, or the one before when none follows.
            shape = nullptr;
            for (size_t j = i + 1; j < segments.size() && !shape; ++j) {
                const Phone& q = FindPhone(segments[j].phone);
                if (q.voice > 0.5)
                    shape = &q;
            }
            for (size_t j = i; j-- > 0 && !shape;) {
                const Phone& q = FindPhone(segments[j].phone);
                if (q.voice > 0.5)
                    shape = &q;
            }
            if (!shape)
                shape = &kPhones[0];
        }
        Target& t = out[i];
        for (int k = 0; k < 3; ++k) {
            // Formants scale with the vocal tract but bandwidths do not: at scale 1.17 the 750 Hz
            // of 'a' becomes 877.5, with its width still 90.
            t.f[k] = shape->f[k] * scale;
            t.b[k] = shape->b[k];
        }
        t.voice = p.voice;
        t.aspiration = p.aspiration;
        t.frication = p.frication;
        t.fricFreq = p.fricFreq * scale;
        t.fricBandwidth = p.fricBandwidth;
    }
    return out;
}

double Gauss(dsp::Random& rng) {
    // Sum of uniforms: near enough to a bell for voice wobble.
    return (rng.Uniform() + rng.Uniform() + rng.Uniform() + rng.Uniform() - 2.0) * 1.2247;
}

} // namespace

dsp::Mono Speak(const std::vector<Segment>& segments, const VoiceStyle& style, double rate) {
    std::vector<Target> targets = Targets(segments, style.formantScale);
    double total = 0.0;
    std::vector<double> starts;
    for (const Segment& s : segments) {
        starts.push_back(total);
        total += s.seconds;
    }
    dsp::Mono out(static_cast<size_t>(total * rate) + 1, 0.0f);
    dsp::Random rng(style.seed);
    dsp::Resonator formant[4];
    dsp::Biquad fricative;
    double fricFreqSet = -1.0;
    double phase = 0.0, subPhase = 0.0;
    double periodScale = 1.0, pulseGain = 1.0;
    bool skipPulse = false;
    bool strongPulse = false;
    dsp::OnePole tilt;
    tilt.Set(rate, 2500.0 * style.brightness);
    dsp::Biquad lowCut;
    lowCut.HighPass(rate, 60.0, 0.7);
    // Loudness steps between segments are eased over a few milliseconds, or they click.
    dsp::OnePole ease;
    ease.Set(rate, 40.0);
    ease.y = segments.empty() ? 0.0 : segments[0].loudFrom;
    size_t seg = 0;

    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / rate;
        // A loop rather than a single step, so that segments shorter than a sample are passed
        // over.
        while (seg + 1 < segments.size() && t >= starts[seg + 1])
            ++seg;
        const Segment& s = segments[seg];
        double local = dsp::Clamp((t - starts[seg]) / s.seconds, 0.0, 1.0);
        // Glide from the previous segment's targets over the first part of this one.
        double blendTime = std::min(0.045, s.seconds * 0.5);
        // The first segment has nothing to glide from, so it counts as fully blended at once.
        // Later glides last 45 ms, or half of a segment shorter than 90 ms: 30 ms in one of 60 ms.
        double blend = seg == 0 ? 1.0 : dsp::Clamp((t - starts[seg]) / blendTime, 0.0, 1.0);
        blend = blend * blend * (3.0 - 2.0 * blend);
        const Target& cur = targets[seg];
        const Target& prev = targets[seg == 0 ? 0 : seg - 1];
        auto mix = [&](double a, double b) { return a + (b - a) * blend; };

        // Pitch moves by equal ratios, not equal steps: from 100 to 400 Hz it passes 200 at the
        // halfway point. Both ends must be above zero.
        double pitch = s.pitchFrom * std::pow(s.pitchTo / s.pitchFrom, local);
        pitch *= std::pow(2.0, style.vibratoSemis * std::sin(dsp::kTwoPi * style.vibratoRate * t) /
                                   12.0);
        double loud = ease.Process(dsp::Lerp(s.loudFrom, s.loudTo, local));

        // The glottal buzz: a falling ramp with a new period, strength and maybe a skip at
        // every pulse.
        double dt = pitch * periodScale / rate;
        phase += dt;
        if (phase >= 1.0) {
            // Keeping the overshoot instead of resetting to zero stops each period from being
            // rounded to whole samples.
            phase -= 1.0;
            periodScale = 1.0 / (1.0 + style.jitter * Gauss(rng));
            pulseGain = std::max(0.0, 1.0 + style.shimmer * Gauss(rng));
            skipPulse = rng.Uniform() < style.fry;
            strongPulse = !strongPulse;
            // A roughness of 0.2 makes pulses alternate between 1.2 and 0.8, so the pattern
            // repeats every two periods.
            pulseGain *= strongPulse ? 1.0 + style.roughness : 1.0 - style.roughness;
        }
        double buzz = -dsp::SawWave(phase, dt);
        if (skipPulse)
            buzz *= 0.25;
        // Dividing by tanh(drive) keeps an input of 1 at 1 for any drive, so more drive bends the
        // shape without raising that peak. Drive must not be zero.
        buzz = std::tanh(buzz * style.drive) / std::tanh(style.drive);
        buzz *= pulseGain;
        // Runs at half the plain pitch, without the jitter of the main phase. The growl joins
        // after the saturation, so drive does not touch it.
        subPhase += pitch * 0.5 / rate;
        subPhase -= std::floor(subPhase);
        buzz += style.growl * (subPhase < 0.5 ? 0.6 : -0.6) * pulseGain;
        buzz = tilt.Process(buzz) * 2.0;

        double voicing = mix(prev.voice, cur.voice);
        // Breath scales with voicing, so silence and unvoiced consonants get none of it once the
        // glide into them is over.
        double aspiration = mix(prev.aspiration, cur.aspiration) + style.breath * voicing;
        double noise = rng.Bipolar();
        double source = buzz * voicing + noise * aspiration * 0.5;

        double y = source;
        for (int k = 0; k < 3; ++k) {
            double f = mix(prev.f[k], cur.f[k]);
            double b = mix(prev.b[k], cur.b[k]);
            if (f <= 0.0)
                continue;
            y = formant[k].Process(y, rate, f, b);
        }
        y = formant[3].Process(y, rate, 3500.0 * style.formantScale, 250.0);

        double fric = cur.frication * (seg == 0 ? 1.0 : blend) + prev.frication * (1.0 - blend);
        if (fric > 0.0) {
            // While hiss fades out into a phone that has none, the previous phone's band stays in
            // use until the glide ends.
            double ff = cur.frication > 0.0 ? cur.fricFreq : prev.fricFreq;
            double fb = cur.frication > 0.0 ? cur.fricBandwidth : prev.fricBandwidth;
            if (ff != fricFreqSet) {
                fricative.BandPass(rate, ff, ff / fb);
                fricFreqSet = ff;
            }
            y += fricative.Process(rng.Bipolar()) * fric * 0.6;
        }
        // The gain swings between 1 - tremolo and 1, so it only lowers the sound: 0.4 gives 0.6 to
        // 1.
        double trem =
            1.0 - style.tremolo * (0.5 + 0.5 * std::sin(dsp::kTwoPi * style.tremoloRate * t));
        out[i] = static_cast<float>(lowCut.Process(y) * loud * trem);
    }
    dsp::FadeEdges(&out, rate, 0.005, 0.02);
    return out;
}

} // namespace audio
