// The replay script's reader: each line one of the documented event forms, or blank, or a
// comment.
#include "replay_script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "luna.h"

namespace {

// Bounds of a replay script's numbers, far beyond any run, so that they fit an int.
constexpr long kMaxReplayFrame = 1000000000L;
constexpr long kMaxReplayCoordinate = 100000; // px

bool ParseButton(const std::string& word, int* button) {
    if (word == "left") {
        *button = 0;
    } else if (word == "right") {
        *button = 1;
    } else if (word == "middle") {
        *button = 2;
    } else {
        return false;
    }
    return true;
}

bool ParseKey(const std::string& word, int* virtualKey) {
    if (word == "escape") {
        *virtualKey = VK_ESCAPE;
    } else if (word == "return") {
        *virtualKey = VK_RETURN;
    } else if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
        *virtualKey = std::toupper(static_cast<unsigned char>(word[0]));
    } else {
        return false;
    }
    return true;
}

// One line of the script; false when it is not one of the documented forms.
bool ParseReplayLine(const std::string& line, std::vector<ReplayEvent>* out) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::string first;
    if (!(in >> first)) {
        return true; // blank or comment
    }
    char* end = nullptr;
    long frame = std::strtol(first.c_str(), &end, 10);
    if (*end != '\0' || frame < 1 || frame > kMaxReplayFrame) {
        return false;
    }
    ReplayEvent event{static_cast<int>(frame), ReplayKind::Close, 0, 0};
    std::string verb, word, extra;
    if (!(in >> verb)) {
        return false;
    }
    if (verb == "move") {
        long x, y;
        if (!(in >> x >> y) || x < -kMaxReplayCoordinate || x > kMaxReplayCoordinate ||
            y < -kMaxReplayCoordinate || y > kMaxReplayCoordinate) {
            return false;
        }
        event.kind = ReplayKind::Move;
        event.a = static_cast<int>(x);
        event.b = static_cast<int>(y);
    } else if (verb == "press" || verb == "release") {
        if (!(in >> word) || !ParseButton(word, &event.a)) {
            return false;
        }
        event.kind = verb == "press" ? ReplayKind::Press : ReplayKind::Release;
    } else if (verb == "key") {
        if (!(in >> word) || !ParseKey(word, &event.a)) {
            return false;
        }
        event.kind = ReplayKind::Key;
        if (in >> extra) {
            if (extra != "alt") {
                return false;
            }
            event.b = 1;
        }
    } else if (verb != "close") {
        return false;
    }
    if (in >> extra) {
        return false;
    }
    out->push_back(event);
    return true;
}

} // namespace

// The whole script is read before any of it takes effect: one bad line refuses the run.
bool LunaReadReplayScript(const std::string& path, std::vector<ReplayEvent>* out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "luna: cannot read the replay script %s\n", path.c_str());
        return false;
    }
    std::vector<ReplayEvent> events;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!ParseReplayLine(line, &events)) {
            std::fprintf(stderr, "luna: %s:%d: not a replay event: %s\n", path.c_str(), number,
                         line.c_str());
            return false;
        }
    }
    // Events of one frame keep the order of the script.
    std::stable_sort(events.begin(), events.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.frame < b.frame; });
    *out = std::move(events);
    return true;
}
