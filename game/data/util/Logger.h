#pragma once

// The game's log facade. In this build its level methods discard their messages (the call sites still form their
// texts, as they do everywhere in the game); nothing written here may be relied on for diagnostics. Failures that
// must be seen go to the engine log instead (WarningString/ErrorString), already redacted.

#include <string_view>

class Logger {
public:
    enum class Level : int { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, None = 5 };

    static void verbose(std::string_view) {}
    static void debug(std::string_view) {}
    static void info(std::string_view) {}
    static void warning(std::string_view) {}
    static void error(std::string_view) {}
    static void log(std::string_view, Level) {}
};
