/*
 * Turns console messages into stored text by way of a static callback, which finds its object in
 * s_Active. The latest capture takes over the messages, and the end of any capture unhooks the
 * callback, so lifetimes must not overlap. Formatting happens before the mutex is taken; the
 * readers take the same mutex and return copies.
 */
#include "tests/support/LogCapture.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "engine/core/log/LogCallbacks.h"

namespace {
std::atomic<LogCapture*> s_Active{nullptr};
}

LogCapture::LogCapture(bool passThrough) : m_PassThrough(passThrough) {
    s_Active.store(this);
    SetConsoleCallback(&LogCapture::Callback);
}

LogCapture::~LogCapture() {
    SetConsoleCallback(nullptr);
    s_Active.store(nullptr);
}

int LogCapture::Callback(int consoleType, const char* format, va_list args) {
    LogCapture* self = s_Active.load();
    if (self == nullptr)
        return 1;
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the second pass.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    std::lock_guard<std::mutex> lock(self->m_Mutex);
    self->m_Entries.push_back({consoleType, std::move(text)});
    return self->m_PassThrough ? 1 : 0;
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries;
}

std::string LogCapture::Text() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string all;
    for (const Entry& entry : m_Entries)
        all += entry.text;
    return all;
}

bool LogCapture::Contains(const std::string& part) const {
    return Text().find(part) != std::string::npos;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
}
