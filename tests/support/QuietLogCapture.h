#pragma once

// Records the game logger's quiet lines (verbose, debug, info), which reach no log, while alive, so tests can see the
// lines the code says why it did something with. One at a time; any thread may log meanwhile.

#include "game/data/util/Logger.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class QuietLogCapture {
public:
    QuietLogCapture() {
        Clear();
        Logger::setQuietWatcher(&Watch);
    }
    ~QuietLogCapture() { Logger::setQuietWatcher(nullptr); }
    QuietLogCapture(const QuietLogCapture&) = delete;
    QuietLogCapture& operator=(const QuietLogCapture&) = delete;

    std::vector<std::pair<Logger::Level, std::string>> Entries() const {
        std::lock_guard<std::mutex> lock(Mutex());
        return Lines();
    }
    int Count(const std::string& text) const {
        std::lock_guard<std::mutex> lock(Mutex());
        int n = 0;
        for (const auto& line : Lines())
            n += line.second == text;
        return n;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(Mutex());
        Lines().clear();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::pair<Logger::Level, std::string>>& Lines() {
        static std::vector<std::pair<Logger::Level, std::string>> lines;
        return lines;
    }
    static void Watch(Logger::Level level, std::string_view message) {
        std::lock_guard<std::mutex> lock(Mutex());
        Lines().emplace_back(level, std::string(message));
    }
};
