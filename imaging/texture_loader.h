// One image file into a Luna texture, sized to the free texture memory.
#pragma once

#include "platform/luna/luna.h"

// Always returns a texture object; its loaded flag tells whether every step succeeded.
// progress, when given, is called with 0 after each completed step.
CTexture* CreateTextureFromFile(const char* path, int alpha, void (*progress)(int));
