/*
 * Registers Renderer as a script class, with no members listed.
 */
#include "engine/render/api/Renderer.h"

#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

TAVRO_REGISTER_SCRIPT_CLASS(Renderer, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
