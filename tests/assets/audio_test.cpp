// The game's own sound: every slice of pack_m.dat is one whole Ogg Vorbis stream that decodes
// to its end, lasts as its use needs, loops without a click where it loops, and opens and
// plays through the music module; every effect that the game names is a well-formed 16-bit
// mono PCM entry of sound/sound_p.lsd that the sound module reads; nothing clips; the shot
// and the kill stand out over the music at the game's volumes.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ayame/ayame.h"
#include "platform/luna/audio_device.h"
#include "platform/luna/sound_internal.h"
#include "sound/sound_setup.h"
#include "tests/support/game_harness.h"
#include "tests/support/paths.h"
#include "tests/support/sound_fixtures.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string MusicPackPath() {
    return TestPaths::AssetsDir() + "/" + kBgmTable[0].file;
}

// The effect pack as the table names it, in the repository's game folder.
std::string EffectPackPath() {
    std::string pack = kSeTable[0].pack;
    std::replace(pack.begin(), pack.end(), '\\', '/');
    if (pack.rfind("./", 0) == 0) {
        pack = pack.substr(2);
    }
    return TestPaths::AssetsDir() + "/" + pack;
}

// What each music row is played for.
struct TrackUse {
    bool loops;
    double minSeconds;
    double maxSeconds;
};

const TrackUse kUses[kBgmCount] = {
    {false, 2.0, 7.0},  // stage clear: over before the result buttons
    {true, 15.0, 65.0}, // ending: the ending lasts 65 seconds
    {true, 15.0, 60.0}, // stage music
    {true, 15.0, 60.0}, {true, 15.0, 60.0}, {true, 15.0, 60.0}, {false, 3.0, 12.0}, // game over
    {true, 15.0, 60.0}, // title and stage select
};

// A byte range read as a file: the decoder sees nothing outside the slice.
struct Slice {
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

size_t SliceRead(void* out, size_t size, size_t count, void* source) {
    auto* s = static_cast<Slice*>(source);
    size_t bytes = std::min(size * count, s->size - s->position);
    std::memcpy(out, s->data + s->position, bytes);
    s->position += bytes;
    return size == 0 ? 0 : bytes / size;
}

int SliceSeek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<Slice*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? s->position : s->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(s->size)) {
        return -1;
    }
    s->position = static_cast<size_t>(to);
    return 0;
}

long SliceTell(void* source) {
    return static_cast<long>(static_cast<Slice*>(source)->position);
}

struct Decoded {
    bool ok = false;
    std::string error;
    int rate = 0;
    int channels = 0;
    long streams = 0;
    ogg_int64_t pcmTotal = 0;
    std::vector<std::vector<float>> samples; // per channel
};

// Decodes the whole slice; any error from the decoder fails it.
Decoded Decode(const uint8_t* data, size_t size) {
    Decoded d;
    Slice slice{data, size};
    ov_callbacks callbacks = {SliceRead, SliceSeek, nullptr, SliceTell};
    OggVorbis_File file;
    int status = ov_open_callbacks(&slice, &file, nullptr, 0, callbacks);
    if (status != 0) {
        d.error = "ov_open_callbacks: " + std::to_string(status);
        return d;
    }
    vorbis_info* info = ov_info(&file, -1);
    d.rate = static_cast<int>(info->rate);
    d.channels = info->channels;
    d.streams = ov_streams(&file);
    d.pcmTotal = ov_pcm_total(&file, -1);
    d.samples.resize(static_cast<size_t>(d.channels));
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        long got = ov_read_float(&file, &pcm, 4096, &link);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            d.error = "ov_read_float: " + std::to_string(got);
            ov_clear(&file);
            return d;
        }
        for (int c = 0; c < d.channels; ++c) {
            d.samples[c].insert(d.samples[c].end(), pcm[c], pcm[c] + got);
        }
    }
    ov_clear(&file);
    d.ok = true;
    return d;
}

