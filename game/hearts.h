// The heart count and its row of pulsing icons.
#pragma once

#include <cstdint>

extern int32_t g_heartCount;

void PlaceHeartIcon(int slot, int n);
void GainHeart();
void LoseHearts();
void PulseHeartIcons();
void DrawHeartIcons();
