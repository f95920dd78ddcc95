/*
 * Implements the script rotation type, mostly by passing work to engine math through internal
 * calls. The Euler and axis-angle conversions work in radians on the engine side, so the wrappers
 * scale to and from degrees here. Rotating a point, measuring an angle, comparing, hashing and
 * formatting need no internal call.
 */
#include "engine/script/api/Quaternion.h"

#include <cmath>

#include "engine/core/math/Quaternion.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/TavroString.h"
#include "engine/script/api/ValueTypeHelpers.h"
#include "engine/script/bindings/MathBindings.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
// FromToRotation and LookRotation share one pointer type, and so do Slerp and Lerp. Only the name
// text tells such a pair apart, so a swapped name would still compile.
InternalCall<MathBindings::QuaternionAngleAxis> s_AngleAxis(
    "TavroEngine.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,TavroEngine.Vector3&)");
InternalCall<MathBindings::QuaternionFromVectors> s_FromToRotation(
    "TavroEngine.Quaternion::INTERNAL_CALL_FromToRotation(TavroEngine.Vector3&,TavroEngine.Vector3&)");
InternalCall<MathBindings::QuaternionFromVectors> s_LookRotation(
    "TavroEngine.Quaternion::INTERNAL_CALL_LookRotation(TavroEngine.Vector3&,TavroEngine.Vector3&)");
InternalCall<MathBindings::QuaternionInterpolate> s_Slerp(
    "TavroEngine.Quaternion::INTERNAL_CALL_Slerp(TavroEngine.Quaternion&,TavroEngine.Quaternion&,System.Single)");
InternalCall<MathBindings::QuaternionInterpolate> s_Lerp(
    "TavroEngine.Quaternion::INTERNAL_CALL_Lerp(TavroEngine.Quaternion&,TavroEngine.Quaternion&,System.Single)");
InternalCall<MathBindings::QuaternionUnary> s_Inverse(
    "TavroEngine.Quaternion::INTERNAL_CALL_Inverse(TavroEngine.Quaternion&)");
InternalCall<MathBindings::QuaternionToEuler> s_ToEulerRad(
    "TavroEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(TavroEngine.Quaternion&)");
InternalCall<MathBindings::QuaternionFromEuler> s_FromEulerRad(
    "TavroEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(TavroEngine.Vector3&)");
InternalCall<MathBindings::QuaternionToAxisAngle> s_ToAxisAngleRad(
    "TavroEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad(TavroEngine.Quaternion&,TavroEngine.Vector3&,"
    "System.Single&)");
} // namespace

// Returns a reference, so a caller can write a component through it; the const overload in the
// header reads through this one as well.
float& Quaternion::operator[](int32_t index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        ValueTypeDetail::ThrowInvalidIndex(u"Invalid Quaternion index!");
    }
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    // The script values are copied into engine types in x, y, z, w order, with the scalar last,
    // and the result is copied back.
    const Vector3f rotated = RotateVectorByQuat(Quaternionf(rotation.x, rotation.y, rotation.z, rotation.w),
                                                Vector3f(point.x, point.y, point.z));
    return Vector3(rotated.x, rotated.y, rotated.z);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    // Link runs before the internal call is fetched. The angle then goes through unscaled, in
    // degrees, unlike in Euler.
    MathBindings::Link();
    return s_AngleAxis.Get()(angle, axis);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    // The internal call takes the axis before the angle, the reverse of this method's parameters.
    // It fills angle in radians, which the next step scales in place to degrees.
    s_ToAxisAngleRad.Get()(*this, axis, angle);
    angle *= 57.29578f;
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    return s_FromToRotation.Get()(fromDirection, toDirection);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    return s_LookRotation.Get()(forward, upwards);
}

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float t) {
    return s_Slerp.Get()(from, to, t);
}

Quaternion Quaternion::Lerp(const Quaternion& from, const Quaternion& to, float t) {
    return s_Lerp.Get()(from, to, t);
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    return s_Inverse.Get()(rotation);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Dot(a, b);
    // The dot of two unit quaternions is the cosine of half the angle, hence the doubling. fabsf
    // makes q and -q, which are the same rotation, measure 0 apart, and fminf stops rounding above
    // 1 from making acosf return NaN. For identity and a quarter turn the dot is about 0.7071,
    // acosf gives 0.7854, and the result is 90.
    return acosf(fminf(fabsf(dot), 1.0f)) * 2.0f * 57.29578f;
}

Vector3 Quaternion::eulerAngles() const {
    return s_ToEulerRad.Get()(*this) * 57.29578f;
}

Quaternion Quaternion::Euler(const Vector3& euler) {
    // Degrees become radians before the call: 90 turns into about 1.5708.
    return s_FromEulerRad.Get()(euler * 0.017453292f);
}

// Stricter than operator!=, which tolerates small differences through the dot product; two
// rotations it does not tell apart can still be unequal here.
bool Quaternion::Equals(const Quaternion& other) const {
    return ValueTypeDetail::FloatEquals(x, other.x) && ValueTypeDetail::FloatEquals(y, other.y) &&
           ValueTypeDetail::FloatEquals(z, other.z) && ValueTypeDetail::FloatEquals(w, other.w);
}

int32_t Quaternion::GetHashCode() const {
    return ValueTypeDetail::Hash4(x, y, z, w);
}

System::String Quaternion::ToString() const {
    return TavroString::Format(u"({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w);
}

TAVRO_REGISTER_SCRIPT_CLASS(Quaternion, "TavroEngine", kEngineAssembly) {
    klass.Field<&Quaternion::x>();
    klass.Field<&Quaternion::y>();
    klass.Field<&Quaternion::z>();
    klass.Field<&Quaternion::w>();
}

} // namespace TavroEngine
