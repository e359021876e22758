// The stage entries live below both the select and the heart file, which each use them.
#include "stage_entries.h"

MenuItem g_stageEntries[kStageCount] = {};
