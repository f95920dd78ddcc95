/*
 * Connects the 2D physics script classes to the engine: bodies and colliders pass themselves as
 * the first argument of an internal call, and the static queries pass copies of their vectors or
 * ray. Scalars and enums travel by value, Vector2 by pointer in both directions. Hits and
 * collisions are plain data that look up their body, transform or game object on demand from the
 * handles they store. Point and ray queries without depth arguments supply an unlimited depth
 * range themselves where their binding asks for one.
 */
#include "engine/script/api/Physics2D.h"

#include <limits>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {
// Used as the pair -infinity to +infinity, so no finite depth lies outside the range, whatever the
// scale of the scene.
constexpr float kNoDepthLimit = std::numeric_limits<float>::infinity();
} // namespace

float Rigidbody2D::mass() {
    // The slot is a function-local static: it is constructed on the first call and then shared by
    // all bodies, which is why the body itself has to be passed each time.
    static InternalCall<float (*)(Rigidbody2D*)> s_Call("TavroEngine.Rigidbody2D::get_mass()");
    return s_Call.Get()(this);
}
void Rigidbody2D::set_mass(float value) {
    static InternalCall<void (*)(Rigidbody2D*, float)> s_Call("TavroEngine.Rigidbody2D::set_mass(System.Single)");
    // The value goes on unchecked; no range is enforced on this side, and the same holds for the
    // other setters of the body.
    s_Call.Get()(this, value);
}
void Rigidbody2D::set_gravityScale(float value) {
    static InternalCall<void (*)(Rigidbody2D*, float)> s_Call(
        "TavroEngine.Rigidbody2D::set_gravityScale(System.Single)");
    s_Call.Get()(this, value);
}
void Rigidbody2D::set_isKinematic(bool value) {
    static InternalCall<void (*)(Rigidbody2D*, bool)> s_Call(
        "TavroEngine.Rigidbody2D::set_isKinematic(System.Boolean)");
    s_Call.Get()(this, value);
}

void Rigidbody2D::set_drag(float value) {
    static InternalCall<void (*)(Rigidbody2D*, float)> s_Call("TavroEngine.Rigidbody2D::set_drag(System.Single)");
    s_Call.Get()(this, value);
}
void Rigidbody2D::set_angularDrag(float value) {
    static InternalCall<void (*)(Rigidbody2D*, float)> s_Call(
        "TavroEngine.Rigidbody2D::set_angularDrag(System.Single)");
    s_Call.Get()(this, value);
}
void Rigidbody2D::set_fixedAngle(bool value) {
    static InternalCall<void (*)(Rigidbody2D*, bool)> s_Call(
        "TavroEngine.Rigidbody2D::set_fixedAngle(System.Boolean)");
    s_Call.Get()(this, value);
}
void Rigidbody2D::set_interpolation(RigidbodyInterpolation2D value) {
    // The enum appears twice, as a C++ type in the pointer and by its script name in the string;
    // renaming or retyping it means changing both.
    static InternalCall<void (*)(Rigidbody2D*, RigidbodyInterpolation2D)> s_Call(
        "TavroEngine.Rigidbody2D::set_interpolation(TavroEngine.RigidbodyInterpolation2D)");
    s_Call.Get()(this, value);
}
void Rigidbody2D::set_sleepMode(RigidbodySleepMode2D value) {
    static InternalCall<void (*)(Rigidbody2D*, RigidbodySleepMode2D)> s_Call(
        "TavroEngine.Rigidbody2D::set_sleepMode(TavroEngine.RigidbodySleepMode2D)");
    s_Call.Get()(this, value);
}
void Rigidbody2D::set_collisionDetectionMode(CollisionDetectionMode2D value) {
    static InternalCall<void (*)(Rigidbody2D*, CollisionDetectionMode2D)> s_Call(
        "TavroEngine.Rigidbody2D::set_collisionDetectionMode(TavroEngine.CollisionDetectionMode2D)");
    s_Call.Get()(this, value);
}

Obj<Rigidbody2D> Collider2D::attachedRigidbody() {
    static InternalCall<Rigidbody2D* (*)(Collider2D*)> s_Call("TavroEngine.Collider2D::get_attachedRigidbody()");
    // The binding hands back a raw wrapper pointer; it goes into an Obj at once, as script code
    // holds engine objects through handles and not through counted references.
    return Obj<Rigidbody2D>(s_Call.Get()(this));
}
void Collider2D::set_isTrigger(bool value) {
    static InternalCall<void (*)(Collider2D*, bool)> s_Call("TavroEngine.Collider2D::set_isTrigger(System.Boolean)");
    s_Call.Get()(this, value);
}

