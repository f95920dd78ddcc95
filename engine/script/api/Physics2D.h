#pragma once

#include <cstdint>
#include <limits>

#include "engine/script/Obj.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Vector2.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {

class Collider2D;
class GameObject;

// The script-side 2D body; every member is one internal call the physics module implements.
class Rigidbody2D : public Component {
    TAVRO_SCRIPT_CLASS(Rigidbody2D, Component)

    float mass();
    void set_mass(float value);
    float gravityScale();
    void set_gravityScale(float value);
    bool isKinematic();
    void set_isKinematic(bool value);
    Vector2 velocity();
    void set_velocity(const Vector2& value);
};

class Collider2D : public Behaviour {
    TAVRO_SCRIPT_CLASS(Collider2D, Behaviour)

    Obj<Rigidbody2D> attachedRigidbody();
    void set_isTrigger(bool value);
};

class BoxCollider2D : public Collider2D {
    TAVRO_SCRIPT_CLASS(BoxCollider2D, Collider2D)

    Vector2 size();
    void set_size(const Vector2& value);
};

class CircleCollider2D : public Collider2D {
    TAVRO_SCRIPT_CLASS(CircleCollider2D, Collider2D)

    float radius();
    void set_radius(float value);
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
    static Obj<Collider2D> OverlapPoint(const Vector2& point, int32_t layerMask);
    // Every collider containing the point, smallest depth (transform z) first.
    static Ref<System::Array<Obj<Collider2D>>> OverlapPointAll(const Vector2& point, int32_t layerMask);
};

} // namespace TavroEngine
