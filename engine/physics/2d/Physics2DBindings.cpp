/*
 * Connects script calls on 2D physics classes to the native components and queries. A property
 * call resolves its script object to the native component and forwards the value; a query copies
 * its arguments out of script memory, runs the native search and converts the hits back to script
 * records or wrappers. Contacts travel the other way: a converter turns a native contact record
 * into the collision object for one receiver. RegisterPhysics2DBindings ties it together and has
 * to run before scripts make these calls or receive such collisions.
 */
#include "engine/physics/2d/Physics2DBindings.h"

#include <algorithm>
#include <vector>

#include "engine/core/object/messages/MessageDefinition.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/Physics2DQueries.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/script/CollisionArgumentConverters.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/bindings/BindingSupport.h"

namespace {

namespace TE2 = TavroEngine;

// The script and native vectors are separate types, so components are copied one by one.
TE2::Vector2 ToScript2D(const Vector2f& v) {
    return TE2::Vector2(v.x, v.y);
}

::Rigidbody2D& Body2D(TE2::Rigidbody2D* self) {
    return ResolveOrRaise<::Rigidbody2D>(self);
}
float Rigidbody2D_get_mass(TE2::Rigidbody2D* self) {
    return Body2D(self).GetMass();
}
void Rigidbody2D_set_mass(TE2::Rigidbody2D* self, float value) {
    Body2D(self).SetMass(value);
}
void Rigidbody2D_set_gravityScale(TE2::Rigidbody2D* self, float value) {
    Body2D(self).SetGravityScale(value);
}
void Rigidbody2D_set_isKinematic(TE2::Rigidbody2D* self, bool value) {
    Body2D(self).SetIsKinematic(value);
}

void Rigidbody2D_set_drag(TE2::Rigidbody2D* self, float value) {
    Body2D(self).SetDrag(value);
}
void Rigidbody2D_set_angularDrag(TE2::Rigidbody2D* self, float value) {
    Body2D(self).SetAngularDrag(value);
}
void Rigidbody2D_set_fixedAngle(TE2::Rigidbody2D* self, bool value) {
    Body2D(self).SetFixedAngle(value);
}
void Rigidbody2D_set_interpolation(TE2::Rigidbody2D* self, TE2::RigidbodyInterpolation2D value) {
    // The cast hands over the bare number, so the script enum and the native setter must agree on
    // the numbering. The same holds for the sleep and collision detection modes.
    Body2D(self).SetInterpolate(int(value));
}
void Rigidbody2D_set_sleepMode(TE2::Rigidbody2D* self, TE2::RigidbodySleepMode2D value) {
    Body2D(self).SetSleepMode(int(value));
}
void Rigidbody2D_set_collisionDetectionMode(TE2::Rigidbody2D* self, TE2::CollisionDetectionMode2D value) {
    Body2D(self).SetCollisionDetectionMode(int(value));
}

TE2::Rigidbody2D* Collider2D_get_attachedRigidbody(TE2::Collider2D* self) {
    return WrapperAs<TE2::Rigidbody2D>(ResolveOrRaise<::Collider2D>(self).GetAttachedRigidbody());
}
void Collider2D_set_isTrigger(TE2::Collider2D* self, bool value) {
    ResolveOrRaise<::Collider2D>(self).SetIsTrigger(value);
}
void BoxCollider2D_set_center(TE2::BoxCollider2D* self, TE2::Vector2* value) {
    // Script vectors arrive by pointer. The value is checked and copied before the component is
    // resolved, so a null vector is dealt with ahead of a bad self.
    const TE2::Vector2 v = *NullCheckArgument(value);
    ResolveOrRaise<::BoxCollider2D>(self).SetCenter(Vector2f(v.x, v.y));
}
void BoxCollider2D_get_size(TE2::BoxCollider2D* self, TE2::Vector2* value) {
    *NullCheckArgument(value) = ToScript2D(ResolveOrRaise<::BoxCollider2D>(self).GetSize());
}
void BoxCollider2D_set_size(TE2::BoxCollider2D* self, TE2::Vector2* value) {
    const TE2::Vector2 v = *NullCheckArgument(value);
    ResolveOrRaise<::BoxCollider2D>(self).SetSize(Vector2f(v.x, v.y));
}
void CircleCollider2D_set_center(TE2::CircleCollider2D* self, TE2::Vector2* value) {
    const TE2::Vector2 v = *NullCheckArgument(value);
    ResolveOrRaise<::CircleCollider2D>(self).SetCenter(Vector2f(v.x, v.y));
}
float CircleCollider2D_get_radius(TE2::CircleCollider2D* self) {
    return ResolveOrRaise<::CircleCollider2D>(self).GetRadius();
}
void CircleCollider2D_set_radius(TE2::CircleCollider2D* self, float value) {
    ResolveOrRaise<::CircleCollider2D>(self).SetRadius(value);
}

void Physics2D_IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    // Without settings the request is dropped silently.
    if (Physics2DSettings* settings = GetPhysics2DSettings())
        settings->IgnoreLayerCollision(layer1, layer2, ignore);
}
// A native hit as the script record: the collider becomes its script object.
void FillScriptHit2D(const ::RaycastHit2D& hit, TE2::RaycastHit2D& out) {
    out.m_Centroid = ToScript2D(hit.centroid);
    out.m_Point = ToScript2D(hit.point);
    out.m_Normal = ToScript2D(hit.normal);
    out.m_Distance = hit.distance;
    out.m_Fraction = hit.fraction;
    // The script record holds the collider's script wrapper, not the native pointer.
    out.m_Collider = Obj<TE2::Collider2D>(WrapperAs<TE2::Collider2D>(hit.collider));
}

