#pragma once

#include <cstdarg>
#include <cstdint>

// Mode flags of a reported message. The sink picks the console printer from them:
// a bit of 0x404 selects the log printer, else a bit of 0x280 the warning printer,
// else bit 0x2 the assert printer, and anything else the error printer.
enum LogModeFlags : int32_t {
    kError = 0x1,
    kAssert = 0x2,
    kLog = 0x4,
    kFatal = 0x10,              // the bit shared by corrupted-file and start-up errors
    kCorruptedFileError = 0x11, // errors about corrupted serialized files
    kWarning = 0x200,           // engine warnings
    kScriptClassCacheLog = 0x804,
    kStartupError = 0x8011,     // start-up, registration and memory failures
    kScriptingError = 0x4100,   // script Debug messages of the error level
    kScriptingWarning = 0x4200, // script Debug messages of the warning level
    kScriptingLog = 0x4400,     // script Debug messages of the log level
    kDontAppendFileLineToStacktrace = 0x4000,
    kScriptingException = 0x20104,
    kDontExtractStacktrace = 0x40000,
};

// First argument of console output and of the console callback.
enum ConsoleType : int {
    kConsoleError = 0,
    kConsoleAssert = 1,
    kConsoleWarning = 2,
    kConsoleLog = 3,
    kConsolePlain = 5,
};

// The one entry through which the engine reports errors, warnings and log lines.
void DebugStringToFile(const char* message, int errorNum, const char* file, int line, int mode,
                       int contextInstanceID = 0, int identifier = 0);

// The sink. Stack traces may be null (then nothing is appended to the message).
// A report made while the same thread is already reporting is dropped.
void ReportLogMessage(const char* message, const char* strippedStackTrace, const char* stackTrace, int errorNum,
                      const char* file, int line, int mode, int contextInstanceID, int identifier);

// Console output: the console callback first, then (unless the callback said it
// handled the text) the log file, which defaults to standard output.
void VPrintfConsole(int consoleType, const char* format, va_list args);

// printf-style console output (console type 5).
void PrintfConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Detail logging (--verbose; on by default, the player turns it off for a plain run) lets the play-by-play below
// through. Every other console line and reported message prints the same in either run.
void SetDetailLogging(bool on);
bool IsDetailLogging();

// The play-by-play of a run (each strike, lane change, jump and slide, each enemy shot and hit, each boss action, each
// timed tap of a duel, the bundles a mission brings): what a developer or a test that reads the run follows, not what
// a person playing needs. Printed as PrintfConsole does while detail logging (--verbose) or play tracing is on, else
// dropped. The player turns play tracing on when $TAVRO_PLAY_TRACE is 1, as the test suite sets it for its tests.
void PrintfConsoleTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetPlayTraceLogging(bool on);
bool IsPlayTraceLogging();

// Quiets repeats: with a limit above 0, console output whose text (numbers and quoted texts aside) was printed `limit`
// times already is dropped, after one line saying so. The fuzz targets set it, since an input loop repeats the same
// warning millions of times; 0 (the default) prints everything.
void SetLogRepeatLimit(int limit);

// The four printers the sink chooses from (console types 0 to 3).
void PrintfConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintfConsoleAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintfConsoleWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintfConsoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a long text (shader source, compiler log) as separate console lines of at
// most maxLineLength characters (-1 means 1023); blank lines are dropped.
void PrintLongTextLines(const char* text, int maxLineLength = -1);

#define TAVRO_LOG_AT(msg, mode, instanceID) DebugStringToFile((msg), 0, __FILE__, __LINE__, (mode), (instanceID))
#define ErrorString(msg) TAVRO_LOG_AT(msg, kError, 0)
#define ErrorStringObject(msg, obj) TAVRO_LOG_AT(msg, kError, (obj) ? (obj)->GetInstanceID() : 0)
#define WarningString(msg) TAVRO_LOG_AT(msg, kWarning, 0)
#define WarningStringObject(msg, obj) TAVRO_LOG_AT(msg, kWarning, (obj) ? (obj)->GetInstanceID() : 0)
#define LogString(msg) TAVRO_LOG_AT(msg, kLog, 0)
#define AssertString(msg) TAVRO_LOG_AT(msg, kAssert, 0)
