/*
 * Finds the game object behind a collision or a controller hit, and registers the private fields
 * of the contact point and of the two message arguments with the script runtime.
 */
#include "engine/script/api/Collision.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

// The body wins over the collider because the two can sit on different game objects: for a
// collider on a child of the body's object, this answers the body's object, not the child.
Obj<GameObject> Collision::gameObject() const {
    if (m_Rigidbody != nullptr)
        return m_Rigidbody->gameObject();
    // Reached only without a body, for instance when the other party is a plain static collider.
    return m_Collider->gameObject();
}

// Goes by the collider alone, with no look at a body, so for a collider on a child object it
// answers the child.
Obj<GameObject> ControllerColliderHit::gameObject() const {
    return m_Collider->gameObject();
}

TAVRO_REGISTER_SCRIPT_CLASS(ContactPoint, "TavroEngine", kEngineAssembly) {
    klass.Field<&ContactPoint::m_Point>(kFieldPrivate);
    klass.Field<&ContactPoint::m_Normal>(kFieldPrivate);
    klass.Field<&ContactPoint::m_ThisCollider>(kFieldPrivate);
    klass.Field<&ContactPoint::m_OtherCollider>(kFieldPrivate);
}

TAVRO_REGISTER_SCRIPT_CLASS(Collision, "TavroEngine", kEngineAssembly) {
    klass.Field<&Collision::m_RelativeVelocity>(kFieldPrivate);
    klass.Field<&Collision::m_Rigidbody>(kFieldPrivate);
    klass.Field<&Collision::m_Collider>(kFieldPrivate);
    klass.Field<&Collision::m_Contacts>(kFieldPrivate);
}

TAVRO_REGISTER_SCRIPT_CLASS(ControllerColliderHit, "TavroEngine", kEngineAssembly) {
    klass.Field<&ControllerColliderHit::m_Controller>(kFieldPrivate);
    klass.Field<&ControllerColliderHit::m_Collider>(kFieldPrivate);
    klass.Field<&ControllerColliderHit::m_Point>(kFieldPrivate);
    klass.Field<&ControllerColliderHit::m_Normal>(kFieldPrivate);
    klass.Field<&ControllerColliderHit::m_MoveDirection>(kFieldPrivate);
    klass.Field<&ControllerColliderHit::m_MoveLength>(kFieldPrivate);
    klass.Field<&ControllerColliderHit::m_Push>(kFieldPrivate);
}

} // namespace TavroEngine
