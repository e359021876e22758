// The floor table and the stage files: small text files of game data, read with the C
// library's formatted input, whose format strings bind the files.
#include "data_files.h"

#include <cstdio>

#include "platform/luna/luna.h"
#include "play_records.h"
#include "sound/sound_setup.h"

int32_t g_floorType[kStageCount] = {};

namespace {

constexpr const char* kFloorPath = "./stage/floor.dat";

// Music row of each floor type 0 to 3.
constexpr uint32_t kFloorMusic[4] = {kBgmFloor0, kBgmFloor1, kBgmFloor2, kBgmFloor3};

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
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        if (std::fscanf(file, "%ld,%ld,%f,%f,%f,%f,\n", &type, &spawnFrame, &x, &y, &vx, &vy) !=
            6) {
            Luna::Log("stage file %s: walker %ld of %ld cannot be read: %ld walkers loaded\n", path,
                      i + 1, count, i);
            break;
        }
        Enemy& enemy = g_enemies[i];
        enemy.type = static_cast<int32_t>(type);
        enemy.spawnFrame = static_cast<int32_t>(spawnFrame);
        enemy.x = x;
        enemy.y = y;
        enemy.vx = vx;
        enemy.vy = vy;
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
