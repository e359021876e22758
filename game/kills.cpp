// The play click and the kill.
#include "kills.h"

void HandlePlayClick() {}
void KillEnemy(int, int) {}
void SpawnExplosion(int) {}
