// The floor table and the stage files.
#pragma once

#include <cstdint>

constexpr int kStageCount = 53; // 50 regular stages, then the three bonus stages
constexpr int kRegularStageCount = 50;

extern int32_t g_floorType[kStageCount];

void LoadFloorTypes();
// The stage's walkers into g_enemies as pending records from slot 0.
void LoadStage(int stageIndex);
// The stage's music by its floor type, looping; any other floor type starts none.
void PlayStageMusic(int stageIndex);
