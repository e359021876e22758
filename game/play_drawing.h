// The play screen's drawing, back to front.
#pragma once

void DrawPlay();
