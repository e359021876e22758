// The stage select: a list of 53 stages scrolled by the mouse's height.
#pragma once

#include <cstdint>

#include "menu_item.h"

extern MenuItem g_backButton;
extern int32_t g_selectedStage; // 0-52 an entry, 99 the back button, 10000 nothing
extern int32_t g_heartTotal;
extern int32_t g_selectTimer;

void UpdateStageSelect();
// Asks for the stage select, entry step included, with the title music looping: the way back
// from a stage and from the ending.
void ReturnToStageSelect();
// Asks for the selected stage from its frame 0, with the click's sound and the stage's music:
// the stage select's click and the retry.
void StartSelectedStage();
void DrawStageSelect();
// n in digit cells of the shared sheet, up to three digits right-aligned to baseX + 96.
void DrawNumber(int n, int baseX, float y);
