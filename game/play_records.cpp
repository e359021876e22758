// The play screen's fixed arrays, banners and stage scalars, and the slot search they share.
#include "play_records.h"

// Each record is nothing but 32-bit fields, in the order the game keeps them.
static_assert(sizeof(Enemy) == 12 * 4, "Enemy is twelve 32-bit fields");
static_assert(sizeof(Blast) == 9 * 4, "Blast is nine 32-bit fields");
static_assert(sizeof(Particle) == 15 * 4, "Particle is fifteen 32-bit fields");
static_assert(sizeof(HeartIcon) == 7 * 4, "HeartIcon is seven 32-bit fields");
static_assert(sizeof(Banner) == 4 * 4, "Banner is four 32-bit fields");

Enemy g_enemies[kEnemySlots];
Blast g_blasts[kBlastSlots];
Particle g_particles[kParticleSlots];
HeartIcon g_heartIcons[kHeartIconSlots];

Banner g_startBanner;
Banner g_gameOverBanner;
Banner g_clearBanner;

int32_t g_stageFrame;
int32_t g_paused;
int32_t g_misses;
int32_t g_cleared;
int32_t g_clearTimer;
int32_t g_gameOver;
int32_t g_gameOverTimer;
int32_t g_clearRating;

namespace {

// Every particle slot below this one is in use. Creating only fills slots and every removal
// lowers it, so the first free slot from 0 is never below it; once the array is full a
// search costs nothing until something is removed.
int g_firstParticleMaybeFree = 0;

// The fields a new particle and a new blast share, in the slot found; null for no slot.
template <typename Record> Record* Occupy(Record* records, int slot, int kind, float x, float y) {
    if (slot < 0) {
        return nullptr;
    }
    Record& r = records[slot];
    r.active = 1;
    r.kind = kind;
    r.age = 0;
    r.x = x;
    r.y = y;
    return &r;
}

} // namespace

// First particle slot from 0 whose active is 0; -1 when all are in use.
int FindFreeParticle() {
    for (int i = g_firstParticleMaybeFree; i < kParticleSlots; ++i) {
        if (g_particles[i].active == 0) {
            g_firstParticleMaybeFree = i;
            return i;
        }
    }
    g_firstParticleMaybeFree = kParticleSlots;
    return -1;
}

// Removes a particle and lets the next search look from its slot on.
void FreeParticle(Particle& particle) {
    particle.active = 0;
    const int slot = static_cast<int>(&particle - g_particles);
    if (slot >= 0 && slot < g_firstParticleMaybeFree) {
        g_firstParticleMaybeFree = slot;
    }
}

// Empties the whole array, as a stage start does.
void FreeAllParticles() {
    for (Particle& p : g_particles) {
        p.active = 0;
    }
    g_firstParticleMaybeFree = 0;
}

// First blast slot from 0 whose active is 0; -1 when all are in use.
int FindFreeBlast() {
    for (int i = 0; i < kBlastSlots; ++i) {
        if (g_blasts[i].active == 0) {
            return i;
        }
    }
    return -1;
}

// A particle in the first free slot, with its kind, place and opacity and an age of 0.
Particle* NewParticle(int kind, float x, float y, int alpha) {
    Particle* p = Occupy(g_particles, FindFreeParticle(), kind, x, y);
    if (p != nullptr) {
        p->alpha = alpha;
    }
    return p;
}

// A blast in the first free slot, with its kind and place and an age of 0.
Blast* NewBlast(int kind, float x, float y) {
    return Occupy(g_blasts, FindFreeBlast(), kind, x, y);
}
