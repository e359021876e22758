// The play screen's drawing.
#include "play_drawing.h"

void DrawPlay() {}
