// How a stage ends.
#include "stage_outcome.h"

MenuItem g_resultButtons[2];

void UpdateStageOutcome() {}
void UpdateBanner(Banner&, int) {}
void ShowResultButtons() {}
void UpdateResultButtons() {}
void DrawStageOutcome() {}
