// The music player, the effect bank, and the two classes of the family the game does not
// construct.
#include "sound/sound_classes.h"

namespace {
constexpr float kMusicVolume = 80.0f;     // percent
constexpr float kStoredVolume = 70.0f;    // percent, both banks
constexpr float kWaveSoundVolume = 80.0f; // percent

// A bank's handles, each released, then the array itself.
template <typename Handle> void ReleaseAll(Handle** handles, uint32_t count) {
    if (handles == nullptr) {
        return;
    }
    for (uint32_t row = 0; row < count; ++row) {
        if (handles[row] != nullptr) {
            handles[row]->Release();
        }
    }
    delete[] handles;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Sound

Sound::Sound(uint32_t count) : count(count), current(-1) {}

// Loads the row unless it is loaded now, then plays it.
bool Sound::Play(uint32_t row, bool loop) {
    bool loadedNow = false;
    return Select(row, &loadedNow) && DoPlay(loop);
}

// Makes the row the loaded one unless it is already. A failed load leaves nothing loaded,
// so the next request for the same row tries again.
bool Sound::Select(uint32_t row, bool* loadedNow) {
    *loadedNow = false;
    // row >= count rather than row > count - 1: with no rows the latter would wrap and let
    // every row through.
    if (row >= count) {
        return false;
    }
    if (static_cast<int32_t>(row) != current) {
        if (!DoLoad(row)) {
            current = -1;
            return false;
        }
        current = static_cast<int32_t>(row);
        *loadedNow = true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// StoredSound

StoredSound::StoredSound(uint32_t count) : count(count) {}

bool StoredSound::Play(uint32_t row) {
    if (row >= count) {
        return false;
    }
    return DoPlay(row);
}

void StoredSound::StopAll() {
    for (uint32_t row = 0; row < count; ++row) {
        DoStop(row);
    }
}

// ---------------------------------------------------------------------------------------
// OggSound

// Keeps the library only when it is usable; without it every load is refused.
OggSound::OggSound(AyameLibrary* library, const BgmEntry* table, uint32_t count)
    : Sound(count), library(library != nullptr && library->IsLoaded() ? library : nullptr),
      table(table) {}

OggSound::~OggSound() {
    ReleaseInstance();
}

void OggSound::ReleaseInstance() {
    if (instance != nullptr) {
        instance->Release();
        instance = nullptr;
    }
}

// Makes the player of one row. The old track falls silent first, even when this fails.
bool OggSound::DoLoad(uint32_t row) {
    ReleaseInstance();
    if (library == nullptr || table == nullptr) {
        return false;
    }
    const BgmEntry& entry = table[row];
    if (library->createFromFileEx != nullptr) {
        instance = library->createFromFileEx(entry.file, entry.offset, entry.size, 0);
    }
    if (instance == nullptr) {
        Luna::Log("error: AyameLoadFromFileEx()\n");
        return false;
    }
    instance->SetVolume(kMusicVolume);
    return true;
}

bool OggSound::DoPlay(bool loop) {
    if (instance == nullptr) {
        return false;
    }
    return instance->Play(loop ? -1 : 0, 0);
}

// Plays a whole file once, outside the table. The loaded row's player goes with it, so no
// row counts as loaded any more: the next request of that row loads its track again rather
// than replaying the file, or nothing at all after a failed load.
bool OggSound::LoadFile(const char* fileName) {
    if (library == nullptr) {
        return false;
    }
    ReleaseInstance();
    current = -1;
    if (library->createFromFile != nullptr) {
        instance = library->createFromFile(fileName, 0);
    }
    if (instance == nullptr) {
        Luna::Log("error: AyameLoadFromFile()\n");
        return false;
    }
    return DoPlay(false);
}

bool OggSound::Stop() {
    return instance != nullptr && instance->Stop();
}

bool OggSound::Pause() {
    return instance != nullptr && instance->Pause();
}

bool OggSound::IsPlaying() {
    return instance != nullptr && instance->IsPlaying();
}

// ---------------------------------------------------------------------------------------
// WaveStoredSound

// Queues the load of every row with Luna; the loads finish later on Luna's sound thread.
WaveStoredSound::WaveStoredSound(const SeEntry* table, uint32_t count) : StoredSound(count) {
    if (table == nullptr || count == 0) {
        this->count = 0; // no handles: every row is refused
        return;
    }
    handles = new CSound*[count];
    for (uint32_t row = 0; row < count; ++row) {
        handles[row] = LunaSound::Load(table[row].pack, table[row].name);
        if (handles[row] != nullptr) {
            LunaSound::SetVolume(handles[row], kStoredVolume);
        } else {
            Luna::Log("error:  LunaSound::Load((%s,%s)\n", table[row].pack, table[row].name);
        }
    }
}

WaveStoredSound::~WaveStoredSound() {
    ReleaseAll(handles, count);
}

// A sound still playing starts over, so one row never sounds twice at once.
bool WaveStoredSound::DoPlay(uint32_t row) {
    if (handles[row] == nullptr) {
        return false;
    }
    LunaSound::Play(handles[row], 0);
    return true;
}

bool WaveStoredSound::DoStop(uint32_t row) {
    if (handles[row] == nullptr) {
        return false;
    }
    LunaSound::Stop(handles[row]);
    return true;
}

// ---------------------------------------------------------------------------------------
// OggStoredSound

OggStoredSound::OggStoredSound(AyameLibrary* library, const BgmEntry* table, uint32_t count)
    : StoredSound(count) {
    if (library == nullptr || !library->IsLoaded() || table == nullptr || count == 0) {
        this->count = 0; // neither a library nor players: every row is refused
        return;
    }
    this->library = library;
    instances = new AyameInstance*[count];
    for (uint32_t row = 0; row < count; ++row) {
        instances[row] = nullptr;
        if (library->createFromFileEx != nullptr) {
            instances[row] =
                library->createFromFileEx(table[row].file, table[row].offset, table[row].size, 0);
        }
        if (instances[row] == nullptr) {
            Luna::Log("error: AyameLoadFromFileEx(%s,%u)\n", table[row].file, table[row].offset);
        } else {
            instances[row]->SetVolume(kStoredVolume);
        }
    }
}

OggStoredSound::~OggStoredSound() {
    ReleaseAll(instances, count);
}

bool OggStoredSound::DoPlay(uint32_t row) {
    return instances[row] != nullptr && instances[row]->Play(0, 0);
}

bool OggStoredSound::DoStop(uint32_t row) {
    return instances[row] != nullptr && instances[row]->Stop();
}

// ---------------------------------------------------------------------------------------
// WaveSound

WaveSound::WaveSound(const SeEntry* table, uint32_t count) : Sound(count), table(table) {}

WaveSound::~WaveSound() {
    if (handle != nullptr) {
        handle->Release();
    }
}

// Loads one row and waits for Luna's sound thread to have read it.
bool WaveSound::DoLoad(uint32_t row) {
    if (handle != nullptr) {
        handle->Release();
        handle = nullptr;
    }
    if (table == nullptr) {
        return false;
    }
    handle = LunaSound::Load(table[row].pack, table[row].name);
    if (handle == nullptr) {
        Luna::Log("error: LunaSound::Load()\n");
        return false;
    }
    LunaSound::WaitCommand();
    LunaSound::SetVolume(handle, kWaveSoundVolume);
    return true;
}

bool WaveSound::DoPlay(bool loop) {
    LunaSound::Play(handle, loop ? 1 : 0);
    return true;
}

// The steps of Sound::Play, with the loop points set after a new load; always looping.
bool WaveSound::PlayEx(uint32_t row, float loopStart, float loopEnd) {
    bool loadedNow = false;
    if (!Select(row, &loadedNow)) {
        return false;
    }
    if (loadedNow) {
        LunaSound::SetLoopPoint(handle, loopStart, loopEnd);
        LunaSound::WaitCommand();
    }
    return DoPlay(true);
}

bool WaveSound::Stop() {
    LunaSound::Stop(handle);
    return true;
}

bool WaveSound::Pause() {
    LunaSound::Pause(handle);
    return true;
}

bool WaveSound::IsPlaying() {
    return LunaSound::IsPlay(handle) == 1;
}