// Walks the Ogg pages of a slice: one logical stream from its first page to its last, the
// pages in sequence and the slice ending exactly with the page that ends the stream.
bool WalkPages(const uint8_t* data, size_t size, std::string* error) {
    size_t at = 0;
    uint32_t serial = 0, sequence = 0;
    bool ended = false;
    while (at < size) {
        if (ended) {
            *error = "bytes after the end of the stream at " + std::to_string(at);
            return false;
        }
        if (size - at < 27 || std::memcmp(data + at, "OggS", 4) != 0) {
            *error = "no page at " + std::to_string(at);
            return false;
        }
        const uint8_t* page = data + at;
        uint8_t flags = page[5];
        uint32_t pageSerial =
            page[14] | page[15] << 8 | page[16] << 16 | static_cast<uint32_t>(page[17]) << 24;
        uint32_t pageSequence =
            page[18] | page[19] << 8 | page[20] << 16 | static_cast<uint32_t>(page[21]) << 24;
        size_t segments = page[26];
        if (size - at < 27 + segments) {
            *error = "a page header is cut short at " + std::to_string(at);
            return false;
        }
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) {
            body += page[27 + i];
        }
        bool first = at == 0;
        if (first != ((flags & 0x02) != 0)) {
            *error = "the stream does not begin on the first page";
            return false;
        }
        if (first) {
            serial = pageSerial;
        } else if (pageSerial != serial || pageSequence != sequence + 1) {
            *error = "a page out of the stream or out of order at " + std::to_string(at);
            return false;
        }
        sequence = pageSequence;
        ended = (flags & 0x04) != 0;
        at += 27 + segments + body;
    }
    if (at != size || !ended) {
        *error = "the slice ends inside the stream";
        return false;
    }
    return true;
}

double PeakOf(const std::vector<float>& x) {
    double peak = 0.0;
    for (float v : x) {
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    }
    return peak;
}

