// What the game's sound requests sound like: the mix of a headless run through
// LUNA_AUDIO_OUT, one frame of samples per frame, with packs made by the test.
#include "sound/sound_classes.h"
#include "sound_test_folder.h"

namespace {

using sound_test::kFrame;
using sound_test::SoundFolder;

class SoundAudio : public SoundFolder {
  protected:
    // The real module; row 7 a 2 s tone, row 0 a 0.1 s tone, the rest junk.
    void StartReal() {
        UseModule("real");
        WriteEffectPack();
        WriteMusicPack({{kBgmTitle, SoundFixtures::EncodeOggTone(2.0, 330)},
                        {kBgmClear, SoundFixtures::EncodeOggTone(0.1, 660)}});
        Start();
        ASSERT_TRUE(InitSound());
    }
    // Frames [from, to) of the mix: the samples of frame N start at (N - 1) * 735.
    static int PeakOfFrames(const SoundFixtures::Wav& wav, int from, int to) {
        return SoundFixtures::Peak(wav, static_cast<size_t>(from - 1) * kFrame,
                                   static_cast<size_t>(to - 1) * kFrame);
    }
};

TEST_F(SoundAudio, AnEffectSoundsInTheFrameItIsRequestedForItsLength) {
    StartReal();
    Frames(5);
    PlayEffect(kSeAug); // heard from frame 6 on
    Frames(20);
    SoundFixtures::Wav wav = Finish();
    ASSERT_EQ(wav.Frames(), 25 * kFrame);
    EXPECT_EQ(PeakOfFrames(wav, 1, 6), 0);
    // the pack's effects are 0.05 s, three frames, at 70 percent of 1000
    EXPECT_EQ(PeakOfFrames(wav, 6, 9), 700);
    EXPECT_EQ(PeakOfFrames(wav, 9, 26), 0);
}

TEST_F(SoundAudio, AnEffectRequestedTwiceInOneFrameSoundsOnce) {
    StartReal();
    Frames(2);
    PlayEffect(kSeCursor11);
    Frames(10);
    PlayEffect(kSeCursor11);
    PlayEffect(kSeCursor11);
    Frames(10);
    SoundFixtures::Wav wav = Finish();
    // frames 3 to 12 and 13 to 22 hold the same samples: no second voice on top
    std::vector<int16_t> once(wav.samples.begin() + 2 * kFrame * 2,
                              wav.samples.begin() + 12 * kFrame * 2);
    std::vector<int16_t> twice(wav.samples.begin() + 12 * kFrame * 2,
                               wav.samples.begin() + 22 * kFrame * 2);
    EXPECT_EQ(PeakOfFrames(wav, 3, 4), 700);
    EXPECT_EQ(once, twice);
}

TEST_F(SoundAudio, TheTitleTrackLoopsAndFallsSilentWhenItsPlayerIsReleased) {
    StartReal();
    Frames(3);
    PlayMusic(kBgmTitle, true); // from frame 4
    Frames(300);                // 5 s: the 2 s track has come round twice
    UninitSound();              // the player released
    Frames(10);
    SoundFixtures::Wav wav = Finish();
    EXPECT_EQ(PeakOfFrames(wav, 1, 4), 0);
    for (int frame = 4; frame < 304; frame += 30) {
        EXPECT_GT(PeakOfFrames(wav, frame, frame + 1), 5000) << "frame " << frame;
    }
    EXPECT_EQ(PeakOfFrames(wav, 304, 314), 0);
}

TEST_F(SoundAudio, AJinglePlayedOnceEndsAndAnotherRowStopsTheTrack) {
    StartReal();
    PlayMusic(kBgmClear, false); // 0.1 s from frame 1
    Frames(30);
    PlayMusic(kBgmTitle, true); // frame 31
    Frames(30);
    PlayMusic(kBgmFloor2, true); // junk: the title track goes, nothing follows
    Frames(30);
    SoundFixtures::Wav wav = Finish();
    EXPECT_GT(PeakOfFrames(wav, 1, 6), 5000);
    EXPECT_EQ(PeakOfFrames(wav, 8, 31), 0);
    EXPECT_GT(PeakOfFrames(wav, 31, 61), 5000);
    EXPECT_EQ(PeakOfFrames(wav, 61, 91), 0);
    EXPECT_NE(NewLog().find("error: AyameLoadFromFileEx()\n"), std::string::npos);
}

TEST_F(SoundAudio, MusicAndEffectsShareTheDevice) {
    StartReal();
    PlayMusic(kBgmTitle, true);
    Frames(10);
    PlayEffect(kSeAug);
    Frames(1);
    SoundFixtures::Wav wav = Finish();
    // the tone's peaks are the same in every frame: the effect lifts them in frame 11
    int music = PeakOfFrames(wav, 1, 11);
    int both = PeakOfFrames(wav, 11, 12);
    EXPECT_GT(music, 5000);
    EXPECT_GT(both, music + 300);
}

} // namespace
