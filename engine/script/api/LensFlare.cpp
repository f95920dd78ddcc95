/*
 * Passes the brightness to the engine unchanged, with the object itself as the leading argument
 * that the signature string does not list.
 */
#include "engine/script/api/LensFlare.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

void LensFlare::set_brightness(float value) {
    static InternalCall<void (*)(LensFlare*, float)> s_Call("TavroEngine.LensFlare::set_brightness(System.Single)");
    s_Call.Get()(this, value);
}

TAVRO_REGISTER_SCRIPT_CLASS(LensFlare, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
