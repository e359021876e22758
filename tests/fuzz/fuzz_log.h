// The game's log for the fuzz targets of the game's own readers.
#pragma once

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

} // namespace FuzzFiles
