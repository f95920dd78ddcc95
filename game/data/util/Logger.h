#pragma once

// The game's log facade, called from everywhere in the game (several hundred call sites form their texts).
//
// verbose, debug and info never reach a log: those lines carry request and reply texts, session values and other
// chatter. They go only to a quiet-line watcher, which the game never installs; tests install one to see the lines
// the code says why it did something with (a watcher sees the text unredacted, so only tests may hold one).
// warning and error are what the game reports as going wrong, so they reach the engine log through the native output
// in every run: the world runs and the tests fail on the lines they carry ("no prefab:", "no screen for the menu
// name", a refused reply), which a build whose error log said nothing would let through. They go
// (Logger_OutputLogMessage), which prints a message when its level is strictly greater than the output level
// (initially 0: every warning and error is printed; setLevel(Level::Error) keeps only errors, setLevel(Level::None)
// nothing). Any thread.

#include <map>
#include <string>
#include <string_view>

class ReplyMap;
namespace TavroEngine {
struct Vector3;
}

class Logger {
public:
    enum class Level : int { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, None = 5 };

    static void verbose(std::string_view message) { quiet(Level::Verbose, message); }
    static void debug(std::string_view message) { quiet(Level::Debug, message); }
    static void info(std::string_view message) { quiet(Level::Info, message); }
    static void warning(std::string_view message);
    static void error(std::string_view message);
    // Warning and Error go out as warning and error; the quieter levels (and None) are discarded as above.
    static void log(std::string_view message, Level level);
    // At info level: "{\n", then per entry in the map's order a tab, "\"key\" : \"value\"" and a line feed (an
    // absent value as empty text).
    static void log(const ReplyMap& hash);
    static void log(const std::map<std::string, std::string>& hash);
    // At info level: "Vector => x: <x>, y: <y>, z: <z>", each number in the runtime's default float text.
    static void log(const TavroEngine::Vector3& v);
    static void setLevel(Level level);

    // The watcher of the quiet levels (null: none, the game's state); it is called on the logging thread.
    using QuietWatcher = void (*)(Level level, std::string_view message);
    static void setQuietWatcher(QuietWatcher watcher);
    // Whether a quiet-level line reaches anyone (a watcher is installed): hot callers form their texts only then.
    static bool quietWatched();

private:
    static void quiet(Level level, std::string_view message);
};

// The native half: the output level, and the writer to the engine log (warning level for Warning and below, error
// level above).
void Logger_SetOutputLevel(int level);
int Logger_GetOutputLevel();
void Logger_OutputLogMessage(int level, std::string_view message);
