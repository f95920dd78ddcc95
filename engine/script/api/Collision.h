#pragma once

#include <cstdint>

#include "engine/script/Obj.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/Object.h"

namespace TavroEngine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the receiver: the normal points at the receiver's side.
struct ContactPoint {
    Vector3 m_Point;
    Vector3 m_Normal;
    Obj<Collider> m_ThisCollider;
    Obj<Collider> m_OtherCollider;

    Vector3 point() const { return m_Point; }
    Vector3 normal() const { return m_Normal; }
    Obj<Collider> thisCollider() const { return m_ThisCollider; }
    Obj<Collider> otherCollider() const { return m_OtherCollider; }

    static const ScriptClass& StaticClass();
};

// The argument of "OnCollisionEnter", "OnCollisionStay" and "OnCollisionExit": the other party and the contact as
// the receiver sees it. Made by the physics module for each receiver that takes it.
class Collision : public System::Object {
    TAVRO_SCRIPT_CLASS(Collision, System::Object)

    Vector3 m_RelativeVelocity;
    Obj<Rigidbody> m_Rigidbody;
    Obj<Collider> m_Collider;
    Ref<System::Array<ContactPoint>> m_Contacts;

    Vector3 relativeVelocity() const { return m_RelativeVelocity; }
    Obj<Rigidbody> rigidbody() const { return m_Rigidbody; }
    Obj<Collider> collider() const { return m_Collider; }
    // The body's game object, else the collider's; raises NullReferenceException when both are null.
    Obj<GameObject> gameObject() const;
    // The array itself, not a copy.
    Ref<System::Array<ContactPoint>> contacts() const { return m_Contacts; }
};

// The argument of "OnControllerColliderHit": one collider a character controller's move touched.
class ControllerColliderHit : public System::Object {
    TAVRO_SCRIPT_CLASS(ControllerColliderHit, System::Object)

    Obj<CharacterController> m_Controller;
    Obj<Collider> m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength = 0;
    int32_t m_Push = 0;

    Obj<CharacterController> controller() const { return m_Controller; }
    Obj<Collider> collider() const { return m_Collider; }
    Obj<GameObject> gameObject() const;
    Vector3 point() const { return m_Point; }
    Vector3 normal() const { return m_Normal; }
    Vector3 moveDirection() const { return m_MoveDirection; }
    float moveLength() const { return m_MoveLength; }
};

} // namespace TavroEngine
