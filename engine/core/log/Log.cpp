// Placeholder sink until the log reporting lands: straight to stdout.
#include "engine/core/log/Log.h"

#include <cstdio>

void DebugStringToFile(const char* message, int, const char* file, int line, int, int, int) {
    std::printf("%s \n(Filename: %s Line: %i)\n\n", message, file, line);
}

void PrintfConsole(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
}
