// Start and end of sound, the music and effect tables, and the game's way to ask for a
// sound by row.
#pragma once

#include <cstdint>

class AyameLibrary;
class OggSound;
class WaveStoredSound;

struct BgmEntry {
    const char* file;
    uint32_t offset;
    uint32_t size;
};

struct SeEntry {
    const char* pack;
    const char* name;
};

constexpr uint32_t kBgmCount = 8;
constexpr uint32_t kSeCount = 34;
extern const BgmEntry kBgmTable[kBgmCount];
extern const SeEntry kSeTable[kSeCount];

extern AyameLibrary* g_ayame;
extern OggSound* g_bgm;
extern WaveStoredSound* g_se;

bool InitSound();
void UninitSound();

// Music rows.
enum BgmRow : uint32_t {
    kBgmClear = 0,  // stage-clear jingle, once
    kBgmEnding = 1, // looping
    kBgmFloor0 = 2, // stage music by floor type, looping
    kBgmFloor3 = 3,
    kBgmFloor2 = 4,
    kBgmFloor1 = 5,
    kBgmGameOver = 6, // once
    kBgmTitle = 7,    // title and stage select, looping
};

// Effect rows, by the names of the effect table.
enum SeRow : uint32_t {
    kSeCrash21 = 0, // every kill
    kSePuu35 = 1,
    kSeAug = 2,       // the shot; the rating hearts
    kSeCursor00A = 3, // back
    kSeCursor11 = 4,  // confirm
    kSeHit56A = 5,
    kSeHit57 = 6, // a bomb zombie's explosion
    kSeMetal48 = 7,
    kSePi53 = 8,
    kSePi56A = 9,
    kSeSwing02 = 10, // a thrown hatchet
    kSeWomenAa = 11, // first of the six civilian voices
    kSeZonbee1 = 23, // first of the zombie voices
    kSeHit70 = 32,   // a lost heart
    kSeMetal32 = 33, // a shot ringing on armour
};

// Sound::Play on g_bgm and StoredSound::Play on g_se; nothing while sound did not start.
void PlayMusic(uint32_t row, bool loop);
void PlayEffect(uint32_t row);
