/*
 * Carries 3D ray queries, gravity and the layer collision settings from script code to the physics
 * module's internal calls. The ray overloads split the ray into origin and direction and join the
 * vector forms, so each kind of query has one binding. Vectors cross as pointers to local copies,
 * while a single hit is written straight into the caller's RaycastHit.
 */
#include "engine/script/api/Physics.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Rigidbody.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<Rigidbody> RaycastHit::rigidbody() const {
    // A hit without a collider has nothing to ask, so this test has to come before the body
    // lookup.
    if (m_Collider != nullptr)
        return m_Collider->attachedRigidbody();
    return nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float distance,
                      int32_t layerMask) {
    return Internal_Raycast(origin, direction, hitInfo, distance, layerMask);
}

// Hands on exactly what the ray's accessors return; the length of the direction isn't touched
// here.
bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float distance, int32_t layerMask) {
    return Internal_Raycast(ray.origin(), ray.direction(), hitInfo, distance, layerMask);
}

bool Physics::Internal_Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float distance,
                               int32_t layermask) {
    static InternalCall<bool (*)(Vector3*, Vector3*, RaycastHit*, float, int32_t)> s_Call(
        "TavroEngine.Physics::INTERNAL_CALL_Internal_Raycast(TavroEngine.Vector3&,TavroEngine.Vector3&,"
        "TavroEngine.RaycastHit&,System.Single,System.Int32)");
    Vector3 from = origin, towards = direction;
    // hitInfo isn't reset before the call, so go by the returned bool before reading it: a reused
    // struct may still hold an earlier hit.
    return s_Call.Get()(&from, &towards, &hitInfo, distance, layermask);
}

Ref<System::Array<RaycastHit>> Physics::RaycastAll(const Ray& ray, float distance, int32_t layerMask) {
    return RaycastAll(ray.origin(), ray.direction(), distance, layerMask);
}

Ref<System::Array<RaycastHit>> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float distance,
                                                   int32_t layermask) {
    static InternalCall<Ref<System::Array<RaycastHit>> (*)(Vector3*, Vector3*, float, int32_t)> s_Call(
        "TavroEngine.Physics::INTERNAL_CALL_RaycastAll(TavroEngine.Vector3&,TavroEngine.Vector3&,System.Single,"
        "System.Int32)");
    Vector3 from = origin, towards = direction;
    // The binding creates the array itself, so unlike Raycast there is no caller storage to pass.
    return s_Call.Get()(&from, &towards, distance, layermask);
}

Vector3 Physics::gravity() {
    static InternalCall<void (*)(Vector3*)> s_Call("TavroEngine.Physics::INTERNAL_get_gravity(TavroEngine.Vector3&)");
    // The getter's binding returns void and fills this local through the pointer, the same
    // by-reference convention the setter uses.
    Vector3 value;
    s_Call.Get()(&value);
    return value;
}

void Physics::set_gravity(const Vector3& value) {
    static InternalCall<void (*)(Vector3*)> s_Call("TavroEngine.Physics::INTERNAL_set_gravity(TavroEngine.Vector3&)");
    // The copy drops the const that the binding's pointer type doesn't accept.
    Vector3 copy = value;
    s_Call.Get()(&copy);
}

void Physics::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    static InternalCall<void (*)(int32_t, int32_t, bool)> s_Call(
        "TavroEngine.Physics::IgnoreLayerCollision(System.Int32,System.Int32,System.Boolean)");
    s_Call.Get()(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    static InternalCall<bool (*)(int32_t, int32_t)> s_Call(
        "TavroEngine.Physics::GetIgnoreLayerCollision(System.Int32,System.Int32)");
    return s_Call.Get()(layer1, layer2);
}

TAVRO_REGISTER_SCRIPT_CLASS(RaycastHit, "TavroEngine", kEngineAssembly) {
    // Each member the struct declares is registered, in declaration order; a member added to
    // RaycastHit needs its own line here to be known to the script class.
    klass.Field<&RaycastHit::m_Point>(kFieldPrivate);
    klass.Field<&RaycastHit::m_Normal>(kFieldPrivate);
    klass.Field<&RaycastHit::m_FaceID>(kFieldPrivate);
    klass.Field<&RaycastHit::m_Distance>(kFieldPrivate);
    klass.Field<&RaycastHit::m_UV>(kFieldPrivate);
    klass.Field<&RaycastHit::m_Collider>(kFieldPrivate);
}

TAVRO_REGISTER_SCRIPT_CLASS(Physics, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
