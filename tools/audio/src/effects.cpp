/*
 * Synthesises the game's sound effects from code alone, as mono samples at 44100 Hz. Recipes pairs
 * an effect name and a peak level with a function that makes the sound, and MakeEffects runs them
 * in list order and scales the results. Impacts, tones and noises are summed layer by layer from
 * the dsp tools, while cries and groans describe a line of segments and pass it to Speak. The
 * generators that draw noise here build their own Random from a fixed seed, so changing one sound
 * leaves the noise of the others alone. Within one generator the order of draws matters: an added
 * or moved draw changes what follows.
 */
#include "effects.h"

#include "voice.h"

#include <algorithm>
#include <functional>

namespace audio {

namespace {

using dsp::Mono;
using dsp::Random;

// The filters, envelopes and sample positions here, and the rate reported with each effect, depend
// on this one value.
constexpr double kRate = 44100.0;

// The extra sample makes up for the fraction cut off by the cast and keeps the buffer from being
// empty: 0.5 s gives 22051 samples.
Mono Buffer(double seconds) {
    return Mono(static_cast<size_t>(seconds * kRate) + 1, 0.0f);
}

double Time(size_t i) {
    return static_cast<double>(i) / kRate;
}

// A short burst of filtered noise laid into `out`: crackle, debris, bone.
void NoiseGrain(Mono* out, Random& rng, double at, double length, double gain, double low,
                double high) {
    // New filters for each grain, so no ringing carries over from the one before. The high pass
    // removes what lies below low, the low pass what lies above high.
    dsp::Biquad hp, lp;
    hp.HighPass(kRate, low, 0.7);
    lp.LowPass(kRate, high, 0.7);
    size_t start = static_cast<size_t>(at * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    // A grain that would run past the end of the buffer is cut there.
    for (size_t i = 0; i < n && start + i < out->size(); ++i) {
        // Falls to e^-5, about 0.7 percent, by the last sample whatever the length, so short and
        // long grains have the same shape.
        double env = std::exp(-5.0 * static_cast<double>(i) / static_cast<double>(n));
        (*out)[start + i] += static_cast<float>(lp.Process(hp.Process(rng.Bipolar())) * env * gain);
    }
}

// Struck metal: a few inharmonic partials, each with its own ring time, and the strike.
Mono Metal(Random& rng, double base, const std::vector<double>& ratios,
           const std::vector<double>& rings, double seconds) {
    Mono out = Buffer(seconds);
    // rings is read with the same index, so it needs at least as many values as ratios.
    for (size_t p = 0; p < ratios.size(); ++p) {
        double f = base * ratios[p];
        // Higher partials are weaker: 1, 0.625, 0.45 and so on.
        double amp = 1.0 / (1.0 + 0.6 * static_cast<double>(p));
        // The second sine is slightly sharp, and the pair beats at the difference. With a base of
        // 410 the first partial beats at 0.82 Hz, and later ones beat faster.
        double beat = 1.0 + 0.002 * (static_cast<double>(p) + 1.0);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = Time(i);
            double v = std::sin(dsp::kTwoPi * f * t) + 0.5 * std::sin(dsp::kTwoPi * f * beat * t);
            out[i] += static_cast<float>(v * amp * dsp::Decay(t, rings[p]));
        }
    }
    // The strike is laid over the partials as 6 ms of bright noise.
    NoiseGrain(&out, rng, 0.0, 0.006, 2.0, 2500.0, 12000.0);
    // No fade-in, which would blunt the strike; the fade-out ends partials that are still ringing.
    dsp::FadeEdges(&out, kRate, 0.0, 0.05);
    return out;
}

// "aug": the shot. A crack, a blast of noise that darkens fast, a thump, a short room.
Mono Gunshot() {
    Random rng(101);
    Mono out = Buffer(0.42);
    dsp::Svf blast;
    dsp::Biquad crackHp, roomLp;
    crackHp.HighPass(kRate, 1500.0, 0.7);
    roomLp.LowPass(kRate, 2200.0, 0.7);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // The crack falls to 37 percent in 1.8 ms, so it is over before the roar has faded much.
        double crack = crackHp.Process(rng.Bipolar()) * std::exp(-t / 0.0018) * 1.6;
        // The cutoff starts at 10100 Hz and sinks towards 1100; after 20 ms it is near 4760. The
        // filter has to be an Svf because its cutoff moves with every sample.
        blast.Process(rng.Bipolar(), kRate, 1100.0 + 9000.0 * std::exp(-t * 45.0), 0.9);
        double roar = blast.lp * std::exp(-t * 26.0) * 2.0;
        // Phase is summed in cycles from the current frequency, 162 Hz falling towards 52.
        // Computing sin(f * t) with a changing f would bend the pitch wrongly.
        phase += (52.0 + 110.0 * std::exp(-t * 38.0)) / kRate;
        double thump = std::sin(dsp::kTwoPi * phase) * std::exp(-t * 32.0) * 0.6;
        double room = roomLp.Process(rng.Bipolar()) * dsp::Decay(t, 0.38) * 0.22;
        // The drive of 2.2 pushes the sum into saturation, which glues the layers together and
        // holds the result within -1 and 1.
        out[i] = static_cast<float>(dsp::SoftClip(2.2 * (crack + roar + thump + room)));
    }
    dsp::FadeEdges(&out, kRate, 0.0, 0.04);
    return out;
}

// "crash21": the kill. A wet squelch, cracking bone, a slap and a few bloody bloops.
Mono Splat() {
    Random rng(202);
    Mono out = Buffer(0.45);
    dsp::Svf squelch;
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // The band slides from 1480 Hz down towards 380, which gives the wet sound its downward
        // smear.
        squelch.Process(rng.Bipolar(), kRate, 380.0 + 1100.0 * std::exp(-t * 14.0), 2.2);
        // A 4 ms ramp softens the start of the noise, while the slap below starts at full
        // envelope.
        double wet = squelch.bp * std::min(1.0, t / 0.004) * dsp::Decay(t, 0.22) * 2.2;
        phase += (48.0 + 70.0 * std::exp(-t * 30.0)) / kRate;
        double slap = std::sin(dsp::kTwoPi * phase) * std::exp(-t * 24.0) * 0.9;
        out[i] = static_cast<float>(wet + slap);
    }
    // Fourteen grains of 3 to 9 ms start within the first 0.13 s, and overlapping ones add up.
    for (int g = 0; g < 14; ++g)
        NoiseGrain(&out, rng, rng.Range(0.0, 0.13), rng.Range(0.003, 0.009), rng.Range(0.4, 1.0),
                   1800.0, 9000.0);
    // Each bloop is a 40 ms sine whose pitch drops quickly towards 150 Hz; one with from at 600
    // starts at 750.
    for (int b = 0; b < 3; ++b) {
        double at = rng.Range(0.07, 0.28);
        double from = rng.Range(500.0, 800.0);
        size_t start = static_cast<size_t>(at * kRate);
        double ph = 0.0;
        for (size_t i = 0; i < static_cast<size_t>(0.04 * kRate) && start + i < out.size(); ++i) {
            double t = Time(i);
            ph += (from * std::exp(-t * 30.0) + 150.0) / kRate;
            out[start + i] +=
                static_cast<float>(std::sin(dsp::kTwoPi * ph) * std::exp(-t * 70.0) * 0.35);
        }
    }
    // Saturation comes after all the layers are in, so grains and bloops are squeezed together
    // with the body.
    for (float& v : out)
        v = static_cast<float>(dsp::SoftClip(1.3 * v));
    dsp::FadeEdges(&out, kRate, 0.0, 0.05);
    return out;
}

