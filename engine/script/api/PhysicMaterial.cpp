/*
 * Registers the physic material class, adding no fields or methods.
 */
#include "engine/script/api/PhysicMaterial.h"

#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {
TAVRO_REGISTER_SCRIPT_CLASS(PhysicMaterial, "TavroEngine", kEngineAssembly) {}
} // namespace TavroEngine
