// The process entry: the LUNA_ test variables, then Luna's application body.
#include "luna.h"
#include "luna_internal.h"

int main(int argc, char** argv) {
    LunaReadEnvironment();
    return Luna::Run(argc, argv);
}
