// A small demo of the engine core: grows with the core itself.
#include <cstdio>

#include "engine/core/log/Log.h"

int main() {
    PrintfConsole("Tavro engine core demo\n");
    return 0;
}
