// Files the game writes itself: the one call that makes a save durable.
#include <unistd.h>

#include <cstdio>

#include "luna.h"

// The C library's buffer first, then the system's cache; errno is left as the failing call
// set it.
bool Luna::FlushToDisk(FILE* file) {
    if (std::fflush(file) != 0) {
        return false;
    }
    return fsync(fileno(file)) == 0;
}
