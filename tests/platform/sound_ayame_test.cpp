// The music module Ayame.so over Luna's audio device: players of Ogg Vorbis byte ranges,
// heard through the headless WAV output.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ayame/ayame.h"
#include "platform/luna/luna_test.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Audio frames mixed per video frame: video frame n covers n * kFrame up to (n + 1) * kFrame in
// the WAV, which is how the tests find a moment in the recording.
constexpr size_t kFrame = SoundFixtures::kFramesPerVideoFrame;

// The real module opened beside a headless platform whose mix goes to out.wav.
class AyameModule : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = SoundFixtures::MakeTempDir("ayame");
        ASSERT_FALSE(folder_.empty());
        // The reset comes before the settings, as it would undo them, and the settings come before
        // the start that uses them.
        LunaTest::ResetPlatform();
        LunaTest::SetExeDirectory(folder_.c_str());
        LunaTest::SetAudioOut((folder_ + "/out.wav").c_str());
        ASSERT_TRUE(LunaTest::StartPlatform());
        // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL
        // keeps the module's names private, so they are reached through dlsym.
        module_ = dlopen((std::string(ZC_GAME_DIR) + "/Ayame.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        initialize_ = Get<AyameInitializeProc>("Ayame_Initialize");
        uninitialize_ = Get<AyameUninitializeProc>("Ayame_Uninitialize");
        createEx_ = Get<AyameCreateFromFileExProc>("Ayame_CreateInstanceFromFileEx");
        createFromMemory_ = Get<AyameCreateFromMemoryProc>("Ayame_CreateInstanceFromMemory");
        ASSERT_TRUE(initialize_ && uninitialize_ && createEx_ && createFromMemory_);
        IDirectSound8* device = LunaSound::GetDirectSound();
        ASSERT_NE(device, nullptr);
        ASSERT_TRUE(initialize_(nullptr, &device, nullptr, nullptr));
    }
    // Also runs when an assertion in SetUp has failed, hence the null checks. The module is closed
    // last because uninitialize_ points to code inside it.
    void TearDown() override {
        if (uninitialize_ != nullptr) {
            uninitialize_();
        }
        LunaTest::StopPlatform();
        if (module_ != nullptr) {
            dlclose(module_);
        }
        SoundFixtures::RemoveTempDir(folder_);
    }
    template <typename Proc> Proc Get(const char* name) {
        return reinterpret_cast<Proc>(dlsym(module_, name));
    }

    // A file of junk, the stream, more junk; returns the stream's offset.
    uint32_t WriteMusicFile(const std::vector<uint8_t>& stream) {
        // The two kinds of junk surround the stream, 1000 bytes before and 777 after, so a player
        // that ignores its offset or size meets bytes that are not Ogg.
        std::vector<uint8_t> bytes(1000 + stream.size() + 777, 0xA5);
        std::fill_n(bytes.begin(), 1000, 0x5A);
        std::copy(stream.begin(), stream.end(), bytes.begin() + 1000);
        EXPECT_TRUE(SoundFixtures::WriteBytes(MusicPath(), bytes));
        return 1000;
    }
    std::string MusicPath() const { return folder_ + "/music.dat"; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            LunaTest::AdvanceFrame();
        }
    }
    // Ends the run and reads the finished recording, so no frames or player calls may follow.
    // Clearing uninitialize_ keeps TearDown from calling it again; StopPlatform does get called a
    // second time there.
    SoundFixtures::Wav Finish() {
        uninitialize_();
        uninitialize_ = nullptr;
        LunaTest::StopPlatform();
        return SoundFixtures::ReadWav(folder_ + "/out.wav");
    }

    std::string folder_;
    void* module_ = nullptr;
    AyameInitializeProc initialize_ = nullptr;
    AyameUninitializeProc uninitialize_ = nullptr;
    AyameCreateFromFileExProc createEx_ = nullptr;
    AyameCreateFromMemoryProc createFromMemory_ = nullptr;
};

