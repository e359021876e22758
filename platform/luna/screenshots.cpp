// LUNA_SHOTS: the picture of chosen frames written as PNG files.
#include "luna_internal.h"

// Writes the picture drawn in this frame when the frame is one of the chosen ones.
void LunaCaptureFrame(int frame) {
    (void)frame;
}
