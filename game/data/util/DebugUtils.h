#pragma once

#include "platform/runtime/Exception.h"

#include <cstdint>
#include <string>

// Assertions of the game layer: a failed one raises a script exception (reply factories use it to refuse entries
// that lack required keys; nothing is created then).
class DebugUtils {
public:
    static void Assert(bool condition) {
        if (!condition)
            throw System::Exception(System::String::FromUTF8("!!!!Assetion Failed!!!!"));
    }
    // Two spaces per level of a hierarchy dump (none for 0 or less).
    static std::string getIndent(int32_t hierarchy) {
        return std::string(hierarchy > 0 ? size_t(hierarchy) * 2 : 0, ' ');
    }
};
