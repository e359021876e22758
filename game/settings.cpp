// game.conf: one number, 0 for full screen; anything else, or no file, is windowed.
#include "settings.h"

#include <cstdio>

namespace {

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The file's first integer: white space skipped, an optional sign, then digits up to the
// first non-digit. False when the file does not start with one or it does not fit an int.
bool ReadFirstInteger(FILE* file, int32_t* value) {
    int c = std::fgetc(file);
    while (c != EOF && IsSpace(c)) {
        c = std::fgetc(file);
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::fgetc(file);
    }
    bool anyDigit = false;
    bool tooLarge = false;
    long long magnitude = 0;
    while (c != EOF && c >= '0' && c <= '9') {
        anyDigit = true;
        // Past the range the value no longer matters: stop adding, keep reading digits.
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c - '0');
            tooLarge = magnitude > 2147483648LL;
        }
        c = std::fgetc(file);
    }
    if (!anyDigit || tooLarge) {
        return false;
    }
    long long number = negative ? -magnitude : magnitude;
    if (number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    *value = static_cast<int32_t>(number);
    return true;
}

} // namespace

GameConfig::GameConfig(const char* path) {
    if (!Load(path)) {
        SetDefault();
    }
}

void GameConfig::SetDefault() {
    windowMode = 1;
}

// Reads the mode from the file; false only when the file cannot be opened.
bool GameConfig::Load(const char* path) {
    if (path == nullptr) {
        return false;
    }
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return false;
    }
    int32_t value = 0;
    windowMode = ReadFirstInteger(file, &value) ? value : 1;
    if (windowMode != 0 && windowMode != 1) {
        windowMode = 1;
    }
    std::fclose(file);
    return true;
}
