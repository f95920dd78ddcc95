#pragma once

#include "platform/runtime/String.h"

namespace TavroEngine {

// The script API's own formatting entry (an internal static class): the runtime's composite formatting of fmt with
// the arguments ("{0}", "{1}" ...), passed through unchanged. The value types' ToString and the engine's formatted
// messages go through it, so the API formats in one place.
class TavroString {
public:
    TavroString() = delete;

    template <class... A> static System::String Format(const System::String& fmt, const A&... args) {
        return System::String::Format(fmt, args...);
    }
};

} // namespace TavroEngine
