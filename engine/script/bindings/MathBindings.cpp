/*
 * Runs the script math functions on the engine's math code. A call converts its arguments to
 * engine types with As, computes, and converts the result back, so no state is kept between calls.
 * During static initialisation s_Queued queues Register, which later binds each function to its
 * script name through RegisterTyped, where the signature is checked against the alias shared with
 * the wrappers.
 */
#include "engine/script/bindings/MathBindings.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/log/Log.h"
#include "engine/core/math/AABB.h"
#include "engine/core/math/Intersection.h"
#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/PerlinNoise.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector3.h"
#include "engine/script/InternalCalls.h"

using TavroEngine::Bounds;
using TavroEngine::Matrix4x4;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

namespace {

// The script types share the engine's layouts, so values cross as copies of their bytes.
template <class To, class From> To As(const From& value) {
    // Only size and the source's copyability are checked; that the fields mean the same in the
    // same order is up to the two type definitions.
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From>);
    To result;
    std::memcpy(static_cast<void*>(&result), &value, sizeof(To));
    return result;
}
static_assert(sizeof(Vector3) == sizeof(Vector3f) && sizeof(Quaternion) == sizeof(Quaternionf) &&
              sizeof(Matrix4x4) == sizeof(Matrix4x4f) && sizeof(Bounds) == sizeof(AABB) &&
              sizeof(TavroEngine::Ray) == sizeof(::Ray));
using Ray = ::Ray;

// The length below which a quaternion or view vector counts as zero, and also the tolerance of the
// identity matrix test.
constexpr float kEpsilon = 1e-5f;

// 1.5 becomes 1 and -0.25 becomes 0. NaN fails both comparisons and comes back as NaN.
float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// Avoids dividing by a length near zero: (0, 0, 0, 2) becomes (0, 0, 0, 1), and an all-zero
// quaternion becomes the identity.
Quaternionf NormalizeOrIdentity(const Quaternionf& q) {
    const float length = Magnitude(q);
    return length < kEpsilon ? Quaternionf::identity() : q / length;
}

Vector3 Vector3_Slerp(const Vector3& a, const Vector3& b, float t) {
    return As<Vector3>(SlerpVector3(As<Vector3f>(a), As<Vector3f>(b), Clamp01(t)));
}

// Unlike the interpolations, this clamps nothing; both limits reach the engine function as given.
Vector3 Vector3_RotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude) {
    return As<Vector3>(RotateTowards(As<Vector3f>(current), As<Vector3f>(target), maxRadians, maxMagnitude));
}

// The angle is in degrees and the axis need not be unit length. With 90 and (0, 2, 0), the axis is
// scaled to (0, 1, 0) and the angle becomes 90 / 360 * 2 pi, about 1.5708 radians. An axis too
// short to give a direction yields the identity.
Quaternion Quaternion_AngleAxis(float angle, const Vector3& axis) {
    const Vector3f v = As<Vector3f>(axis);
    const float length = Magnitude(v);
    if (length <= 1e-6f)
        return Quaternion::identity();
    return As<Quaternion>(AxisAngleToQuaternion(v / length, angle / 360.0f * kTwoPI));
}

Quaternion Quaternion_FromToRotation(const Vector3& from, const Vector3& to) {
    return As<Quaternion>(FromToRotation(As<Vector3f>(from), As<Vector3f>(to)));
}

Quaternion Quaternion_LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3f view = As<Vector3f>(forward);
    Quaternionf result = Quaternionf::identity();
    if (LookRotationToQuaternion(view, As<Vector3f>(up), result))
        return As<Quaternion>(NormalizeOrIdentity(result));
    // The engine could not build a rotation from the two vectors. If forward still has a usable
    // length, up is dropped and the rotation that turns the z axis onto forward is returned;
    // otherwise the problem is logged and the identity returned.
    const float length = Magnitude(view);
    if (length > kEpsilon)
        return As<Quaternion>(FromToRotation(Vector3f::zAxis, view / length));
    LogString("Look rotation viewing vector is zero");
    return Quaternion::identity();
}

Quaternion Quaternion_Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return As<Quaternion>(Slerp(As<Quaternionf>(a), As<Quaternionf>(b), Clamp01(t)));
}

