#pragma once

#include "platform/runtime/Exception.h"

// Assertions of the game layer: a failed one raises a script exception (reply factories use it to refuse entries
// that lack required keys; nothing is created then).
class DebugUtils {
public:
    static void Assert(bool condition) {
        if (!condition) throw System::Exception(System::String::FromUTF8("!!!!Assetion Failed!!!!"));
    }
};
