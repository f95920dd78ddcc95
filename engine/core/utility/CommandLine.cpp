/*
 * Answers questions about the process's arguments by scanning the stored vector on each call.
 * SetupCommandLine comes first: until then the count is 0, so lookups find nothing and the session
 * counts as interactive. Only the two session flags are computed once, at set-up.
 */
#include "engine/core/utility/CommandLine.h"

#include "engine/core/utility/StringUtilities.h"

namespace {
int s_Argc = 0;
const char* const* s_Argv = nullptr;
bool s_BatchMode = false;
bool s_Automated = false;

// The copy buffer is created on first use, so that nothing allocates during static
// initialisation, before the memory manager is up.
std::string& CopyBuffer() {
    static std::string buffer;
    return buffer;
}

bool IsOption(const char* argument, const char* name) {
    return argument != nullptr && argument[0] == '-' && StrICmp(argument + 1, name) == 0;
}
} // namespace

void SetupCommandLine(int argc, const char* const* argv) {
    // A negative count or a missing vector means no arguments.
    s_Argc = (argv != nullptr && argc > 0) ? argc : 0;
    s_Argv = argv;
    // Both lookups read s_Argc and s_Argv, so they must follow the two stores above.
    s_BatchMode = HasCommandLineArgument("batchmode");
    s_Automated = HasCommandLineArgument("automated");
}

int GetCommandLineArgc() {
    return s_Argc;
}
const char* const* GetCommandLineArgv() {
    return s_Argv;
}

bool HasCommandLineArgument(const char* name) {
    for (int i = 0; i < s_Argc; ++i) {
        if (IsOption(s_Argv[i], name))
            return true;
    }
    return false;
}

std::vector<std::string> GetValuesForCommandLineArgument(const char* name) {
    std::vector<std::string> values;
    values.reserve(static_cast<size_t>(s_Argc));
    bool found = false;
    for (int i = 0; i < s_Argc; ++i) {
        const char* argument = s_Argv[i];
        if (!found) {
            found = IsOption(argument, name);
        } else {
            // Any leading "-" ends the list, even a negative number: "-size 4 -2" yields just "4".
            // An empty argument is kept as a value.
            if (argument == nullptr || argument[0] == '-')
                break;
            values.emplace_back(argument);
        }
    }
    return values;
}

std::string GetFirstValueForCommandLineArgument(const char* name) {
    std::vector<std::string> values = GetValuesForCommandLineArgument(name);
    // An empty result can mean a missing option, one without values, or an empty first value.
    return values.empty() ? std::string() : values.front();
}

bool IsInteractiveSession() {
    return !s_BatchMode && !s_Automated;
}

std::string GetSystemCopyBuffer() {
    return CopyBuffer();
}
void SetSystemCopyBuffer(const std::string& text) {
    CopyBuffer() = text;
}
