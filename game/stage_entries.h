// The 53 entries of the stage select, each with its stage's best rating: laid out and chosen
// by the select, read and written by the heart file, raised by a clear.
#pragma once

#include "data_files.h"
#include "menu_item.h"

extern MenuItem g_stageEntries[kStageCount];
