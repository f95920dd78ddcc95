/*
 * Sorts log lines by level: quiet ones go to an optional watcher, while warnings and errors must
 * pass a threshold to reach the engine log. Watcher and threshold are separate atomics, so
 * setLevel does not change what the watcher sees.
 */
#include "game/data/util/Logger.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Vector3.h"
#include "game/data/model/ReplyValue.h"
#include "platform/runtime/Number.h"

#include <atomic>
#include <string>

namespace {
std::atomic<int> s_OutputLevel{0};
std::atomic<Logger::QuietWatcher> s_QuietWatcher{nullptr};
} // namespace

void Logger::setQuietWatcher(QuietWatcher watcher) {
    // Pairs with the acquire load in quiet: data prepared before the watcher is installed is
    // visible to the thread that calls it.
    s_QuietWatcher.store(watcher, std::memory_order_release);
}

bool Logger::quietWatched() {
    // Relaxed is enough for a hint, because quiet loads the pointer again before using it.
    return s_QuietWatcher.load(std::memory_order_relaxed) != nullptr;
}

void Logger::quiet(Level level, std::string_view message) {
    // Loaded once into a local, so a concurrent reset cannot make it null between test and call. A
    // watcher may therefore still be called shortly after its removal.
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

namespace {
std::string HashEntry(const std::string& key, const std::string& value) {
    return "\t\"" + key + "\" : \"" + value + "\"\n";
}
std::string FloatText(float value) {
    return System::Single::ToString(value).ToUTF8();
}
} // namespace

void Logger::log(const ReplyMap& hash) {
    if (!quietWatched())
        return; // nobody reads info lines: the text is not formed
    std::string text = "{\n";
    for (const auto& [key, value] : hash.Entries())
        text += HashEntry(key, value.IsNull() ? std::string() : Reply::TextForm(value));
    info(text);
}

void Logger::log(const std::map<std::string, std::string>& hash) {
    if (!quietWatched())
        return;
    std::string text = "{\n";
    for (const auto& [key, value] : hash)
        text += HashEntry(key, value);
    info(text);
}

void Logger::log(const TavroEngine::Vector3& v) {
    if (!quietWatched())
        return;
    info("Vector => x: " + FloatText(v.x) + ", y: " + FloatText(v.y) + ", z: " + FloatText(v.z));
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
    // A message at the threshold itself is dropped: with 3 set, a warning (3) is discarded and an
    // error (4) is printed.
    if (level <= s_OutputLevel.load(std::memory_order_relaxed))
        return;
    // A string_view need not end in a zero byte, which the writers below rely on, hence the copy.
    const std::string text(message);
    if (level > int(Logger::Level::Warning))
        ErrorString(text.c_str());
    else
        WarningString(text.c_str());
}
