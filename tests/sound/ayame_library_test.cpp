// The Ayame binding: its log lines on every path, and the order of the end.
#include "sound/ayame_library.h"
#include "sound/sound_classes.h"
#include "sound_test_folder.h"

namespace {

using sound_test::SoundFolder;

class AyameBinding : public SoundFolder {};

TEST_F(AyameBinding, WithoutTheModuleTwoLinesAtStartAndNoneAtTheEnd) {
    Start();
    EXPECT_FALSE(InitSound());
    EXPECT_NE(g_ayame, nullptr);
    // The binding object outlives the failed load, so callers must test IsLoaded and not just the
    // pointer; the players are null instead.
    EXPECT_FALSE(g_ayame->IsLoaded());
    EXPECT_EQ(g_bgm, nullptr);
    EXPECT_EQ(g_se, nullptr);
    EXPECT_EQ(NewLog(), "Load Ayame.so\nerror: LoadLibrary()\n");
    LunaTest::ClearTrace();
    // With both players null these calls must do nothing, leaving no event in the trace cleared
    // just before.
    PlayMusic(kBgmTitle, true);
    PlayEffect(kSeCursor11);
    EXPECT_TRUE(EventsStarting("bgm ").empty());
    EXPECT_TRUE(EventsStarting("se ").empty());
    UninitSound();
    EXPECT_EQ(g_ayame, nullptr);
    EXPECT_EQ(NewLog(), "Load Ayame.so\nerror: LoadLibrary()\n");
}

TEST_F(AyameBinding, AFailedInitialisationFreesTheModuleAndWritesNothingAtTheEnd) {
    // One module returns false from Ayame_Initialize and the other does not export it; both must
    // end in the same error line.
    for (const char* variant : {"refuse_init", "no_init"}) {
        SCOPED_TRACE(variant);
        UseModule(variant);
        Start();
        EXPECT_FALSE(InitSound());
        EXPECT_FALSE(g_ayame->IsLoaded());
        EXPECT_EQ(g_ayame->module, nullptr);
        EXPECT_EQ(g_bgm, nullptr);
        EXPECT_EQ(g_se, nullptr);
        UninitSound();
        EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nerror: AyameInit()\n");
        // The next round calls Start again, so the platform is stopped here first.
        LunaTest::StopPlatform();
    }
}

TEST_F(AyameBinding, NormalRunUnloadsAfterEveryPlayerIsReleased) {
    UseModule("lifecycle");
    WriteEffectPack();
    Start();
    LunaTest::ClearTrace();
    ASSERT_TRUE(InitSound());
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\n");
    PlayMusic(kBgmTitle, true);
    UninitSound();
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nUnload Ayame.so\n");
    std::vector<std::string> order;
    for (const std::string& event : LunaTest::Events()) {
        // A position of 0 from rfind means the event starts with that text. Of the effect events
        // only releases are kept, so others cannot shift the indexes below.
        if (event.rfind("bgm ", 0) == 0 || event.rfind("ayame ", 0) == 0 ||
            event.rfind("se release", 0) == 0) {
            order.push_back(event);
        }
    }
    // the effect bank goes first, then the music player, and only then the module
    ASSERT_EQ(order.size(), 4u + 34u + 2u);
    EXPECT_EQ(order[0], "ayame initialize");
    // Byte offset and size of the title's slice in the music pack: 590482 + 116506 = 706988, where
    // the slice ends.
    EXPECT_EQ(order[1], "bgm create 590482 116506");
    EXPECT_EQ(order[2], "bgm volume 80");
    EXPECT_EQ(order[3], "bgm play -1");
    EXPECT_EQ(order[4], "se release crash21");
    // The four start-up events take indexes 0 to 3, so the 34 effect releases run from 4 to 37 and
    // the last two events are 38 and 39.
    EXPECT_EQ(order[37], "se release metal32");
    EXPECT_EQ(order[38], "bgm release");
    EXPECT_EQ(order[39], "ayame uninitialize");
}

TEST_F(AyameBinding, UnloadTwiceWritesTheLineOnce) {
    UseModule("recording");
    Start();
    AyameLibrary library(LunaSound::GetDirectSound());
    ASSERT_TRUE(library.IsLoaded());
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.createFromFileEx, nullptr);
    // The first call already cleared the loaded state, so this one must find nothing to free and
    // add no second line.
    library.Unload();
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nUnload Ayame.so\n");
}