// "hit57": the bomb. A crack, a deep boom with rumble, a roar that closes, falling debris.
Mono Explosion() {
    Random rng(303);
    Mono out = Buffer(1.7);
    dsp::Svf roar;
    dsp::OnePole brownish;
    // A one-pole low pass at 180 Hz leaves little of the white noise, hence the large factor of 6
    // on the rumble below.
    brownish.Set(kRate, 180.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // A shared 3 ms ramp keeps the three layers from starting with a step. The noise grain
        // added afterwards supplies the sharp crack.
        double attack = std::min(1.0, t / 0.003);
        phase += (28.0 + 45.0 * std::exp(-t * 9.0)) / kRate;
        double boom = std::sin(dsp::kTwoPi * phase) * dsp::Decay(t, 1.1) * 1.2;
        double rumble = brownish.Process(rng.Bipolar()) * dsp::Decay(t, 1.5) * 6.0;
        roar.Process(rng.Bipolar(), kRate, 280.0 + 4200.0 * std::exp(-t * 6.0), 0.8);
        double mid = roar.lp * dsp::Decay(t, 0.9) * 1.1;
        out[i] = static_cast<float>((boom + rumble + mid) * attack);
    }
    NoiseGrain(&out, rng, 0.0, 0.008, 2.5, 800.0, 12000.0);
    for (int g = 0; g < 40; ++g) {
        // The power crowds the debris towards the start: a draw of 0.5 becomes 0.29 and lands at
        // about 0.37 s, not at 0.58.
        double at = 0.08 + 1.0 * std::pow(rng.Uniform(), 1.8);
        // Later pieces are quieter. The start time stays below 1.08, so the factor 1.2 - at never
        // reaches zero.
        NoiseGrain(&out, rng, at, rng.Range(0.004, 0.015), rng.Range(0.08, 0.35) * (1.2 - at),
                   1200.0, 7000.0);
    }
    for (float& v : out)
        v = static_cast<float>(dsp::SoftClip(1.8 * v));
    dsp::FadeEdges(&out, kRate, 0.0, 0.2);
    return out;
}

