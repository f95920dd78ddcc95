/*
 * Lets script code read and change the loaded scene's fog, ambient light, halo and flare values by
 * forwarding each property to the native settings object. The accessors keep nothing themselves:
 * each one asks Settings() afresh, so a scene change is picked up on the next call. Numbers and
 * flags cross by value, while colours cross through a pointer and are converted channel by channel
 * between the script and native colour types. The registration function at the end ties each
 * accessor to the name the script side calls.
 */
#include "engine/render/settings/RenderSettings.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/RenderSettings.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

// The scene's settings; null while no scene is loaded (getters then answer zero values, setters do nothing).
::RenderSettings* Settings() {
    return GetRenderSettingsPtr();
}

bool get_fog() {
    const ::RenderSettings* s = Settings();
    return s != nullptr && s->GetFog();
}
void set_fog(bool value) {
    if (::RenderSettings* s = Settings())
        s->SetFog(value);
}
// The mode travels as a plain number in both directions and is not range-checked here. Without
// settings the answer is whichever mode has the value 0.
TavroEngine::FogMode get_fogMode() {
    const ::RenderSettings* s = Settings();
    return TavroEngine::FogMode(s != nullptr ? s->GetFogMode() : 0);
}
void set_fogMode(TavroEngine::FogMode value) {
    if (::RenderSettings* s = Settings())
        s->SetFogMode(int(value));
}
// The colour goes back through the caller's pointer. Without settings (0, 0, 0, 0) is still
// written, so the caller's variable is filled in either case.
void INTERNAL_get_fogColor(TavroEngine::Color* value) {
    const ::RenderSettings* s = Settings();
    const ColorRGBAf c = s != nullptr ? s->GetFogColor() : ColorRGBAf(0, 0, 0, 0);
    *NullCheckArgument(value) = TavroEngine::Color(c.r, c.g, c.b, c.a);
}
void INTERNAL_set_fogColor(TavroEngine::Color* value) {
    // Checked before the settings are looked up, so a null pointer is reported even while no scene
    // is loaded and nothing would be stored.
    NullCheckArgument(value);
    if (::RenderSettings* s = Settings())
        s->SetFogColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}
float get_fogDensity() {
    const ::RenderSettings* s = Settings();
    return s != nullptr ? s->GetFogDensity() : 0.0f;
}
void set_fogDensity(float value) {
    if (::RenderSettings* s = Settings())
        s->SetFogDensity(value);
}
float get_fogStartDistance() {
    const ::RenderSettings* s = Settings();
    return s != nullptr ? s->GetLinearFogStart() : 0.0f;
}
// Start and end are stored independently; this layer does not compare them or keep them in order.
void set_fogStartDistance(float value) {
    if (::RenderSettings* s = Settings())
        s->SetLinearFogStart(value);
}
float get_fogEndDistance() {
    const ::RenderSettings* s = Settings();
    return s != nullptr ? s->GetLinearFogEnd() : 0.0f;
}
void set_fogEndDistance(float value) {
    if (::RenderSettings* s = Settings())
        s->SetLinearFogEnd(value);
}
void INTERNAL_get_ambientLight(TavroEngine::Color* value) {
    const ::RenderSettings* s = Settings();
    const ColorRGBAf c = s != nullptr ? s->GetAmbientLight() : ColorRGBAf(0, 0, 0, 0);
    *NullCheckArgument(value) = TavroEngine::Color(c.r, c.g, c.b, c.a);
}
void INTERNAL_set_ambientLight(TavroEngine::Color* value) {
    NullCheckArgument(value);
    if (::RenderSettings* s = Settings())
        s->SetAmbientLight(ColorRGBAf(value->r, value->g, value->b, value->a));
}
// Halo and flare strength can only be read through these bindings: neither has a setter here.
float get_haloStrength() {
    const ::RenderSettings* s = Settings();
    return s != nullptr ? s->GetHaloStrength() : 0.0f;
}
float get_flareStrength() {
    const ::RenderSettings* s = Settings();
    return s != nullptr ? s->GetFlareStrength() : 0.0f;
}

} // namespace

// The string is the only link between a script declaration and its function, so it has to match
// the script-side class and method name exactly. An accessor added above stays unreachable for
// scripts until it is listed here.
void RegisterRenderSettingsBindings() {
    RegisterInternalCall("TavroEngine.RenderSettings::get_fog", &get_fog);
    RegisterInternalCall("TavroEngine.RenderSettings::set_fog", &set_fog);
    RegisterInternalCall("TavroEngine.RenderSettings::get_fogMode", &get_fogMode);
    RegisterInternalCall("TavroEngine.RenderSettings::set_fogMode", &set_fogMode);
    RegisterInternalCall("TavroEngine.RenderSettings::INTERNAL_get_fogColor", &INTERNAL_get_fogColor);
    RegisterInternalCall("TavroEngine.RenderSettings::INTERNAL_set_fogColor", &INTERNAL_set_fogColor);
    RegisterInternalCall("TavroEngine.RenderSettings::get_fogDensity", &get_fogDensity);
    RegisterInternalCall("TavroEngine.RenderSettings::set_fogDensity", &set_fogDensity);
    RegisterInternalCall("TavroEngine.RenderSettings::get_fogStartDistance", &get_fogStartDistance);
    RegisterInternalCall("TavroEngine.RenderSettings::set_fogStartDistance", &set_fogStartDistance);
    RegisterInternalCall("TavroEngine.RenderSettings::get_fogEndDistance", &get_fogEndDistance);
    RegisterInternalCall("TavroEngine.RenderSettings::set_fogEndDistance", &set_fogEndDistance);
    RegisterInternalCall("TavroEngine.RenderSettings::INTERNAL_get_ambientLight", &INTERNAL_get_ambientLight);
    RegisterInternalCall("TavroEngine.RenderSettings::INTERNAL_set_ambientLight", &INTERNAL_set_ambientLight);
    RegisterInternalCall("TavroEngine.RenderSettings::get_haloStrength", &get_haloStrength);
    RegisterInternalCall("TavroEngine.RenderSettings::get_flareStrength", &get_flareStrength);
}