double RmsOf(const std::vector<float>& x, size_t from, size_t count) {
    double sum = 0.0;
    size_t to = std::min(x.size(), from + count);
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(x[i]) * x[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The loudest stretch of `window` samples, as RMS, stepping half a window at a time.
double LoudestWindow(const std::vector<float>& x, size_t window) {
    double loudest = 0.0;
    for (size_t at = 0; at + window <= x.size(); at += window / 2) {
        loudest = std::max(loudest, RmsOf(x, at, window));
    }
    return loudest;
}

std::vector<float> MonoMix(const Decoded& d) {
    std::vector<float> mono(d.samples[0].size(), 0.0f);
    for (const auto& channel : d.samples) {
        for (size_t i = 0; i < mono.size(); ++i) {
            mono[i] += channel[i] / static_cast<float>(d.channels);
        }
    }
    return mono;
}

class MusicPack : public ::testing::Test {
  protected:
    void SetUp() override { pack_ = ReadFile(MusicPackPath()); }
    Decoded DecodeRow(size_t row) {
        return Decode(pack_.data() + kBgmTable[row].offset, kBgmTable[row].size);
    }

    std::vector<uint8_t> pack_;
};

TEST_F(MusicPack, HoldsTheEightSlicesBackToBackAndNothingElse) {
    uint32_t next = 0;
    for (size_t row = 0; row < kBgmCount; ++row) {
        EXPECT_EQ(kBgmTable[row].offset, next) << "row " << row;
        next = kBgmTable[row].offset + kBgmTable[row].size;
    }
    EXPECT_EQ(next, 706988u);
    EXPECT_EQ(pack_.size(), 706988u);
}

TEST_F(MusicPack, EverySliceIsOneWholeStreamThatDecodesToItsEndAndFitsItsUse) {
    ASSERT_EQ(pack_.size(), 706988u);
    for (size_t row = 0; row < kBgmCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        Decoded d = DecodeRow(row);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.streams, 1);
        std::string error;
        EXPECT_TRUE(WalkPages(pack_.data() + kBgmTable[row].offset, kBgmTable[row].size, &error))
            << error;
        EXPECT_TRUE(d.rate == 44100 || d.rate == 22050) << d.rate;
        ASSERT_GE(d.channels, 1);
        ASSERT_LE(d.channels, 2);
        EXPECT_EQ(static_cast<ogg_int64_t>(d.samples[0].size()), d.pcmTotal);
        double seconds = static_cast<double>(d.samples[0].size()) / d.rate;
        EXPECT_GE(seconds, kUses[row].minSeconds);
        EXPECT_LE(seconds, kUses[row].maxSeconds);
        for (const auto& channel : d.samples) {
            double peak = PeakOf(channel);
            EXPECT_LT(peak, 0.98) << "clips";
            EXPECT_GT(peak, 0.1) << "hardly audible";
        }
    }
}

// A looping track's end runs on into its start: no jump at the seam beyond what the music
// itself does between two samples, and no silence at either side of it.
TEST_F(MusicPack, LoopingTracksCloseWithoutAClickOrAGap) {
    for (size_t row = 0; row < kBgmCount; ++row) {
        if (!kUses[row].loops) {
            continue;
        }
        SCOPED_TRACE("row " + std::to_string(row));
        Decoded d = DecodeRow(row);
        ASSERT_TRUE(d.ok) << d.error;
        for (const auto& x : d.samples) {
            ASSERT_GT(x.size(), 1000u);
            std::vector<float> steps;
            for (size_t i = 1; i < x.size(); ++i) {
                steps.push_back(std::fabs(x[i] - x[i - 1]));
            }
            std::sort(steps.begin(), steps.end());
            float usual = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::fabs(x.front() - x.back()), usual);
            size_t tenth = static_cast<size_t>(d.rate / 10);
            double overall = RmsOf(x, 0, x.size());
            EXPECT_GT(RmsOf(x, 0, tenth), 0.1 * overall) << "silent start";
            EXPECT_GT(RmsOf(x, x.size() - tenth, tenth), 0.1 * overall) << "silent end";
        }
    }
}

// A track played once fades out rather than stopping on a sounding sample.
TEST_F(MusicPack, OneShotTracksEndInSilence) {
    for (size_t row = 0; row < kBgmCount; ++row) {
        if (kUses[row].loops) {
            continue;
        }
        SCOPED_TRACE("row " + std::to_string(row));
        Decoded d = DecodeRow(row);
        ASSERT_TRUE(d.ok) << d.error;
        size_t last = static_cast<size_t>(d.rate / 100);
        for (const auto& x : d.samples) {
            std::vector<float> tail(x.end() - static_cast<long>(last), x.end());
            EXPECT_LT(PeakOf(tail), 0.01);
        }
    }
}

// A device that only keeps the streams, so the test pulls the players' samples itself.
class CollectingDevice : public IDirectSound8 {
  public:
    int SampleRate() override { return kLunaSampleRate; }
    bool AddStream(AudioStream* stream) override {
        streams.insert(stream);
        return true;
    }
    void RemoveStream(AudioStream* stream) override { streams.erase(stream); }
    void Trace(const char*) override {}
    std::set<AudioStream*> streams;
};

struct AyameModule {
    void* handle = nullptr;
    AyameInitializeProc initialize = nullptr;
    AyameUninitializeProc uninitialize = nullptr;
    AyameCreateFromFileExProc createFromFileEx = nullptr;

