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

// First particle slot from 0 whose active is 0; -1 when all are in use.
int FindFreeParticle() {
    for (int i = 0; i < kParticleSlots; ++i) {
        if (g_particles[i].active == 0) {
            return i;
        }
    }
    return -1;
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
