// A game folder of its own for each sound test: a music module of the test's choice as
// Ayame.so, music and effect packs made by the test, the platform started headless on it
// with the mix written to out.wav.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/luna/luna_internal.h"
#include "platform/luna/luna_test.h"
#include "sound/sound_setup.h"
#include "tests/support/game_state.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/sound_harness.h"

namespace sound_test {

constexpr size_t kFrame = SoundFixtures::kFramesPerVideoFrame;
constexpr uint32_t kMusicPackBytes = 706988;

class SoundFolder : public FreshGameTest {
  protected:
    void SetUp() override {
        folder_ = SoundFixtures::MakeTempDir("sound");
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        UninitSound();
        LunaTest::StopPlatform();
        SoundFixtures::RemoveTempDir(folder_);
    }

    // "" leaves the folder without Ayame.so.
    void UseModule(const std::string& variant) {
        if (variant == "real") {
            ASSERT_TRUE(SoundHarness::InstallModule(SoundHarness::RealModulePath(), folder_));
        } else if (!variant.empty()) {
            ASSERT_TRUE(SoundHarness::InstallModule(
                SoundHarness::TestModuleDir(variant) + "/Ayame.so", folder_));
        }
    }
    void Start() {
        LunaTest::SetExeDirectory(folder_.c_str());
        LunaTest::SetAudioOut(WavPath().c_str());
        ASSERT_TRUE(LunaTest::StartPlatform());
        logAtStart_ = LunaTest::ReadLog().size();
    }
    // What the log gained since Start.
    std::string NewLog() const { return LunaTest::ReadLog().substr(logAtStart_); }

    // pack_m.dat of the table's full length: the given rows hold the streams (the rest of
    // each slice zero), every other row junk.
    void WriteMusicPack(const std::map<uint32_t, std::vector<uint8_t>>& rows) {
        std::vector<uint8_t> bytes(kMusicPackBytes, 0x33);
        for (const auto& [row, stream] : rows) {
            const BgmEntry& entry = kBgmTable[row];
            ASSERT_LE(stream.size(), entry.size) << "row " << row;
            std::fill_n(bytes.begin() + entry.offset, entry.size, 0);
            std::copy(stream.begin(), stream.end(), bytes.begin() + entry.offset);
        }
        ASSERT_TRUE(SoundFixtures::WriteBytes(folder_ + "/pack_m.dat", bytes));
    }
    void WriteEffectPack() { ASSERT_TRUE(SoundHarness::InstallEffectPack(folder_)); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            LunaTest::AdvanceFrame();
        }
    }
    // The sound front end and the platform stopped, the mix read back.
    SoundFixtures::Wav Finish() {
        UninitSound();
        LunaTest::StopPlatform();
        return SoundFixtures::ReadWav(WavPath());
    }
    std::string WavPath() const { return folder_ + "/out.wav"; }

    // The trace's events that start with the prefix ("bgm ", "se ").
    static std::vector<std::string> EventsStarting(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& event : LunaTest::Events()) {
            if (event.rfind(prefix, 0) == 0) {
                found.push_back(event);
            }
        }
        return found;
    }

    std::string folder_;
    size_t logAtStart_ = 0;
};

} // namespace sound_test
