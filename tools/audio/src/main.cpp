// Makes the game's music pack (eight Ogg Vorbis tracks, each filling its fixed slice) and its
// effect pack (34 PCM effects) from the scores and recipes of tools/audio.
//
//   zc_audio --scores DIR --out DIR [--listen DIR] [--only NAME]
//
// --listen also writes every rendered track and effect as WAV and as a waveform picture.
// --only renders just the named track or effect into --listen and writes no pack.

#include "effects.h"
#include "picture.h"
#include "score.h"
#include "song.h"
#include "sound_pack.h"
#include "vorbis_fit.h"
#include "wav.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The music table: every track fills its slice of pack_m.dat to the byte.
struct TrackPlan {
    const char* score;
    // Each offset is the sum of the sizes above it: 20355 + 82902 = 103257 for the third row.
    // Changing one size moves every later offset and the pack size.
    uint32_t offset;
    uint32_t size;
    long rate;
    int channels;
};

// The order counts: tracks are appended to the pack in row order, and the row number also gives
// the render seed and the stream serial, so moving a row changes how its track is rendered.
const TrackPlan kTracks[8] = {
    {"clear.mml", 0, 20355, 44100, 1},         // stage clear, once
    {"ending.mml", 20355, 82902, 44100, 1},    // ending, loops
    {"floor0.mml", 103257, 101965, 44100, 1},  // stage music of floor type 0, loops
    {"floor3.mml", 205222, 101561, 44100, 1},  // floor type 3
    {"floor2.mml", 306783, 101715, 44100, 1},  // floor type 2
    {"floor1.mml", 408498, 125290, 44100, 1},  // floor type 1
    {"gameover.mml", 533788, 56694, 44100, 2}, // game over, once
    {"title.mml", 590482, 116506, 44100, 1},   // title and stage select, loops
};

// The end of the last slice: 590482 + 116506 = 706988.
constexpr uint32_t kMusicPackSize = 706988;

// Returns false after printing the reason, so callers only pass the result on.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "zc_audio: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The close stands before "&& ok" so that it runs even after a short write. Its own result
    // matters too, since buffered bytes may only reach the disk here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "zc_audio: writing %s failed\n", path.c_str());
    return ok;
}

