/*
 * Runs a server program's foreground phase, from announcing the address to closing the log, and
 * checks the text values such programs are given. ServeRequestLines hands its caller a sink that
 * answering threads may call, blocks until the stop, then takes the sink back before the log is
 * closed. The two parsing functions keep no state and report bad text by returning false.
 */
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
    // The mutex is held through a shared_ptr because std::function needs a copyable callable and
    // every copy must take the same lock. The log is a bare pointer, valid only until the fclose
    // below.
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
    // Runs while the sink is still installed, so lines logged during this wait still reach the
    // file.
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
        // Up to this bound, multiplying by 10 and adding 9 still fits in 64 bits, so the magnitude
        // cannot wrap round to a small number.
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
        // The negation is done unsigned: for "-9223372036854775808" the magnitude has no positive
        // int64_t to negate.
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

bool IsServerTimeText(const std::string& text) {
    // The length is tested first, which keeps every fixed index here and below in range.
    if (text.size() != 19 || text[4] != '/' || text[7] != '/' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':')
        return false;
    auto number = [&](size_t at, size_t length, int& out) {
        out = 0;
        for (size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute) || !number(17, 2, second))
        return false;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is checked before it indexes kDays. The table allows 29 days in February, so the
    // leap test refuses 1900/02/29 and lets 2000/02/29 through.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap))
        return false;
    return hour <= 23 && minute <= 59 && second <= 59;
}