Quaternion Quaternion_Lerp(const Quaternion& a, const Quaternion& b, float t) {
    // Not quite Clamp01: NaN fails both comparisons here and ends as 1, which selects b.
    const float clamped = t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f);
    const Quaternionf from = As<Quaternionf>(a);
    Quaternionf to = As<Quaternionf>(b);
    // q and -q are the same rotation, so flipping one end takes the shorter way round. From (0, 0,
    // 0, 1) to (0, 0, 0, -1) the dot product is -1; without the flip, the halfway point would be
    // all zeros and could not be normalised.
    if (Dot(from, to) < 0.0f)
        to = -to;
    // Blending in a straight line shortens the quaternion between the ends: halfway between two
    // perpendicular unit quaternions the length is about 0.707, hence the division below.
    const Quaternionf r = from + (to - from) * clamped;
    return As<Quaternion>(r / Magnitude(r));
}

Quaternion Quaternion_Inverse(const Quaternion& q) {
    // The conjugate: the inverse of unit quaternions only, as script code gets it.
    return As<Quaternion>(Conjugate(As<Quaternionf>(q)));
}

Vector3 Quaternion_ToEulerRad(const Quaternion& q) {
    // Normalised first, so a scaled quaternion gives the same angles as its unit form and a
    // near-zero one converts as the identity.
    return As<Vector3>(QuaternionToEuler(NormalizeOrIdentity(As<Quaternionf>(q))));
}

Quaternion Quaternion_FromEulerRad(const Vector3& euler) {
    return As<Quaternion>(EulerToQuaternion(As<Vector3f>(euler)));
}

void Quaternion_ToAxisAngleRad(const Quaternion& rotation, Vector3& axis, float& angle) {
    const Quaternionf q = NormalizeOrIdentity(As<Quaternionf>(rotation));
    // acosf is defined only from -1 to 1, which is why the quaternion is normalised first.
    angle = 2.0f * acosf(q.w);
    // With almost no rotation the axis is arbitrary, so x is reported. Returning here also avoids
    // dividing by zero below, as w is then about 1.
    if (fabsf(angle) < 1e-6f) {
        axis = Vector3(1.0f, 0.0f, 0.0f);
        return;
    }
    // The vector part has length sqrt(1 - w * w), so this scales it to unit length. For x = w =
    // 0.7071, the angle is about 1.5708, div is about 1.414 and the axis is (1, 0, 0).
    const float div = 1.0f / sqrtf(1.0f - q.w * q.w);
    axis = Vector3(q.x * div, q.y * div, q.z * div);
}

Matrix4x4 Matrix4x4_Inverse(const Matrix4x4& m) {
    Matrix4x4f inverse = As<Matrix4x4f>(m);
    // Source and destination are the same matrix, so the engine function must support inverting in
    // place. The success flag is dropped; Matrix4x4_Invert is the variant that reports it.
    InvertMatrix4x4Full(inverse, inverse);
    return As<Matrix4x4>(inverse);
}

Matrix4x4 Matrix4x4_Transpose(const Matrix4x4& m) {
    Matrix4x4f transposed = As<Matrix4x4f>(m);
    transposed.Transpose();
    return As<Matrix4x4>(transposed);
}

bool Matrix4x4_Invert(const Matrix4x4& in, Matrix4x4& out) {
    Matrix4x4f result;
    const bool inverted = InvertMatrix4x4Full(As<Matrix4x4f>(in), result);
    // Written even when the inversion failed, so callers must go by the return value. As the
    // result was built in a local, in and out may be the same matrix.
    out = As<Matrix4x4>(result);
    return inverted;
}

// Takes its matrix by value, unlike its neighbours, because the shared alias MatrixIsIdentity says
// so.
bool Matrix4x4_IsIdentity(Matrix4x4 m) {
    return As<Matrix4x4f>(m).IsNearIdentity(kEpsilon);
}

Matrix4x4 Matrix4x4_TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4f m;
    // The rotation is passed on as given, without being normalised.
    m.SetTRS(As<Vector3f>(position), As<Quaternionf>(rotation), As<Vector3f>(scale));
    return As<Matrix4x4>(m);
}

Matrix4x4 Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4f m;
    m.SetOrtho(left, right, bottom, top, zNear, zFar);
    return As<Matrix4x4>(m);
}

Matrix4x4 Matrix4x4_Perspective(float fov, float aspect, float zNear, float zFar) {
    Matrix4x4f m;
    m.SetPerspective(fov, aspect, zNear, zFar);
    return As<Matrix4x4>(m);
}

bool Bounds_Contains(const Bounds& bounds, const Vector3& point) {
    return As<AABB>(bounds).ContainsPoint(As<Vector3f>(point));
}

float Bounds_SqrDistance(const Bounds& bounds, const Vector3& point) {
    return CalculateSqrDistance(As<Vector3f>(point), As<AABB>(bounds));
}

