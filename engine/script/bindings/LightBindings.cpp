/*
 * Connects the script properties of a light to the engine's Light. Each accessor resolves its
 * wrapper through Self on every call, so no native reference outlives the call. Colours travel
 * through a pointer, component by component; the other values are passed directly, with a cast
 * where the types differ.
 */
#include "engine/render/Light.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Color.h"
#include "engine/script/api/Light.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

using Wrapper = TavroEngine::Light;

// Raises instead of returning when the wrapper has no native light, so callers use the reference
// without a check.
Light& Self(Wrapper* self) {
    return ResolveOrRaise<Light>(self);
}

TavroEngine::LightType get_type(Wrapper* self) {
    return TavroEngine::LightType(Self(self).GetType());
}

void INTERNAL_get_color(Wrapper* self, TavroEngine::Color* value) {
    // The light is resolved first, so a missing light is reported before a null value pointer.
    const ColorRGBAf& color = Self(self).GetColor();
    *NullCheckArgument(value) = TavroEngine::Color(color.r, color.g, color.b, color.a);
}

void INTERNAL_set_color(Wrapper* self, TavroEngine::Color* value) {
    Light& light = Self(self);
    NullCheckArgument(value);
    light.SetColor(ColorRGBAf(value->r, value->g, value->b, value->a));
}

float get_intensity(Wrapper* self) {
    return Self(self).GetIntensity();
}

void set_intensity(Wrapper* self, float value) {
    Self(self).SetIntensity(value);
}

float get_range(Wrapper* self) {
    return Self(self).GetRange();
}

void set_range(Wrapper* self, float value) {
    Self(self).SetRange(value);
}

void set_cullingMask(Wrapper* self, int32_t value) {
    // The cast keeps the bit pattern: -1 from script becomes 0xFFFFFFFF, with all 32 mask bits
    // set.
    Self(self).SetCullingMask(uint32_t(value));
}

} // namespace

void RegisterLightBindings() {
    RegisterInternalCall("TavroEngine.Light::get_type", &get_type);
    RegisterInternalCall("TavroEngine.Light::INTERNAL_get_color", &INTERNAL_get_color);
    RegisterInternalCall("TavroEngine.Light::INTERNAL_set_color", &INTERNAL_set_color);
    RegisterInternalCall("TavroEngine.Light::get_intensity", &get_intensity);
    RegisterInternalCall("TavroEngine.Light::set_intensity", &set_intensity);
    RegisterInternalCall("TavroEngine.Light::get_range", &get_range);
    RegisterInternalCall("TavroEngine.Light::set_range", &set_range);
    RegisterInternalCall("TavroEngine.Light::set_cullingMask", &set_cullingMask);
}
