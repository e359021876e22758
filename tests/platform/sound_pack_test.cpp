// Luna's sound module on its own: sound packs good and bad, the command queue, the mixer
// and the headless WAV output.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/luna/luna_internal.h"
#include "platform/luna/luna_test.h"
#include "platform/luna/sound_internal.h"
#include "tests/support/sound_fixtures.h"

// The platform suite runs no game; weak, so that another file of the suite may define them.
__attribute__((weak)) void GameInit() {}
__attribute__((weak)) void GameMain(int, char**) {}
__attribute__((weak)) void LogSystemInformation() {}

namespace {

using SoundFixtures::PackEntry;

// A headless platform on a folder of its own, with the mix written to out.wav.
class SoundModule : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = SoundFixtures::MakeTempDir("sound-module");
        ASSERT_FALSE(folder_.empty());
        LunaTest::ResetPlatform();
        LunaTest::SetExeDirectory(folder_.c_str());
        LunaTest::SetAudioOut(WavPath().c_str());
        ASSERT_TRUE(LunaTest::StartPlatform());
    }
    void TearDown() override {
        LunaTest::StopPlatform();
        SoundFixtures::RemoveTempDir(folder_);
    }

    std::string WavPath() const { return folder_ + "/out.wav"; }
    std::string PackPath() const { return folder_ + "/pack.lsd"; }
    void WritePack(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(SoundFixtures::WriteBytes(PackPath(), bytes));
    }
    // Stops the platform (closing the WAV file) and reads the mix back.
    SoundFixtures::Wav Finish() {
        LunaTest::StopPlatform();
        return SoundFixtures::ReadWav(WavPath());
    }
    // Lines of the log that mention the text.
    int LogLinesWith(const std::string& text) {
        std::string log = LunaTest::ReadLog();
        int lines = 0;
        size_t start = 0;
        while (start < log.size()) {
            size_t end = log.find('\n', start);
            if (end == std::string::npos) {
                end = log.size();
            }
            if (log.substr(start, end - start).find(text) != std::string::npos) {
                ++lines;
            }
            start = end + 1;
        }
        return lines;
    }

    std::string folder_;
};

PackEntry Tone(const std::string& name, double seconds = 0.1, int16_t level = 8000) {
    PackEntry entry;
    entry.name = name;
    entry.samples = SoundFixtures::SquareWave16(seconds, 44100, level);
    return entry;
}

constexpr size_t kFrame = SoundFixtures::kFramesPerVideoFrame;

// 8-bit mono at the rate: one byte a frame, so the byte count is the length in frames.
PackEntry Mono8(const std::string& name, uint32_t rate, size_t frames) {
    PackEntry entry;
    entry.name = name;
    entry.bits = 8;
    entry.rate = rate;
    entry.samples.assign(frames, 0x90);
    return entry;
}

TEST_F(SoundModule, HeadlessMixesExactlyOneFrameOfSamplesPerFrame) {
    for (int i = 0; i < 10; ++i) {
        LunaTest::AdvanceFrame();
    }
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.Frames(), 10 * kFrame);
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, wav.Frames()), 0);
}

TEST_F(SoundModule, EffectSoundsFromTheFrameItIsPlayedForItsLength) {
    WritePack(SoundFixtures::MakePack({Tone("other"), Tone("beep", 0.1, 8000)}));
    CSound* sound = LunaSound::Load(PackPath().c_str(), "beep");
    ASSERT_NE(sound, nullptr);
    LunaTest::AdvanceFrame();
    LunaTest::AdvanceFrame();
    LunaSound::Play(sound, 0);
    for (int i = 0; i < 20; ++i) {
        LunaTest::AdvanceFrame();
    }
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, 2 * kFrame), 0);
    // 0.1 s is 4410 frames, six video frames
    EXPECT_EQ(SoundFixtures::Peak(wav, 2 * kFrame, 2 * kFrame + 4410), 8000);
    EXPECT_EQ(SoundFixtures::Peak(wav, 2 * kFrame + 4410, wav.Frames()), 0);
}

