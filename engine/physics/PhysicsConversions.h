#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "platform/physics/PhysicsKit.h"

// Engine maths values to and from the kit's.
inline physkit::Vec3 ToKit(const Vector3f& v) {
    return {v.x, v.y, v.z};
}
inline physkit::Quat ToKit(const Quaternionf& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3f FromKit(const physkit::Vec3& v) {
    return Vector3f(v.x, v.y, v.z);
}
inline Quaternionf FromKit(const physkit::Quat& q) {
    return Quaternionf(q.x, q.y, q.z, q.w);
}
