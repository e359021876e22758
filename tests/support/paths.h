// Where the tests find the source tree and the built game folder.
#pragma once

#include <string>

namespace TestPaths {
std::string SourceDir(); // the repository
std::string GameDir();   // build/game: the executable, Ayame.so and the data
std::string AssetsDir(); // the repository's assets/
} // namespace TestPaths