// "swing02": a hatchet spinning away: a band of noise that whirls and fades.
Mono Whoosh() {
    Random rng(404);
    const double kLength = 0.5;
    Mono out = Buffer(kLength);
    dsp::Svf band;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // Swings between 0 and 1 eleven times a second, so 5.5 turns fit in the half second. It
        // drives both pitch and loudness, which ties them into one motion.
        double whirl = 0.5 + 0.5 * std::sin(dsp::kTwoPi * 11.0 * t - 1.2);
        // The whole band also sinks as it goes: the factor falls from 1.15 to 0.65. At full whirl
        // the centre would be 2185 Hz at the start and 1235 at the end.
        double centre = (500.0 + 1400.0 * whirl) * (1.15 - 0.5 * t / kLength);
        band.Process(rng.Bipolar(), kRate, centre, 2.5);
        // Half a sine, squared below, is zero at both ends, so this sound needs no FadeEdges.
        double shape = std::sin(dsp::kPi * std::min(1.0, t / kLength));
        double env = shape * shape * (0.45 + 0.55 * whirl);
        out[i] = static_cast<float>(band.bp * env);
    }
    return out;
}

// "hit70": a heart lost: a soft knock and a sad falling blip.
Mono HeartLost() {
    Random rng(505);
    Mono out = Buffer(0.45);
    double phase = 0.0, knock = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // Falls one octave, from 620 to 310 Hz, in 0.3 s and then holds; halfway it is at about
        // 438 Hz.
        double f = 620.0 * std::pow(0.5, std::min(t, 0.3) / 0.3);
        phase += f / kRate;
        // PulseWave expects a phase in [0, 1), so this one is wrapped. The knock phase below only
        // feeds a sine and can keep growing.
        phase -= std::floor(phase);
        double blip =
            dsp::PulseWave(phase, f / kRate, 0.5) * dsp::Adsr(t, 0.28, 0.003, 0.2, 0.6, 0.12);
        // The knock drops from 190 Hz towards 70 within a few hundredths of a second, under a fast
        // decay.
        knock += (70.0 + 120.0 * std::exp(-t * 40.0)) / kRate;
        double thud = std::sin(dsp::kTwoPi * knock) * std::exp(-t * 25.0);
        out[i] = static_cast<float>(0.35 * blip + 0.8 * thud);
    }
    NoiseGrain(&out, rng, 0.0, 0.01, 0.4, 600.0, 5000.0);
    dsp::OnePole soften;
    // Filtering after the mix takes the edge off the pulse and the noise grain alike.
    soften.Set(kRate, 5000.0);
    for (float& v : out)
        v = static_cast<float>(soften.Process(v));
    return out;
}

