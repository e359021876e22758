// Shared by the play-screen suites: a game folder of its own as the working directory, stage
// files written into it, walkers put straight into play, one frame's mouse sample as the
// frame driver takes it, the never-seeded rand sequence replayed, and the draw trace read
// back by texture.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/hearts.h"
#include "game/play_drawing.h"
#include "game/play_frame.h"
#include "game/play_records.h"
#include "game/resources.h"
#include "game/screen_rules.h"
#include "game/stage_select.h"
#include "game/states.h"
#include "platform/luna/luna_test.h"
#include "sound/sound_setup.h"
#include "tests/support/game_harness.h"
#include "tests/support/game_state.h"
#include "tests/support/paths.h"
#include "tests/support/sound_harness.h"

namespace play_test {

// One walker line of a stage file.
inline std::string StageLine(int type, int spawnFrame, float x, float y, float vx, float vy) {
    char line[160];
    std::snprintf(line, sizeof line, "%d,%d,%g,%g,%g,%g,\n", type, spawnFrame, x, y, vx, vy);
    return line;
}

// The first `count` values of rand's never-seeded sequence (srand(1) restarts it).
inline std::vector<int> ReplayRand(int count) {
    std::srand(1);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(std::rand());
    }
    return values;
}

// A walker's spawn frame is not read once it is in play, so the walkers a test puts in
// carry their starting slot there to be found again after the depth sort has moved them.
constexpr int kTagBase = 100000;

// Puts a walker straight into play in the slot: active, already entered.
inline Enemy& PutWalker(int slot, int type, float x, float y, float vx = 0.0f, float vy = 0.0f) {
    Enemy& e = g_enemies[slot];
    e = Enemy{};
    e.spawnFrame = kTagBase + slot;
    e.active = 1;
    e.type = type;
    e.alpha = 255;
    e.entered = 1;
    e.x = x;
    e.y = y;
    e.vx = vx;
    e.vy = vy;
    return e;
}

// The record of the walker PutWalker put into `slot`, wherever the sort has moved it.
inline Enemy& Tagged(int slot) {
    for (Enemy& e : g_enemies) {
        if (e.spawnFrame == kTagBase + slot) {
            return e;
        }
    }
    ADD_FAILURE() << "no walker was put into slot " << slot;
    static Enemy none;
    return none;
}

// The first walker loaded or in play whose spawn frame is `frame`.
inline Enemy* WithSpawnFrame(int frame) {
    for (Enemy& e : g_enemies) {
        if ((e.active == 1 || e.pending == 1) && e.spawnFrame == frame) {
            return &e;
        }
    }
    return nullptr;
}

// A ring in the blast slot, as a kill leaves it, aged `age` updates.
inline Blast& PutRing(int slot, int kind, float x, float y, int age) {
    Blast& b = g_blasts[slot];
    b = Blast{};
    b.active = 1;
    b.kind = kind;
    b.age = age;
    b.alpha = 128;
    b.x = x;
    b.y = y;
    return b;
}

// A hatchet flying right at 10 px a frame from (x, y).
inline Blast& PutHatchet(int slot, float x, float y) {
    Blast& b = g_blasts[slot];
    b = Blast{};
    b.active = 1;
    b.kind = BlastKind::ThrownHatchet;
    b.x = x;
    b.y = y;
    b.vx = 10.0f;
    return b;
}

// Fills every particle slot with a floor pool so that nothing more fits.
inline void FillParticles() {
    for (Particle& p : g_particles) {
        p = Particle{};
        p.active = 1;
        p.kind = ParticleKind::BloodPool;
        p.z = 0.1f;
    }
}

inline int CountParticles(int kind) {
    int n = 0;
    for (const Particle& p : g_particles) {
        n += p.active == 1 && p.kind == kind ? 1 : 0;
    }
    return n;
}

inline int CountActiveParticles() {
    int n = 0;
    for (const Particle& p : g_particles) {
        n += p.active == 1 ? 1 : 0;
    }
    return n;
}

inline int CountActiveBlasts() {
    int n = 0;
    for (const Blast& b : g_blasts) {
        n += b.active == 1 ? 1 : 0;
    }
    return n;
}

// The frame driver's sample: the previous buttons and position kept, then the new sample.
inline void Sample(int x, int y, bool left, bool right) {
    g_prevLeft = g_mouse.left;
    g_prevRight = g_mouse.right;
    g_mouseXf = static_cast<float>(g_mouse.x);
    g_mouseYf = static_cast<float>(g_mouse.y);
    g_mouse.x = x;
    g_mouse.y = y;
    g_mouse.left = left ? 1 : 0;
    g_mouse.right = right ? 1 : 0;
}

