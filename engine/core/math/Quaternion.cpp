#include "engine/core/math/Quaternion.h"

#include <cmath>

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Matrix3x3.h"

namespace {

// Keeps angles in [-0.0001, 2*pi]: values a hair below zero are left alone so that
// rotations of (almost) nothing read as 0 rather than 2*pi.
float WrapEulerAngle(float a) {
    if (a < -0.0001f)
        return a + kTwoPI;
    if (a > 6.2830853f)
        return a - kTwoPI;
    return a;
}

} // namespace

Quaternionf EulerToQuaternion(const Vector3f& euler) {
    float cx = cosf(euler.x * 0.5f), sx = sinf(euler.x * 0.5f);
    float cy = cosf(euler.y * 0.5f), sy = sinf(euler.y * 0.5f);
    float cz = cosf(euler.z * 0.5f), sz = sinf(euler.z * 0.5f);
    return Quaternionf(sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz,
                       cx * cy * cz + sx * sy * sz);
}

Vector3f QuaternionToEuler(const Quaternionf& q) {
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    Vector3f euler(0.0f, 0.0f, 0.0f);
    MatrixToEuler(m, euler);
    return euler;
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler) {
    const float m12 = m.Get(1, 2);
    if (m12 < 0.999f) {
        if (m12 > -0.999f) {
            euler.x = WrapEulerAngle(asinf(-m12));
            euler.y = WrapEulerAngle(atan2f(m.Get(0, 2), m.Get(2, 2)));
            euler.z = WrapEulerAngle(atan2f(m.Get(1, 0), m.Get(1, 1)));
            return true;
        }
        // Looking straight down the singularity: only y - z is defined; z is taken as 0.
        euler.x = kHalfPI;
        euler.y = WrapEulerAngle(atan2f(m.Get(0, 1), m.Get(0, 0)));
        euler.z = 0.0f;
        return false;
    }
    euler.x = kPI * 1.5f;
    euler.y = WrapEulerAngle(atan2f(-m.Get(0, 1), m.Get(0, 0)));
    euler.z = 0.0f;
    return false;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q) {
    const float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    if (trace > 0.0f) {
        float s = sqrtf(trace + 1.0f);
        q.w = 0.5f * s;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    } else {
        // Build from the largest diagonal element to keep the square root well away from 0.
        static const int kNext[3] = {1, 2, 0};
        int i = m.Get(1, 1) > m.Get(0, 0) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        const int j = kNext[i];
        const int k = kNext[j];
        float s = sqrtf(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        q[i] = 0.5f * s;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        q[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        q[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    q = q / Magnitude(q);
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t) {
    Quaternionf to = b;
    float dot = Dot(a, b);
    // Take the short way round: q and -q are the same rotation.
    if (dot < 0.0f) {
        dot = -dot;
        to = -b;
    }
    if (dot < 0.95f) {
        float angle = acosf(dot);
        float invSin = 1.0f / sinf(angle);
        return (to * sinf(t * angle) + a * sinf((1.0f - t) * angle)) * invSin;
    }
    // Nearly equal rotations: sin(angle) is too small to divide by, so interpolate
    // linearly and normalise.
    Quaternionf r = a + (to - a) * t;
    return r / Magnitude(r);
}

float QuaternionAngle(const Quaternionf& a, const Quaternionf& b) {
    float dot = fabsf(Dot(a, b));
    return 2.0f * acosf(dot < 1.0f ? dot : 1.0f);
}

Quaternionf FromToRotation(const Vector3f& from, const Vector3f& to) {
    float fromLength = Magnitude(from);
    float toLength = Magnitude(to);
    if (fromLength < 1e-5f || toLength < 1e-5f)
        return Quaternionf::identity();
    Matrix3x3f m;
    m.SetFromToRotation(from / fromLength, to / toLength);
    Quaternionf q;
    MatrixToQuaternion(m, q);
    return q;
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& out) {
    Matrix3x3f m;
    if (!LookRotationToMatrix(view, up, m))
        return false;
    MatrixToQuaternion(m, out);
    return true;
}
