// The stage select.
#include "stage_select.h"

MenuItem g_stageEntries[kStageCount] = {};
MenuItem g_backButton = {};
int32_t g_selectedStage = 0;
int32_t g_heartTotal = 0;
int32_t g_selectTimer = 0;

void UpdateStageSelect() {}

void DrawStageSelect() {}

void DrawNumber(int, int, float) {}