// One play update with the given sample; the frame driver's mode switch at its end.
inline void PlayFrame(int x = 0, int y = 0, bool left = false, bool right = false) {
    Sample(x, y, left, right);
    UpdatePlay();
    g_mode = g_nextMode;
}

// A left click at (x, y) in this frame, as the click rule sees it.
inline void SetClick(float x, float y) {
    g_mouseXf = x;
    g_mouseYf = y;
    g_prevLeft = 0;
    g_mouse.left = 1;
}

// The file stem of a traced texture ("zombie" for g_tex_zombie), "?" for another.
inline std::string TextureName(const CTexture* texture) {
    for (const TextureSlot& slot : kTextureTable) {
        if (*slot.global == texture) {
            std::string path = slot.path;
            const size_t slash = path.find_last_of("/\\");
            const size_t dot = path.find_last_of('.');
            return path.substr(slash + 1, dot - slash - 1);
        }
    }
    return "?";
}

inline std::string RectText(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

inline std::string RectText(LONG l, LONG t, LONG r, LONG b) {
    RECT rect{l, t, r, b};
    return RectText(rect);
}

// The draws of one DrawPlay (or any drawing step) from an empty trace.
template <typename DrawStep> std::vector<LunaTest::DrawCall> DrawnBy(DrawStep step) {
    LunaTest::ClearTrace();
    step();
    return LunaTest::DrawCalls();
}

inline std::vector<LunaTest::DrawCall> DrawsOf(const std::vector<LunaTest::DrawCall>& calls,
                                               const CTexture* texture) {
    std::vector<LunaTest::DrawCall> found;
    for (const LunaTest::DrawCall& call : calls) {
        if (call.texture == texture) {
            found.push_back(call);
        }
    }
    return found;
}

// The texture stems of the draws, in order, with runs of one texture folded ("zombie x3").
inline std::vector<std::string> LayerNames(const std::vector<LunaTest::DrawCall>& calls) {
    std::vector<std::string> names;
    std::vector<int> runs;
    for (const LunaTest::DrawCall& call : calls) {
        const std::string name = TextureName(call.texture);
        if (!names.empty() && names.back() == name) {
            runs.back() += 1;
        } else {
            names.push_back(name);
            runs.push_back(1);
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (runs[i] > 1) {
            names[i] += " x" + std::to_string(runs[i]);
        }
    }
    return names;
}

// The effects played since the trace was cleared, by name, in order.
inline std::vector<std::string> EffectsPlayed() {
    LunaSound::WaitCommand();
    std::vector<std::string> names;
    const std::string prefix = "se play ";
    for (const std::string& event : LunaTest::Events()) {
        if (event.compare(0, prefix.size(), prefix) == 0) {
            names.push_back(event.substr(prefix.size(), event.rfind(' ') - prefix.size()));
        }
    }
    return names;
}

inline std::string EffectName(uint32_t row) {
    return kSeTable[row].name;
}

// The music started since the trace was cleared: "row R loop" or "row R once" per play.
inline std::vector<std::string> MusicPlayed() {
    LunaSound::WaitCommand();
    std::vector<std::string> plays;
    int row = -1;
    for (const std::string& event : LunaTest::Events()) {
        unsigned offset = 0;
        unsigned size = 0;
        int loops = 0;
        if (std::sscanf(event.c_str(), "bgm create %u %u", &offset, &size) == 2) {
            row = -1;
            for (uint32_t r = 0; r < kBgmCount; ++r) {
                if (kBgmTable[r].offset == offset && kBgmTable[r].size == size) {
                    row = static_cast<int>(r);
                }
            }
        } else if (std::sscanf(event.c_str(), "bgm play %d", &loops) == 1) {
            plays.push_back("row " + std::to_string(row) + (loops == 0 ? " once" : " loop"));
        }
    }
    return plays;
}

// A game folder in a temporary directory, current while the test runs, with stage files
// written on demand; every test starts on the play screen.
class PlayTest : public FreshGameTest {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.path().empty());
        std::filesystem::create_directories(folder_.File("stage"));
        std::filesystem::create_directories(folder_.File("data"));
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
        g_mode = GameMode::Play;
        g_nextMode = GameMode::Play;
        g_cursorScale = 1.0f;
    }

    void TearDown() override {
        if (soundStarted_) {
            SoundHarness::StopGameSound();
        }
        if (platformStarted_) {
            LunaTest::StopPlatform();
        }
        if (chdir("/") != 0) {
            // The folder goes all the same: it is removed by its own path.
        }
    }

    // stage_NN.dat for stage index `index`: the count, then the lines.
    void WriteStage(int index, const std::vector<std::string>& lines) {
        char name[32];
        std::snprintf(name, sizeof name, "stage/stage_%02d.dat", index + 1);
        std::ofstream out(folder_.File(name), std::ios::trunc);
        out << lines.size() << ",\n";
        for (const std::string& line : lines) {
            out << line;
        }
    }

    // The frame before a stage's first: the select or a retry asked for the play screen.
    void EnterStage(int index) {
        g_selectedStage = index;
        g_stageFrame = 0;
        g_modeEnter = 1;
        g_mode = GameMode::Play;
        g_nextMode = GameMode::Play;
    }

    // The headless platform on this folder, with the recording music module and the effect
    // pack in place for the game's sound.
    void StartHeadless() {
        ASSERT_TRUE(SoundHarness::InstallRecordingModule(folder_.path()));
        ASSERT_TRUE(SoundHarness::InstallEffectPack(folder_.path()));
        LunaTest::SetHeadless(true);
        LunaTest::SetExeDirectory(folder_.path().c_str());
        ASSERT_TRUE(LunaTest::StartPlatform());
        platformStarted_ = true;
    }

    // The headless platform with the game's sound over the recording music module, so that
    // the trace holds every effect and music request.
    void StartSound() {
        StartHeadless();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(SoundHarness::StartGameSound());
        soundStarted_ = true;
        LunaSound::WaitCommand();
        LunaTest::ClearTrace();
    }

    TestGameFolder folder_;
    bool platformStarted_ = false;
    bool soundStarted_ = false;
};

