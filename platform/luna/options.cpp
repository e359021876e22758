// The options of a run: the LUNA_ test variables for the executable, or a test's settings.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "luna_internal.h"

namespace {

LunaOptions g_options;

// A whole non-negative decimal number, or -1.
long ParseCount(const char* text) {
    if (text == nullptr || *text == '\0') {
        return -1;
    }
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 0 || value > INT_MAX) {
        return -1;
    }
    return value;
}

// A numeric variable: set, well formed, or said to be ignored on standard error.
bool ReadCount(const char* name, int* out) {
    const char* text = std::getenv(name);
    if (text == nullptr) {
        return false;
    }
    long value = ParseCount(text);
    if (value < 0) {
        std::fprintf(stderr, "luna: %s=\"%s\" is not a number; ignored\n", name, text);
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

// LUNA_SHOTS: every comma-separated entry that is not a frame number is said to be ignored.
void CheckShotFrames(const std::string& text) {
    std::vector<std::string> rejected;
    LunaParseShotFrames(text, &rejected);
    for (const std::string& entry : rejected) {
        std::fprintf(stderr, "luna: LUNA_SHOTS entry \"%s\" is not a frame number; ignored\n",
                     entry.c_str());
    }
}

const char* Text(const char* name) {
    const char* text = std::getenv(name);
    return text != nullptr ? text : "";
}

} // namespace

// One rule for the check at start and for the capture, so that an entry said to be ignored
// is ignored.
std::set<int> LunaParseShotFrames(const std::string& text, std::vector<std::string>* rejected) {
    std::set<int> frames;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        const std::string entry = text.substr(start, comma - start);
        const long frame = ParseCount(entry.c_str());
        if (frame > 0) {
            frames.insert(static_cast<int>(frame));
        } else if (!entry.empty() && rejected != nullptr) {
            rejected->push_back(entry);
        }
        start = comma + 1;
    }
    return frames;
}

LunaOptions& LunaGetOptions() {
    return g_options;
}

void LunaReadEnvironment() {
    const char* headless = std::getenv("LUNA_HEADLESS");
    g_options.headless = headless != nullptr && *headless != '\0' && std::string(headless) != "0";
    g_options.replayFile = Text("LUNA_REPLAY");
    ReadCount("LUNA_MAX_FRAMES", &g_options.maxFrames);
    g_options.shotFrames = Text("LUNA_SHOTS");
    CheckShotFrames(g_options.shotFrames);
    g_options.shotDir = Text("LUNA_SHOT_DIR");
    g_options.audioOut = Text("LUNA_AUDIO_OUT");
    ReadCount("LUNA_TEXTURE_MEMORY_MB", &g_options.textureMemoryMB);
}
