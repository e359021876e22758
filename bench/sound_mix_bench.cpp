// The sound work of a busy frame: an effect request (a bounds test and one queued command),
// and one frame of the mix with every effect of the game sounding over a music stream.
#include <benchmark/benchmark.h>

#include "platform/luna/luna_internal.h"
#include "platform/luna/luna_test.h"
#include "sound/sound_classes.h"
#include "tests/support/game_harness.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/sound_harness.h"

namespace {

// The real module, the test effect pack and a looping tone in every music slice.
class SoundScene {
  public:
    SoundScene() {
        SoundHarness::InstallModule(SoundHarness::RealModulePath(), folder_.path());
        SoundHarness::InstallEffectPack(folder_.path());
        std::vector<uint8_t> pack(706988, 0);
        std::vector<uint8_t> tone = SoundFixtures::EncodeOggTone(2.0, 330);
        for (const BgmEntry& row : kBgmTable) {
            std::copy(tone.begin(), tone.end(), pack.begin() + row.offset);
        }
        SoundFixtures::WriteBytes(folder_.File("pack_m.dat"), pack);
        platform_ = new TestPlatform();
        ready = platform_->started() && InitSound();
        LunaSound::WaitCommand();
    }
    ~SoundScene() {
        UninitSound();
        delete platform_;
    }
    bool ready = false;

  private:
    TestGameFolder folder_;
    TestPlatform* platform_ = nullptr;
};

void BM_EffectRequest(benchmark::State& state) {
    SoundScene scene;
    if (!scene.ready) {
        state.SkipWithError("sound did not start");
        return;
    }
    uint32_t row = 0;
    for (auto _ : state) {
        PlayEffect(row);
        row = (row + 1) % kSeCount;
        if (row == 0) {
            state.PauseTiming();
            LunaSound::WaitCommand();
            LunaTest::ClearTrace();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EffectRequest);

void BM_MixBusyFrame(benchmark::State& state) {
    SoundScene scene;
    if (!scene.ready) {
        state.SkipWithError("sound did not start");
        return;
    }
    PlayMusic(kBgmTitle, true);
    for (auto _ : state) {
        state.PauseTiming();
        for (uint32_t row = 0; row < kSeCount; ++row) {
            PlayEffect(row);
        }
        LunaSound::WaitCommand();
        LunaTest::ClearTrace();
        state.ResumeTiming();
        LunaSoundAdvanceFrame(); // 735 stereo frames of 34 voices and the stream
    }
}
BENCHMARK(BM_MixBusyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
