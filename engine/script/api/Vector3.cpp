/*
 * Does the longer vector arithmetic, and hands spherical interpolation and rotation to the engine
 * through two shared internal-call objects. The functions that divide by a length test it first,
 * so a zero vector yields a defined result instead of NaN. Angle builds on Normalize and relies on
 * its zero result. Equality, hashing and text go through shared helpers, and the registration at
 * the end exposes x, y and z as script fields.
 */
#include "engine/script/api/Vector3.h"

#include <cmath>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "engine/script/bindings/MathBindings.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
// The function type comes from MathBindings while the text spells out the parameters, so a change
// to either signature has to be made in both places.
InternalCall<MathBindings::Vector3Slerp> s_Slerp(
    "TavroEngine.Vector3::INTERNAL_CALL_Slerp(TavroEngine.Vector3&,TavroEngine.Vector3&,System.Single)");
InternalCall<MathBindings::Vector3RotateTowards> s_RotateTowards(
    "TavroEngine.Vector3::INTERNAL_CALL_RotateTowards(TavroEngine.Vector3&,TavroEngine.Vector3&,System.Single,"
    "System.Single)");
} // namespace

// The default branch returns nothing and relies on the helper throwing.
float& Vector3::operator[](int32_t index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        ValueTypeDetail::ThrowInvalidIndex(u"Invalid Vector3 index!");
    }
}

Vector3 Vector3::Normalize(const Vector3& v) {
    const float length = Magnitude(v);
    // A NaN length fails this comparison too and gives the zero vector. For (3, 0, 4) the length
    // is 5 and the result (0.6, 0, 0.8).
    if (length > kEpsilon)
        return v / length;
    return zero();
}

Vector3 Vector3::Lerp(const Vector3& from, const Vector3& to, float t) {
    // Clamping keeps the result between the end points: t = 1.5 acts as 1.
    t = Mathf::Clamp01(t);
    return Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float length = delta.magnitude();
    // The zero test matters when maxDistanceDelta is negative: the first test then fails for equal
    // points, and the division below would yield NaN. With a distance of 10 and a limit of 3, the
    // point moves 3 units; a negative limit moves it away from the target.
    if (length <= maxDistanceDelta || length == 0.0f)
        return target;
    return current + delta / length * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float dot = Dot(Normalize(from), Normalize(to));
    // NaN and values below -1 become -1.
    if (!(dot >= -1.0f))
        dot = -1.0f;
    else if (dot > 1.0f)
        dot = 1.0f;
    return acosf(dot) * 57.29578f;
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // Assumes inNormal has length 1, since nothing here normalises it. Direction (1, -1, 0) with
    // normal (0, 1, 0) has dot product -1, which adds (0, 2, 0) and gives (1, 1, 0).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon)
        return zero();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is
    // (12, 0, 0) / 4 = (3, 0, 0).
    return onNormal * Dot(vector, onNormal) / sqrLength;
}

Vector3 Vector3::Slerp(const Vector3& from, const Vector3& to, float t) {
    MathBindings::Link();
    return s_Slerp.Get()(from, to, t);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    return s_RotateTowards.Get()(current, target, maxRadiansDelta, maxMagnitudeDelta);
}

bool Vector3::Equals(const Vector3& other) const {
    return ValueTypeDetail::FloatEquals(x, other.x) && ValueTypeDetail::FloatEquals(y, other.y) &&
           ValueTypeDetail::FloatEquals(z, other.z);
}

int32_t Vector3::GetHashCode() const {
    // The different shifts make the hash depend on component order, so swapping x and y normally
    // changes it.
    return ValueTypeDetail::FloatHash(x) ^ (ValueTypeDetail::FloatHash(y) << 2) ^ (ValueTypeDetail::FloatHash(z) >> 2);
}

System::String Vector3::ToString() const {
    return TavroString::Format(u"({0:F1}, {1:F1}, {2:F1})", x, y, z);
}

System::String Vector3::ToString(const System::String& format) const {
    // Each number becomes text first, because the format is only known at run time and cannot be
    // part of the literal.
    return TavroString::Format(u"({0}, {1}, {2})", System::Single::ToString(x, format),
                               System::Single::ToString(y, format), System::Single::ToString(z, format));
}

TAVRO_REGISTER_SCRIPT_CLASS(Vector3, "TavroEngine", kEngineAssembly) {
    MathBindings::Link();
    klass.Field<&Vector3::x>();
    klass.Field<&Vector3::y>();
    klass.Field<&Vector3::z>();
}

} // namespace TavroEngine
