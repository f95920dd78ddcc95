/*
 * Registers the class with the script runtime; the empty body adds no members to the registration.
 */
#include "engine/script/api/GenericStack.h"

#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngineInternal {

TAVRO_REGISTER_SCRIPT_CLASS(GenericStack, "TavroEngineInternal", TavroEngine::kEngineAssembly) {}

} // namespace TavroEngineInternal
