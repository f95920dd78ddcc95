#include "game/sys/cDebug.h"

#include "engine/script/api/Debug.h"
#include "game/data/util/Logger.h"
#include "platform/runtime/Exception.h"

namespace Tovrin1_Debug {

void cDebug::Fail(const std::string& text) {
    Logger::error(text);
    // The break request needs the engine's call table; without it (a tool, a test without the engine) there is no
    // debugger to break into either.
    try {
        TavroEngine::Debug::Break();
    } catch (...) {
    }
}

void cDebug::FailFormatted(const std::string& message, const std::string& detailFmt, const System::FormatArg* args,
                           int32_t count) {
    std::string detail;
    try {
        detail = System::String::FormatArgs(System::String::FromUTF8(detailFmt), args, count).ToUTF8();
    } catch (const System::Exception&) {
        detail = "(detail format \"" + detailFmt + "\" does not fit its " + std::to_string(count) + " arguments)";
    }
    Fail("ASSERT:" + message + ":" + detail);
}

} // namespace Tovrin1_Debug
