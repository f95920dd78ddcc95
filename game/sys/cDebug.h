#pragma once

// The game's debug assertion: a false condition writes "ASSERT", or "ASSERT:" + message (+ ":" + detail), through
// the game logger's error level, where tests and developers see it, and asks the engine to break into the debugger
// (nothing happens in the player); then execution goes on, so an assert never changes its caller's course. A true
// condition builds no text. The record dumps of the debug tools are in game/debug/cDebugDump.h (the records live
// above this layer).

#include "platform/runtime/FormatArg.h"

#include <initializer_list>
#include <string>

namespace Tovrin1_Debug {

class cDebug {
public:
    static void Assert(bool condition) {
        if (!condition)
            Fail("ASSERT");
    }
    static void Assert(bool condition, const std::string& message) {
        if (!condition)
            Fail("ASSERT:" + message);
    }
    static void Assert(bool condition, const std::string& message, const std::string& detail) {
        if (!condition)
            Fail("ASSERT:" + message + ":" + detail);
    }
    // The detail composed from detailFmt and args ("{0}" style). A format the arguments do not fit is reported in
    // the detail's place rather than thrown: the assert itself cannot fail.
    static void Assert(bool condition, const std::string& message, const std::string& detailFmt,
                       std::initializer_list<System::FormatArg> args) {
        if (!condition)
            FailFormatted(message, detailFmt, args.begin(), int32_t(args.size()));
    }

private:
    static void Fail(const std::string& text);
    static void FailFormatted(const std::string& message, const std::string& detailFmt, const System::FormatArg* args,
                              int32_t count);
};

} // namespace Tovrin1_Debug