TEST_F(AyameBinding, MissingUninitialiseIsSkippedAndTheModuleStillFreed) {
    UseModule("no_uninit");
    Start();
    {
        // The inner block makes the destructor run before the log is read; without it the unload
        // line would not be there yet.
        AyameLibrary library(LunaSound::GetDirectSound());
        EXPECT_TRUE(library.IsLoaded());
    }
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nUnload Ayame.so\n");
}

TEST_F(AyameBinding, MissingFactoriesMakeEveryMusicLoadFail) {
    UseModule("no_create");
    WriteEffectPack();
    Start();
    // Start-up succeeds without the factories; their absence shows only when a track is loaded.
    ASSERT_TRUE(InitSound());
    EXPECT_EQ(g_ayame->createFromFileEx, nullptr);
    EXPECT_EQ(g_ayame->createFromFile, nullptr);
    EXPECT_EQ(g_ayame->createFromMemory, nullptr);
    EXPECT_NE(g_ayame->getLastError, nullptr);
    EXPECT_FALSE(g_bgm->Play(kBgmTitle, true));
    EXPECT_EQ(g_bgm->current, -1);
    EXPECT_FALSE(g_bgm->LoadFile("pack_m.dat"));
    // Play fails through the byte-range factory and LoadFile through the whole-file one, so each
    // adds its own error line.
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nerror: AyameLoadFromFileEx()\n"
                        "error: AyameLoadFromFile()\n");
}

TEST_F(AyameBinding, TheWindowConstructorPassesItsValueFirst) {
    UseModule("refuse_init");
    Start();
    // The cast selects the window constructor, since a bare 0 is also a null pointer constant.
    AyameLibrary library(static_cast<uintptr_t>(0));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(NewLog(), "Load Ayame.so\nok: LoadLibrary()\nerror: AyameInit()\n");
}

// What each constructor hands Ayame_Initialize: the window value and no device address,
// or 0 and the address of a copy of Luna's device pointer.
TEST_F(AyameBinding, EachConstructorPassesItsOwnArguments) {
    using Initialized = void (*)(void**, bool*, IDirectSound8**);
    UseModule("recording");
    Start();
    void* window = nullptr;
    // Starts as the opposite of what the first check expects, so a getter that wrote nothing would
    // be noticed.
    bool givenDevice = true;
    IDirectSound8* device = nullptr;
    {
        AyameLibrary library(static_cast<uintptr_t>(0x1234));
        ASSERT_TRUE(library.IsLoaded());
        auto initialized =
            reinterpret_cast<Initialized>(GetProcAddress(library.module, "ZcTestInitialized"));
        ASSERT_NE(initialized, nullptr);
        initialized(&window, &givenDevice, &device);
        EXPECT_EQ(window, reinterpret_cast<void*>(0x1234));
        EXPECT_FALSE(givenDevice);
        EXPECT_EQ(device, nullptr);
    }
    AyameLibrary library(LunaSound::GetDirectSound());
    ASSERT_TRUE(library.IsLoaded());
    // Looked up afresh because the first library's destructor unloaded the module, and the earlier
    // function pointer must not be used after that.
    auto initialized =
        reinterpret_cast<Initialized>(GetProcAddress(library.module, "ZcTestInitialized"));
    ASSERT_NE(initialized, nullptr);
    initialized(&window, &givenDevice, &device);
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(givenDevice);
    EXPECT_EQ(device, LunaSound::GetDirectSound());
}

} // namespace
