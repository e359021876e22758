// Every object of a stage lives in these fixed arrays of 32-bit records; nothing is
// allocated while a stage runs. A new object takes the first slot whose active is 0 and is
// silently not made when none is free; removal clears active only.
#pragma once

#include <cstdint>

struct EnemyType {
    enum : int32_t {
        Zombie = 0,
        BombZombie = 1,
        HatchetZombie = 2,
        ArmoredZombie = 3,
        Civilian = 4,
    };
};

struct BlastKind {
    enum : int32_t {
        SmallBlast = 0,
        LargeBlast = 1,
        ThrownHatchet = 2,
    };
};

struct ParticleKind {
    enum : int32_t {
        BloodPool = 1,
        BloodDrop = 3,
        BloodSmear = 4,
        BodyPart = 10,
        HeartBreak = 20,
        ExplosionFlash = 30,
        Debris = 31,
        SmokingDebris = 32,
        Smoke = 33,
    };
};

// One walker, zombie or civilian.
struct Enemy {
    int32_t active;
    int32_t pending; // loaded, waiting for its spawn frame
    int32_t type;
    int32_t alpha;
    int32_t spawnFrame;
    int32_t entered; // once strictly inside the entry box
    float x;
    float y; // also the depth key
    float vx;
    float vy;
    float heading;
    float walkPhase;
};

// One blast ring or thrown hatchet.
struct Blast {
    int32_t active;
    int32_t kind;
    int32_t age;
    int32_t alpha;
    float x;
    float y;
    float vx;
    float vy;
    float heading;
};

// One effect particle.
struct Particle {
    int32_t active;
    int32_t kind;
    int32_t frame;
    int32_t colour; // the killed walker's type: the sheet variant
    int32_t age;
    int32_t alpha;
    float x;
    float y;
    float z; // height offset, negative above the floor
    float vx;
    float vy;
    float vz;
    float angle;
    float spin;
    float size;
};

// The icon of one heart.
struct HeartIcon {
    int32_t active;
    int32_t tick;
    int32_t number;
    float x;
    float y;
    float scaleX;
    float scaleY;
};

// One announcement strip.
struct Banner {
    int32_t size; // half height
    int32_t timer;
    int32_t phase; // 0 growing, 1 holding, 2 shrinking
    int32_t visible;
};

constexpr int kEnemySlots = 500;
constexpr int kBlastSlots = 100;
constexpr int kParticleSlots = 20000;
constexpr int kHeartIconSlots = 100;

extern Enemy g_enemies[kEnemySlots];
extern Blast g_blasts[kBlastSlots];
extern Particle g_particles[kParticleSlots];
extern HeartIcon g_heartIcons[kHeartIconSlots];

extern Banner g_startBanner;
extern Banner g_gameOverBanner;
extern Banner g_clearBanner;

// Scalars of a stage.
extern int32_t g_stageFrame;
extern int32_t g_paused;
extern int32_t g_misses;
extern int32_t g_cleared;
extern int32_t g_clearTimer;
extern int32_t g_gameOver;
extern int32_t g_gameOverTimer;
extern int32_t g_clearRating;

// The first free slot of an array from slot 0, or -1 when every slot is taken.
int FindFreeParticle();
int FindFreeBlast();

// A new object in the first free slot: active, of the kind, at (x, y), age 0; null when every
// slot is taken. Its maker sets the fields its kind uses; the others keep what the slot held.
Particle* NewParticle(int kind, float x, float y, int alpha);
Blast* NewBlast(int kind, float x, float y);

// Particles are removed only through these, so that the search for a free particle can
// start at the lowest slot that may be free instead of walking a full array every time.
void FreeParticle(Particle& particle);
void FreeAllParticles();
