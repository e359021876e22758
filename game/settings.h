// game.conf: whether the game starts windowed (1) or full screen (0).
#pragma once

#include <cstdint>

class GameConfig {
  public:
    explicit GameConfig(const char* path);
    bool Load(const char* path);
    void SetDefault();

    int32_t windowMode = 1;
};
