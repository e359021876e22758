// The floor table and the stage files.
#include "data_files.h"

int32_t g_floorType[53] = {};

void LoadFloorTypes() {}

void LoadStage(int) {}

void PlayStageMusic(int) {}
