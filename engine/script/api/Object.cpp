#include "engine/script/api/Object.h"

#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

TAVRO_REGISTER_SCRIPT_CLASS(Object, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
