// What the fuzz targets of the game's own readers share: the game's log, and the check of a
// table that a reader fills from the file as far as the file goes.
#pragma once

#include <cstdint>

#include <unistd.h>

#include "fuzz_files.h"
#include "platform/luna/app_frame.h"

namespace FuzzFiles {

// The game's log into the folder, so that the lines a reader writes about a bad file are
// formatted as in the game.
inline void StartLog() {
    LunaLogSetFile((Folder() + "/debug.log").c_str());
    LunaLogStart();
}

// Empties the log before each input: a long run must not fill the disk with it. The log is
// opened for appending, so the next line starts the file again.
inline void ClearLog() {
    Check(truncate((Folder() + "/debug.log").c_str(), 0) == 0, "the log cannot be emptied");
}

// Fillings no input needs to reach: they tell the slots a reader left alone.
constexpr int32_t kUnreadA = -123456789;
constexpr int32_t kUnreadB = 987654321;

// A table read over kUnreadA (overA) and again over kUnreadB (overB): a slot the file reaches
// reads the same both times; the rest keep their filling, and once the reading stops every
// later slot keeps it too.
inline void CheckReadInPart(const int32_t* overA, const int32_t* overB, int count) {
    bool stopped = false;
    for (int i = 0; i < count; ++i) {
        const bool kept = overA[i] == kUnreadA && overB[i] == kUnreadB;
        Check(kept || overA[i] == overB[i], "a value read depends on what the table held");
        Check(!stopped || kept, "a value was read after the reading stopped");
        stopped = stopped || kept;
    }
}

} // namespace FuzzFiles
