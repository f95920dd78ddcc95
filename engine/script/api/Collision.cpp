#include "engine/script/api/Collision.h"

#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Rigidbody.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<GameObject> Collision::gameObject() const {
    if (m_Rigidbody != nullptr)
        return m_Rigidbody->gameObject();
    return m_Collider->gameObject();
}

Obj<GameObject> ControllerColliderHit::gameObject() const {
    return m_Collider->gameObject();
}

TAVRO_REGISTER_SCRIPT_CLASS(ContactPoint, "TavroEngine", kEngineAssembly) {
    klass.Field("m_Point", &ContactPoint::m_Point, kFieldPrivate);
    klass.Field("m_Normal", &ContactPoint::m_Normal, kFieldPrivate);
    klass.Field("m_ThisCollider", &ContactPoint::m_ThisCollider, kFieldPrivate);
    klass.Field("m_OtherCollider", &ContactPoint::m_OtherCollider, kFieldPrivate);
}

TAVRO_REGISTER_SCRIPT_CLASS(Collision, "TavroEngine", kEngineAssembly) {
    klass.Field("m_RelativeVelocity", &Collision::m_RelativeVelocity, kFieldPrivate);
    klass.Field("m_Rigidbody", &Collision::m_Rigidbody, kFieldPrivate);
    klass.Field("m_Collider", &Collision::m_Collider, kFieldPrivate);
    klass.Field("m_Contacts", &Collision::m_Contacts, kFieldPrivate);
}

TAVRO_REGISTER_SCRIPT_CLASS(ControllerColliderHit, "TavroEngine", kEngineAssembly) {
    klass.Field("m_Controller", &ControllerColliderHit::m_Controller, kFieldPrivate);
    klass.Field("m_Collider", &ControllerColliderHit::m_Collider, kFieldPrivate);
    klass.Field("m_Point", &ControllerColliderHit::m_Point, kFieldPrivate);
    klass.Field("m_Normal", &ControllerColliderHit::m_Normal, kFieldPrivate);
    klass.Field("m_MoveDirection", &ControllerColliderHit::m_MoveDirection, kFieldPrivate);
    klass.Field("m_MoveLength", &ControllerColliderHit::m_MoveLength, kFieldPrivate);
    klass.Field("m_Push", &ControllerColliderHit::m_Push, kFieldPrivate);
}

} // namespace TavroEngine
