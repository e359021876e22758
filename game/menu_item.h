// The clickable record of the stage entries, the back button and the result buttons.
#pragma once

#include <cstdint>

struct MenuItem {
    int32_t visible; // 1: hover-tested and drawn
    int32_t open;    // stage entries: 1 may be chosen, 0 locked
    float x;         // centre
    float y;
    float hover;        // 0 to 12: how much the plate has grown
    int32_t bestHearts; // stage entries: best rating 0 to 3
};
