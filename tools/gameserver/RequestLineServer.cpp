#include "tools/gameserver/RequestLineServer.h"

#include "tools/ServerStopSignal.h"

#include <cstdio>
#include <memory>
#include <mutex>

int ServeRequestLines(const char* program, const std::string& url, const std::string& logPath, long lifetime,
                      const std::function<void(RequestLineSink)>& setSink, const std::function<void()>& finish) {
    std::FILE* log = nullptr;
    if (!logPath.empty() && (log = std::fopen(logPath.c_str(), "a")) == nullptr) {
        std::fprintf(stderr, "%s: cannot open %s\n", program, logPath.c_str());
        return 1;
    }
    InstallServerStopSignals();
    std::printf("listening on %s\n", url.c_str());
    std::fflush(stdout);
    // Lines are written as the requests are answered, whole, one at a time whichever thread answers.
    auto lock = std::make_shared<std::mutex>();
    setSink([log, lock](const std::string& line) {
        std::lock_guard<std::mutex> hold(*lock);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (log != nullptr) {
            std::fprintf(log, "%s\n", line.c_str());
            std::fflush(log);
        }
    });
    WaitForServerStop(lifetime);
    if (finish)
        finish();
    setSink(nullptr);
    if (log != nullptr)
        std::fclose(log);
    return 0;
}

bool ParseNumericOption(const std::string& option, const std::string& text, int64_t lo, int64_t hi, int64_t& out,
                        std::string& error) {
    // By hand, not atoi or strtoll: those take "abc" as 0, "12x" as 12, leading blanks and a '+', and a number past
    // the range as its end, each a run that is not the one asked for.
    bool ok = !text.empty() && text.size() <= 20;
    const bool negative = ok && text[0] == '-';
    ok = ok && text.size() > (negative ? 1u : 0u);
    uint64_t magnitude = 0;
    for (size_t i = negative ? 1 : 0; ok && i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9' || magnitude > (UINT64_MAX - 9) / 10) {
            ok = false;
            break;
        }
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    int64_t value = 0;
    if (ok) {
        if (negative)
            ok = magnitude <= static_cast<uint64_t>(INT64_MAX) + 1;
        else
            ok = magnitude <= static_cast<uint64_t>(INT64_MAX);
        if (ok)
            value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    }
    if (!ok || value < lo || value > hi) {
        error = "bad value '" + text + "' for " + option + ": a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi) + " is needed";
        return false;
    }
    out = value;
    return true;
}
