// The whole game, headless, from a game folder of its own: without Ayame.so it runs to its
// end in silence with the binding's two failure lines; with it, the same run is heard.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/sound_fixtures.h"
#include "tests/support/sound_harness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRunFrames = 400;

// Past both logos to the title, then its first item; the title music starts on the way.
const char* const kReplay = "20 move 400 300\n"
                            "20 press left\n"
                            "21 release left\n"
                            "60 press left\n"
                            "61 release left\n"
                            "100 press left\n"
                            "101 release left\n"
                            "200 move 158 554\n"
                            "220 press left\n"
                            "221 release left\n";

class SilentGame : public ::testing::Test {
  protected:
    // A copy of the built game folder, without its music module.
    void SetUp() override {
        folder_ = SoundFixtures::MakeTempDir("silent-game");
        ASSERT_FALSE(folder_.empty());
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(ZC_GAME_DIR)) {
            std::string name = entry.path().filename().string();
            if (name == "Ayame.so" || name == "debug.log") {
                continue;
            }
            fs::copy(entry.path(), fs::path(folder_) / name, fs::copy_options::recursive, error);
            ASSERT_FALSE(error) << name << ": " << error.message();
        }
        std::ofstream(folder_ + "/replay.txt") << kReplay;
    }
    void TearDown() override { SoundFixtures::RemoveTempDir(folder_); }

    // Runs the game to its last frame; its exit status.
    int Run() {
        std::string command = "cd '" + folder_ +
                              "' && LUNA_HEADLESS=1 LUNA_MAX_FRAMES=" + std::to_string(kRunFrames) +
                              " LUNA_REPLAY=replay.txt " +
                              "LUNA_AUDIO_OUT=out.wav ./zombiechain > run.out 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const {
        std::ifstream in(folder_ + "/debug.log", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder_;
};

TEST_F(SilentGame, WithoutTheModuleTheRunIsSilentWithTwoLinesInTheLog) {
    ASSERT_EQ(Run(), 0);
    std::string log = Log();
    EXPECT_NE(log.find("Load Ayame.so\nerror: LoadLibrary()\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Ayame.so"), log.rfind("Ayame.so")) << "one mention only";
    EXPECT_EQ(log.find("Unload"), std::string::npos);
    EXPECT_EQ(log.find("ok: LoadLibrary()"), std::string::npos);
    SoundFixtures::Wav wav = SoundFixtures::ReadWav(folder_ + "/out.wav");
    EXPECT_EQ(wav.Frames(), static_cast<size_t>(kRunFrames) * SoundFixtures::kFramesPerVideoFrame);
    EXPECT_EQ(SoundFixtures::Peak(wav, 0, wav.Frames()), 0);
}

TEST_F(SilentGame, WithTheModuleTheSameRunIsHeard) {
    ASSERT_TRUE(SoundHarness::InstallModule(SoundHarness::RealModulePath(), folder_));
    ASSERT_TRUE(SoundHarness::InstallEffectPack(folder_));
    // every slice of the music pack a tone, unless the real pack is there already
    if (!fs::exists(folder_ + "/pack_m.dat") || fs::file_size(folder_ + "/pack_m.dat") < 706988) {
        std::vector<uint8_t> pack(706988, 0);
        std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(1.0, 330);
        for (uint32_t offset : {0u, 20355u, 103257u, 205222u, 306783u, 408498u, 533788u, 590482u}) {
            std::copy(tone.begin(), tone.end(), pack.begin() + offset);
        }
        ASSERT_TRUE(SoundFixtures::WriteBytes(folder_ + "/pack_m.dat", pack));
    }
    ASSERT_EQ(Run(), 0);
    std::string log = Log();
    EXPECT_NE(log.find("Load Ayame.so\nok: LoadLibrary()\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Unload Ayame.so\n"), std::string::npos) << log;
    SoundFixtures::Wav wav = SoundFixtures::ReadWav(folder_ + "/out.wav");
    EXPECT_EQ(wav.Frames(), static_cast<size_t>(kRunFrames) * SoundFixtures::kFramesPerVideoFrame);
    EXPECT_GT(SoundFixtures::Peak(wav, 0, wav.Frames()), 1000);
}

} // namespace