TEST_F(SoundModule, VolumeScalesAndPlayingAgainStartsOverRatherThanDoubling) {
    WritePack(SoundFixtures::MakePack({Tone("beep", 0.5, 10000)}));
    CSound* sound = LunaSound::Load(PackPath().c_str(), "beep");
    LunaSound::SetVolume(sound, 50.0f);
    LunaSound::Play(sound, 0);
    LunaSound::Play(sound, 0); // the same frame: one voice from the start
    LunaTest::AdvanceFrame();
    LunaSound::Play(sound, 0); // still sounding: back to its start
    LunaTest::AdvanceFrame();
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, 2 * kFrame), 5000);
    // the second frame repeats the first sample for sample
    std::vector<int16_t> first(wav.samples.begin(), wav.samples.begin() + 2 * kFrame);
    std::vector<int16_t> second(wav.samples.begin() + 2 * kFrame, wav.samples.end());
    EXPECT_EQ(first, second);
}

TEST_F(SoundModule, CommandsRunInTheOrderQueuedAlsoWhenManyWait) {
    WritePack(SoundFixtures::MakePack({Tone("beep", 0.5, 10000)}));
    CSound* sound = LunaSound::Load(PackPath().c_str(), "beep");
    for (int i = 1; i <= 1000; ++i) {
        LunaSound::SetVolume(sound, static_cast<float>(i % 100));
    }
    LunaSound::SetVolume(sound, 25.0f);
    LunaSound::Play(sound, 0);
    LunaTest::AdvanceFrame();
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, kFrame), 2500);
}

TEST_F(SoundModule, LoudVoicesSaturateInsteadOfWrapping) {
    WritePack(SoundFixtures::MakePack({Tone("a", 0.1, 30000), Tone("b", 0.1, 30000)}));
    CSound* a = LunaSound::Load(PackPath().c_str(), "a");
    CSound* b = LunaSound::Load(PackPath().c_str(), "b");
    LunaSound::Play(a, 0);
    LunaSound::Play(b, 0);
    LunaTest::AdvanceFrame();
    SoundFixtures::Wav wav = Finish();
    ASSERT_EQ(wav.Frames(), kFrame);
    // the square waves start high together: the sum stays at the top, never negative
    EXPECT_EQ(wav.samples[0], 32767);
    EXPECT_EQ(wav.samples[50 * 2], -32768);
}

TEST(Mixer, AccumulateScalesAndSaturateClamps) {
    int32_t sum[4] = {0, 0, 0, 0};
    const int16_t samples[4] = {32767, -32768, 1000, -1000};
    LunaAccumulate(sum, samples, 4, 1 << 16);
    LunaAccumulate(sum, samples, 4, 1 << 15);
    int16_t out[4];
    LunaSaturate(out, sum, 4);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    EXPECT_EQ(out[2], 1500);
    EXPECT_EQ(out[3], -1500);
}

TEST_F(SoundModule, LoopingRepeatsAndStopSilences) {
    WritePack(SoundFixtures::MakePack({Tone("loop", 0.02, 6000)}));
    CSound* sound = LunaSound::Load(PackPath().c_str(), "loop");
    LunaSound::Play(sound, 1);
    for (int i = 0; i < 10; ++i) {
        LunaTest::AdvanceFrame();
    }
    LunaSound::WaitCommand();
    EXPECT_EQ(LunaSound::IsPlay(sound), 1);
    LunaSound::Stop(sound);
    LunaTest::AdvanceFrame();
    EXPECT_EQ(LunaSound::IsPlay(sound), 0);
    SoundFixtures::Wav wav = Finish();
    // 0.02 s is 882 frames: the last looping frame is long past its end
    EXPECT_EQ(SoundFixtures::Peak(wav, 9 * kFrame, 10 * kFrame), 6000);
    EXPECT_EQ(SoundFixtures::Peak(wav, 10 * kFrame, 11 * kFrame), 0);
}

