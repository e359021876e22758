// Shared by the screen and data-file tests: a game folder of its own as the working
// directory with the headless platform started on it, and, for the screens, blank
// textures, the game's sound over the recording music module, and one frame of state 1
// at a time with its draws and sound requests.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/resources.h"
#include "game/states.h"
#include "platform/luna/luna_test.h"
#include "sound/sound_setup.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"
#include "tests/support/sound_harness.h"

namespace screens_test {

using Strings = std::vector<std::string>;
using Box = std::array<long, 4>; // left, top, right, bottom

inline Box Rect(long left, long top, long right, long bottom) {
    return {left, top, right, bottom};
}
inline Box Rect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The text of a file, or "<missing>".
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of the log that contain every one of the given words.
inline Strings LogLinesWith(const Strings& words) {
    Strings found;
    for (const std::string& line : SplitLines(LunaTest::ReadLog())) {
        bool all = true;
        for (const std::string& word : words) {
            all = all && line.find(word) != std::string::npos;
        }
        if (all) {
            found.push_back(line);
        }
    }
    return found;
}

inline std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += text;
    }
    return out;
}

// A folder with stage/ and data/, current while the headless platform runs on it.
class FolderTest : public FreshGameTest {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        mkdir(folder_.File("stage").c_str(), 0755);
        mkdir(folder_.File("data").c_str(), 0755);
        LunaTest::SetHeadless(true);
        LunaTest::SetExeDirectory(folder_.path().c_str());
        ASSERT_TRUE(LunaTest::StartPlatform());
    }
    void TearDown() override { LunaTest::StopPlatform(); }
    void Write(const std::string& path, const std::string& text) { folder_.Write(path, text); }
    std::string Read(const std::string& path) const { return ReadFile(folder_.File(path)); }

    TestGameFolder folder_;
};

// One expected draw: texture, source, destination and colour.
struct ExpectedDraw {
    CTexture* texture;
    Box src;
    Box dst;
    D3DCOLOR color;
};

class ScreenTest : public FolderTest {
  protected:
    void SetUp() override {
        FolderTest::SetUp();
        ASSERT_TRUE(SoundHarness::InstallRecordingModule(folder_.path()));
        ASSERT_TRUE(SoundHarness::InstallEffectPack(folder_.path()));
        MakeTextures();
        ASSERT_TRUE(SoundHarness::StartGameSound());
        LunaTest::AdvanceFrame();
        LunaTest::ClearTrace();
    }
    void TearDown() override {
        SoundHarness::StopGameSound();
        FolderTest::TearDown();
    }

    // Textures that are made but not loaded: they draw nothing, yet every draw is traced
    // with the global it came from.
    virtual void MakeTextures() { MakeBlankTextures(); }

    // One frame of state 1 with this sample: the mouse at (x, y), the buttons as given.
    // The game's hit tests see the previous frame's position.
    void Frame(int x, int y, bool left = false, bool right = false) {
        LunaTest::ClearTrace();
        LunaTest::SetMousePosition(x, y);
        LunaTest::SetMouseButton(0, left);
        LunaTest::SetMouseButton(1, right);
        state_.Execute();
        draws_ = LunaTest::DrawCalls();
        LunaTest::AdvanceFrame(); // the queued sound commands run
        ++framesRun_;
        for (const std::string& e : LunaTest::Events()) {
            events_.push_back(e);
            std::string sound = SoundOf(e);
            if (!sound.empty()) {
                sounds_.push_back(sound);
            }
        }
    }

    const std::vector<LunaTest::DrawCall>& Draws() const { return draws_; }

    // The sound requests since the last call, in order: "music <row>" for each looping
    // play of the music player, "effect <row>" for each effect played.
    Strings Sounds() {
        Strings out;
        out.swap(sounds_);
        return out;
    }

    // How often an event has been traced since the test began.
    int CountEvents(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events_) {
            n += e == event;
        }
        return n;
    }

    // The last frame drew exactly these, in order.
    void ExpectDraws(const std::vector<ExpectedDraw>& want) const {
        ASSERT_EQ(draws_.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("draw " + std::to_string(i));
            EXPECT_EQ(draws_[i].texture, want[i].texture);
            EXPECT_EQ(Rect(draws_[i].src), want[i].src);
            EXPECT_EQ(Rect(draws_[i].dst), want[i].dst);
            EXPECT_EQ(draws_[i].color, want[i].color);
            EXPECT_EQ(draws_[i].z, 0.0f);
            EXPECT_EQ(draws_[i].angle, 0);
            EXPECT_EQ(draws_[i].blend, 1);
        }
    }

    int framesRun_ = 0; // Frame calls so far: the platform counts the next one as this + 1

  private:
    // A music request shows as the play of the player made last; a play of the row that
    // is already current makes no new player.
    std::string SoundOf(const std::string& event) {
        for (uint32_t row = 0; row < kBgmCount; ++row) {
            if (event == "bgm create " + std::to_string(kBgmTable[row].offset) + " " +
                             std::to_string(kBgmTable[row].size)) {
                musicRow_ = std::to_string(row);
                return "";
            }
        }
        if (event.rfind("bgm create", 0) == 0) {
            musicRow_ = event; // a range of no row: shows up as itself
            return "";
        }
        if (event == "bgm play -1") {
            return "music " + musicRow_;
        }
        if (event.rfind("bgm play ", 0) == 0) {
            return "music " + musicRow_ + " " + event.substr(9);
        }
        for (uint32_t row = 0; row < kSeCount; ++row) {
            if (event.rfind(std::string("se play ") + kSeTable[row].name + " ", 0) == 0) {
                return "effect " + std::to_string(row);
            }
        }
        if (event.rfind("se play", 0) == 0) {
            return event;
        }
        return "";
    }

    std::string musicRow_ = "none";
    MainLoopState state_{1};
    std::vector<LunaTest::DrawCall> draws_;
    Strings sounds_;
    Strings events_;
};

} // namespace screens_test