TEST_F(AyameModule, RangesThatAreNotOggVorbisGiveNoPlayer) {
    std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(0.2, 440);
    ASSERT_FALSE(tone.empty());
    uint32_t offset = WriteMusicFile(tone);
    uint32_t size = static_cast<uint32_t>(tone.size());
    EXPECT_EQ(createEx_(MusicPath().c_str(), 0, 1000, 0), nullptr);              // junk
    EXPECT_EQ(createEx_(MusicPath().c_str(), offset + 1, size - 1, 0), nullptr); // off by one
    EXPECT_EQ(createEx_(MusicPath().c_str(), offset, 40, 0), nullptr);           // cut short
    EXPECT_EQ(createEx_(MusicPath().c_str(), offset, size + 5000, 0), nullptr);  // past the end
    // Offset plus size is 0x100000F00, which wraps to 0xF00 in 32 bits, so an end computed that
    // way would look small.
    EXPECT_EQ(createEx_(MusicPath().c_str(), 0xFFFFFF00u, 0x1000, 0), nullptr);
    EXPECT_EQ(createEx_(MusicPath().c_str(), offset, 0, 0), nullptr);
    EXPECT_EQ(createEx_((folder_ + "/missing.dat").c_str(), 0, 100, 0), nullptr);
    EXPECT_EQ(createEx_(nullptr, 0, 100, 0), nullptr);
    AyameInstance* player = createEx_(MusicPath().c_str(), offset, size, 0);
    ASSERT_NE(player, nullptr);
    player->Release();
    Frames(2);
    SoundFixtures::Wav wav = Finish();
    // A player that is created and released without Play adds nothing to the mix.
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, wav.Frames()), 0);
}

TEST_F(AyameModule, PlayOncePlaysTheRangeThenFallsSilent) {
    std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(0.2, 440);
    uint32_t offset = WriteMusicFile(tone);
    AyameInstance* player = createEx_(MusicPath().c_str(), offset, tone.size(), 0);
    ASSERT_NE(player, nullptr);
    // The silent frames show that a new player waits for Play, and they place the tone's start at
    // 3 * kFrame.
    Frames(3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->Play(0, 0));
    EXPECT_TRUE(player->IsPlaying());
    Frames(30);
    EXPECT_FALSE(player->IsPlaying());
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, 3 * kFrame), 0);
    // 0.2 s is 8820 frames, about twelve video frames
    EXPECT_GT(SoundFixtures::Peak(wav, 3 * kFrame, 3 * kFrame + 8000), 10000);
    // The tone ends 8820 frames after its start; checking from 9000 leaves a margin of 180.
    EXPECT_EQ(SoundFixtures::Peak(wav, 3 * kFrame + 9000, wav.Frames()), 0);
}

TEST_F(AyameModule, LoopingRepeatsWithoutEndAndReleaseSilences) {
    std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(0.1, 440);
    uint32_t offset = WriteMusicFile(tone);
    AyameInstance* player = createEx_(MusicPath().c_str(), offset, tone.size(), 0);
    ASSERT_NE(player, nullptr);
    // A first argument of -1 repeats until release, where 0 plays the range once.
    EXPECT_TRUE(player->Play(-1, 0));
    Frames(60); // ten times the track's length
    EXPECT_TRUE(player->IsPlaying());
    player->Release();
    Frames(5);
    SoundFixtures::Wav wav = Finish();
    // The track lasts six video frames, so steps of six give ten samples, one for each pass.
    for (int frame = 0; frame < 60; frame += 6) {
        EXPECT_GT(SoundFixtures::Peak(wav, frame * kFrame, (frame + 1) * kFrame), 10000)
            << "frame " << frame;
    }
    // The release came after exactly 60 frames, and silence is expected from that point with no
    // tail.
    EXPECT_EQ(SoundFixtures::Peak(wav, 60 * kFrame, wav.Frames()), 0);
}