bool Bounds_IntersectRay(const TavroEngine::Ray& ray, const Bounds& bounds, float& distance) {
    return IntersectRayAABB(As<::Ray>(ray), As<AABB>(bounds), &distance);
}

float Mathf_PerlinNoise(float x, float y) {
    // Shifts and scales the noise towards 0 to 1: -0.69 maps to 0, 0 to about 0.465 and 0.793 to
    // 1. Nothing is clamped, so noise beyond those values lands outside the range.
    return (PerlinNoise2D(x, y) + 0.69f) / 1.483f;
}

// R and A are deduced from the function itself, then compared with the alias the wrapper calls
// through. A changed signature thus stops the build instead of causing a call through the wrong
// type.
template <class Expected, class R, class... A> void RegisterTyped(const char* name, R (*function)(A...)) {
    static_assert(std::is_same_v<Expected, R (*)(A...)>, "the binding's type differs from its wrapper's");
    RegisterInternalCall(name, function);
}

// The comma expression exists for its side effect: initialising this constant queues Register, and
// the stored value is just true.
const bool s_Queued = (AddInternalCallRegistration(&MathBindings::Register), true);

} // namespace

namespace MathBindings {

void Link() {
    (void)s_Queued;
}

// The type check cannot catch swapped functions that share an alias, such as Slerp and Lerp or
// Inverse and Transpose, so name and function must be paired with care.
void Register() {
    RegisterTyped<Vector3Slerp>("TavroEngine.Vector3::INTERNAL_CALL_Slerp", &Vector3_Slerp);
    RegisterTyped<Vector3RotateTowards>("TavroEngine.Vector3::INTERNAL_CALL_RotateTowards", &Vector3_RotateTowards);
    RegisterTyped<QuaternionAngleAxis>("TavroEngine.Quaternion::INTERNAL_CALL_AngleAxis", &Quaternion_AngleAxis);
    RegisterTyped<QuaternionFromVectors>("TavroEngine.Quaternion::INTERNAL_CALL_FromToRotation",
                                    &Quaternion_FromToRotation);
    RegisterTyped<QuaternionFromVectors>("TavroEngine.Quaternion::INTERNAL_CALL_LookRotation", &Quaternion_LookRotation);
    RegisterTyped<QuaternionInterpolate>("TavroEngine.Quaternion::INTERNAL_CALL_Slerp", &Quaternion_Slerp);
    RegisterTyped<QuaternionInterpolate>("TavroEngine.Quaternion::INTERNAL_CALL_Lerp", &Quaternion_Lerp);
    RegisterTyped<QuaternionUnary>("TavroEngine.Quaternion::INTERNAL_CALL_Inverse", &Quaternion_Inverse);
    RegisterTyped<QuaternionToEuler>("TavroEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad", &Quaternion_ToEulerRad);
    RegisterTyped<QuaternionFromEuler>("TavroEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
                                  &Quaternion_FromEulerRad);
    RegisterTyped<QuaternionToAxisAngle>("TavroEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad",
                                    &Quaternion_ToAxisAngleRad);
    RegisterTyped<MatrixUnary>("TavroEngine.Matrix4x4::INTERNAL_CALL_Inverse", &Matrix4x4_Inverse);
    RegisterTyped<MatrixUnary>("TavroEngine.Matrix4x4::INTERNAL_CALL_Transpose", &Matrix4x4_Transpose);
    RegisterTyped<MatrixInvert>("TavroEngine.Matrix4x4::INTERNAL_CALL_Invert", &Matrix4x4_Invert);
    RegisterTyped<MatrixIsIdentity>("TavroEngine.Matrix4x4::get_isIdentity", &Matrix4x4_IsIdentity);
    RegisterTyped<MatrixTRS>("TavroEngine.Matrix4x4::INTERNAL_CALL_TRS", &Matrix4x4_TRS);
    RegisterTyped<MatrixOrtho>("TavroEngine.Matrix4x4::Ortho", &Matrix4x4_Ortho);
    RegisterTyped<MatrixPerspective>("TavroEngine.Matrix4x4::Perspective", &Matrix4x4_Perspective);
    RegisterTyped<BoundsContains>("TavroEngine.Bounds::INTERNAL_CALL_Internal_Contains", &Bounds_Contains);
    RegisterTyped<BoundsSqrDistance>("TavroEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance", &Bounds_SqrDistance);
    RegisterTyped<BoundsIntersectRay>("TavroEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay", &Bounds_IntersectRay);
    RegisterTyped<PerlinNoise>("TavroEngine.Mathf::PerlinNoise", &Mathf_PerlinNoise);
}

} // namespace MathBindings
