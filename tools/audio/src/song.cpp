#include "song.h"

#include "instruments.h"

#include <algorithm>

namespace audio {
namespace {

// Ping-pong echo: the first repeat on the left, the next on the right, each a little darker.
class Echo {
  public:
    Echo(size_t delay, double feedback)
        : left_(delay, 0.0), right_(delay, 0.0), feedback_(feedback) {}
    void Process(double in, double* outLeft, double* outRight) {
        double l = left_[pos_];
        double r = right_[pos_];
        dark_ += 0.35 * (r - dark_);
        left_[pos_] = in + feedback_ * dark_;
        right_[pos_] = feedback_ * l;
        pos_ = (pos_ + 1) % left_.size();
        *outLeft = l;
        *outRight = r;
    }

  private:
    std::vector<double> left_, right_;
    double feedback_;
    double dark_ = 0.0;
    size_t pos_ = 0;
};

// Runs a mono-in, stereo-out effect over a bus and adds its output to `mix`; a loop's bus is
// run twice so that the effect's tail from the end carries into the start.
template <typename Effect>
void AddEffect(const dsp::Mono& bus, Effect& effect, double gain, bool loop, dsp::Stereo* mix) {
    int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        bool keep = pass == passes - 1;
        for (size_t i = 0; i < bus.size(); ++i) {
            double l = 0.0, r = 0.0;
            effect.Process(bus[i], &l, &r);
            if (keep) {
                mix->left[i] += static_cast<float>(l * gain);
                mix->right[i] += static_cast<float>(r * gain);
            }
        }
    }
}

// Removes DC and rumble, and the top of the band when asked; for a loop the filters run in
// from the loop's own end.
void Band(dsp::Mono* x, double rate, double top, bool loop) {
    dsp::Biquad low, high1, high2;
    low.HighPass(rate, 25.0, 0.707);
    if (top > 0.0) {
        high1.LowPass(rate, top, 0.54);
        high2.LowPass(rate, top, 1.31);
    }
    auto run = [&](float v) {
        double y = low.Process(v);
        return top > 0.0 ? high2.Process(high1.Process(y)) : y;
    };
    if (loop)
        for (float v : *x)
            run(v);
    for (float& v : *x)
        v = static_cast<float>(run(v));
}

// Soft knee above `knee` that never reaches `ceiling`.
float Limit(float x, double knee, double ceiling) {
    double a = std::fabs(x);
    if (a <= knee)
        return x;
    double y = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    return static_cast<float>(x < 0 ? -y : y);
}

// Seconds from the start of the score to a tick, swing included.
double TickSeconds(const Score& score, long tick) {
    double beats = static_cast<double>(tick) / kTicksPerBeat;
    double whole = std::floor(beats);
    double f = beats - whole;
    double s = score.swing;
    double warped = f < 0.5 ? f * (1.0 + s) : 0.5 * (1.0 + s) + (f - 0.5) * (1.0 - s);
    return (whole + warped) * 60.0 / score.tempo;
}

} // namespace

