// For the game's screen tests: a recording music module to put into a test's game folder
// as Ayame.so, and the game's sound started and stopped as GameMain does, with Luna's
// sound module running headless (LunaTest::StartPlatform). With the recording module the
// trace holds "bgm create <offset> <size>", "bgm volume 80", "bgm play -1", "bgm release"
// beside Luna's own "se load", "se volume", "se play <name> 0", "se release".
#pragma once

#include <string>

namespace SoundHarness {

// The music modules built for tests, each as <dir>/Ayame.so: "recording" (every byte range
// gives a player), "lifecycle" (also traces "ayame initialize" / "ayame uninitialize"),
// "refuse_init", "no_init", "no_uninit", "no_create".
std::string TestModuleDir(const std::string& variant);
// The real module, build/game/Ayame.so.
std::string RealModulePath();

// Copies a module into the folder as Ayame.so; false when it cannot.
bool InstallModule(const std::string& modulePath, const std::string& folder);
// The recording module into the folder as Ayame.so.
bool InstallRecordingModule(const std::string& folder);

// Writes folder/sound/sound_p.lsd with all 34 effects of the game's table, each a short
// quiet tone, so that the effect loads succeed and leave no log lines.
bool InstallEffectPack(const std::string& folder);

// InitSound, as GameMain calls it. The platform must have been started on the folder
// (LunaTest::SetExeDirectory, LunaTest::StartPlatform), which makes it current.
bool StartGameSound();
// UninitSound.
void StopGameSound();

// Starts in the constructor, stops in the destructor.
class ScopedGameSound {
  public:
    ScopedGameSound() : started(StartGameSound()) {}
    ~ScopedGameSound() { StopGameSound(); }
    ScopedGameSound(const ScopedGameSound&) = delete;
    ScopedGameSound& operator=(const ScopedGameSound&) = delete;
    const bool started;
};

} // namespace SoundHarness