// Whole frames of state 1 on the headless platform, as the shell runs them, with the
// game's sound over the recording music module and a picture kept when asked for.
class PlayRunTest : public PlayTest {
  protected:
    // realImages: the game's own images loaded as state 0 loads them; otherwise textures
    // that draw nothing but are traced.
    void StartRun(bool realImages) {
        StartHeadless();
        if (HasFatalFailure()) {
            return;
        }
        if (realImages) {
            const std::string copy =
                "cp -r '" + TestPaths::AssetsDir() + "/image' '" + folder_.path() + "/'";
            ASSERT_EQ(std::system(copy.c_str()), 0);
            PrepareResourceState prepare(0);
            prepare.Execute();
        } else {
            MakeBlankTextures();
        }
        ASSERT_TRUE(SoundHarness::StartGameSound());
        soundStarted_ = true;
        LunaTest::AdvanceFrame();
        LunaTest::ClearTrace();
    }

    // One frame with this sample; its draws and platform events are kept.
    void Frame(int x, int y, bool left = false, bool right = false) {
        LunaTest::ClearTrace();
        LunaTest::SetMousePosition(x, y);
        LunaTest::SetMouseButton(0, left);
        LunaTest::SetMouseButton(1, right);
        state_.Execute();
        draws_ = LunaTest::DrawCalls();
        LunaSound::WaitCommand();
        events_ = LunaTest::Events();
        LunaTest::AdvanceFrame();
        ++framesRun_;
    }

    // The next frame, its picture written as <build>/shots/play/<name>.png; the path.
    std::string Shot(const std::string& name, int x, int y, bool left = false) {
        // Written into this test's own folder first: tests running side by side never meet.
        const int frame = framesRun_ + 1;
        LunaTest::SetShots(std::to_string(frame).c_str(), folder_.path().c_str());
        Frame(x, y, left);
        LunaTest::SetShots("", "");
        return KeepShot(folder_.path(), frame, "play", name);
    }

    // The effects of the last frame, by name.
    std::vector<std::string> FrameEffects() const {
        std::vector<std::string> names;
        for (const std::string& event : events_) {
            if (event.compare(0, 8, "se play ") == 0) {
                names.push_back(event.substr(8, event.rfind(' ') - 8));
            }
        }
        return names;
    }

    MainLoopState state_{1};
    std::vector<LunaTest::DrawCall> draws_;
    std::vector<std::string> events_;
    int framesRun_ = 0;
};

} // namespace play_test
