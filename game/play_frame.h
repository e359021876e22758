// The play screen's update: stage start, pause, and the ten steps of a running frame.
#pragma once

void UpdatePlay();
void SortEnemiesByDepth();
