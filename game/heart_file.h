// data/heart.dat: the best rating of each of the 50 regular stages.
#pragma once

// Into g_stageEntries[0..49].bestHearts; a rating that cannot be read leaves the value in
// memory, a missing file gives every stage 0.
void LoadHearts();
// Writes the 50 ratings so that the file on disk is never left half written.
void SaveHearts();
