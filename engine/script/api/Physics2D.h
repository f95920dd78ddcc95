#pragma once

#include <cstdint>
#include <limits>

#include "engine/script/Obj.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Ray.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {

class Collider2D;
class GameObject;
class Transform;

enum class RigidbodyInterpolation2D : int32_t { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class RigidbodySleepMode2D : int32_t { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
enum class CollisionDetectionMode2D : int32_t { None = 0, Continuous = 1 };

// The script-side 2D body; every member is one internal call the physics module implements.
class Rigidbody2D : public Component {
    TAVRO_SCRIPT_CLASS(Rigidbody2D, Component)

    float mass();
    void set_mass(float value);
    void set_gravityScale(float value);
    void set_isKinematic(bool value);
    void set_drag(float value);
    void set_angularDrag(float value);
    void set_fixedAngle(bool value);
    void set_interpolation(RigidbodyInterpolation2D value);
    void set_sleepMode(RigidbodySleepMode2D value);
    void set_collisionDetectionMode(CollisionDetectionMode2D value);
};

class Collider2D : public Behaviour {
    TAVRO_SCRIPT_CLASS(Collider2D, Behaviour)

    Obj<Rigidbody2D> attachedRigidbody();
    void set_isTrigger(bool value);
};

class BoxCollider2D : public Collider2D {
    TAVRO_SCRIPT_CLASS(BoxCollider2D, Collider2D)

    void set_center(const Vector2& value);
    Vector2 size();
    void set_size(const Vector2& value);
};

class CircleCollider2D : public Collider2D {
    TAVRO_SCRIPT_CLASS(CircleCollider2D, Collider2D)

    void set_center(const Vector2& value);
    float radius();
    void set_radius(float value);
};

// One hit of a 2D ray, as the physics module writes it field by field; all zero with a null collider for a miss.
struct RaycastHit2D {
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance = 0;
    float m_Fraction = 0;
    Obj<Collider2D> m_Collider;

    Vector2 point() const { return m_Point; }
    Vector2 normal() const { return m_Normal; }
    float fraction() const { return m_Fraction; }
    Obj<Collider2D> collider() const { return m_Collider; }
    // The collider's body, or null (also without a collider).
    Obj<Rigidbody2D> rigidbody() const;
    // The body's transform, else the collider's, else null.
    Obj<Transform> transform() const;

    static const ScriptClass& StaticClass();
};

// One point of a 2D contact, seen from the receiver: the normal points from the other collider to it.
struct ContactPoint2D {
    Vector2 m_Point;
    Vector2 m_Normal;
    Obj<Collider2D> m_Collider;
    Obj<Collider2D> m_OtherCollider;

    Vector2 point() const { return m_Point; }
    Vector2 normal() const { return m_Normal; }
    Obj<Collider2D> collider() const { return m_Collider; }
    Obj<Collider2D> otherCollider() const { return m_OtherCollider; }

    static const ScriptClass& StaticClass();
};

// The argument of the 2D collision messages: the other side and the contact as the receiver sees it.
class Collision2D : public System::Object {
    TAVRO_SCRIPT_CLASS(Collision2D, System::Object)

    Obj<Rigidbody2D> m_Rigidbody;
    Obj<Collider2D> m_Collider;
    Ref<System::Array<ContactPoint2D>> m_Contacts;
    Vector2 m_RelativeVelocity;

    Obj<Rigidbody2D> rigidbody() const { return m_Rigidbody; }
    Obj<Collider2D> collider() const { return m_Collider; }
    Ref<System::Array<ContactPoint2D>> contacts() const { return m_Contacts; }
    Vector2 relativeVelocity() const { return m_RelativeVelocity; }
    // The body's game object, else the collider's; raises NullReferenceException when both are null.
    Obj<GameObject> gameObject() const;
};

// The 2D queries. Where no depth range is given, every depth counts.
class Physics2D : public System::Object {
    TAVRO_SCRIPT_CLASS(Physics2D, System::Object)

    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask);
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                                float minDepth, float maxDepth);
    static void Internal_Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                                 float minDepth, float maxDepth, RaycastHit2D& raycastHit);
    // Every collider on the ray, nearest first, one hit each; an empty array without a hit.
    static Ref<System::Array<RaycastHit2D>> RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                       int32_t layerMask);
    // A 3D ray met by the colliders at their depth: writes at most results.Length hits, nearest first, and returns
    // how many (0 for a null array).
    static int32_t GetRayIntersectionNonAlloc(const Ray& ray, const Ref<System::Array<RaycastHit2D>>& results,
                                              float distance, int32_t layerMask);
    static Obj<Collider2D> OverlapPoint(const Vector2& point, int32_t layerMask);
    // Every collider containing the point, smallest depth (transform z) first.
    static Ref<System::Array<Obj<Collider2D>>> OverlapPointAll(const Vector2& point, int32_t layerMask);
};

} // namespace TavroEngine
