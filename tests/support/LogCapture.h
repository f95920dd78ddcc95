#pragma once

#include <mutex>
#include <string>
#include <vector>

// Records console output while alive (installs a console callback) so tests can
// assert the exact texts the engine prints. Standard output gets no copy unless
// `passThrough` is set.
class LogCapture {
public:
    struct Entry {
        int consoleType;
        std::string text;
    };

    explicit LogCapture(bool passThrough = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // All recorded text joined, in order.
    std::string Text() const;
    // Whether some recorded text contains `part`.
    bool Contains(const std::string& part) const;
    void Clear();

private:
    static int Callback(int consoleType, const char* format, va_list args);

    mutable std::mutex m_Mutex;
    std::vector<Entry> m_Entries;
    bool m_PassThrough;
};
