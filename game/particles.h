// Blood, body parts, heart breaks, explosion flash, debris and smoke.
#pragma once

void UpdateParticles();
void DrawParticles();