// Without a hit the caller's record is left as it was (the script side clears it first).
void Physics2D_Raycast(TE2::Vector2* origin, TE2::Vector2* direction, float distance, int32_t layerMask,
                       float minDepth, float maxDepth, TE2::RaycastHit2D* hit) {
    const TE2::Vector2 from = *NullCheckArgument(origin);
    const TE2::Vector2 towards = *NullCheckArgument(direction);
    // The output is checked before the search, so a null record is caught even when the ray would
    // hit nothing.
    TE2::RaycastHit2D& out = *NullCheckArgument(hit);
    ::RaycastHit2D nearest;
    // The buffer holds one hit, so the count is 1 or 0. The mask is only reinterpreted as
    // unsigned: -1 from a script becomes all 32 bits set, which selects every layer.
    if (RaycastNonAlloc2D(Vector2f(from.x, from.y), Vector2f(towards.x, towards.y), distance, uint32_t(layerMask),
                          minDepth, maxDepth, &nearest, 1) == 1)
        FillScriptHit2D(nearest, out);
}
Ref<System::Array<TE2::RaycastHit2D>> Physics2D_RaycastAll(TE2::Vector2* origin, TE2::Vector2* direction,
                                                          float distance, int32_t layerMask, float minDepth,
                                                          float maxDepth) {
    const TE2::Vector2 from = *NullCheckArgument(origin);
    const TE2::Vector2 towards = *NullCheckArgument(direction);
    const std::vector<::RaycastHit2D> hits = RaycastAll2D(Vector2f(from.x, from.y), Vector2f(towards.x, towards.y),
                                                          distance, uint32_t(layerMask), minDepth, maxDepth);
    // Sized to the exact number of hits, so a miss returns an empty array and not null.
    auto result = NewScriptingArray<TE2::RaycastHit2D>(int32_t(hits.size()));
    // Hit records are stored by value in the array, so they are filled in place.
    TE2::RaycastHit2D* elements = ScriptingArrayElements(*result);
    for (size_t i = 0; i < hits.size(); ++i)
        FillScriptHit2D(hits[i], elements[i]);
    return result;
}
// Writes the nearest hits into the caller's array, never past its end; elements beyond the count stay untouched.
int32_t Physics2D_GetRayIntersectionNonAlloc(TE2::Ray* ray, System::Array<TE2::RaycastHit2D>* results, float distance,
                                             int32_t layerMask) {
    const TE2::Ray r = *NullCheckArgument(ray);
    // A null or empty array means no room for hits, so the search is skipped and 0 returned. The
    // ray has already been checked by then.
    if (results == nullptr || results->Length() == 0)
        return 0;
    // The native buffer is as long as the script array. The search is told that same length, which
    // keeps each index below inside both.
    std::vector<::RaycastHit2D> hits(size_t(results->Length()));
    const int32_t count = GetRayIntersectionNonAlloc2D(Vector3f(r.m_Origin.x, r.m_Origin.y, r.m_Origin.z),
                                                       Vector3f(r.m_Direction.x, r.m_Direction.y, r.m_Direction.z),
                                                       distance, uint32_t(layerMask), hits.data(),
                                                       int(results->Length()));
    for (int32_t i = 0; i < count; ++i)
        FillScriptHit2D(hits[size_t(i)], (*results)[i]);
    return count;
}