TEST_F(SoundModule, FormatsAreConvertedToTheDevice) {
    struct Case {
        const char* name;
        PackEntry entry;
    };
    PackEntry mono8;
    mono8.name = "mono8";
    mono8.bits = 8;
    mono8.rate = 22050;
    mono8.samples = SoundFixtures::SquareWave8(0.1, 22050, 100);
    PackEntry stereo16 = Tone("stereo16");
    stereo16.channels = 2;
    stereo16.rate = 11025;
    stereo16.samples = SoundFixtures::SquareWave16(0.1, 11025, 9000, 2);
    WritePack(SoundFixtures::MakePack({mono8, stereo16}));
    for (const char* name : {"mono8", "stereo16"}) {
        std::vector<int16_t> samples;
        std::string error;
        ASSERT_TRUE(LunaReadSoundPack(PackPath(), name, &samples, &error)) << name << error;
        // a tenth of a second at 44.1 kHz stereo, give or take the resampler's edges
        EXPECT_NEAR(static_cast<double>(samples.size()) / 2, 4410.0, 64.0) << name;
        int peak = 0;
        for (int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 5000) << name;
    }
}

TEST_F(SoundModule, NamesMatchExactlyAndTheFirstEntryWins) {
    WritePack(SoundFixtures::MakePack({Tone("Beep", 0.1, 1000), Tone("beep", 0.1, 2000),
                                       Tone("beep", 0.1, 3000), Tone("beeper", 0.1, 4000)}));
    std::vector<int16_t> samples;
    std::string error;
    ASSERT_TRUE(LunaReadSoundPack(PackPath(), "beep", &samples, &error)) << error;
    EXPECT_EQ(samples[0], 2000);
    ASSERT_TRUE(LunaReadSoundPack(PackPath(), "beeper", &samples, &error)) << error;
    EXPECT_EQ(samples[0], 4000);
    EXPECT_FALSE(LunaReadSoundPack(PackPath(), "bee", &samples, &error));
    EXPECT_FALSE(LunaReadSoundPack(PackPath(), "BEEP", &samples, &error));
}

TEST_F(SoundModule, BadPacksLeaveTheSoundSilentWithOneLogLine) {
    auto with = [](PackEntry entry, auto change) {
        change(entry);
        return entry;
    };
    std::vector<uint8_t> cutHeader = SoundFixtures::MakePack({Tone("bad")});
    cutHeader.resize(4 + 20);
    std::vector<uint8_t> cutData = SoundFixtures::MakePack({Tone("bad")});
    cutData.resize(cutData.size() - 10);
    struct Case {
        const char* what;
        std::vector<uint8_t> pack;
    };
    const std::vector<Case> cases = {
        {"wrong magic", SoundFixtures::MakePack({Tone("bad")}, std::string("RIFF"))},
        {"an empty file", {}},
        {"an entry header cut short", cutHeader},
        {"entry data cut short", cutData},
        {"n beyond the end of the file",
         SoundFixtures::MakePack(
             {with(Tone("bad"), [](PackEntry& e) { e.sizeField = 0xFFFFFFF0; })})},
        {"n beyond the end in an entry before it",
         SoundFixtures::MakePack(
             {with(Tone("x"), [](PackEntry& e) { e.sizeField = 1u << 30; }), Tone("bad")})},
        {"a zero n",
         SoundFixtures::MakePack({with(Tone("bad"), [](PackEntry& e) { e.sizeField = 0; })})},
        {"an unknown format tag",
         SoundFixtures::MakePack({with(Tone("bad"), [](PackEntry& e) { e.formatTag = 2; })})},
        {"three channels",
         SoundFixtures::MakePack({with(Tone("bad"), [](PackEntry& e) { e.channels = 3; })})},
        {"zero channels",
         SoundFixtures::MakePack({with(Tone("bad"), [](PackEntry& e) { e.channels = 0; })})},
        {"24 bits",
         SoundFixtures::MakePack({with(Tone("bad"), [](PackEntry& e) { e.bits = 24; })})},
        {"a zero rate",
         SoundFixtures::MakePack({with(Tone("bad"), [](PackEntry& e) { e.rate = 0; })})},
        {"no such name", SoundFixtures::MakePack({Tone("good")})},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::string path = folder_ + "/bad" + std::to_string(i) + ".lsd";
        ASSERT_TRUE(SoundFixtures::WriteBytes(path, cases[i].pack));
        int before = LogLinesWith(path);
        CSound* sound = LunaSound::Load(path.c_str(), "bad");
        ASSERT_NE(sound, nullptr);
        LunaSound::SetVolume(sound, 100.0f);
        LunaSound::Play(sound, 1);
        LunaSound::WaitCommand();
        EXPECT_EQ(LunaSound::IsPlay(sound), 0);
        EXPECT_EQ(LogLinesWith(path) - before, 1);
        sound->Release();
    }
    LunaSound::Load((folder_ + "/missing.lsd").c_str(), "bad");
    for (int i = 0; i < 3; ++i) {
        LunaTest::AdvanceFrame();
    }
    EXPECT_EQ(LogLinesWith("missing.lsd"), 1);
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(wav.Frames(), 3 * kFrame);
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, wav.Frames()), 0);
}