// Menu blips: square-ish tones with a quick decay, one after another.
Mono Blips(const std::vector<double>& freqs, double each, double gap, double duty) {
    // The extra 0.06 s holds the 0.05 s release of the last tone.
    Mono out = Buffer(freqs.size() * (each + gap) + 0.06);
    for (size_t k = 0; k < freqs.size(); ++k) {
        // The start counts from tone to tone, but a release may be longer than the gap. Tails then
        // overlap the next tone, which is why samples are added and not assigned.
        size_t start = static_cast<size_t>(k * (each + gap) * kRate);
        double phase = 0.0;
        double f = freqs[k];
        for (size_t i = 0; start + i < out.size(); ++i) {
            double t = Time(i);
            double env = dsp::Adsr(t, each, 0.002, each * 0.8, 0.5, 0.05);
            // The envelope is also 0 at the very first sample because of the attack. Testing the
            // time as well keeps the loop from ending before the tone has begun.
            if (env <= 0.0 && t > each)
                break;
            // The same phase drives both waves, so the sine strengthens the pulse's fundamental
            // and stays locked to it.
            double tone =
                0.6 * dsp::PulseWave(phase, f / kRate, duty) + 0.4 * std::sin(dsp::kTwoPi * phase);
            phase += f / kRate;
            phase -= std::floor(phase);
            out[start + i] += static_cast<float>(tone * env);
        }
    }
    dsp::OnePole soften;
    soften.Set(kRate, 7000.0);
    for (float& v : out)
        v = static_cast<float>(soften.Process(v));
    return out;
}

// "puu35": a cartoon horn toot that sags.
Mono Toot() {
    Mono out = Buffer(0.42);
    double phase = 0.0;
    dsp::OnePole soften;
    soften.Set(kRate, 1800.0);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // The exponent is in semitones: a sag of 2 over the whole length, from 330 to about 294
        // Hz, with a wobble of 0.15 at 7 Hz on top.
        double f = 330.0 *
                   std::pow(2.0, (-2.0 * t / 0.42 + 0.15 * std::sin(dsp::kTwoPi * 7.0 * t)) / 12.0);
        phase += f / kRate;
        phase -= std::floor(phase);
        // Gate and release end at 0.4 s, inside the 0.42 s buffer, so the toot reaches silence
        // without a fade.
        double env = dsp::Adsr(t, 0.3, 0.03, 0.2, 0.8, 0.1);
        // The envelope is applied after the low pass, so the filter's memory cannot leave a tail
        // behind it.
        out[i] = static_cast<float>(soften.Process(dsp::PulseWave(phase, f / kRate, 0.3)) * env);
    }
    return out;
}

// "hit56_a": a punch: a low thump under a slap.
Mono Punch() {
    Random rng(606);
    Mono out = Buffer(0.25);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Time(i);
        // The pitch falls from 180 Hz towards 60, which the ear takes as a thump and not as a
        // note.
        phase += (60.0 + 120.0 * std::exp(-t * 35.0)) / kRate;
        out[i] = static_cast<float>(std::sin(dsp::kTwoPi * phase) * std::exp(-t * 18.0));
    }
    // Longer and lower than the strike in Metal: 30 ms between 700 and 3500 Hz.
    NoiseGrain(&out, rng, 0.0, 0.03, 0.9, 700.0, 3500.0);
    dsp::FadeEdges(&out, kRate, 0.0, 0.03);
    return out;
}

// A sine beep with soft edges.
Mono Beeps(double freq, int count, double each, double gap) {
    Mono out = Buffer(count * (each + gap) + 0.01);
    for (int k = 0; k < count; ++k) {
        size_t start = static_cast<size_t>(k * (each + gap) * kRate);
        size_t n = static_cast<size_t>(each * kRate);
        for (size_t i = 0; i < n && start + i < out.size(); ++i) {
            // Ramps over 4 ms, about 176 samples, at both ends; the smaller distance to an edge
            // decides. Without it each beep would click.
            double edge = std::min(1.0, std::min(i, n - i) / (0.004 * kRate));
            out[start + i] += static_cast<float>(std::sin(dsp::kTwoPi * freq * Time(i)) * edge);
        }
    }
    return out;
}

// The six women's cries: breathy, strained and high.
Mono Scream(const std::vector<Segment>& line, uint64_t seed, double drive) {
    // The cries share these settings; what differs is the segment line, the seed and the drive. A
    // change here alters every cry at once.
    VoiceStyle style;
    style.formantScale = 1.18;
    style.jitter = 0.012;
    style.shimmer = 0.12;
    style.breath = 0.45;
    style.roughness = 0.35;
    style.drive = drive;
    style.vibratoRate = 6.5;
    style.vibratoSemis = 0.35;
    style.brightness = 2.5;
    style.seed = seed;
    Mono out = Speak(line, style, kRate);
    // Strain: saturate the shaped voice so the cry rasps instead of whistling.
    dsp::NormalisePeak(&out, 1.0);
    // Scaling to 1 first fixes how hard this bites: a peak of 1 comes out as 0.995, while a sample
    // of 0.1 is lifted to 0.29. Quiet parts therefore gain much more than loud ones.
    for (float& v : out)
        v = static_cast<float>(std::tanh(3.0 * v));
    return out;
}

