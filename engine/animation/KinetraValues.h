#pragma once

#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

// The kinetra runtime's float4 lanes and the transform's vector and quaternion, converted component by component.
inline kinetra::float4 ToFloat4(const Vector3f& v, float w) { return kinetra::float4{v.x, v.y, v.z, w}; }
inline kinetra::float4 ToFloat4(const Quaternionf& q) { return kinetra::float4{q.x, q.y, q.z, q.w}; }
inline Vector3f ToVector3(const kinetra::float4& v) { return Vector3f(v.x, v.y, v.z); }
inline Quaternionf ToQuaternion(const kinetra::float4& q) {
    Quaternionf r;
    r.x = q.x;
    r.y = q.y;
    r.z = q.z;
    r.w = q.w;
    return r;
}
