// How a stage ends: banners, game over, the rated clear, result buttons.
#pragma once

#include "menu_item.h"
#include "play_records.h"

// The result buttons by their slot in g_resultButtons.
constexpr int kBackToSelectButton = 0;
constexpr int kRetryButton = 1;
constexpr int kResultButtonCount = 2;

extern MenuItem g_resultButtons[kResultButtonCount];

void UpdateStageOutcome();
void UpdateBanner(Banner& banner, int holdLimit);
void ShowResultButtons();
void UpdateResultButtons();
void DrawStageOutcome();
