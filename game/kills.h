// The play click and the kill shared by clicks and blasts.
#pragma once

constexpr int kClickKill = -1; // KillEnemy's cause for a click

void HandlePlayClick();
// cause: kClickKill, or the slot of the blast whose test found the walker.
void KillEnemy(int enemy, int cause);
void SpawnExplosion(int enemy);
