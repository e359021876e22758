// How a stage ends: banners, game over, the rated clear, result buttons.
#pragma once

#include "menu_item.h"
#include "play_records.h"

extern MenuItem g_resultButtons[2]; // 0 back to the stage select, 1 retry

void UpdateStageOutcome();
void UpdateBanner(Banner& banner, int holdLimit);
void ShowResultButtons();
void UpdateResultButtons();
void DrawStageOutcome();
