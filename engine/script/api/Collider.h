#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Vector3.h"

namespace TavroEngine {

class Mesh;
class Rigidbody;
struct RaycastHit;

// The script-side colliders; every member is one internal call the physics module implements.
class Collider : public Component {
    TAVRO_SCRIPT_CLASS(Collider, Component)

    bool enabled();
    void set_enabled(bool value);
    Obj<Rigidbody> attachedRigidbody();
    void set_isTrigger(bool value);
    Vector3 ClosestPointOnBounds(const Vector3& position);
    // A ray test against this collider alone; on a hit `hitInfo.collider` is this collider, otherwise null.
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float distance);
};

class BoxCollider : public Collider {
    TAVRO_SCRIPT_CLASS(BoxCollider, Collider)

    Vector3 center();
    void set_center(const Vector3& value);
    Vector3 size();
    void set_size(const Vector3& value);
};

class SphereCollider : public Collider {
    TAVRO_SCRIPT_CLASS(SphereCollider, Collider)

    Vector3 center();
    void set_center(const Vector3& value);
    float radius();
    void set_radius(float value);
};

class CapsuleCollider : public Collider {
    TAVRO_SCRIPT_CLASS(CapsuleCollider, Collider)

    Vector3 center();
    void set_center(const Vector3& value);
    float radius();
    void set_radius(float value);
    float height();
    // The axis index: 0, 1, 2 for X, Y, Z.
    int32_t direction();
};

class MeshCollider : public Collider {
    TAVRO_SCRIPT_CLASS(MeshCollider, Collider)

    // The mesh to collide with (null removes the shape); the shape is built again for it.
    void set_sharedMesh(const Obj<Mesh>& value);
    void set_convex(bool value);
};

// A vehicle wheel on a rigid body. The engine gives it no script bindings of its own: scripts find it as a
// component, and its settings come from its stored form.
class WheelCollider : public Collider {
    TAVRO_SCRIPT_CLASS(WheelCollider, Collider)
};

enum class CollisionFlags : int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };

// A capsule moved by `Move`, sliding along what it meets and climbing steps up to its step offset.
class CharacterController : public Collider {
    TAVRO_SCRIPT_CLASS(CharacterController, Collider)

    // Sends "OnControllerColliderHit" for every collider the move touched before it answers.
    CollisionFlags Move(const Vector3& motion);
    bool isGrounded();
    Vector3 velocity();
    CollisionFlags collisionFlags();
    float radius();
    void set_radius(float value);
    float height();
    void set_height(float value);
    Vector3 center();
    void set_center(const Vector3& value);
    float stepOffset();
    void set_stepOffset(float value);
    float slopeLimit();
    void set_slopeLimit(float value);
};

} // namespace TavroEngine

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::CollisionFlags)
