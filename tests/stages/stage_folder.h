// A game folder of its own for a stage test, made the working directory: the shipped stage
// files and images linked in, and a data folder of its own so that nothing the game might
// write reaches the repository.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/game_harness.h"
#include "tests/support/paths.h"

namespace stage_folder {

class GameFolder {
  public:
    GameFolder() {
        const std::string assets = TestPaths::AssetsDir();
        ready_ = !folder_.path().empty() &&
                 symlink((assets + "/stage").c_str(), folder_.File("stage").c_str()) == 0 &&
                 symlink((assets + "/image").c_str(), folder_.File("image").c_str()) == 0 &&
                 folder_.Write("data/heart.dat", Unrated()) && chdir(folder_.path().c_str()) == 0;
    }
    ~GameFolder() {
        if (chdir("/") != 0) {
            // Nothing more to do: the folder is removed by its own path.
        }
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    bool ready() const { return ready_; }
    const std::string& path() const { return folder_.path(); }

  private:
    static std::string Unrated() {
        std::string text;
        for (int i = 0; i < 50; ++i) {
            text += "0,";
        }
        return text;
    }

    TestGameFolder folder_;
    bool ready_ = false;
};

} // namespace stage_folder
