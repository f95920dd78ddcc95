#pragma once

#include <cstdarg>
#include <cstdint>

// Mode flags of a reported message (the sink picks a console printer from them).
enum LogModeFlags : int32_t {
    kError = 0x1,
    kAssert = 0x2,
    kLog = 0x4,
    kDontExtractStacktrace = 0x40000,
    kAssetImportError = 0x40,
    kScriptingWarning = 0x200,
    kWarning = 0x200,
    kScriptingLog = 0x400,
    kFatal = 0x10,
    kStartupError = 0x8011,
    kCorruptedFileError = 0x11,
    kScriptingException = 0x20104,
};

// The one entry through which the engine reports errors, warnings and log lines.
void DebugStringToFile(const char* message, int errorNum, const char* file, int line, int mode,
                       int contextInstanceID = 0, int identifier = 0);

// printf-style console output (console type 5).
void PrintfConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));

#define TAVRO_LOG_AT(msg, mode, instanceID) DebugStringToFile((msg), 0, __FILE__, __LINE__, (mode), (instanceID))
#define ErrorString(msg) TAVRO_LOG_AT(msg, kError, 0)
#define ErrorStringObject(msg, obj) TAVRO_LOG_AT(msg, kError, (obj) ? (obj)->GetInstanceID() : 0)
#define WarningString(msg) TAVRO_LOG_AT(msg, kWarning, 0)
#define WarningStringObject(msg, obj) TAVRO_LOG_AT(msg, kWarning, (obj) ? (obj)->GetInstanceID() : 0)
#define LogString(msg) TAVRO_LOG_AT(msg, kLog, 0)
#define AssertString(msg) TAVRO_LOG_AT(msg, kAssert, 0)
