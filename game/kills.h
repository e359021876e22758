// The play click and the kill shared by clicks and blasts.
#pragma once

#include "play_records.h"

constexpr int kClickKill = -1; // KillEnemy's cause for a click

// The walker is in play and its squared distance from (x, y), worked in float, is below
// reachSquared: the reach test of the gun and of every blast.
inline bool InReach(const Enemy& walker, float x, float y, float reachSquared) {
    if (walker.active != 1) {
        return false;
    }
    const float dx = x - walker.x;
    const float dy = y - walker.y;
    const float d2 = dx * dx + dy * dy;
    // Only a distance at or past the reach misses: a walker at no number (NaN) is hit.
    return !(d2 >= reachSquared);
}

void HandlePlayClick();
// cause: kClickKill, or the slot of the blast whose test found the walker.
void KillEnemy(int enemy, int cause);
void SpawnExplosion(int enemy);