void BoxCollider2D::set_center(const Vector2& value) {
    static InternalCall<void (*)(BoxCollider2D*, Vector2*)> s_Call(
        "TavroEngine.BoxCollider2D::INTERNAL_set_center(TavroEngine.Vector2&)");
    // Needed because the binding takes a non-const Vector2 pointer; the local lives until the call
    // returns, so the engine must not keep the address.
    Vector2 copy = value;
    s_Call.Get()(this, &copy);
}
Vector2 BoxCollider2D::size() {
    static InternalCall<void (*)(BoxCollider2D*, Vector2*)> s_Call(
        "TavroEngine.BoxCollider2D::INTERNAL_get_size(TavroEngine.Vector2&)");
    // Filled in by the binding, which returns nothing itself.
    Vector2 value;
    s_Call.Get()(this, &value);
    return value;
}
void BoxCollider2D::set_size(const Vector2& value) {
    static InternalCall<void (*)(BoxCollider2D*, Vector2*)> s_Call(
        "TavroEngine.BoxCollider2D::INTERNAL_set_size(TavroEngine.Vector2&)");
    Vector2 copy = value;
    s_Call.Get()(this, &copy);
}

void CircleCollider2D::set_center(const Vector2& value) {
    // The circle has its own binding for the centre, separate from the box's, because the
    // signature string names the class.
    static InternalCall<void (*)(CircleCollider2D*, Vector2*)> s_Call(
        "TavroEngine.CircleCollider2D::INTERNAL_set_center(TavroEngine.Vector2&)");
    Vector2 copy = value;
    s_Call.Get()(this, &copy);
}
float CircleCollider2D::radius() {
    static InternalCall<float (*)(CircleCollider2D*)> s_Call("TavroEngine.CircleCollider2D::get_radius()");
    return s_Call.Get()(this);
}
void CircleCollider2D::set_radius(float value) {
    static InternalCall<void (*)(CircleCollider2D*, float)> s_Call(
        "TavroEngine.CircleCollider2D::set_radius(System.Single)");
    s_Call.Get()(this, value);
}

Obj<Rigidbody2D> RaycastHit2D::rigidbody() const {
    // The empty handle is spelled out so that both arms of the conditional have the same type.
    return m_Collider != nullptr ? m_Collider->attachedRigidbody() : Obj<Rigidbody2D>();
}

// Prefers the body over the collider. If a collider on a child object belongs to a body on its
// parent, the parent's transform comes back; a collider without a body gives its own transform,
// and a hit without a collider gives an empty handle.
Obj<Transform> RaycastHit2D::transform() const {
    // The body is fetched once and kept in the condition, since each rigidbody() call on a hit
    // with a collider goes through an internal call.
    if (Obj<Rigidbody2D> body = rigidbody(); body != nullptr)
        return body->transform();
    return m_Collider != nullptr ? m_Collider->transform() : Obj<Transform>();
}

Obj<GameObject> Collision2D::gameObject() const {
    // Same preference as RaycastHit2D::transform: the object that owns the body stands for the
    // whole compound, not the child whose collider touched.
    if (m_Rigidbody != nullptr)
        return m_Rigidbody->gameObject();
    return m_Collider->gameObject();
}

void Physics2D::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    static InternalCall<void (*)(int32_t, int32_t, bool)> s_Call(
        "TavroEngine.Physics2D::IgnoreLayerCollision(System.Int32,System.Int32,System.Boolean)");
    s_Call.Get()(layer1, layer2, ignore);
}

// Differs from the longer overload only in its depth range, so a change to the query itself
// belongs in Internal_Raycast.
RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask) {
    return Raycast(origin, direction, distance, layerMask, -kNoDepthLimit, kNoDepthLimit);
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                                float minDepth, float maxDepth) {
    // Starts from a fresh hit on every call, so nothing from an earlier query can show through. No
    // success flag comes back, unlike in the 3D Raycast; the caller has to judge from the returned
    // hit.
    RaycastHit2D hit;
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

void Physics2D::Internal_Raycast(const Vector2& origin, const Vector2& direction, float distance, int32_t layerMask,
                                 float minDepth, float maxDepth, RaycastHit2D& raycastHit) {
    static InternalCall<void (*)(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D*)> s_Call(
        "TavroEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(TavroEngine.Vector2&,TavroEngine.Vector2&,"
        "System.Single,System.Int32,System.Single,System.Single,TavroEngine.RaycastHit2D&)");
    Vector2 from = origin, towards = direction;
    // The argument order changes between the layers: distance, mask and depths follow the two
    // vectors, and the hit comes last, as the signature string lists them.
    s_Call.Get()(&from, &towards, distance, layerMask, minDepth, maxDepth, &raycastHit);
}

Ref<System::Array<RaycastHit2D>> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                       int32_t layerMask) {
    static InternalCall<Ref<System::Array<RaycastHit2D>> (*)(Vector2*, Vector2*, float, int32_t, float, float)> s_Call(
        "TavroEngine.Physics2D::INTERNAL_CALL_RaycastAll(TavroEngine.Vector2&,TavroEngine.Vector2&,System.Single,"
        "System.Int32,System.Single,System.Single)");
    Vector2 from = origin, towards = direction;
    // The depth limits go straight to the binding, as this query has no overload that lets the
    // caller narrow them.
    return s_Call.Get()(&from, &towards, distance, layerMask, -kNoDepthLimit, kNoDepthLimit);
}

