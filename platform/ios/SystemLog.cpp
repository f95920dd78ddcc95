/*
 * Sends printf-style messages to one process-wide sink: the writer when one is set, otherwise
 * syslog.
 */
#include "platform/ios/SystemLog.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <syslog.h>

namespace ios {
namespace {
std::atomic<SystemLogWriter> s_Writer{nullptr};
} // namespace

void SetSystemLogWriter(SystemLogWriter writer) {
    s_Writer.store(writer);
}

void SystemLogV(const char* format, va_list args) {
    if (format == nullptr)
        return;
    if (const SystemLogWriter writer = s_Writer.load()) {
        // A va_list can be walked only once, so the measuring pass and the writing pass each take
        // their own copy.
        va_list copy;
        va_copy(copy, args);
        const int size = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        if (size < 0)
            return;
        // "abc" measures 3 but needs 4 bytes, because vsnprintf also writes a NUL; the resize
        // below drops it.
        std::string text(size_t(size) + 1, '\0');
        va_copy(copy, args);
        std::vsnprintf(text.data(), text.size(), format, copy);
        va_end(copy);
        text.resize(size_t(size));
        writer(text.c_str());
        return;
    }
    va_list copy;
    va_copy(copy, args);
    vsyslog(LOG_NOTICE, format, copy);
    va_end(copy);
}

void SystemLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    SystemLogV(format, args);
    va_end(args);
}

} // namespace ios
