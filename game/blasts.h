// Blast rings and thrown hatchets: the chain reaction.
#pragma once

void UpdateBlasts();
void DrawBlasts();
