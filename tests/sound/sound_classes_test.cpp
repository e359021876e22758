// The music player and the effect bank: row checks, loading on demand, failures, and the
// two classes the game does not construct.
#include "sound/sound_classes.h"
#include "sound_test_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using sound_test::kFrame;
using sound_test::SoundFolder;

class SoundClasses : public SoundFolder {
  protected:
    // The recording module and the effect pack, sound started as the game starts it.
    void StartRecording() {
        UseModule("recording");
        WriteEffectPack();
        Start();
        ASSERT_TRUE(InitSound());
        LunaTest::ClearTrace();
    }
};

TEST_F(SoundClasses, TheSameRowIsNotReloadedOnlyPlayedAgain) {
    StartRecording();
    EXPECT_TRUE(g_bgm->Play(kBgmTitle, true));
    EXPECT_TRUE(g_bgm->Play(kBgmTitle, true));
    EXPECT_EQ(g_bgm->current, 7);
    EXPECT_EQ(EventsStarting("bgm "),
              (std::vector<std::string>{"bgm create 590482 116506", "bgm volume 80", "bgm play -1",
                                        "bgm play -1"}));
}

TEST_F(SoundClasses, AnotherRowReleasesTheOldPlayerFirst) {
    StartRecording();
    PlayMusic(kBgmFloor1, true);
    PlayMusic(kBgmGameOver, false);
    EXPECT_EQ(g_bgm->current, 6);
    EXPECT_EQ(EventsStarting("bgm "),
              (std::vector<std::string>{"bgm create 408498 125290", "bgm volume 80", "bgm play -1",
                                        "bgm release", "bgm create 533788 56694", "bgm volume 80",
                                        "bgm play 0"}));
}

