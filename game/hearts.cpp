// The heart count and its icons.
#include "hearts.h"

#include "play_records.h"

int32_t g_heartCount;

void PlaceHeartIcon(int, int) {}
void GainHeart() {}
void LoseHearts() {}
void PulseHeartIcons() {}
void DrawHeartIcons() {}
