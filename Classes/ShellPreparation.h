#pragma once

// The first steps of the program entry, before the engine: an uncaught exception is reported to the system log
// before the process ends, and when standard output is not a file (a pipe or a terminal) every engine print is copied
// to the system log as well (the engine still prints to standard output).

#include <cstdio>
#include <exception>
#include <string>

// Replaces the terminate handler with one that logs "Uncaught exception: <type>: <reason>\n<call stack>" through
// the system log, then runs the handler that was installed before (the standard one aborts).
void InstallUncaughtExceptionHandler();
// The report of `exception` (null: the one being handled, if any) as the handler logs it, without the call stack.
std::string DescribeUncaughtException(std::exception_ptr exception);

// Writes a line feed to `out`; when its position cannot be told afterwards (a pipe or a terminal), installs
// the system-log print sink as the engine's console callback and answers true.
bool InstallSystemLogPrintSinkUnlessFile(FILE* out);
// The sink: formats one console output into the system log and answers 1 (printing continues).
int SystemLogPrintSink(int consoleType, const char* format, va_list args);
