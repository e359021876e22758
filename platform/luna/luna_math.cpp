// Angle conversion and the Windows rectangle helper that every draw uses.
#include "luna.h"

// Degrees to Luna's angle units, 65536 to a turn; integer division truncates toward zero.
long LunaMath::DegToAngle(long degrees) {
    return degrees * 65536 / 360;
}

// Fills a rectangle from its four edges.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) {
        return 0;
    }
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    return 1;
}
