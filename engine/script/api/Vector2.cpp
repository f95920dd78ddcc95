/*
 * Holds the parts of the script-side 2D vector that are not inline, and registers its two fields
 * with the script runtime. It also defines the index error thrower declared in ValueTypeHelpers.h.
 */
#include "engine/script/api/Vector2.h"

#include "engine/script/api/Mathf.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace ValueTypeDetail {
void ThrowInvalidIndex(const char16_t* message) {
    throw System::IndexOutOfRangeException(System::String(message));
}
} // namespace ValueTypeDetail

float& Vector2::operator[](int32_t index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        // Declared noreturn, so this branch needs no return value.
        ValueTypeDetail::ThrowInvalidIndex(u"Invalid Vector2 index!");
    }
}

Vector2 Vector2::Lerp(const Vector2& from, const Vector2& to, float t) {
    // Clamping keeps the result between the ends: t = 1.5 counts as 1 and gives the end point.
    t = Mathf::Clamp01(t);
    return Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

void Vector2::Normalize() {
    const float length = magnitude();
    // (3, 4) has length 5 and becomes (0.6, 0.8). A NaN length fails this comparison too, so it
    // gives zero.
    if (length > kEpsilon)
        *this = *this / length;
    else
        *this = zero();
}

bool Vector2::Equals(const Vector2& other) const {
    return ValueTypeDetail::FloatEquals(x, other.x) && ValueTypeDetail::FloatEquals(y, other.y);
}

int32_t Vector2::GetHashCode() const {
    return ValueTypeDetail::FloatHash(x) ^ (ValueTypeDetail::FloatHash(y) << 2);
}

System::String Vector2::ToString() const {
    return TavroString::Format(u"({0:F1}, {1:F1})", x, y);
}

TAVRO_REGISTER_SCRIPT_CLASS(Vector2, "TavroEngine", kEngineAssembly) {
    klass.Field<&Vector2::x>();
    klass.Field<&Vector2::y>();
}

} // namespace TavroEngine
