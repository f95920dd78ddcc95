#pragma once
// The logger's info lines reach no log: a test installs InfoLog::Record as the quiet watcher and reads what the code
// under test said.

#include "game/data/util/Logger.h"

#include <string>
#include <string_view>
#include <vector>

namespace InfoLog {

inline std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

inline void Record(Logger::Level level, std::string_view message) {
    if (level == Logger::Level::Info)
        Lines().emplace_back(message);
}

} // namespace InfoLog