// Writes into an array the caller owns, so a query repeated every frame can reuse one buffer. The
// engine's integer result is returned unchanged.
int32_t Physics2D::GetRayIntersectionNonAlloc(const Ray& ray, const Ref<System::Array<RaycastHit2D>>& results,
                                              float distance, int32_t layerMask) {
    static InternalCall<int32_t (*)(Ray*, System::Array<RaycastHit2D>*, float, int32_t)> s_Call(
        "TavroEngine.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(TavroEngine.Ray&,"
        "TavroEngine.RaycastHit2D[],System.Single,System.Int32)");
    // The ray crosses whole, as one struct, where the other queries pass origin and direction
    // separately.
    Ray copy = ray;
    // Only the raw array pointer is handed over; the caller's Ref has to keep the array alive
    // during the call.
    return s_Call.Get()(&copy, results.Get(), distance, layerMask);
}

Obj<Collider2D> Physics2D::OverlapPoint(const Vector2& point, int32_t layerMask) {
    static InternalCall<Collider2D* (*)(Vector2*, int32_t, float, float)> s_Call(
        "TavroEngine.Physics2D::INTERNAL_CALL_OverlapPoint(TavroEngine.Vector2&,System.Int32,System.Single,"
        "System.Single)");
    Vector2 copy = point;
    // One collider comes back as a raw pointer and is wrapped here, while OverlapPointAll receives
    // an array whose elements are handles already.
    return Obj<Collider2D>(s_Call.Get()(&copy, layerMask, -kNoDepthLimit, kNoDepthLimit));
}

Ref<System::Array<Obj<Collider2D>>> Physics2D::OverlapPointAll(const Vector2& point, int32_t layerMask) {
    static InternalCall<Ref<System::Array<Obj<Collider2D>>> (*)(Vector2*, int32_t, float, float)> s_Call(
        "TavroEngine.Physics2D::INTERNAL_CALL_OverlapPointAll(TavroEngine.Vector2&,System.Int32,System.Single,"
        "System.Single)");
    Vector2 copy = point;
    return s_Call.Get()(&copy, layerMask, -kNoDepthLimit, kNoDepthLimit);
}

// The four component classes register with empty bodies: their state lives in the engine and is
// reached through the calls above, so there are no script fields to describe.
TAVRO_REGISTER_SCRIPT_CLASS(Rigidbody2D, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(Collider2D, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(BoxCollider2D, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(CircleCollider2D, "TavroEngine", kEngineAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(ContactPoint2D, "TavroEngine", kEngineAssembly) {
    // The contact, hit and collision types do hold their data themselves, so their members are
    // registered one by one, all marked private.
    klass.Field<&ContactPoint2D::m_Point>(kFieldPrivate);
    klass.Field<&ContactPoint2D::m_Normal>(kFieldPrivate);
    klass.Field<&ContactPoint2D::m_Collider>(kFieldPrivate);
    klass.Field<&ContactPoint2D::m_OtherCollider>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(RaycastHit2D, "TavroEngine", kEngineAssembly) {
    klass.Field<&RaycastHit2D::m_Centroid>(kFieldPrivate);
    klass.Field<&RaycastHit2D::m_Point>(kFieldPrivate);
    klass.Field<&RaycastHit2D::m_Normal>(kFieldPrivate);
    klass.Field<&RaycastHit2D::m_Distance>(kFieldPrivate);
    klass.Field<&RaycastHit2D::m_Fraction>(kFieldPrivate);
    klass.Field<&RaycastHit2D::m_Collider>(kFieldPrivate);
}
TAVRO_REGISTER_SCRIPT_CLASS(Collision2D, "TavroEngine", kEngineAssembly) {
    klass.Field<&Collision2D::m_Rigidbody>(kFieldPrivate);
    klass.Field<&Collision2D::m_Collider>(kFieldPrivate);
    klass.Field<&Collision2D::m_Contacts>(kFieldPrivate);
    klass.Field<&Collision2D::m_RelativeVelocity>(kFieldPrivate);
}
// Holds only static queries and settings here, so no fields are registered.
TAVRO_REGISTER_SCRIPT_CLASS(Physics2D, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