TEST_F(SoundClasses, RowsPastTheTablesAreRefusedAndChangeNothing) {
    StartRecording();
    PlayMusic(kBgmTitle, true);
    LunaTest::ClearTrace();
    // -1 stands for any negative row converted to unsigned
    for (uint32_t row : {8u, 9u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(g_bgm->Play(row, true)) << row;
    }
    for (uint32_t row : {34u, 35u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(g_se->Play(row)) << row;
    }
    EXPECT_EQ(g_bgm->current, 7);
    EXPECT_TRUE(LunaTest::Events().empty());
    EXPECT_TRUE(g_se->Play(33));
    EXPECT_EQ(EventsStarting("se "), std::vector<std::string>{"se play metal32 0"});
}

// A player and a bank of no rows: nothing may reach a table that has none.
class CountingSound : public Sound {
  public:
    using Sound::Sound;
    int loads = 0;

  protected:
    bool DoLoad(uint32_t) override { return ++loads > 0; }
    bool DoPlay(bool) override { return true; }
};

class CountingBank : public StoredSound {
  public:
    using StoredSound::StoredSound;
    int plays = 0;
    int stops = 0;

  protected:
    bool DoPlay(uint32_t) override { return ++plays > 0; }
    bool DoStop(uint32_t) override { return ++stops > 0; }
};

// The table slot of a virtual operation, read from a pointer to it as GCC and Clang lay
// such a pointer out on x86 (the Itanium C++ ABI): the slot's byte offset plus one. -1 for
// a pointer that is not to a virtual operation.
template <typename Operation> long VirtualSlot(Operation operation) {
    struct Layout {
        uintptr_t ptr;
        ptrdiff_t adj;
    };
    static_assert(sizeof(Operation) == sizeof(Layout), "not the two-word pointer to member");
    Layout layout;
    std::memcpy(&layout, &operation, sizeof layout);
    if ((layout.ptr & 1) == 0) {
        return -1;
    }
    return static_cast<long>((layout.ptr - 1) / sizeof(void*));
}

// The bases' protected steps, named where they may be.
struct SoundSlots : Sound {
    static long Load() { return VirtualSlot(&SoundSlots::DoLoad); }
    static long Play() { return VirtualSlot(&SoundSlots::DoPlay); }
};

struct BankSlots : StoredSound {
    static long Play() { return VirtualSlot(&BankSlots::DoPlay); }
    static long Stop() { return VirtualSlot(&BankSlots::DoStop); }
};

// Each base's two steps hold the first two slots of its table, so its destructor, the
// only other virtual operation, comes after them.
TEST(SoundSlots, TheTwoStepsComeBeforeTheDestructor) {
#if defined(__GXX_ABI_VERSION) && (defined(__x86_64__) || defined(__i386__))
    EXPECT_EQ(SoundSlots::Load(), 0);
    EXPECT_EQ(SoundSlots::Play(), 1);
    EXPECT_EQ(BankSlots::Play(), 0);
    EXPECT_EQ(BankSlots::Stop(), 1);
#else
    GTEST_SKIP() << "the slot of a virtual operation is read only where its layout is known";
#endif
}

TEST(SoundRows, WithoutRowsEveryRowIsRefused) {
    CountingSound none(0);
    CountingBank empty(0);
    for (uint32_t row : {0u, 1u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(none.Play(row, false)) << row;
        EXPECT_FALSE(empty.Play(row)) << row;
    }
    empty.StopAll();
    EXPECT_EQ(none.loads, 0);
    EXPECT_EQ(none.current, -1);
    EXPECT_EQ(empty.plays, 0);
    EXPECT_EQ(empty.stops, 0);
    CountingBank three(3);
    three.StopAll();
    EXPECT_TRUE(three.Play(2));
    EXPECT_FALSE(three.Play(3));
    EXPECT_EQ(three.stops, 3);
    EXPECT_EQ(three.plays, 1);
}

TEST_F(SoundClasses, AFailedLoadLeavesSilenceAndTheNextRequestLoadsAgain) {
    UseModule("real");
    WriteEffectPack();
    // row 7 a real track, row 2 a slice of junk
    WriteMusicPack({{kBgmTitle, SoundFixtures::EncodeOggTone(2.0, 330)}});
    Start();
    ASSERT_TRUE(InitSound());
    LunaTest::ClearTrace();
    PlayMusic(kBgmTitle, true);
    Frames(10);
    EXPECT_FALSE(g_bgm->Play(kBgmFloor0, true));
    EXPECT_EQ(g_bgm->current, -1);
    EXPECT_EQ(g_bgm->instance, nullptr);
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nerror: AyameLoadFromFileEx()\n");
    Frames(10);
    EXPECT_FALSE(g_bgm->Play(kBgmFloor0, true));
    EXPECT_EQ(EventsStarting("bgm "),
              (std::vector<std::string>{"bgm create 590482 116506", "bgm volume 80", "bgm play -1",
                                        "bgm release", "bgm create 103257 101965",
                                        "bgm create 103257 101965"}));
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nerror: AyameLoadFromFileEx()\n"
                        "error: AyameLoadFromFileEx()\n");
    SoundFixtures::Wav wav = Finish();
    EXPECT_GT(SoundFixtures::Peak(wav, 0, 10 * kFrame), 5000);
    EXPECT_EQ(SoundFixtures::Peak(wav, 10 * kFrame, wav.Frames()), 0);
}

// A whole file played outside the table takes the loaded row's player away: that row's
// next request loads its track again instead of replaying the file.
TEST_F(SoundClasses, AfterAFileTheLoadedRowIsLoadedAgain) {
    StartRecording();
    PlayMusic(kBgmTitle, true);
    EXPECT_TRUE(g_bgm->LoadFile("music.ogg"));
    EXPECT_EQ(g_bgm->current, -1);
    PlayMusic(kBgmTitle, true);
    EXPECT_EQ(g_bgm->current, 7);
    EXPECT_EQ(
        EventsStarting("bgm "),
        (std::vector<std::string>{"bgm create 590482 116506", "bgm volume 80", "bgm play -1",
                                  "bgm release", "bgm create file", "bgm play 0", "bgm release",
                                  "bgm create 590482 116506", "bgm volume 80", "bgm play -1"}));
}

// A file that could not be played leaves no player: the row's next request is not taken
// for one already loaded, and its track sounds.
TEST_F(SoundClasses, AfterAFileThatFailedTheLoadedRowPlaysAgain) {
    UseModule("real");
    WriteEffectPack();
    WriteMusicPack({{kBgmTitle, SoundFixtures::EncodeOggTone(1.0, 330)}});
    Start();
    ASSERT_TRUE(InitSound());
    PlayMusic(kBgmTitle, true);
    EXPECT_FALSE(g_bgm->LoadFile("missing.ogg"));
    EXPECT_EQ(g_bgm->instance, nullptr);
    EXPECT_TRUE(g_bgm->Play(kBgmTitle, true));
    EXPECT_TRUE(g_bgm->IsPlaying());
    Frames(5);
    SoundFixtures::Wav wav = Finish();
    EXPECT_GT(SoundFixtures::Peak(wav, 0, wav.Frames()), 5000);
}

TEST_F(SoundClasses, TheBankLoadsEveryRowInOrderAtSeventyPercent) {
    UseModule("recording");
    WriteEffectPack();
    Start();
    LunaTest::ClearTrace();
    ASSERT_TRUE(InitSound());
    std::vector<std::string> expected;
    for (const SeEntry& row : kSeTable) {
        expected.push_back(std::string("se load ") + row.name);
        expected.push_back(std::string("se volume ") + row.name + " 70");
    }
    EXPECT_EQ(EventsStarting("se "), expected);
    EXPECT_TRUE(EventsStarting("bgm ").empty()); // music loads on demand only
    LunaSound::WaitCommand();
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\n");
}

TEST_F(SoundClasses, AnEffectLunaMakesNoObjectForIsLoggedOnceAndRefused) {
    Start();
    LunaSoundShutdown(); // Luna makes no sound objects without its sound module
    SeEntry rows[2] = {{"./sound/sound_p.lsd", "aug"}, {"./sound/other.lsd", "hit70"}};
    WaveStoredSound bank(rows, 2);
    EXPECT_FALSE(bank.Play(0));
    EXPECT_FALSE(bank.Play(1));
    EXPECT_EQ(NewLog(), "error:  LunaSound::Load((./sound/sound_p.lsd,aug)\n"
                        "error:  LunaSound::Load((./sound/other.lsd,hit70)\n");
}

TEST_F(SoundClasses, ABankWithoutATableRefusesEveryRow) {
    Start();
    WaveStoredSound noTable(nullptr, 34);
    WaveStoredSound noRows(kSeTable, 0);
    EXPECT_FALSE(noTable.Play(0));
    EXPECT_FALSE(noRows.Play(0));
    noTable.StopAll();
    EXPECT_TRUE(EventsStarting("se ").empty());
}

TEST_F(SoundClasses, DestroyingThePlayerReleasesItsTrack) {
    StartRecording();
    PlayMusic(kBgmEnding, true);
    UninitSound();
    std::vector<std::string> music = EventsStarting("bgm ");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back(), "bgm release");
}

TEST_F(SoundClasses, OggStoredSoundMakesOnePlayerPerRow) {
    StartRecording();
    {
        OggStoredSound bank(g_ayame, kBgmTable, 3);
        EXPECT_TRUE(bank.Play(1));
        EXPECT_FALSE(bank.Play(3));
        bank.StopAll();
    }
    EXPECT_EQ(
        EventsStarting("bgm "),
        (std::vector<std::string>{"bgm create 0 20355", "bgm volume 70", "bgm create 20355 82902",
                                  "bgm volume 70", "bgm create 103257 101965", "bgm volume 70",
                                  "bgm play 0", "bgm release", "bgm release", "bgm release"}));
    OggStoredSound unloaded(nullptr, kBgmTable, 3);
    EXPECT_FALSE(unloaded.Play(0));
}

TEST_F(SoundClasses, OggStoredSoundLogsEachRowWithoutAPlayer) {
    UseModule("no_create");
    Start();
    AyameLibrary library(LunaSound::GetDirectSound());
    {
        OggStoredSound bank(&library, kBgmTable, 2);
        EXPECT_FALSE(bank.Play(0));
    }
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\n"
                        "error: AyameLoadFromFileEx(pack_m.dat,0)\n"
                        "error: AyameLoadFromFileEx(pack_m.dat,20355)\n");
}

TEST_F(SoundClasses, WaveSoundLoadsWaitsAndLoops) {
    WriteEffectPack();
    Start();
    WaveSound player(kSeTable, kSeCount);
    EXPECT_FALSE(player.PlayEx(34, 0.0f, 0.0f));
    EXPECT_TRUE(player.PlayEx(kSeCursor11, 0.01f, 0.04f));
    LunaSound::WaitCommand();
    EXPECT_TRUE(player.IsPlaying());
    Frames(30); // far beyond the effect's 0.05 s: it loops
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.Stop());
    LunaSound::WaitCommand();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.Play(kSeCursor11, false)); // loaded already: plays again only
    EXPECT_EQ(
        EventsStarting("se "),
        (std::vector<std::string>{"se load cursor11", "se volume cursor11 80", "se play cursor11 1",
                                  "se stop cursor11", "se play cursor11 0"}));
}

} // namespace