// What an entry may cost is bounded twice: a minute once converted, and SDL's work buffer
// (16 bytes a byte of 8-bit mono above 44.1 kHz) at 64 MiB.
TEST_F(SoundModule, AnEntryThatWouldCostMoreThanAnyEffectIsRefused) {
    struct Case {
        const char* what;
        PackEntry entry;
        bool reads;
    };
    const Case cases[] = {
        {"a minute at 1 Hz", Mono8("e", 1, 60), true},
        {"a minute and a second at 1 Hz", Mono8("e", 1, 61), false},
        {"2,800 bytes at 1 Hz", Mono8("e", 1, 2800), false},
        {"64 MiB of work at 96 kHz", Mono8("e", 96000, 4u << 20), true},
        {"beyond 64 MiB at 96 kHz", Mono8("e", 96000, (4u << 20) + 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePack(SoundFixtures::MakePack({c.entry}));
        std::vector<int16_t> samples;
        std::string error;
        EXPECT_EQ(LunaReadSoundPack(PackPath(), "e", &samples, &error), c.reads) << error;
        EXPECT_EQ(error.empty(), c.reads);
    }
}

// Eight frames at the highest rate come to less than one frame at the mixer's: an entry of
// no samples, which reads and plays as silence.
TEST_F(SoundModule, AnEntryShorterThanOneMixerFrameReadsAsNoSamples) {
    WritePack(SoundFixtures::MakePack({Mono8("tick", 999999, 8)}));
    std::vector<int16_t> samples = {1, 2};
    std::string error;
    EXPECT_TRUE(LunaReadSoundPack(PackPath(), "tick", &samples, &error)) << error;
    EXPECT_TRUE(samples.empty());
}

TEST_F(SoundModule, ARefusedEntryLeavesTheOthersOfItsPackPlaying) {
    WritePack(SoundFixtures::MakePack(
        {Tone("before", 0.1, 3000), Mono8("slow", 1, 2800), Tone("after", 0.1, 3000)}));
    CSound* before = LunaSound::Load(PackPath().c_str(), "before");
    CSound* slow = LunaSound::Load(PackPath().c_str(), "slow");
    CSound* after = LunaSound::Load(PackPath().c_str(), "after");
    LunaSound::Play(before, 0);
    LunaSound::Play(slow, 1);
    LunaSound::Play(after, 0);
    LunaSound::WaitCommand();
    EXPECT_EQ(LunaSound::IsPlay(slow), 0);
    EXPECT_EQ(LogLinesWith("\"slow\""), 1);
    LunaTest::AdvanceFrame();
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, kFrame), 6000); // both tones, nothing else
}

