#include "engine/script/api/RectTransform.h"

#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

TAVRO_REGISTER_SCRIPT_CLASS(RectTransform, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
