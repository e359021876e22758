// The sound family: players that hold one sound at a time and load it on demand (Sound),
// and banks that hold all of theirs ready from construction on (StoredSound).
#pragma once

#include <cstdint>

#include "sound/ayame_library.h"
#include "sound/sound_setup.h"

class Sound {
  public:
    explicit Sound(uint32_t count);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Loads the row unless it is the one loaded now, then plays it.
    bool Play(uint32_t row, bool loop);

    uint32_t count;
    int32_t current;

  protected:
    // The row checked and loaded unless it is loaded now; false when it is refused or its
    // load fails. loadedNow tells whether this call loaded it.
    bool Select(uint32_t row, bool* loadedNow);
    virtual bool DoLoad(uint32_t row) = 0;
    virtual bool DoPlay(bool loop) = 0;

  public:
    // Declared after the two steps, whose slots come first.
    virtual ~Sound() {}
};

class StoredSound {
  public:
    explicit StoredSound(uint32_t count);
    StoredSound(const StoredSound&) = delete;
    StoredSound& operator=(const StoredSound&) = delete;

    bool Play(uint32_t row);
    void StopAll();

    uint32_t count;

  protected:
    virtual bool DoPlay(uint32_t row) = 0;
    virtual bool DoStop(uint32_t row) = 0;

  public:
    // Declared after the two steps, whose slots come first.
    virtual ~StoredSound() {}
};

// The music player, over Ayame players.
class OggSound : public Sound {
  public:
    OggSound(AyameLibrary* library, const BgmEntry* table, uint32_t count);
    ~OggSound() override;

    bool LoadFile(const char* fileName);
    bool Stop();
    bool Pause();
    bool IsPlaying();

    AyameLibrary* library;
    const BgmEntry* table;
    AyameInstance* instance = nullptr;

  protected:
    bool DoLoad(uint32_t row) override;
    bool DoPlay(bool loop) override;

  private:
    void ReleaseInstance();
};

// The effect bank, over Luna's sounds.
class WaveStoredSound : public StoredSound {
  public:
    WaveStoredSound(const SeEntry* table, uint32_t count);
    ~WaveStoredSound() override;

    CSound** handles = nullptr;

  protected:
    bool DoPlay(uint32_t row) override;
    bool DoStop(uint32_t row) override;
};

// A bank of Ayame players, one per row of a music table.
class OggStoredSound : public StoredSound {
  public:
    OggStoredSound(AyameLibrary* library, const BgmEntry* table, uint32_t count);
    ~OggStoredSound() override;

    AyameLibrary* library = nullptr;
    AyameInstance** instances = nullptr;

  protected:
    bool DoPlay(uint32_t row) override;
    bool DoStop(uint32_t row) override;
};

// A one-at-a-time player over Luna's sounds.
class WaveSound : public Sound {
  public:
    WaveSound(const SeEntry* table, uint32_t count);
    ~WaveSound() override;

    // Plays the row looping between the two points (seconds).
    bool PlayEx(uint32_t row, float loopStart, float loopEnd);
    bool Stop();
    bool Pause();
    bool IsPlaying();

    const SeEntry* table;
    CSound* handle = nullptr;

  protected:
    bool DoLoad(uint32_t row) override;
    bool DoPlay(bool loop) override;
};
