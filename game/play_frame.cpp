// The play screen's update: stage start, pause, walkers and the depth sort.
#include "play_frame.h"

#include "play_records.h"

void UpdatePlay() {}

void SortEnemiesByDepth() {}
