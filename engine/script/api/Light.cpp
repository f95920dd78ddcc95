/*
 * Forwards light properties to engine functions, passing the light itself as the first argument.
 * Nothing is cached on the script side, so each getter asks the engine again.
 */
#include "engine/script/api/Light.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

LightType Light::type() {
    static InternalCall<LightType (*)(Light*)> s_Call("TavroEngine.Light::get_type()");
    return s_Call.Get()(this);
}

Color Light::color() {
    static InternalCall<void (*)(Light*, Color*)> s_Call("TavroEngine.Light::INTERNAL_get_color(TavroEngine.Color&)");
    // The colour comes back through a pointer instead of a return value, so a local has to exist
    // before the call.
    Color value{};
    s_Call.Get()(this, &value);
    return value;
}

void Light::set_color(const Color& value) {
    static InternalCall<void (*)(Light*, Color*)> s_Call("TavroEngine.Light::INTERNAL_set_color(TavroEngine.Color&)");
    // The engine function wants a mutable pointer; the copy keeps the caller's constant out of its
    // reach.
    Color copy = value;
    s_Call.Get()(this, &copy);
}

float Light::intensity() {
    static InternalCall<float (*)(Light*)> s_Call("TavroEngine.Light::get_intensity()");
    return s_Call.Get()(this);
}

void Light::set_intensity(float value) {
    // The value goes over as given, so the limit to 0 to 8 is not applied here.
    static InternalCall<void (*)(Light*, float)> s_Call("TavroEngine.Light::set_intensity(System.Single)");
    s_Call.Get()(this, value);
}

float Light::range() {
    static InternalCall<float (*)(Light*)> s_Call("TavroEngine.Light::get_range()");
    return s_Call.Get()(this);
}

void Light::set_range(float value) {
    static InternalCall<void (*)(Light*, float)> s_Call("TavroEngine.Light::set_range(System.Single)");
    s_Call.Get()(this, value);
}

// A LayerMask can be passed directly, since it converts implicitly to int32_t.
void Light::set_cullingMask(int32_t value) {
    static InternalCall<void (*)(Light*, int32_t)> s_Call("TavroEngine.Light::set_cullingMask(System.Int32)");
    s_Call.Get()(this, value);
}

TAVRO_REGISTER_SCRIPT_CLASS(Light, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