// A zombie: low, rattling, wet and off pitch.
Mono Groan(const std::vector<Segment>& line, uint64_t seed, double fry, double growl,
           double tremolo) {
    // As with Scream, the common character is set here, and callers vary only the line, the seed,
    // fry, growl and tremolo.
    VoiceStyle style;
    style.formantScale = 0.9;
    style.jitter = 0.06;
    style.shimmer = 0.25;
    style.breath = 0.35;
    style.fry = fry;
    style.growl = growl;
    style.drive = 2.2;
    style.vibratoRate = 3.0;
    style.vibratoSemis = 0.4;
    style.tremolo = tremolo;
    style.tremoloRate = 17.0;
    style.brightness = 0.9;
    style.seed = seed;
    Mono out = Speak(line, style, kRate);
    // Darkens the finished voice above 3800 Hz. One filter runs over the whole line, so its state
    // passes smoothly between segments.
    dsp::Biquad dark;
    dark.LowPass(kRate, 3800.0, 0.7);
    for (float& v : out)
        v = static_cast<float>(dark.Process(v));
    return out;
}

// The function is only stored here; no sound is made until MakeEffects calls it. Plain functions
// and lambdas both fit.
struct Recipe {
    const char* name;
    double peak; // level the effect is brought to
    std::function<Mono()> make;
};

// Segment shorthand: phone, seconds, pitch from/to, loudness from/to.
Segment S(const char* phone, double seconds, double p0, double p1, double l0 = 1.0,
          double l1 = 1.0) {
    // With the loudness arguments left out, a segment stays at full level throughout.
    Segment s;
    s.phone = phone;
    s.seconds = seconds;
    s.pitchFrom = p0;
    s.pitchTo = p1;
    s.loudFrom = l0;
    s.loudTo = l1;
    return s;
}

