/*
 * Vector operations that need a substitute result when the input is too short, nearly parallel or
 * nearly opposite. There the usual formula would divide by almost nothing, so AnyPerpendicular
 * supplies an axis, or a straight-line step or blend replaces the rotation. RotateTowards and
 * SlerpVector3 handle direction and length apart: a unit vector is turned by an axis-angle matrix
 * and scaled last. No state is kept between calls.
 */
#include "engine/core/math/Vector3.h"

#include <cmath>

#include "engine/core/math/MathConstants.h"
#include "engine/core/math/Matrix3x3.h"

Vector3f AnyPerpendicular(const Vector3f& n) {
    // Drop the component that matters most for n, so the remaining pair is never tiny.
    if (fabsf(n.z) > 0.70710677f) {
        // Expects a unit n: z squared is above 0.5 here, and x and y squared sum to about 0.5 or
        // more in the other branch, so neither root nears zero. For n = (0, 0, 1) the result is
        // (0, -1, 0).
        float k = 1.0f / sqrtf(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    float k = 1.0f / sqrtf(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

void Orthonormalize(Vector3f& a, Vector3f& b) {
    float aLength = Magnitude(a);
    if (aLength > 1e-5f)
        a = a / aLength;
    else
        a = Vector3f::xAxis;

    // Subtracting the projection this way needs a to be of unit length already. A b that is zero
    // or parallel to a leaves almost nothing, hence the length test below.
    b = b - a * Dot(a, b);
    float bLength = Magnitude(b);
    if (bLength < 1e-5f)
        b = AnyPerpendicular(a);
    else
        b = b / bLength;
}

Vector3f MoveTowards(const Vector3f& current, const Vector3f& target, float maxDistanceDelta) {
    Vector3f delta = target - current;
    float sqrDistance = SqrMagnitude(delta);
    // Squares are compared so that the root is taken only when the step falls short. From (0, 0,
    // 0) to (10, 0, 0) with a step of 3, 100 > 9 gives (3, 0, 0); a target within reach is
    // returned exactly.
    if (sqrDistance > maxDistanceDelta * maxDistanceDelta) {
        float distance = sqrtf(sqrDistance);
        if (distance > 1e-5f)
            return current + delta / distance * maxDistanceDelta;
        return current;
    }
    return target;
}

Vector3f RotateTowards(const Vector3f& current, const Vector3f& target, float maxRadiansDelta,
                       float maxMagnitudeDelta) {
    const float currentLength = Magnitude(current);
    const float targetLength = Magnitude(target);
    if (currentLength <= 1e-5f || targetLength <= 1e-5f)
        return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3f currentDir = current / currentLength;
    const Vector3f targetDir = target / targetLength;
    const float dot = Dot(currentDir, targetDir);
    // Nearly parallel directions give a cross product too short to serve as an axis, so only the
    // straight-line step remains.
    if (dot > 0.99999f)
        return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3f axis;
    float angle;
    if (dot < -0.99999f) {
        // Opposite directions: any perpendicular axis will do.
        axis = AnyPerpendicular(currentDir);
        angle = maxRadiansDelta;
    } else {
        axis = Normalize(Cross(currentDir, targetDir));
        // Both extremes of dot are handled above, so acosf stays inside its domain. Taking the
        // smaller angle stops the turn at the target.
        float between = acosf(dot);
        angle = between < maxRadiansDelta ? between : maxRadiansDelta;
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    const Vector3f direction = rotation.MultiplyVector3(currentDir);

    // The length moves independently of the angle and stops at the target's: from 2 towards 5 with
    // a limit of 1 it becomes 3.
    const float delta = targetLength - currentLength;
    float length;
    if (delta > 0.0f)
        length = currentLength + (delta < maxMagnitudeDelta ? delta : maxMagnitudeDelta);
    else
        length = currentLength - (-delta < maxMagnitudeDelta ? -delta : maxMagnitudeDelta);
    return direction * length;
}

Vector3f SlerpVector3(const Vector3f& a, const Vector3f& b, float t) {
    const float aLength = Magnitude(a);
    const float bLength = Magnitude(b);
    if (aLength < 1e-5f || bLength < 1e-5f)
        return a * (1.0f - t) + b * t;

    const float cosAngle = Dot(a, b) / (aLength * bLength);
    if (cosAngle > 0.99999f)
        return a * (1.0f - t) + b * t;

    // For a = (1, 0, 0), b = (0, 3, 0) and t = 0.5 the length is 2 and the turn is 45 degrees. t
    // is not clamped.
    const float length = aLength * (1.0f - t) + bLength * t;
    const Vector3f aDir = a / aLength;
    Matrix3x3f rotation;
    if (cosAngle < -0.99999f)
        rotation.SetAxisAngle(AnyPerpendicular(aDir), t * kPI);
    else
        rotation.SetAxisAngle(Normalize(Cross(a, b)), acosf(cosAngle) * t);
    return rotation.MultiplyVector3(aDir) * length;
}

Vector3f NormalizeStable(const Vector3f& v, float& inverseScaledLength, float& largestComponent) {
    float c[3] = {v.x, v.y, v.z};
    // A vector whose components are all below 1e-5 in magnitude therefore takes the zero-vector
    // exit below.
    for (float& e : c)
        if (fabsf(e) < 1e-5f)
            e = 0.0f;

    int largest = 0;
    if (fabsf(c[1]) > fabsf(c[largest]))
        largest = 1;
    if (fabsf(c[2]) > fabsf(c[largest]))
        largest = 2;
    const float m = fabsf(c[largest]);
    if (m == 0.0f) {
        inverseScaledLength = 0.0f;
        largestComponent = 1.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // Dividing by the largest component first keeps the squares within float range for
    // huge and tiny vectors alike.
    const int p = (largest + 1) % 3;
    const int q = (largest + 2) % 3;
    const float sp = c[p] / m;
    const float sq = c[q] / m;
    // The sum lies between 1 and 3. For (0, 3, 4), m is 4, the sum 1.5625 and k 0.8, which gives
    // (0, 0.6, 0.8).
    const float sum = 1.0f + sp * sp + sq * sq;
    const float k = static_cast<float>(1.0 / sqrt(static_cast<double>(sum)));
    inverseScaledLength = k;
    largestComponent = m;

    Vector3f r;
    r[largest] = c[largest] < 0.0f ? -k : k;
    r[p] = sp * k;
    r[q] = sq * k;
    return r;
}

Vector3f NormalizeStableWithInverseLength(const Vector3f& v, float& inverseLength) {
    float inverseScaledLength, largestComponent;
    Vector3f r = NormalizeStable(v, inverseScaledLength, largestComponent);
    // Undoes the scaling by the largest component: 0.8 / 4 = 0.2 for (0, 3, 4), whose length is 5.
    // The zero vector divides 0 by 1.
    inverseLength = inverseScaledLength / largestComponent;
    return r;
}
