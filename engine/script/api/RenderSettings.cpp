/*
 * Forwards the static fog, ambient, halo and flare properties to the engine, one internal call for
 * each accessor, and keeps no copy of the values here. Scalars and the fog mode travel by value,
 * colours through a pointer to a local. The fog mode enum is registered with its value names at
 * the end.
 */
#include "engine/script/api/RenderSettings.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
using RenderSettingsFloatGetter = float (*)();
using RenderSettingsFloatSetter = void (*)(float);
} // namespace

bool RenderSettings::fog() {
    // The call object is a function-local static, built the first time the accessor runs and
    // reused afterwards. Its string is the full signature, parameter types included, and must
    // agree with the function pointer type beside it.
    static InternalCall<bool (*)()> s_Call("TavroEngine.RenderSettings::get_fog()");
    return s_Call.Get()();
}
void RenderSettings::set_fog(bool value) {
    static InternalCall<void (*)(bool)> s_Call("TavroEngine.RenderSettings::set_fog(System.Boolean)");
    s_Call.Get()(value);
}
FogMode RenderSettings::fogMode() {
    // The enum is passed as itself; its int32_t base fixes the width on both sides of the call.
    static InternalCall<FogMode (*)()> s_Call("TavroEngine.RenderSettings::get_fogMode()");
    return s_Call.Get()();
}
void RenderSettings::set_fogMode(FogMode value) {
    static InternalCall<void (*)(FogMode)> s_Call("TavroEngine.RenderSettings::set_fogMode(TavroEngine.FogMode)");
    s_Call.Get()(value);
}
Color RenderSettings::fogColor() {
    // Colour calls use the INTERNAL_ names and a reference parameter, so the result comes back
    // through the pointer instead of as a return value.
    static InternalCall<void (*)(Color*)> s_Call("TavroEngine.RenderSettings::INTERNAL_get_fogColor(TavroEngine.Color&)");
    // Value-initialised, since this is what the caller gets if the call writes nothing.
    Color value{};
    s_Call.Get()(&value);
    return value;
}
void RenderSettings::set_fogColor(const Color& value) {
    static InternalCall<void (*)(Color*)> s_Call("TavroEngine.RenderSettings::INTERNAL_set_fogColor(TavroEngine.Color&)");
    // The call takes a non-const pointer, so it gets a local copy and the caller's const colour
    // cannot be changed through it.
    Color copy = value;
    s_Call.Get()(&copy);
}
float RenderSettings::fogDensity() {
    static InternalCall<RenderSettingsFloatGetter> s_Call("TavroEngine.RenderSettings::get_fogDensity()");
    return s_Call.Get()();
}
void RenderSettings::set_fogDensity(float value) {
    // The signature names the script type, System.Single, where the pointer type has float.
    static InternalCall<RenderSettingsFloatSetter> s_Call("TavroEngine.RenderSettings::set_fogDensity(System.Single)");
    s_Call.Get()(value);
}
float RenderSettings::fogStartDistance() {
    static InternalCall<RenderSettingsFloatGetter> s_Call("TavroEngine.RenderSettings::get_fogStartDistance()");
    return s_Call.Get()();
}
void RenderSettings::set_fogStartDistance(float value) {
    static InternalCall<RenderSettingsFloatSetter> s_Call(
        "TavroEngine.RenderSettings::set_fogStartDistance(System.Single)");
    s_Call.Get()(value);
}
float RenderSettings::fogEndDistance() {
    static InternalCall<RenderSettingsFloatGetter> s_Call("TavroEngine.RenderSettings::get_fogEndDistance()");
    return s_Call.Get()();
}
void RenderSettings::set_fogEndDistance(float value) {
    static InternalCall<RenderSettingsFloatSetter> s_Call(
        "TavroEngine.RenderSettings::set_fogEndDistance(System.Single)");
    s_Call.Get()(value);
}
Color RenderSettings::ambientLight() {
    static InternalCall<void (*)(Color*)> s_Call(
        "TavroEngine.RenderSettings::INTERNAL_get_ambientLight(TavroEngine.Color&)");
    // Same pattern as fogColor: the engine fills this local.
    Color value{};
    s_Call.Get()(&value);
    return value;
}
void RenderSettings::set_ambientLight(const Color& value) {
    static InternalCall<void (*)(Color*)> s_Call(
        "TavroEngine.RenderSettings::INTERNAL_set_ambientLight(TavroEngine.Color&)");
    Color copy = value;
    s_Call.Get()(&copy);
}
// Halo and flare strength have getters but no setters in this class.
float RenderSettings::haloStrength() {
    static InternalCall<RenderSettingsFloatGetter> s_Call("TavroEngine.RenderSettings::get_haloStrength()");
    return s_Call.Get()();
}
float RenderSettings::flareStrength() {
    static InternalCall<RenderSettingsFloatGetter> s_Call("TavroEngine.RenderSettings::get_flareStrength()");
    return s_Call.Get()();
}

// The empty body adds no fields or methods to the class record.
TAVRO_REGISTER_SCRIPT_CLASS(RenderSettings, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine

// Stands outside the namespace, so the names are fully qualified.
TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::FogMode, "TavroEngine", "FogMode", TavroEngine::kEngineAssembly) {
    using E = TavroEngine::FogMode;
    // The strings are the names scripts see, paired with the values from the header.
    klass.EnumValue("Linear", E::Linear);
    klass.EnumValue("Exponential", E::Exponential);
    klass.EnumValue("ExponentialSquared", E::ExponentialSquared);
}
