#pragma once

#include <string>
#include <vector>

// The process's command line, kept for the whole run. An option is an argument
// equal to "-" followed by its name, ignoring the case of ASCII letters; its values
// are the arguments after its first occurrence up to the next one starting with "-".

// Stores the count and vector (not copied: they must outlive the run) and notes
// whether "batchmode" or "automated" was given.
void SetupCommandLine(int argc, const char* const* argv);
int GetCommandLineArgc();
const char* const* GetCommandLineArgv();

bool HasCommandLineArgument(const char* name);
std::vector<std::string> GetValuesForCommandLineArgument(const char* name);
// The first value of the option, or the empty string.
std::string GetFirstValueForCommandLineArgument(const char* name);
// False when the session runs in batch mode or automated.
bool IsInteractiveSession();

// The process-wide copy buffer behind the script API's system copy buffer; it lives
// in process memory only. Main thread.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);
