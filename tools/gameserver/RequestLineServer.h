#pragma once

// The running part shared by the loopback server programs (the test game server, the store stand-in): once a server
// is listening, its request lines go to standard output and to the --log file as they are answered, until a signal
// or the program's lifetime ends it. Called once, from main.

#include <cstdint>
#include <functional>
#include <string>

using RequestLineSink = std::function<void(const std::string&)>;

// Opens `logPath` for appending (no file when empty), prints "listening on <url>", installs through `setSink` a sink
// that prints each line and appends it to the file, and waits for SIGINT or SIGTERM or `lifetime` seconds; then
// calls `finish` (when given: the server's wait for the requests in service to be logged), installs an empty sink and
// closes the file. Returns 0, or 1 with "<program>: cannot open <logPath>" on standard
// error when the file does not open (nothing is printed on standard output then).
int ServeRequestLines(const char* program, const std::string& url, const std::string& logPath, long lifetime,
                      const std::function<void(RequestLineSink)>& setSink,
                      const std::function<void()>& finish = {});

// The longest lifetime a server program takes (a year of seconds): a larger one would overflow the clock's deadline
// and end the server at once.
constexpr long kMaxServerLifetime = 365L * 24 * 3600;

// A numeric option's value, strictly: an optional '-' and decimal digits only, within [lo, hi]. Otherwise false with
// `error` naming the option and the value ("bad value 'abc' for --crystals: a whole number from 0 to 100 is
// needed"), for the program to print and end with.
bool ParseNumericOption(const std::string& option, const std::string& text, int64_t lo, int64_t hi, int64_t& out,
                        std::string& error);
// Whether `text` is a server clock time "yyyy/MM/dd HH:mm:ss" (a 'T' may stand for the space): digits where digits
// go, a month of 1 to 12, a day that month has, an hour to 23, minutes and seconds to 59. The replies' dates compare
// as texts, so any other text would make every date comparison wrong.
bool IsServerTimeText(const std::string& text);
