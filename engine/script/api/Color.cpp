/*
 * Converts between float and byte colours, and blends, compares, formats and registers both kinds.
 * Going from bytes to floats divides by 255; going back passes each channel through one clamping
 * helper, so out-of-range floats cannot wrap around. Lerp limits only its blend factor and leaves
 * the channels as they come out.
 */
#include "engine/script/api/Color.h"

#include "engine/script/api/Mathf.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Color::Color(const Color32& c)
    : r(float(c.r) / 255.0f), g(float(c.g) / 255.0f), b(float(c.b) / 255.0f), a(float(c.a) / 255.0f) {}

float& Color::operator[](int32_t index) {
    switch (index) {
    case 0:
        return r;
    case 1:
        return g;
    case 2:
        return b;
    case 3:
        return a;
    // The throw is the only way out of this branch, so no value has to be returned after the
    // switch.
    default:
        ValueTypeDetail::ThrowInvalidIndex(u"Invalid Vector3 index!");
    }
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // Without the clamp a factor outside 0..1 would run past the end colours; with it, t = 2 gives
    // `to`. For t = 0.5, a channel going from 0.2 to 0.6 comes out as 0.4.
    t = Mathf::Clamp01(t);
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}

// Compares channel by channel through FloatEquals, while operator== goes through Vector4, so a
// change to one does not reach the other.
bool Color::Equals(const Color& other) const {
    return ValueTypeDetail::FloatEquals(r, other.r) && ValueTypeDetail::FloatEquals(g, other.g) &&
           ValueTypeDetail::FloatEquals(b, other.b) && ValueTypeDetail::FloatEquals(a, other.a);
}

System::String Color::ToString() const {
    return TavroString::Format(u"RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a);
}

namespace {
// Clamped to 0..1, times 255, truncated toward zero.
uint8_t ToByte(float channel) {
    // The clamp must come before the cast, since converting a float outside the byte's range is
    // undefined. 0.5 gives 127.5 and so 127; 1.5 gives 255.
    return uint8_t(Mathf::Clamp01(channel) * 255.0f);
}
} // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

System::String Color32::ToString() const {
    return TavroString::Format(u"RGBA({0}, {1}, {2}, {3})", r, g, b, a);
}

TAVRO_REGISTER_SCRIPT_CLASS(Color, "TavroEngine", kEngineAssembly) {
    klass.Field<&Color::r>().Field<&Color::g>().Field<&Color::b>().Field<&Color::a>();
}

TAVRO_REGISTER_SCRIPT_CLASS(Color32, "TavroEngine", kEngineAssembly) {
    klass.Field<&Color32::r>().Field<&Color32::g>().Field<&Color32::b>().Field<&Color32::a>();
}

} // namespace TavroEngine