// The address space in use now, from the kernel's status of the process; 0 when unknown.
uint64_t AddressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        unsigned long long kib = 0;
        if (std::sscanf(line.c_str(), "VmSize: %llu kB", &kib) == 1) {
            return kib << 10;
        }
    }
    return 0;
}

// In a child process: an entry within the bounds but beyond an address-space limit set
// after the start. Exits 0 when the load was refused with its log line and the sound that
// loaded before still plays; an exception escaping the sound thread would abort instead.
[[noreturn]] void LoadUnderAnAddressSpaceLimit() {
    std::string folder = SoundFixtures::MakeTempDir("sound-limit");
    std::string pack = folder + "/pack.lsd";
    // The most work SDL may be given, 64 MiB: more than the limit leaves, and more than the
    // sound thread's malloc arena holds in reserve.
    bool ok =
        !folder.empty() &&
        SoundFixtures::WriteBytes(pack, SoundFixtures::MakePack({Tone("small", 0.5, 3000),
                                                                 Mono8("big", 96000, 4u << 20)}));
    LunaTest::SetExeDirectory(folder.c_str());
    LunaTest::SetAudioOut("");
    ok = ok && LunaTest::StartPlatform();
    CSound* small = LunaSound::Load(pack.c_str(), "small");
    LunaSound::WaitCommand();
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = AddressSpaceBytes() + (16u << 20);
    ok = ok && setrlimit(RLIMIT_AS, &limit) == 0;
    CSound* big = LunaSound::Load(pack.c_str(), "big");
    LunaSound::Play(big, 1);
    LunaSound::Play(small, 1);
    LunaSound::WaitCommand();
    ok = ok && LunaSound::IsPlay(big) == 0 && LunaSound::IsPlay(small) == 1;
    const std::string log = LunaTest::ReadLog();
    ok = ok && log.find("\"big\" from " + pack + ": out of memory\n") != std::string::npos;
    if (!ok) {
        std::fprintf(stderr, "log:\n%s", log.c_str());
    }
    LunaTest::StopPlatform();
    SoundFixtures::RemoveTempDir(folder);
    std::_Exit(ok ? 0 : 1);
}

TEST(SoundModuleMemory, AnEntryThatFindsNoMemoryIsRefusedAndTheSoundThreadRunsOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own bookkeeping does not run under an address-space limit";
#endif
    EXPECT_EXIT(LoadUnderAnAddressSpaceLimit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(SoundModule, CallsAreTracedAtCallTime) {
    WritePack(SoundFixtures::MakePack({Tone("beep")}));
    LunaTest::ClearTrace();
    CSound* sound = LunaSound::Load(PackPath().c_str(), "beep");
    LunaSound::SetVolume(sound, 70.0f);
    LunaSound::Play(sound, 0);
    LunaSound::Stop(sound);
    sound->Release();
    LunaSound::Play(nullptr, 0); // nothing for a null sound
    std::vector<std::string> sound_events;
    for (const std::string& event : LunaTest::Events()) {
        if (event.rfind("se ", 0) == 0) {
            sound_events.push_back(event);
        }
    }
    EXPECT_EQ(sound_events,
              (std::vector<std::string>{"se load beep", "se volume beep 70", "se play beep 0",
                                        "se stop beep", "se release beep"}));
}

TEST_F(SoundModule, ReleasedSoundFallsSilentAndShutdownFreesTheRest) {
    WritePack(SoundFixtures::MakePack({Tone("a", 1.0, 4000), Tone("b", 1.0, 4000)}));
    CSound* a = LunaSound::Load(PackPath().c_str(), "a");
    LunaSound::Load(PackPath().c_str(), "b"); // never released: Luna's shutdown frees it
    LunaSound::Play(a, 1);
    LunaTest::AdvanceFrame();
    a->Release();
    LunaTest::AdvanceFrame();
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, kFrame), 4000);
    EXPECT_EQ(SoundFixtures::Peak(wav, kFrame, 2 * kFrame), 0);
}

} // namespace