TEST_F(AyameModule, VolumeIsPercentAndCallsAreTraced) {
    std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(1.0, 440, 22050, 1);
    uint32_t offset = WriteMusicFile(tone);
    LunaTest::ClearTrace();
    AyameInstance* player = createEx_(MusicPath().c_str(), offset, tone.size(), 0);
    ASSERT_NE(player, nullptr);
    player->SetVolume(100.0f);
    player->Play(-1, 0);
    Frames(10);
    player->SetVolume(25.0f);
    Frames(10);
    player->Release();
    std::vector<std::string> music;
    for (const std::string& event : LunaTest::Events()) {
        // True only when the text begins with "bgm ", which leaves out whatever else the frames
        // traced.
        if (event.rfind("bgm ", 0) == 0) {
            music.push_back(event);
        }
    }
    EXPECT_EQ(music, (std::vector<std::string>{"bgm create 1000 " + std::to_string(tone.size()),
                                               "bgm volume 100", "bgm play -1", "bgm volume 25",
                                               "bgm release"}));
    SoundFixtures::Wav wav = Finish();
    // Both windows open two video frames after their volume was set, keeping the change itself out
    // of the measurement.
    int loud = SoundFixtures::Peak(wav, 2 * kFrame, 10 * kFrame);
    int quiet = SoundFixtures::Peak(wav, 12 * kFrame, 20 * kFrame);
    EXPECT_GT(loud, 10000); // a mono stream at half the rate still fills both channels
    // Percent scales the amplitude linearly: 25 against 100 gives a quarter of the peak.
    EXPECT_NEAR(static_cast<double>(quiet) / loud, 0.25, 0.02);
    std::vector<int16_t> left, right;
    for (size_t f = 2 * kFrame; f < 10 * kFrame; ++f) {
        // Samples are interleaved, so audio frame f has its left value at f * 2 and its right
        // value just after it.
        left.push_back(wav.samples[f * 2]);
        right.push_back(wav.samples[f * 2 + 1]);
    }
    EXPECT_EQ(left, right);
}

// Streams at another rate are resampled between neighbouring frames. At these lengths the
// last read of the stream delivers a single frame, which must not be interpolated towards
// a frame that was never decoded.
TEST_F(AyameModule, ResampledStreamsPlayToTheirEndAndStop) {
    struct Case {
        int rate;
        int frames;
    };
    for (const Case& c :
         {Case{48000, 1}, Case{48000, 513}, Case{48000, 2625}, Case{22050, 1}, Case{22050, 513}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.frames) + " frames");
        std::vector<uint8_t> tone =
            SoundFixtures::EncodeOggTone(static_cast<double>(c.frames) / c.rate, 440, c.rate);
        AyameInstance* player = createFromMemory_(tone.data(), tone.size(), 0);
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->Play(0, 0));
        // The longest case, 2625 frames at 48000 Hz, lasts about 0.055 s or 3.3 video frames, so
        // eight are enough for each to end.
        Frames(8);
        EXPECT_FALSE(player->IsPlaying());
        player->Release();
    }
    SoundFixtures::Wav wav = Finish();
    // Five cases of eight frames each: only advancing frames lengthens the recording, not creating
    // or releasing players.
    EXPECT_EQ(wav.Frames(), 5 * 8 * kFrame);
}

TEST_F(AyameModule, UninitializeFreesPlayersTheCallerLeftBehind) {
    std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(0.5, 440);
    AyameInstance* player = createFromMemory_(tone.data(), tone.size(), 0);
    ASSERT_NE(player, nullptr);
    player->Play(-1, 0);
    Frames(2);
    // The player is still looping here. This call frees it, so the pointer must not be used again,
    // not even for Release, and the next frames must mix without it.
    uninitialize_();
    Frames(2);
    // a module without a device gives no players
    EXPECT_EQ(createFromMemory_(tone.data(), tone.size(), 0), nullptr);
    IDirectSound8* device = LunaSound::GetDirectSound();
    // The module can be started again after being shut down, and Finish then has something to shut
    // down.
    ASSERT_TRUE(initialize_(nullptr, &device, nullptr, nullptr));
    SoundFixtures::Wav wav = Finish();
    EXPECT_GT(SoundFixtures::Peak(wav, 0, 2 * kFrame), 10000);
    EXPECT_EQ(SoundFixtures::Peak(wav, 2 * kFrame, wav.Frames()), 0);
}

TEST_F(AyameModule, InitializeRefusesWithoutADevice) {
    // Covers a valid address that holds a null device and, below, no address at all.
    IDirectSound8* none = nullptr;
    EXPECT_FALSE(initialize_(nullptr, &none, nullptr, nullptr));
    EXPECT_FALSE(initialize_(nullptr, nullptr, nullptr, nullptr));
}

} // namespace
