#include "engine/core/log/Log.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log/LogCallbacks.h"

// The log runs before the memory manager is up and is called by it (the
// out-of-memory report), so its own paths take no engine memory: all state is
// constant-initialised, the console text is built on the stack and only overly
// long texts borrow the system heap directly.

namespace {

std::atomic<ConsoleCallback> s_ConsoleCallback{nullptr};
std::atomic<LogPreprocessCallback> s_PreprocessCallback{nullptr};
std::atomic<FILE*> s_LogFile{nullptr};

// Per-thread re-entry state: non-zero while the thread is reporting a message, so
// a message raised from inside that report (an allocation failure, a log call in a
// callback) is dropped instead of recursing.
thread_local int t_ReportingMessage = 0;
// Set while the console callback runs on this thread: output raised from inside it
// (an out-of-memory report from an allocation it makes) skips the callback.
thread_local int t_InConsoleCallback = 0;

using Printer = void (*)(const char* format, ...);

Printer PrinterForMode(int mode) {
    if (mode & 0x404)
        return PrintfConsoleLog;
    if (mode & 0x280)
        return PrintfConsoleWarning;
    if (mode & 0x2)
        return PrintfConsoleAssert;
    return PrintfConsoleError;
}

std::atomic<int> s_RepeatLimit{0};

// The repeat counts: an open-addressed table of text hashes (no engine memory, see above). A text whose slot cannot be
// found once the table is full is printed.
constexpr size_t kRepeatSlots = 4096;
std::atomic<uint64_t> s_RepeatHashes[kRepeatSlots];
std::atomic<int> s_RepeatCounts[kRepeatSlots];

// The text's hash with every number and every quoted text alike ('...' or "..." on one line), so that messages
// differing in a count, an index or the name or value they quote are one message.
uint64_t RepeatHash(const char* text) {
    uint64_t hash = 1469598103934665603ull;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\'' || *c == '"') {
            const char* close = c + 1;
            while (*close != '\0' && *close != *c && *close != '\n')
                ++close;
            if (*close == *c) {
                hash = (hash ^ static_cast<unsigned char>('`')) * 1099511628211ull;
                c = close;
                continue;
            }
        }
        const bool digit = *c >= '0' && *c <= '9';
        if (digit && c != text && c[-1] >= '0' && c[-1] <= '9')
            continue;
        const unsigned char byte = digit ? '#' : static_cast<unsigned char>(*c);
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash == 0 ? 1 : hash;
}

// How many times this text has been output, this one included (0: not counted, the table is full).
int CountRepeat(uint64_t hash) {
    for (size_t probe = 0; probe < kRepeatSlots; ++probe) {
        std::atomic<uint64_t>& slot = s_RepeatHashes[(hash + probe) % kRepeatSlots];
        uint64_t seen = slot.load(std::memory_order_acquire);
        if (seen == 0 && slot.compare_exchange_strong(seen, hash, std::memory_order_acq_rel))
            seen = hash;
        if (seen == hash)
            return s_RepeatCounts[(hash + probe) % kRepeatSlots].fetch_add(1, std::memory_order_relaxed) + 1;
    }
    return 0;
}

void OutputConsole(int consoleType, const char* format, va_list args);

void OutputConsoleF(int consoleType, const char* format, ...) {
    va_list args;
    va_start(args, format);
    OutputConsole(consoleType, format, args);
    va_end(args);
}

} // namespace

void SetLogRepeatLimit(int limit) {
    s_RepeatLimit.store(limit < 0 ? 0 : limit);
}

void SetConsoleCallback(ConsoleCallback callback) {
    s_ConsoleCallback.store(callback);
}
void SetLogPreprocessCallback(LogPreprocessCallback callback) {
    s_PreprocessCallback.store(callback);
}
void SetLogFile(FILE* file) {
    s_LogFile.store(file);
}

void VPrintfConsole(int consoleType, const char* format, va_list args) {
    if (const int limit = s_RepeatLimit.load(std::memory_order_relaxed); limit > 0 && format != nullptr) {
        char text[512];
        va_list copy;
        va_copy(copy, args);
        vsnprintf(text, sizeof text, format, copy);
        va_end(copy);
        const int count = CountRepeat(RepeatHash(text));
        if (count > limit + 1)
            return;
        if (count == limit + 1) {
            const size_t end = strcspn(text, "\n");
            OutputConsoleF(consoleType, "(printed %d times, not printed further: %.*s)\n", limit,
                           int(end < 120 ? end : 120), text);
            return;
        }
    }
    OutputConsole(consoleType, format, args);
}

namespace {
void OutputConsole(int consoleType, const char* format, va_list args) {
    ConsoleCallback callback = s_ConsoleCallback.load();
    if (callback != nullptr && t_InConsoleCallback == 0) {
        va_list copy;
        va_copy(copy, args);
        t_InConsoleCallback = 1;
        int keepFileCopy = callback(consoleType, format, copy);
        t_InConsoleCallback = 0;
        va_end(copy);
        if (keepFileCopy != 1)
            return;
    }
    FILE* file = s_LogFile.load();
    if (file == nullptr) {
        file = stdout;
        if (file == nullptr)
            return;
        s_LogFile.store(file);
    }
    vfprintf(file, format, args);
    fflush(file);
}

} // namespace

void PrintfConsole(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrintfConsole(kConsolePlain, format, args);
    va_end(args);
}

namespace {
std::atomic<bool> gDetailLogging{true};
std::atomic<bool> gPlayTraceLogging{false};
} // namespace