    AyameModule() {
        handle = dlopen((TestPaths::GameDir() + "/Ayame.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return;
        }
        initialize = reinterpret_cast<AyameInitializeProc>(dlsym(handle, "Ayame_Initialize"));
        uninitialize = reinterpret_cast<AyameUninitializeProc>(dlsym(handle, "Ayame_Uninitialize"));
        createFromFileEx = reinterpret_cast<AyameCreateFromFileExProc>(
            dlsym(handle, "Ayame_CreateInstanceFromFileEx"));
    }
    ~AyameModule() {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }
};

// Every slice, opened through the game's music module exactly as the game opens it, plays
// once to its end: as many frames at the device's rate as the stream holds.
TEST_F(MusicPack, EverySlicePlaysThroughTheMusicModule) {
    AyameModule ayame;
    ASSERT_NE(ayame.handle, nullptr) << dlerror();
    ASSERT_TRUE(ayame.initialize && ayame.uninitialize && ayame.createFromFileEx);
    CollectingDevice device;
    IDirectSound8* shared = &device;
    ASSERT_TRUE(ayame.initialize(nullptr, &shared, nullptr, nullptr));
    for (size_t row = 0; row < kBgmCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        Decoded d = DecodeRow(row);
        ASSERT_TRUE(d.ok) << d.error;
        AyameInstance* player = ayame.createFromFileEx(
            MusicPackPath().c_str(), kBgmTable[row].offset, kBgmTable[row].size, 0);
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(device.streams.size(), 1u);
        AudioStream* stream = *device.streams.begin();
        ASSERT_TRUE(player->Play(0, 0));
        std::vector<int16_t> block(2 * 4096);
        size_t frames = 0;
        int16_t peak = 0;
        for (;;) {
            size_t got = stream->Render(block.data(), 4096);
            for (size_t i = 0; i < 2 * got; ++i) {
                peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(block[i])));
            }
            frames += got;
            if (got < 4096) {
                break;
            }
        }
        double expected = static_cast<double>(d.pcmTotal) * kLunaSampleRate / d.rate;
        EXPECT_NEAR(static_cast<double>(frames), expected, 2.0);
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767);
        player->Release();
        EXPECT_TRUE(device.streams.empty());
    }
    ayame.uninitialize();
}

// One entry of the effect pack.
struct PackEntry {
    std::string name;
    uint32_t bytes = 0;
    uint16_t formatTag = 0, channels = 0, blockAlign = 0, bitsPerSample = 0, extraSize = 0;
    uint32_t samplesPerSecond = 0, averageBytesPerSecond = 0;
    std::vector<float> samples;
    std::vector<int16_t> raw;
};

uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Get32(const uint8_t* p) {
    return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16;
}

// Walks the whole pack; false with a reason where an entry does not fit the layout.
bool ReadPack(const std::vector<uint8_t>& file, std::vector<PackEntry>* entries,
              std::string* error) {
    const size_t kHeader = 32 + 4 + 18;
    if (file.size() < 4 || std::memcmp(file.data(), "LSD\0", 4) != 0) {
        *error = "no LSD magic";
        return false;
    }
    size_t at = 4;
    while (at < file.size()) {
        if (file.size() - at < kHeader) {
            *error = "an entry header is cut short at " + std::to_string(at);
            return false;
        }
        const uint8_t* p = file.data() + at;
        if (std::memchr(p, 0, 32) == nullptr) {
            *error = "a name without its zero at " + std::to_string(at);
            return false;
        }
        PackEntry e;
        e.name = reinterpret_cast<const char*>(p);
        e.bytes = Get32(p + 32);
        e.formatTag = Get16(p + 36);
        e.channels = Get16(p + 38);
        e.samplesPerSecond = Get32(p + 40);
        e.averageBytesPerSecond = Get32(p + 44);
        e.blockAlign = Get16(p + 48);
        e.bitsPerSample = Get16(p + 50);
        e.extraSize = Get16(p + 52);
        if (e.bytes > file.size() - at - kHeader) {
            *error = e.name + ": the data runs past the end of the pack";
            return false;
        }
        for (size_t i = 0; i + 1 < e.bytes; i += 2) {
            auto v = static_cast<int16_t>(Get16(p + kHeader + i));
            e.raw.push_back(v);
            e.samples.push_back(static_cast<float>(v) / 32768.0f);
        }
        entries->push_back(std::move(e));
        at += kHeader + entries->back().bytes;
    }
    return true;
}

