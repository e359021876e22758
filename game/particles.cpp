// Particles.
#include "particles.h"

void UpdateParticles() {}
void DrawParticles() {}