// "floor0.mml" gives "floor0", the name --only is compared with. Without a dot, rfind returns npos
// and the whole name is kept.
std::string Stem(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

// What one worker thread hands back. An empty error means success, which is also the state of a
// row that --only skipped.
struct TrackResult {
    std::vector<uint8_t> bytes;
    double quality = 0.0;
    double seconds = 0.0;
    std::string error;
};

// Renders and encodes one track; runs on its own thread.
void MakeTrack(const std::string& scores, size_t row, const std::string& listen,
               TrackResult* result) {
    const TrackPlan& plan = kTracks[row];
    audio::Score score;
    if (!audio::LoadScore(scores + "/" + plan.score, &score, &result->error))
        return;
    // The seed is row + 1, so each track has its own random sequence and gets the same one on
    // every run.
    dsp::Stereo rendered = audio::RenderScore(score, static_cast<double>(plan.rate), row + 1);
    result->seconds = static_cast<double>(rendered.size()) / static_cast<double>(plan.rate);
    // The listening copies are written before the encoding, so a track that fails to fit its slice
    // can still be heard and looked at.
    if (!listen.empty()) {
        std::string base = listen + "/" + Stem(plan.score);
        audio::WriteWav(base + ".wav", rendered, plan.rate);
        audio::WriteWaveformPng(base + ".png", rendered, 1200);
    }
    audio::TrackFormat format;
    format.rate = plan.rate;
    format.channels = plan.channels;
    format.serial = 0x5A430000u + static_cast<uint32_t>(row); // fixed, so builds repeat
    audio::Tags tags = {{"TITLE", score.title}, {"ARTIST", "Zombie Chain"}};
    if (!audio::EncodeToSize(rendered, format, tags, plan.size, &result->bytes, &result->quality,
                             &result->error))
        result->error = std::string(plan.score) + ": " + result->error;
}

bool MakeMusic(const std::string& scores, const std::string& out, const std::string& listen,
               const std::string& only) {
    // Each thread writes only its own element, so no lock is needed. The array must outlive the
    // threads, which hold pointers into it.
    TrackResult results[8];
    std::vector<std::thread> workers;
    for (size_t row = 0; row < 8; ++row) {
        if (!only.empty() && only != Stem(kTracks[row].score))
            continue;
        workers.emplace_back(MakeTrack, scores, row, listen, &results[row]);
    }
    // The results may be read only after every join.
    for (std::thread& w : workers)
        w.join();
    bool failed = false;
    // All errors are printed before giving up, so one run shows every broken score.
    for (const TrackResult& r : results) {
        if (!r.error.empty()) {
            std::fprintf(stderr, "zc_audio: %s\n", r.error.c_str());
            failed = true;
        }
    }
    if (failed)
        return false;
    std::vector<uint8_t> pack;
    for (size_t row = 0; row < 8; ++row) {
        if (!only.empty() && only != Stem(kTracks[row].score))
            continue;
        const TrackResult& r = results[row];
        std::printf("row %zu %-13s %6.2f s  %6u bytes at %6u, ", row, kTracks[row].score, r.seconds,
                    kTracks[row].size, kTracks[row].offset);
        // A quality below -0.5 marks a track that was encoded by average bitrate instead of by
        // quality.
        if (r.quality < -0.5)
            std::printf("average bitrate\n");
        else
            std::printf("quality %.3f\n", r.quality);
        pack.insert(pack.end(), r.bytes.begin(), r.bytes.end());
    }
    // A single track is no pack, so the run ends before the size check and the write.
    if (!only.empty())
        return true;
    if (pack.size() != kMusicPackSize) {
        std::fprintf(stderr, "zc_audio: music pack is %zu bytes\n", pack.size());
        return false;
    }
    return WriteFile(out + "/pack_m.dat", pack);
}

bool MakeSounds(const std::string& out, const std::string& listen, const std::string& only) {
    std::vector<audio::Effect> effects = audio::MakeEffects();
    // The count is checked before anything is written, so a wrong list leaves no pack behind.
    if (effects.size() != 34) {
        std::fprintf(stderr, "zc_audio: %zu effects made, 34 named\n", effects.size());
        return false;
    }
    for (const audio::Effect& e : effects) {
        if (!only.empty() && only != e.name)
            continue;
        std::printf("effect %-14s %5.2f s  peak %.3f  rms %.3f\n", e.name.c_str(),
                    static_cast<double>(e.samples.size()) / static_cast<double>(e.rate),
                    dsp::Peak(e.samples), dsp::Rms(e.samples));
        if (!listen.empty()) {
            audio::WriteWav(listen + "/" + e.name + ".wav", e.samples, e.rate);
            // The picture draws two channels, so the mono effect is given to both.
            dsp::Stereo both;
            both.left = e.samples;
            both.right = e.samples;
            audio::WriteWaveformPng(listen + "/" + e.name + ".png", both, 600);
        }
    }
    if (!only.empty())
        return true;
    // The result is ignored because the directory may already exist. If it could not be made,
    // opening the file in WriteFile fails and reports it.
    mkdir((out + "/sound").c_str(), 0755);
    return WriteFile(out + "/sound/sound_p.lsd", audio::BuildSoundPack(effects));
}

} // namespace

int main(int argc, char** argv) {
    std::string scores, out, listen, only;
    // Options are read in pairs of name and value. The bound i + 1 < argc keeps argv[i + 1] a real
    // argument.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--scores"))
            scores = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--listen"))
            listen = argv[i + 1];
        else if (!std::strcmp(argv[i], "--only"))
            only = argv[i + 1];
    }
    // --only needs --listen because its output goes nowhere else.
    if (scores.empty() || out.empty() || (!only.empty() && listen.empty())) {
        std::fprintf(stderr,
                     "usage: zc_audio --scores DIR --out DIR [--listen DIR] [--only NAME]\n");
        return 2;
    }
    if (!listen.empty())
        mkdir(listen.c_str(), 0755);
    // The effects are made only when the music succeeded. When --only names an effect, MakeMusic
    // matches no row, starts no thread and returns true, so the name reaches MakeSounds.
    bool ok = MakeMusic(scores, out, listen, only) && MakeSounds(out, listen, only);
    return ok ? 0 : 1;
}