class SoundPack : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ReadPack(ReadFile(EffectPackPath()), &entries_, &error)) << error;
        for (const PackEntry& e : entries_) {
            byName_.emplace(e.name, &e); // the first entry of a name is the one Luna takes
        }
    }
    const PackEntry* Find(const char* name) {
        auto found = byName_.find(name);
        return found == byName_.end() ? nullptr : found->second;
    }

    std::vector<PackEntry> entries_;
    std::map<std::string, const PackEntry*> byName_;
};

TEST_F(SoundPack, EveryNamedEffectIsAWellFormedMonoPcmEntryThatDoesNotClip) {
    for (const SeEntry& row : kSeTable) {
        SCOPED_TRACE(row.name);
        const PackEntry* e = Find(row.name);
        ASSERT_NE(e, nullptr) << "missing";
        EXPECT_EQ(e->formatTag, 1);
        EXPECT_EQ(e->channels, 1);
        EXPECT_EQ(e->bitsPerSample, 16);
        EXPECT_TRUE(e->samplesPerSecond == 22050 || e->samplesPerSecond == 44100);
        EXPECT_EQ(e->averageBytesPerSecond, e->samplesPerSecond * 2);
        EXPECT_EQ(e->blockAlign, 2);
        EXPECT_EQ(e->extraSize, 0);
        ASSERT_GT(e->bytes, 0u);
        EXPECT_EQ(e->bytes % 2, 0u);
        double seconds = static_cast<double>(e->raw.size()) / e->samplesPerSecond;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 3.0);
        int16_t lowest = *std::min_element(e->raw.begin(), e->raw.end());
        int16_t highest = *std::max_element(e->raw.begin(), e->raw.end());
        EXPECT_GT(lowest, -32767) << "clips";
        EXPECT_LT(highest, 32767) << "clips";
        EXPECT_GT(PeakOf(e->samples), 0.2) << "hardly audible";
    }
}

TEST_F(SoundPack, TheSoundModuleReadsEveryNamedEffect) {
    for (const SeEntry& row : kSeTable) {
        std::vector<int16_t> samples;
        std::string error;
        EXPECT_TRUE(LunaReadSoundPack(EffectPackPath(), row.name, &samples, &error))
            << row.name << ": " << error;
        EXPECT_FALSE(samples.empty()) << row.name;
    }
}

// The kills pick a civilian's cry from six rows and a zombie's groan from eight: each one a
// voice of its own.
TEST_F(SoundPack, TheVoicesThatKillsPickAreAllDifferent) {
    const std::vector<uint32_t> cries = {11, 12, 13, 14, 15, 16};
    const std::vector<uint32_t> groans = {23, 24, 26, 27, 28, 29, 30, 31};
    for (const auto& group : {cries, groans}) {
        std::set<std::vector<int16_t>> distinct;
        for (uint32_t row : group) {
            const PackEntry* e = Find(kSeTable[row].name);
            ASSERT_NE(e, nullptr) << kSeTable[row].name;
            distinct.insert(e->raw);
        }
        EXPECT_EQ(distinct.size(), group.size());
    }
}