// In the order of the game's effect table.
const std::vector<Recipe>& Recipes() {
    // Built on the first call and kept, so callers may hold the reference.
    static const std::vector<Recipe> recipes = {
        {"crash21", 0.93, Splat},
        {"puu35", 0.5, Toot},
        {"aug", 0.95, Gunshot},
        {"cursor00_a", 0.45,
         [] {
             // A falling pair. The second tone starts 0.062 s after the first, before the first
             // one's release is over.
             return Blips({1319.0, 880.0}, 0.05, 0.012, 0.5);
         }},
        {"cursor11", 0.5,
         [] {
             // A rising pair, with a narrower pulse than the falling one for a thinner tone.
             return Blips({988.0, 1480.0}, 0.045, 0.01, 0.25);
         }},
        {"hit56_a", 0.8, Punch},
        {"hit57", 0.95, Explosion},
        {"metal48", 0.75,
         [] {
             Random rng(707);
             // The partials span 410 to about 3366 Hz. The longest ring reaches -60 dB at 0.9 s,
             // inside the 1 s buffer.
             return Metal(rng, 410.0, {1.0, 2.71, 4.13, 5.92, 8.21}, {0.9, 0.7, 0.5, 0.35, 0.2},
                          1.0);
         }},
        {"pi53", 0.45, [] { return Beeps(2093.0, 1, 0.09, 0.0); }},
        {"pi56_a", 0.45, [] { return Beeps(1760.0, 2, 0.06, 0.04); }},
        {"swing02", 0.6, Whoosh},
        {"women_aa", 0.7,
         [] {
             // Each segment starts at the pitch and loudness where the last one ended, so the cry
             // glides without a step: up to 1250, then down to 760 as it fades to nothing.
             return Scream({S("A", 0.22, 850, 1250, 0.2, 1.0), S("A", 0.45, 1250, 1150),
                            S("A", 0.3, 1150, 760, 1.0, 0.0)},
                           11, 2.6);
         }},
        {"women_d_iihi", 0.7,
         [] {
             // Pitch may also jump between segments: the second ends at 1000, and the short,
             // quieter "h" sits at 900.
             return Scream({S("i", 0.3, 1050, 1300, 0.3, 1.0), S("i", 0.18, 1300, 1000),
                            S("h", 0.06, 900, 900, 0.6, 0.6), S("i", 0.32, 950, 600, 1.0, 0.0)},
                           12, 2.2);
         }},
        {"women_d_ofu", 0.7,
         [] {
             return Scream({S("o", 0.3, 620, 760, 0.4, 1.0), S("o", 0.12, 760, 700),
                            S("f", 0.12, 650, 650, 0.7, 0.7), S("u", 0.34, 620, 380, 0.8, 0.0)},
                           13, 1.8);
         }},
        {"women_d_uguho", 0.7,
         [] {
             // The "g" lasts only 50 ms at half loudness, a brief catch between the two "u" parts.
             return Scream({S("u", 0.14, 520, 580, 0.4, 1.0), S("g", 0.05, 560, 560, 0.5, 0.5),
                            S("u", 0.18, 580, 470), S("h", 0.07, 450, 450, 0.6, 0.6),
                            S("o", 0.4, 470, 300, 1.0, 0.0)},
                           14, 1.7);
         }},
        {"women_hau", 0.7,
         [] {
             return Scream({S("h", 0.08, 800, 800, 0.3, 0.7), S("a", 0.3, 820, 1050),
                            S("u", 0.34, 1050, 680, 1.0, 0.0)},
                           15, 2.0);
         }},
        {"women_kyaa1", 0.7,
         [] {
             // The highest of the cries, peaking at 1550, and the one with the strongest drive.
             return Scream({S("k", 0.03, 1100, 1100, 0.8, 0.8), S("y", 0.05, 1100, 1250),
                            S("A", 0.35, 1250, 1550), S("A", 0.3, 1550, 1400),
                            S("A", 0.3, 1400, 950, 1.0, 0.0)},
                           16, 3.0);
         }},
        {"zonbee_men_aa", 0.85,
         [] {
             // The numbers after the line are seed, fry, growl and tremolo, in that order, here
             // and in the groans below.
             return Groan({S("a", 0.2, 120, 150, 0.3, 1.0), S("a", 0.5, 150, 110),
                           S("a", 0.3, 110, 85, 1.0, 0.0)},
                          21, 0.1, 0.2, 0.0);
         }},
        {"zonbee_men_oo", 0.85,
         [] {
             return Groan({S("o", 0.25, 110, 130, 0.3, 1.0), S("u", 0.5, 130, 100),
                           S("u", 0.3, 100, 80, 1.0, 0.0)},
                          22, 0.1, 0.2, 0.0);
         }},
        {"zonbee_sono1", 0.85,
         [] {
             // One phone throughout, with strong fry and growl, plus a tremolo that the two groans
             // before it do not have.
             return Groan({S("E", 0.15, 80, 90, 0.3, 1.0), S("E", 0.45, 90, 70, 1.0, 0.0)}, 23,
                          0.45, 0.5, 0.3);
         }},
        {"zonbee_sono2", 0.85,
         [] {
             return Groan({S("h", 0.08, 90, 90, 0.4, 0.6), S("n", 0.2, 95, 105),
                           S("n", 0.3, 105, 80, 1.0, 0.0)},
                          24, 0.3, 0.3, 0.0);
         }},
        {"zonbee_sono3", 0.85,
         [] {
             // The two "_" segments have loudness 0 from end to end, which leaves 60 ms gaps
             // between three separate sounds.
             return Groan({S("a", 0.12, 100, 95, 0.3, 1.0), S("_", 0.06, 95, 95, 0.0, 0.0),
                           S("a", 0.12, 95, 90, 0.8, 0.8), S("_", 0.06, 90, 90, 0.0, 0.0),
                           S("u", 0.3, 90, 70, 0.8, 0.0)},
                          25, 0.35, 0.4, 0.2);
         }},
        {"zonbee_uaboy", 0.85,
         [] {
             // The highest groan, reaching 260, with the least fry and growl. The pitch jumps from
             // 210 to 230 between the first two segments.
             return Groan({S("u", 0.1, 170, 210, 0.4, 1.0), S("A", 0.35, 230, 260),
                           S("A", 0.3, 260, 150, 1.0, 0.0)},
                          26, 0.05, 0.1, 0.0);
         }},
        {"zonbee_1", 0.85,
         [] {
             return Groan({S("u", 0.3, 90, 105, 0.3, 1.0), S("a", 0.45, 105, 110),
                           S("a", 0.3, 110, 78, 1.0, 0.0)},
                          31, 0.25, 0.35, 0.0);
         }},
        {"zonbee_2", 0.85,
         [] {
             return Groan({S("o", 0.35, 80, 98, 0.2, 1.0), S("o", 0.4, 98, 92),
                           S("u", 0.4, 92, 72, 1.0, 0.0)},
                          32, 0.2, 0.45, 0.15);
         }},
        {"zonbee_3", 0.85,
         [] {
             return Groan({S("m", 0.25, 85, 95, 0.3, 1.0), S("m", 0.4, 95, 75, 1.0, 0.0)}, 33, 0.3,
                          0.3, 0.0);
         }},
        {"zonbee_4", 0.85,
         [] {
             // The shortest groan, 0.41 s in all, opening on a 40 ms "g" that is already loud.
             return Groan({S("g", 0.04, 120, 120, 0.8, 0.8), S("A", 0.12, 125, 115),
                           S("A", 0.25, 115, 85, 1.0, 0.0)},
                          34, 0.2, 0.3, 0.0);
         }},
        {"zonbee_6", 0.85,
         [] {
             // Sinks to 62, the lowest pitch in the list, with the strongest fry.
             return Groan({S("u", 0.25, 82, 88, 0.3, 1.0), S("E", 0.35, 88, 78),
                           S("E", 0.3, 78, 62, 1.0, 0.0)},
                          36, 0.5, 0.5, 0.25);
         }},
        {"zonbee_7", 0.85,
         [] {
             // A 50 ms gap at loudness 0 and a soft "h" split this into two sounds.
             return Groan({S("a", 0.28, 115, 105, 0.3, 1.0), S("_", 0.05, 100, 100, 0.0, 0.0),
                           S("h", 0.05, 100, 100, 0.5, 0.5), S("a", 0.35, 105, 70, 1.0, 0.0)},
                          37, 0.25, 0.3, 0.0);
         }},
        {"zonbee_8", 0.85,
         [] {
             return Groan({S("h", 0.1, 90, 90, 0.3, 0.7), S("o", 0.4, 90, 120),
                           S("a", 0.35, 120, 85, 1.0, 0.0)},
                          38, 0.15, 0.3, 0.0);
         }},
        {"zonbee_11", 0.85,
         [] {
             // Brains, of course.
             return Groan({S("b", 0.05, 100, 100, 0.6, 0.6), S("r", 0.08, 100, 110),
                           S("a", 0.3, 110, 120), S("i", 0.15, 120, 105), S("n", 0.12, 105, 95),
                           S("s", 0.18, 95, 95, 0.7, 0.0)},
                          41, 0.15, 0.25, 0.0);
         }},
        {"zonbee_12", 0.85,
         [] {
             // Has the deepest tremolo of the groans, 0.45.
             return Groan({S("e", 0.2, 105, 100, 0.3, 1.0), S("u", 0.45, 100, 65, 1.0, 0.0)}, 42,
                          0.3, 0.4, 0.45);
         }},
        {"hit70", 0.65, HeartLost},
        {"metal32", 0.7,
         [] {
             Random rng(808);
             // Over four times the base of the other metal sound and with shorter rings, so it
             // comes out as a small, bright clink. Its top partial is near 11870 Hz.
             return Metal(rng, 1720.0, {1.0, 2.32, 3.85, 5.12, 6.9}, {0.6, 0.45, 0.3, 0.2, 0.12},
                          0.7);
         }},
    };
    return recipes;
}

} // namespace

// Returns the effects in the order of Recipes, so a caller may match them by position as well as
// by name.
std::vector<Effect> MakeEffects() {
    std::vector<Effect> effects;
    for (const Recipe& r : Recipes()) {
        Effect e;
        e.name = r.name;
        e.rate = static_cast<long>(kRate);
        e.samples = r.make();
        // The final level is set here, so a generator's overall gain matters only ahead of its own
        // saturation. Change loudness through the recipe's peak.
        dsp::NormalisePeak(&e.samples, r.peak);
        effects.push_back(std::move(e));
    }
    return effects;
}

} // namespace audio
