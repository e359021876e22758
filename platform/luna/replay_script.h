// The replay script of LUNA_REPLAY: one input event a line, read whole before the run
// starts. Platform code and its tests only.
#pragma once

#include <string>
#include <vector>

enum class ReplayKind { Move, Press, Release, Key, Close };

struct ReplayEvent {
    int frame;
    ReplayKind kind;
    int a; // x, button or virtual key
    int b; // y, or alt for a key
};

// The script's events by frame, those of one frame in the script's order; false (and one
// line on standard error) when the file cannot be read or a line is not an event.
bool LunaReadReplayScript(const std::string& path, std::vector<ReplayEvent>* events);
