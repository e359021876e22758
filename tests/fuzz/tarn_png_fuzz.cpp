// Fuzz target: any bytes through the PNG plug-in.
#include "fuzz_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDecode(data, size, true);
    return 0;
}