TE2::Collider2D* Physics2D_OverlapPoint(TE2::Vector2* point, int32_t layerMask, float minDepth, float maxDepth) {
    const TE2::Vector2 p = *NullCheckArgument(point);
    ::Collider2D* found = OverlapPoint2D(Vector2f(p.x, p.y), uint32_t(layerMask), minDepth, maxDepth);
    // Finding nothing is an ordinary result and reaches the script as null.
    return found == nullptr ? nullptr : WrapperAs<TE2::Collider2D>(found);
}
Ref<System::Array<Obj<TE2::Collider2D>>> Physics2D_OverlapPointAll(TE2::Vector2* point, int32_t layerMask,
                                                                  float minDepth, float maxDepth) {
    const TE2::Vector2 p = *NullCheckArgument(point);
    const std::vector<::Collider2D*> found = OverlapPointAll2D(Vector2f(p.x, p.y), uint32_t(layerMask), minDepth,
                                                               maxDepth);
    auto result = NewScriptingArray<Obj<TE2::Collider2D>>(int32_t(found.size()));
    // These elements are object references, not values, so each is stored through the array setter
    // instead of being written in place as the ray hits are.
    for (size_t i = 0; i < found.size(); ++i)
        SetScriptingArrayElement(*result, int32_t(i), WrapperAs<TE2::Collider2D>(found[i]));
    return result;
}

// From the receiver's side: the other party, the normal from the other collider to the receiver, the receiver's
// velocity relative to the other's.
Ref<System::Object> ConvertContactToScriptCollision2D(const void* argument) {
    // The untyped argument must point to a ContactRecord2D; the parameter kind this converter is
    // registered for is the only thing that ensures it.
    const auto* record = static_cast<const ContactRecord2D*>(argument);
    if (record == nullptr)
        return nullptr;
    auto collision = MakeRef<TE2::Collision2D>();
    // True when the receiver is on the record's A side. The other party is then B, and the stored
    // velocity and normal change sign: a record normal of (0, 1) reaches a receiver on B as it is
    // and one on A as (0, -1).
    const bool aSide = record->flipped;
    collision->m_Rigidbody = Obj<TE2::Rigidbody2D>(
        WrapperAs<TE2::Rigidbody2D>(aSide ? record->rigidbodyB : record->rigidbodyA));
    collision->m_Collider = Obj<TE2::Collider2D>(
        WrapperAs<TE2::Collider2D>(aSide ? record->colliderB : record->colliderA));
    collision->m_RelativeVelocity = aSide ? TE2::Vector2(-record->relativeVelocity.x, -record->relativeVelocity.y)
                                          : ToScript2D(record->relativeVelocity);
    // Keeps the count within 0 to 2, the most contact points a Box2D manifold has: -1 becomes 0
    // and 5 becomes 2. The array length and the reads from the record's points both rely on it.
    const int32_t count = record->pointCount < 0 ? 0 : (record->pointCount > 2 ? 2 : record->pointCount);
    collision->m_Contacts = NewScriptingArray<TE2::ContactPoint2D>(count);
    TE2::ContactPoint2D* contacts = ScriptingArrayElements(*collision->m_Contacts);
    // Worked out once, because the points of a contact share one normal.
    const TE2::Vector2 normal = aSide ? TE2::Vector2(-record->normal.x, -record->normal.y) : ToScript2D(record->normal);
    for (int32_t i = 0; i < count; ++i) {
        TE2::ContactPoint2D& point = contacts[i];
        point.m_Point = ToScript2D(record->points[i]);
        point.m_Normal = normal;
        point.m_Collider = collision->m_Collider;
        // Opposite choice to the one above: m_Collider names the other party and m_OtherCollider
        // the receiver's own collider.
        point.m_OtherCollider =
            Obj<TE2::Collider2D>(WrapperAs<TE2::Collider2D>(aSide ? record->colliderA : record->colliderB));
    }
    return collision;
}

} // namespace

