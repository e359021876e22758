/*
 * Returns the tests' folder paths, built from macros the build defines.
 */
#include "tests/support/paths.h"

namespace TestPaths {

std::string SourceDir() {
    return ZC_SOURCE_DIR;
}
std::string GameDir() {
    return ZC_GAME_DIR;
}
std::string AssetsDir() {
    return std::string(ZC_SOURCE_DIR) + "/assets";
}

} // namespace TestPaths
