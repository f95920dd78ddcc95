#pragma once

// The game's debug assertion: a false condition reports "ASSERT:" + message and execution goes on. The game's
// logger discards its lines in this build, so the report goes to the engine log (error level), where tests and
// developers see it. The record dumps of the debug tools are in game/debug/cDebugDump.h (the records live above
// this layer).

#include "engine/core/log/Log.h"

#include <string>

namespace Tovrin1_Debug {

class cDebug {
public:
    // The form without a message reports "ASSERT" alone.
    static void Assert(bool condition) {
        if (!condition)
            ErrorString("ASSERT");
    }
    static void Assert(bool condition, const std::string& message) {
        if (!condition)
            ErrorString(("ASSERT:" + message).c_str());
    }
    // With a detail after a colon: "ASSERT:" + message + ":" + detail.
    static void Assert(bool condition, const std::string& message, const std::string& detail) {
        if (!condition)
            ErrorString(("ASSERT:" + message + ":" + detail).c_str());
    }
};

} // namespace Tovrin1_Debug