void PrintfConsoleTrace(const char* format, ...) {
    if (!gDetailLogging.load(std::memory_order_relaxed) && !gPlayTraceLogging.load(std::memory_order_relaxed))
        return;
    va_list args;
    va_start(args, format);
    VPrintfConsole(kConsolePlain, format, args);
    va_end(args);
}

void SetPlayTraceLogging(bool on) {
    gPlayTraceLogging.store(on, std::memory_order_relaxed);
}

bool IsPlayTraceLogging() {
    return gPlayTraceLogging.load(std::memory_order_relaxed);
}

void SetDetailLogging(bool on) {
    gDetailLogging.store(on, std::memory_order_relaxed);
}

bool IsDetailLogging() {
    return gDetailLogging.load(std::memory_order_relaxed);
}

void PrintfConsoleError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrintfConsole(kConsoleError, format, args);
    va_end(args);
}

void PrintfConsoleAssert(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrintfConsole(kConsoleAssert, format, args);
    va_end(args);
}

void PrintfConsoleWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrintfConsole(kConsoleWarning, format, args);
    va_end(args);
}

void PrintfConsoleLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VPrintfConsole(kConsoleLog, format, args);
    va_end(args);
}

void ReportLogMessage(const char* message, const char*, const char* stackTrace, int errorNum, const char* file,
                      int line, int mode, int, int) {
    if (t_ReportingMessage == 1)
        return;
    t_ReportingMessage = 1;

    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    // The console text: the message, and the stack trace on its own line when one
    // is given (an empty one included).
    char stackBuffer[4096];
    char* text = stackBuffer;
    const size_t messageLength = std::strlen(message);
    const size_t traceLength = stackTrace != nullptr ? std::strlen(stackTrace) : 0;
    const size_t textSize = messageLength + (stackTrace != nullptr ? 1 + traceLength : 0) + 1;
    if (textSize > sizeof(stackBuffer)) {
        text = static_cast<char*>(std::malloc(textSize));
        if (text == nullptr) {
            // No room for the joined text: print the message alone rather than nothing.
            text = const_cast<char*>(message);
            stackTrace = nullptr;
        }
    }
    if (text != message) {
        std::memcpy(text, message, messageLength);
        size_t at = messageLength;
        if (stackTrace != nullptr) {
            text[at++] = '\n';
            std::memcpy(text + at, stackTrace, traceLength);
            at += traceLength;
        }
        text[at] = '\0';
    }

    const bool multiLine = std::strchr(text, '\n') != nullptr;
    Printer printer = PrinterForMode(mode);
    if (multiLine && errorNum != 0)
        printer("%s \n(Error: %li Filename: %s Line: %li)\n\n", text, static_cast<long>(errorNum), file,
                static_cast<long>(line));
    else if (multiLine)
        printer("%s \n(Filename: %s Line: %li)\n\n", text, file, static_cast<long>(line));
    else if (errorNum != 0)
        printer("%s (Error: %li Filename: %s Line: %li)\n", text, static_cast<long>(errorNum), file,
                static_cast<long>(line));
    else
        printer("%s (Filename: %s Line: %li)\n", text, file, static_cast<long>(line));

    if (text != stackBuffer && text != message)
        std::free(text);
    t_ReportingMessage = 0;
}

void DebugStringToFile(const char* message, int errorNum, const char* file, int line, int mode, int contextInstanceID,
                       int identifier) {
    // A message raised while this thread is reporting (for example by an allocation
    // failing inside the preprocessing callback) is dropped here already: the
    // callback itself allocates and must not be re-entered.
    if (t_ReportingMessage != 0)
        return;
    if (message == nullptr)
        message = "";
    if (file == nullptr)
        file = "";

    LogPreprocessCallback preprocess = s_PreprocessCallback.load();
    if (preprocess == nullptr) {
        ReportLogMessage(message, "", "", errorNum, file, line, mode, contextInstanceID, identifier);
        return;
    }

    t_ReportingMessage = 2;
    {
        const std::string messageCopy(message);
        std::string strippedStackTrace;
        std::string stackTrace;
        std::string fileName(file);
        preprocess(messageCopy, strippedStackTrace, stackTrace, errorNum, fileName, line, mode, contextInstanceID);
        t_ReportingMessage = 0;
        ReportLogMessage(message, strippedStackTrace.c_str(), stackTrace.c_str(), errorNum, fileName.c_str(), line,
                         mode, contextInstanceID, identifier);
    }
}

void PrintLongTextLines(const char* text, int maxLineLength) {
    if (text == nullptr)
        return;
    // -1 asks for the default; other values that cannot make progress get it too.
    const size_t maxLength = maxLineLength > 0 ? static_cast<size_t>(maxLineLength) : 1023;

    char stackBuffer[1024];
    std::string heapBuffer;
    char* piece = stackBuffer;
    if (maxLength >= sizeof(stackBuffer)) {
        heapBuffer.resize(maxLength + 1);
        piece = heapBuffer.data();
    }

    const char* p = text;
    while (*p == '\n' || *p == '\r')
        ++p;
    while (*p != '\0') {
        size_t length = std::strcspn(p, "\n\r");
        if (length > maxLength)
            length = maxLength;
        std::memcpy(piece, p, length);
        piece[length] = '\0';
        PrintfConsole("%s\n", piece);
        p += length;
        if (*p == '\n' || *p == '\r') {
            while (*p == '\n' || *p == '\r')
                ++p;
        }
    }
}