// At the game's volumes (music 80, effects 70) the loudest moment of the shot and of the
// kill is well above the loudest moment of any looping track.
TEST(Loudness, TheShotAndTheKillStandOutOverTheMusic) {
    std::vector<uint8_t> music = ReadFile(MusicPackPath());
    ASSERT_EQ(music.size(), 706988u);
    double loudestMusic = 0.0;
    for (size_t row = 0; row < kBgmCount; ++row) {
        if (!kUses[row].loops) {
            continue;
        }
        Decoded d = Decode(music.data() + kBgmTable[row].offset, kBgmTable[row].size);
        ASSERT_TRUE(d.ok) << d.error;
        loudestMusic = std::max(loudestMusic, LoudestWindow(MonoMix(d), d.rate / 20) * 0.8);
    }
    std::vector<PackEntry> entries;
    std::string error;
    ASSERT_TRUE(ReadPack(ReadFile(EffectPackPath()), &entries, &error)) << error;
    for (uint32_t row : {kSeAug, kSeCrash21}) {
        auto e = std::find_if(entries.begin(), entries.end(),
                              [&](const PackEntry& p) { return p.name == kSeTable[row].name; });
        ASSERT_NE(e, entries.end());
        double loudest = LoudestWindow(e->samples, e->samplesPerSecond / 20) * 0.7;
        EXPECT_GT(loudest, 1.5 * loudestMusic) << kSeTable[row].name;
    }
}

// The game run headless from its first logo into the title: once the title comes up, its
// output is the title theme, sample for sample, at the music's volume of 80.
TEST(TitleRun, FromTheLogosIntoTheTitleTheOutputIsTheTitleTheme) {
    namespace fs = std::filesystem;
    const int kRunFrames = 700; // the title comes up in frame 378 without clicks
    const size_t kTitleFrame = 378;
    TestGameFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const fs::directory_entry& entry : fs::directory_iterator(TestPaths::GameDir())) {
        std::string name = entry.path().filename().string();
        if (name == "debug.log") {
            continue;
        }
        std::error_code error;
        fs::copy(entry.path(), folder.File(name), fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << name << ": " << error.message();
    }
    ProcessResult run = RunProcess(folder.path(),
                                   "LUNA_HEADLESS=1 LUNA_MAX_FRAMES=" + std::to_string(kRunFrames) +
                                       " LUNA_AUDIO_OUT=out.wav",
                                   "./zombiechain");
    ASSERT_EQ(run.status, 0) << run.output;
    SoundFixtures::Wav wav = SoundFixtures::ReadWav(folder.File("out.wav"));
    std::vector<uint8_t> music = ReadFile(folder.File(kBgmTable[kBgmTitle].file));
    ASSERT_EQ(wav.channels, 2);
    ASSERT_EQ(wav.rate, kLunaSampleRate);
    ASSERT_EQ(music.size(), 706988u);

    // The logos are silent; the music starts with the title.
    size_t onset = 0;
    while (onset < wav.Frames() && wav.samples[2 * onset] == 0 && wav.samples[2 * onset + 1] == 0) {
        ++onset;
    }
    size_t titleStart = (kTitleFrame - 1) * SoundFixtures::kFramesPerVideoFrame;
    EXPECT_GE(onset, titleStart - 2 * SoundFixtures::kFramesPerVideoFrame);
    EXPECT_LE(onset, titleStart + 2 * SoundFixtures::kFramesPerVideoFrame);

    Decoded title = Decode(music.data() + kBgmTable[kBgmTitle].offset, kBgmTable[kBgmTitle].size);
    ASSERT_TRUE(title.ok) << title.error;
    ASSERT_EQ(title.rate, kLunaSampleRate);
    double both = 0.0, heard = 0.0, theme = 0.0;
    size_t compared = 0;
    for (size_t k = 0; onset + k < wav.Frames() && k < title.samples[0].size(); ++k) {
        for (int c = 0; c < 2; ++c) {
            double x = wav.samples[2 * (onset + k) + c] / 32768.0;
            double y = title.samples[title.channels == 1 ? 0 : c][k];
            both += x * y;
            heard += x * x;
            theme += y * y;
        }
        ++compared;
    }
    ASSERT_GT(compared, static_cast<size_t>(5 * kLunaSampleRate));
    EXPECT_GT(both / std::sqrt(heard * theme), 0.99) << "the output is not the title theme";
    EXPECT_NEAR(both / theme, 0.8, 0.02) << "the music's volume";
}

} // namespace
