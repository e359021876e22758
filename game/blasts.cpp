// Blast rings and thrown hatchets.
#include "blasts.h"

void UpdateBlasts() {}
void DrawBlasts() {}
