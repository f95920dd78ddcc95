#pragma once

// The device's system log: what the shell reports outside the engine's own console (an uncaught exception, the
// script modules it registered) and, when standard output is not a file, a copy of every console print. On Linux
// it is syslog(3) under the program's name; tests put a writer of their own in its place.

#include <cstdarg>

namespace ios {

void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SystemLogV(const char* format, va_list args);

// The writer of formatted lines (null: syslog again). Any thread; the writer must be set before others log.
using SystemLogWriter = void (*)(const char* text);
void SetSystemLogWriter(SystemLogWriter writer);

} // namespace ios
