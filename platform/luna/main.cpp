// The process entry: the LUNA_ test variables, then Luna's application body.
#include "luna.h"
#include "luna_internal.h"
#include "luna_test.h"

int main(int argc, char** argv) {
    // Only in-process tests read the trace.
    LunaTest::SetTracing(false);
    LunaReadEnvironment();
    return Luna::Run(argc, argv);
}