void RegisterPhysics2DBindings() {
// Adjacent string literals join, so the name must be a literal: "Rigidbody2D::get_mass" registers
// as "TavroEngine.Rigidbody2D::get_mass". That string is what identifies the call, so the C++
// function can be renamed freely but the string cannot.
#define TAVRO_BIND2D(name, function) RegisterInternalCall("TavroEngine." name, &function)
    TAVRO_BIND2D("Physics2D::IgnoreLayerCollision", Physics2D_IgnoreLayerCollision);
    TAVRO_BIND2D("Physics2D::INTERNAL_CALL_Internal_Raycast", Physics2D_Raycast);
    TAVRO_BIND2D("Physics2D::INTERNAL_CALL_RaycastAll", Physics2D_RaycastAll);
    TAVRO_BIND2D("Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc", Physics2D_GetRayIntersectionNonAlloc);
    TAVRO_BIND2D("Physics2D::INTERNAL_CALL_OverlapPoint", Physics2D_OverlapPoint);
    TAVRO_BIND2D("Physics2D::INTERNAL_CALL_OverlapPointAll", Physics2D_OverlapPointAll);
    TAVRO_BIND2D("Rigidbody2D::get_mass", Rigidbody2D_get_mass);
    TAVRO_BIND2D("Rigidbody2D::set_mass", Rigidbody2D_set_mass);
    TAVRO_BIND2D("Rigidbody2D::set_drag", Rigidbody2D_set_drag);
    TAVRO_BIND2D("Rigidbody2D::set_angularDrag", Rigidbody2D_set_angularDrag);
    TAVRO_BIND2D("Rigidbody2D::set_gravityScale", Rigidbody2D_set_gravityScale);
    TAVRO_BIND2D("Rigidbody2D::set_isKinematic", Rigidbody2D_set_isKinematic);
    TAVRO_BIND2D("Rigidbody2D::set_fixedAngle", Rigidbody2D_set_fixedAngle);
    TAVRO_BIND2D("Rigidbody2D::set_interpolation", Rigidbody2D_set_interpolation);
    TAVRO_BIND2D("Rigidbody2D::set_sleepMode", Rigidbody2D_set_sleepMode);
    TAVRO_BIND2D("Rigidbody2D::set_collisionDetectionMode", Rigidbody2D_set_collisionDetectionMode);
    TAVRO_BIND2D("Collider2D::set_isTrigger", Collider2D_set_isTrigger);
    TAVRO_BIND2D("Collider2D::get_attachedRigidbody", Collider2D_get_attachedRigidbody);
    TAVRO_BIND2D("CircleCollider2D::INTERNAL_set_center", CircleCollider2D_set_center);
    TAVRO_BIND2D("CircleCollider2D::get_radius", CircleCollider2D_get_radius);
    TAVRO_BIND2D("CircleCollider2D::set_radius", CircleCollider2D_set_radius);
    TAVRO_BIND2D("BoxCollider2D::INTERNAL_set_center", BoxCollider2D_set_center);
    TAVRO_BIND2D("BoxCollider2D::INTERNAL_get_size", BoxCollider2D_get_size);
    TAVRO_BIND2D("BoxCollider2D::INTERNAL_set_size", BoxCollider2D_set_size);
#undef TAVRO_BIND2D
    // Script collision objects are built through this converter, separately from the named calls
    // above.
    SetCollisionArgumentConverter(kCollision2DParameter, &ConvertContactToScriptCollision2D);
}
