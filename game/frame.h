// One frame of MainLoopState: the mouse sample, the current mode's update and drawing, the
// mode switch at its end. MainLoopState itself is declared with the other states.
#pragma once

extern int g_floorLoaded; // 1 once the floor table has been read in this run
