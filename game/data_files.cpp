// The floor table and the stage files: small text files of game data, read with the C
// library's formatted input, whose format strings bind the files.
#include "data_files.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/luna/luna.h"
#include "play_records.h"
#include "sound/sound_setup.h"

int32_t g_floorType[kStageCount] = {};

namespace {

constexpr const char* kFloorPath = "./stage/floor.dat";

// Music row of each floor type 0 to 3.
constexpr uint32_t kFloorMusic[4] = {kBgmFloor0, kBgmFloor1, kBgmFloor2, kBgmFloor3};

// 0 to 9, the digits of a decimal number in any locale.
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Gives back the character that ended a read, so the next read begins at it.
void Unread(FILE* file, int c) {
    if (c != EOF) {
        std::ungetc(c, file);
    }
}

// Matches one comma of a format; anything else is left for the next read.
bool ReadComma(FILE* file) {
    const int c = std::getc(file);
    if (c == ',') {
        return true;
    }
    Unread(file, c);
    return false;
}

// A line break of a format: any amount of white space, none included.
void SkipSpace(FILE* file) {
    int c = std::getc(file);
    while (c != EOF && std::isspace(c)) {
        c = std::getc(file);
    }
    Unread(file, c);
}

// A float field: white space, then an optionally signed decimal number with an optional
// fraction and exponent, converted as the C library converts it. The C library's %f would
// also take inf, nan, hexadecimal and an exponent letter with no digits; a walker at NaN
// can never be hit nor leave, so here the read stops at the first character that is not
// part of the decimal number, as it does at any other letter.
bool ReadDecimal(FILE* file, float* value) {
    // Where the field starts: a bare exponent letter is given back by reading up to it again.
    const long start = std::ftell(file);
    long taken = 0;
    int c = EOF;
    std::string text;
    auto next = [&]() {
        taken += 1;
        c = std::getc(file);
    };
    auto take = [&]() {
        text += static_cast<char>(c);
        next();
    };
    auto takeDigits = [&]() {
        int digits = 0;
        for (; IsDigit(c); ++digits) {
            take();
        }
        return digits;
    };

    next();
    while (c != EOF && std::isspace(c)) {
        next();
    }
    if (c == '+' || c == '-') {
        take();
    }
    int digits = takeDigits();
    if (c == '.') {
        take();
        digits += takeDigits();
    }
    if (digits == 0) {
        // A sign or a point without a digit is used up, as the C library does, and the
        // field is not read.
        Unread(file, c);
        return false;
    }
    if (c == 'e' || c == 'E') {
        const long beforeLetter = taken - 1;
        const size_t mantissaLength = text.size();
        take();
        if (c == '+' || c == '-') {
            take();
        }
        if (takeDigits() == 0) {
            // The letter is not part of the number: read up to it again, so that it is
            // given back below and the next read begins at it.
            text.resize(mantissaLength);
            if (start < 0 || std::fseek(file, start, SEEK_SET) != 0) {
                return false;
            }
            for (long i = 0; i < beforeLetter; ++i) {
                std::getc(file);
            }
            c = std::getc(file);
        }
    }
    Unread(file, c);
    *value = std::strtof(text.c_str(), nullptr);
    return true;
}

// One walker record with the format "%ld,%ld,%f,%f,%f,%f,\n", the float fields read by
// ReadDecimal. True when all six fields were read; the comma after the last is not needed.
bool ReadWalker(FILE* file, long* type, long* spawnFrame, float fields[4]) {
    int afterIntegers = -1;
    if (std::fscanf(file, "%ld,%ld,%n", type, spawnFrame, &afterIntegers) != 2 ||
        afterIntegers < 0) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (!ReadDecimal(file, &fields[k])) {
            return false;
        }
        if (!ReadComma(file)) {
            return k == 3;
        }
    }
    SkipSpace(file);
    return true;
}

} // namespace

// The floor type of every stage, once per run. A value the file does not reach (it ends
// early, or a character stops the reading) keeps its 0.
void LoadFloorTypes() {
    FILE* file = std::fopen(kFloorPath, "r");
    if (file == nullptr) {
        Luna::Log("floor table %s cannot be opened: every stage uses floor type 0\n", kFloorPath);
        return;
    }
    for (int i = 0; i < kStageCount; ++i) {
        // A failed read consumes nothing, so every later read fails the same way.
        if (std::fscanf(file, "%d,", &g_floorType[i]) != 1) {
            break;
        }
    }
    std::fclose(file);
}

// The stage's walkers as pending records from slot 0, in file order. Only records read
// whole are made pending, so a short or broken file never leaves a slot pending with the
// fields of an earlier stage.
void LoadStage(int stageIndex) {
    if (stageIndex < 0 || stageIndex >= kStageCount) {
        Luna::Log("stage index %d has no stage file: no walker loaded\n", stageIndex);
        return;
    }
    // Stage index s reads stage number s + 1 in two digits: stage_01.dat to stage_53.dat.
    char path[32];
    std::snprintf(path, sizeof(path), "./stage/stage_%02d.dat", stageIndex + 1);
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        Luna::Log("stage file %s cannot be opened: no walker loaded\n", path);
        return;
    }
    long count = 0;
    if (std::fscanf(file, "%ld,\n", &count) != 1) {
        Luna::Log("stage file %s: the walker count cannot be read: no walker loaded\n", path);
        std::fclose(file);
        return;
    }
    long toRead = count;
    if (toRead > kEnemySlots) {
        Luna::Log("stage file %s holds %ld walkers: only the first %d are loaded\n", path, count,
                  kEnemySlots);
        toRead = kEnemySlots;
    }
    for (long i = 0; i < toRead; ++i) {
        long type = 0;
        long spawnFrame = 0;
        float fields[4] = {};
        if (!ReadWalker(file, &type, &spawnFrame, fields)) {
            Luna::Log("stage file %s: walker %ld of %ld cannot be read: %ld walkers loaded\n", path,
                      i + 1, count, i);
            break;
        }
        Enemy& enemy = g_enemies[i];
        enemy.type = static_cast<int32_t>(type);
        enemy.spawnFrame = static_cast<int32_t>(spawnFrame);
        enemy.x = fields[0];
        enemy.y = fields[1];
        enemy.vx = fields[2];
        enemy.vy = fields[3];
        enemy.pending = 1;
    }
    std::fclose(file);
}

// Starts the stage's music by its floor type, looping; a floor type outside 0 to 3 leaves
// the music as it is.
void PlayStageMusic(int stageIndex) {
    if (stageIndex < 0 || stageIndex >= kStageCount) {
        return;
    }
    int32_t floor = g_floorType[stageIndex];
    if (floor >= 0 && floor <= 3) {
        PlayMusic(kFloorMusic[floor], true);
    }
}
