// The real audio device path (not headless), on SDL's dummy driver: SDL's audio thread
// pulls the mix, and the WAV output records what it pulled.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "fresh_platform.h"
#include "platform/ayame/ayame.h"
#include "platform/luna/luna_internal.h"
#include "platform/luna/luna_test.h"
#include "tests/support/sound_fixtures.h"

namespace {

using SoundDevice = FreshPlatformTest;

TEST_F(SoundDevice, TheAudioThreadMixesEffectsIntoTheOutput) {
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

// A music player driven from this thread while SDL's audio thread renders it: its calls
// and the mixer's pulls meet only under their locks, and what was played is heard.
TEST_F(SoundDevice, TheAudioThreadRendersMusicWhileTheGameThreadDrivesIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string folder = SoundFixtures::MakeTempDir("sound-device-music");
    ASSERT_FALSE(folder.empty());
    LunaTest::SetAudioOut((folder + "/out.wav").c_str());
    ASSERT_TRUE(LunaSoundStartup(false));
    void* module = dlopen((std::string(ZC_GAME_DIR) + "/Ayame.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto initialize = reinterpret_cast<AyameInitializeProc>(dlsym(module, "Ayame_Initialize"));
    auto uninitialize =
        reinterpret_cast<AyameUninitializeProc>(dlsym(module, "Ayame_Uninitialize"));
    auto create = reinterpret_cast<AyameCreateFromMemoryProc>(
        dlsym(module, "Ayame_CreateInstanceFromMemory"));
    ASSERT_TRUE(initialize && uninitialize && create);
    IDirectSound8* device = LunaSound::GetDirectSound();
    ASSERT_TRUE(initialize(nullptr, &device, nullptr, nullptr));
    std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(0.1, 440, 48000);
    AyameInstance* player = create(tone.data(), static_cast<uint32_t>(tone.size()), 0);
    ASSERT_NE(player, nullptr);
    // at least 0.4 s of calls, and on until the device has pulled 0.3 s
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(5); ++i) {
        player->Play(-1, 0);
        player->SetVolume(static_cast<float>(50 + i % 50));
        player->IsPlaying();
        player->Pause();
        player->Pause();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (i % 20 == 0 &&
            std::chrono::steady_clock::now() - start > std::chrono::milliseconds(400) &&
            SoundFixtures::ReadWav(folder + "/out.wav").Frames() >= 13230) {
            break;
        }
    }
    player->Release();
    uninitialize();
    LunaSoundShutdown();
    dlclose(module);
    SoundFixtures::Wav wav = SoundFixtures::ReadWav(folder + "/out.wav");
    EXPECT_GT(SoundFixtures::Peak(wav, 0, wav.Frames()), 5000);
    SoundFixtures::RemoveTempDir(folder);
}

// Without an audio device the start says so, and the module still runs, silently: sound
// objects, their commands and the device object for the music module are all there.
TEST_F(SoundDevice, WithoutADeviceTheStartSaysSoAndSoundRunsSilently) {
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