dsp::Stereo RenderScore(const Score& score, double rate, uint64_t seed) {
    bool loop = score.loop;
    double seconds = TickSeconds(score, score.length);
    size_t body = static_cast<size_t>(std::llround(seconds * rate));
    size_t total = loop ? body : body + static_cast<size_t>(score.tail * rate);
    dsp::Stereo mix(total);
    dsp::Mono echoBus(total, 0.0f), reverbBus(total, 0.0f);

    for (size_t c = 0; c < score.channels.size(); ++c) {
        const Channel& ch = score.channels[c];
        Instrument instrument = FindInstrument(ch.instrument);
        bool kit = IsKit(ch.instrument);
        dsp::Random rng(seed * 1000003ull + c * 7919ull + 17ull);
        dsp::Mono part(total, 0.0f);
        for (size_t i = 0; i < ch.notes.size(); ++i) {
            const ScoreNote& sn = ch.notes[i];
            double start = TickSeconds(score, sn.start);
            double end = TickSeconds(score, sn.start + sn.length);
            Note note;
            note.drum = kit ? sn.midi : kNoDrum;
            note.freq = kit ? 0.0 : dsp::MidiToHz(sn.midi);
            note.gate = (end - start) * sn.gate / 8.0;
            note.velocity = sn.velocity;
            // A glide comes from the note that runs right up to this one; in a loop the first
            // note follows the last.
            if (!kit && (ch.glide || sn.legato)) {
                const ScoreNote* before = nullptr;
                if (i > 0 && ch.notes[i - 1].start + ch.notes[i - 1].span == sn.start)
                    before = &ch.notes[i - 1];
                else if (i == 0 && loop && sn.start == 0 && !ch.notes.empty() &&
                         ch.notes.back().start + ch.notes.back().span == score.length)
                    before = &ch.notes.back();
                if (before && before->midi != sn.midi)
                    note.fromFreq = dsp::MidiToHz(before->midi);
            }
            dsp::Mono sound = instrument(note, rate, rng);
            if (ch.attack > 0.0)
                dsp::FadeEdges(&sound, rate, ch.attack / 1000.0, 0.0);
            dsp::MixInto(&part, sound, std::lround(start * rate), 1.0, loop);
        }
        double angle = (dsp::Clamp(ch.pan, -1.0, 1.0) + 1.0) * dsp::kPi / 4.0;
        double gl = std::cos(angle) * std::sqrt(2.0) * ch.volume;
        double gr = std::sin(angle) * std::sqrt(2.0) * ch.volume;
        for (size_t i = 0; i < total; ++i) {
            double v = part[i];
            mix.left[i] += static_cast<float>(v * gl);
            mix.right[i] += static_cast<float>(v * gr);
            echoBus[i] += static_cast<float>(v * ch.volume * ch.echo);
            reverbBus[i] += static_cast<float>(v * ch.volume * ch.reverb);
        }
    }

    size_t delay = static_cast<size_t>(score.echoBeats * 60.0 / score.tempo * rate);
    if (delay > 0) {
        Echo echo(delay, score.echoFeedback);
        AddEffect(echoBus, echo, 0.7, loop, &mix);
    }
    dsp::Reverb reverb(rate, score.reverbRoom, score.reverbDamp);
    AddEffect(reverbBus, reverb, 3.0, loop, &mix);

    Band(&mix.left, rate, score.lowpass, loop);
    Band(&mix.right, rate, score.lowpass, loop);

    // Bring every track to the same loudness, then round off the few peaks above it.
    double sum = 0.0;
    for (size_t i = 0; i < total; ++i)
        sum += static_cast<double>(mix.left[i]) * mix.left[i] +
               static_cast<double>(mix.right[i]) * mix.right[i];
    double rms = std::sqrt(sum / (2.0 * std::max<size_t>(total, 1)));
    double gain = rms > 0.0 ? dsp::DbToGain(score.level) / rms : 1.0;
    for (size_t i = 0; i < total; ++i) {
        mix.left[i] = Limit(static_cast<float>(mix.left[i] * gain), 0.5, 0.8);
        mix.right[i] = Limit(static_cast<float>(mix.right[i] * gain), 0.5, 0.8);
    }

    if (!loop) {
        // Cut the silence after the tail has died away and close without a click.
        size_t last = 0;
        for (size_t i = 0; i < total; ++i)
            if (std::fabs(mix.left[i]) > 1e-4f || std::fabs(mix.right[i]) > 1e-4f)
                last = i;
        size_t keep = std::min(total, last + static_cast<size_t>(0.05 * rate));
        mix.left.resize(keep);
        mix.right.resize(keep);
        dsp::FadeEdges(&mix.left, rate, 0.0, 0.08);
        dsp::FadeEdges(&mix.right, rate, 0.0, 0.08);
    }
    return mix;
}

} // namespace audio
