// Fuzz target: any bytes through the graphics loader's own BMP plug-in.
#include "fuzz_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDecode(data, size, false);
    return 0;
}
