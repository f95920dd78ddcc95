#pragma once

// The hooks other subsystems install into the log (the host shell's console
// forwarder, the script host's stack-trace extractor); kept apart from Log.h so
// that the header every engine file includes stays light.

#include <cstdarg>
#include <cstdio>
#include <string>

// Console callback: receives every console output; returning 1 lets the text also
// go to the log file, anything else means the output is done.
using ConsoleCallback = int (*)(int consoleType, const char* format, va_list args);
void SetConsoleCallback(ConsoleCallback callback);

// Preprocessing callback: may fill the two stack traces and change the file name and
// line used for a message. The message itself is passed on unchanged.
using LogPreprocessCallback = void (*)(const std::string& message, std::string& strippedStackTrace,
                                       std::string& stackTrace, int errorNum, std::string& file, int& line, int mode,
                                       int contextInstanceID);
void SetLogPreprocessCallback(LogPreprocessCallback callback);

// Where console output is written when it goes to a file; null means standard
// output (picked at the next output).
void SetLogFile(FILE* file);
