/*
 * Defines the constructors of the engine's script exception and makes the type known to the
 * runtime twice: as a script class, and as a thrower that raises it from its full name and a
 * message.
 */
#include "engine/script/api/TavroException.h"

#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

TavroException::TavroException() : System::Exception(System::String(u"A Tavro Runtime error occurred!")) {}

TavroException::TavroException(System::String message) : System::Exception(std::move(message)) {}

TavroException::TavroException(System::String message, std::exception_ptr innerException)
    : System::Exception(std::move(message), std::move(innerException)) {}

TAVRO_REGISTER_SCRIPT_CLASS(TavroException, "TavroEngine", kEngineAssembly) {}

namespace {
// Thrown by name like the core library's exceptions.
const bool s_ThrowerRegistered = [] {
    // Runs during static initialization; the constant exists only to trigger this call.
    System::RegisterScriptExceptionThrower("TavroEngine.TavroException",
                                           [](System::String message) { throw TavroException(std::move(message)); });
    return true;
}();
} // namespace

} // namespace TavroEngine
