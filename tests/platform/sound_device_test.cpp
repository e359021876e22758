// The real audio device path (not headless), on SDL's dummy driver: SDL's audio thread
// pulls the mix, and the WAV output records what it pulled.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "luna_internal.h"
#include "luna_test.h"
#include "support/sound_fixtures.h"

namespace {

TEST(SoundDevice, TheAudioThreadMixesEffectsIntoTheOutput) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string folder = SoundFixtures::MakeTempDir("sound-device");
    ASSERT_FALSE(folder.empty());
    std::string pack = folder + "/pack.lsd";
    SoundFixtures::PackEntry entry;
    entry.name = "beep";
    entry.samples = SoundFixtures::SquareWave16(0.5, 44100, 5000);
    ASSERT_TRUE(SoundFixtures::WriteBytes(pack, SoundFixtures::MakePack({entry})));
    LunaTest::SetAudioOut((folder + "/out.wav").c_str());
    ASSERT_TRUE(LunaSoundStartup(false));
    CSound* sound = LunaSound::Load(pack.c_str(), "beep");
    LunaSound::Play(sound, 1);
    LunaSound::WaitCommand();
    // the dummy device runs in real time: wait until it has pulled a good second
    SoundFixtures::Wav wav;
    for (int i = 0; i < 100 && wav.Frames() < 44100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        wav = SoundFixtures::ReadWav(folder + "/out.wav");
    }
    sound->Release();
    LunaSoundShutdown();
    wav = SoundFixtures::ReadWav(folder + "/out.wav");
    ASSERT_GE(wav.Frames(), 44100u);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, wav.Frames()), 5000);
    SoundFixtures::RemoveTempDir(folder);
}

// Without an audio device the start says so, and the module still runs, silently: sound
// objects, their commands and the device object for the music module are all there.
TEST(SoundDevice, WithoutADeviceTheStartSaysSoAndSoundRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(LunaSoundStartup(false));
    EXPECT_FALSE(LunaSoundStartup(false)) << "a second start tells the same";
    EXPECT_NE(LunaSound::GetDirectSound(), nullptr);
    CSound* sound = LunaSound::Load("missing.lsd", "beep");
    ASSERT_NE(sound, nullptr);
    LunaSound::Play(sound, 0);
    LunaSound::WaitCommand(); // the sound thread runs the commands all the same
    sound->Release();
    LunaSoundShutdown();
    EXPECT_EQ(LunaSound::GetDirectSound(), nullptr);
}

} // namespace
