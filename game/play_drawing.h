// The play screen's drawing, back to front.
#pragma once

#include <climits>

void DrawPlay();

// A float coordinate as the int a draw takes: truncated toward zero. Only an absurd stage
// file can give a value no int holds; it is held at the int range (NaN at 0) rather than
// converted with undefined behaviour.
inline int TruncateToInt(double value) {
    if (value > -2147483648.0 && value < 2147483648.0) {
        return static_cast<int>(value);
    }
    if (value != value) {
        return 0;
    }
    return value < 0.0 ? INT_MIN : INT_MAX;
}
