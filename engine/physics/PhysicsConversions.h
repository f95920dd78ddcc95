#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/PhysicsRaycastHit.h"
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
// A kit ray hit as the engine's: the collider is the hit shape's user data.
inline PhysicsRaycastHit FromKit(const physkit::RaycastHit& kitHit) {
    PhysicsRaycastHit hit;
    hit.point = FromKit(kitHit.point);
    hit.normal = FromKit(kitHit.normal);
    hit.distance = kitHit.distance;
    hit.faceIndex = kitHit.faceIndex;
    hit.u = kitHit.u;
    hit.v = kitHit.v;
    hit.collider = kitHit.shape != nullptr ? static_cast<Collider*>(kitHit.shape->userData()) : nullptr;
    return hit;
}
