#include "game/data/util/Logger.h"

#include "engine/core/log/Log.h"

#include <atomic>
#include <string>

namespace {
std::atomic<int> s_OutputLevel{0};
std::atomic<Logger::QuietWatcher> s_QuietWatcher{nullptr};
} // namespace

void Logger::setQuietWatcher(QuietWatcher watcher) {
    s_QuietWatcher.store(watcher, std::memory_order_release);
}

bool Logger::quietWatched() {
    return s_QuietWatcher.load(std::memory_order_relaxed) != nullptr;
}

void Logger::quiet(Level level, std::string_view message) {
    if (const QuietWatcher watcher = s_QuietWatcher.load(std::memory_order_acquire))
        watcher(level, message);
}

void Logger::warning(std::string_view message) {
    Logger_OutputLogMessage(int(Level::Warning), message);
}

void Logger::error(std::string_view message) {
    Logger_OutputLogMessage(int(Level::Error), message);
}

void Logger::log(std::string_view message, Level level) {
    if (level == Level::Warning || level == Level::Error)
        Logger_OutputLogMessage(int(level), message);
    else if (level != Level::None)
        quiet(level, message);
}

void Logger::setLevel(Level level) {
    Logger_SetOutputLevel(int(level));
}

void Logger_SetOutputLevel(int level) {
    s_OutputLevel.store(level, std::memory_order_relaxed);
}

int Logger_GetOutputLevel() {
    return s_OutputLevel.load(std::memory_order_relaxed);
}

void Logger_OutputLogMessage(int level, std::string_view message) {
    if (level <= s_OutputLevel.load(std::memory_order_relaxed))
        return;
    const std::string text(message);
    if (level > int(Logger::Level::Warning))
        ErrorString(text.c_str());
    else
        WarningString(text.c_str());
}
