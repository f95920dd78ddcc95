#include "engine/physics/2d/Physics2DBindings.h"

#include "engine/core/object/MessageDefinition.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/ContactTracker2D.h"
#include "engine/physics/2d/Physics2DSettings.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/script/CollisionArgumentConverters.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/bindings/BindingSupport.h"

namespace {

namespace TE2 = TavroEngine;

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
float Rigidbody2D_get_gravityScale(TE2::Rigidbody2D* self) {
    return Body2D(self).GetGravityScale();
}
void Rigidbody2D_set_gravityScale(TE2::Rigidbody2D* self, float value) {
    Body2D(self).SetGravityScale(value);
}
bool Rigidbody2D_get_isKinematic(TE2::Rigidbody2D* self) {
    return Body2D(self).IsKinematic();
}
void Rigidbody2D_set_isKinematic(TE2::Rigidbody2D* self, bool value) {
    Body2D(self).SetIsKinematic(value);
}
void Rigidbody2D_get_velocity(TE2::Rigidbody2D* self, TE2::Vector2* value) {
    *NullCheckArgument(value) = ToScript2D(Body2D(self).GetVelocity());
}
void Rigidbody2D_set_velocity(TE2::Rigidbody2D* self, TE2::Vector2* value) {
    const TE2::Vector2 v = *NullCheckArgument(value);
    Body2D(self).SetVelocity(Vector2f(v.x, v.y));
}

TE2::Rigidbody2D* Collider2D_get_attachedRigidbody(TE2::Collider2D* self) {
    return WrapperAs<TE2::Rigidbody2D>(ResolveOrRaise<::Collider2D>(self).GetAttachedRigidbody());
}
void Collider2D_set_isTrigger(TE2::Collider2D* self, bool value) {
    ResolveOrRaise<::Collider2D>(self).SetIsTrigger(value);
}
void BoxCollider2D_get_size(TE2::BoxCollider2D* self, TE2::Vector2* value) {
    *NullCheckArgument(value) = ToScript2D(ResolveOrRaise<::BoxCollider2D>(self).GetSize());
}
void BoxCollider2D_set_size(TE2::BoxCollider2D* self, TE2::Vector2* value) {
    const TE2::Vector2 v = *NullCheckArgument(value);
    ResolveOrRaise<::BoxCollider2D>(self).SetSize(Vector2f(v.x, v.y));
}
float CircleCollider2D_get_radius(TE2::CircleCollider2D* self) {
    return ResolveOrRaise<::CircleCollider2D>(self).GetRadius();
}
void CircleCollider2D_set_radius(TE2::CircleCollider2D* self, float value) {
    ResolveOrRaise<::CircleCollider2D>(self).SetRadius(value);
}

void Physics2D_IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    if (Physics2DSettings* settings = GetPhysics2DSettings())
        settings->IgnoreLayerCollision(layer1, layer2, ignore);
}
TE2::Collider2D* Physics2D_OverlapPoint(TE2::Vector2* point, int32_t layerMask, float minDepth, float maxDepth) {
    const TE2::Vector2 p = *NullCheckArgument(point);
    const std::vector<::Collider2D*> found = OverlapPointAll2D(Vector2f(p.x, p.y), uint32_t(layerMask), minDepth,
                                                               maxDepth);
    return found.empty() ? nullptr : WrapperAs<TE2::Collider2D>(found[0]);
}
Ref<System::Array<Obj<TE2::Collider2D>>> Physics2D_OverlapPointAll(TE2::Vector2* point, int32_t layerMask,
                                                                  float minDepth, float maxDepth) {
    const TE2::Vector2 p = *NullCheckArgument(point);
    const std::vector<::Collider2D*> found = OverlapPointAll2D(Vector2f(p.x, p.y), uint32_t(layerMask), minDepth,
                                                               maxDepth);
    auto result = MakeRef<System::Array<Obj<TE2::Collider2D>>>(int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        (*result)[int32_t(i)] = Obj<TE2::Collider2D>(WrapperAs<TE2::Collider2D>(found[i]));
    return result;
}

// From the receiver's side: the other party, the normal from the other collider to the receiver, the receiver's
// velocity relative to the other's.
Ref<System::Object> ConvertContactToScriptCollision2D(const void* argument) {
    const auto* record = static_cast<const ContactRecord2D*>(argument);
    if (record == nullptr)
        return nullptr;
    auto collision = MakeRef<TE2::Collision2D>();
    const bool aSide = record->flipped;
    collision->m_Rigidbody = Obj<TE2::Rigidbody2D>(
        WrapperAs<TE2::Rigidbody2D>(aSide ? record->rigidbodyB : record->rigidbodyA));
    collision->m_Collider = Obj<TE2::Collider2D>(
        WrapperAs<TE2::Collider2D>(aSide ? record->colliderB : record->colliderA));
    collision->m_RelativeVelocity = aSide ? TE2::Vector2(-record->relativeVelocity.x, -record->relativeVelocity.y)
                                          : ToScript2D(record->relativeVelocity);
    const int32_t count = record->pointCount < 0 ? 0 : (record->pointCount > 2 ? 2 : record->pointCount);
    collision->m_Contacts = MakeRef<System::Array<TE2::ContactPoint2D>>(count);
    const TE2::Vector2 normal = aSide ? TE2::Vector2(-record->normal.x, -record->normal.y) : ToScript2D(record->normal);
    for (int32_t i = 0; i < count; ++i) {
        TE2::ContactPoint2D& point = (*collision->m_Contacts)[i];
        point.m_Point = ToScript2D(record->points[i]);
        point.m_Normal = normal;
        point.m_Collider = collision->m_Collider;
        point.m_OtherCollider =
            Obj<TE2::Collider2D>(WrapperAs<TE2::Collider2D>(aSide ? record->colliderA : record->colliderB));
    }
    return collision;
}

} // namespace

void RegisterPhysics2DBindings() {
#define TAVRO_BIND2D(name, function) RegisterInternalCall("TavroEngine." name, &function)
    TAVRO_BIND2D("Rigidbody2D::get_mass", Rigidbody2D_get_mass);
    TAVRO_BIND2D("Rigidbody2D::set_mass", Rigidbody2D_set_mass);
    TAVRO_BIND2D("Rigidbody2D::get_gravityScale", Rigidbody2D_get_gravityScale);
    TAVRO_BIND2D("Rigidbody2D::set_gravityScale", Rigidbody2D_set_gravityScale);
    TAVRO_BIND2D("Rigidbody2D::get_isKinematic", Rigidbody2D_get_isKinematic);
    TAVRO_BIND2D("Rigidbody2D::set_isKinematic", Rigidbody2D_set_isKinematic);
    TAVRO_BIND2D("Rigidbody2D::INTERNAL_get_velocity", Rigidbody2D_get_velocity);
    TAVRO_BIND2D("Rigidbody2D::INTERNAL_set_velocity", Rigidbody2D_set_velocity);
    TAVRO_BIND2D("Collider2D::get_attachedRigidbody", Collider2D_get_attachedRigidbody);
    TAVRO_BIND2D("Collider2D::set_isTrigger", Collider2D_set_isTrigger);
    TAVRO_BIND2D("BoxCollider2D::INTERNAL_get_size", BoxCollider2D_get_size);
    TAVRO_BIND2D("BoxCollider2D::INTERNAL_set_size", BoxCollider2D_set_size);
    TAVRO_BIND2D("CircleCollider2D::get_radius", CircleCollider2D_get_radius);
    TAVRO_BIND2D("CircleCollider2D::set_radius", CircleCollider2D_set_radius);
    TAVRO_BIND2D("Physics2D::IgnoreLayerCollision", Physics2D_IgnoreLayerCollision);
    TAVRO_BIND2D("Physics2D::INTERNAL_CALL_OverlapPoint", Physics2D_OverlapPoint);
    TAVRO_BIND2D("Physics2D::INTERNAL_CALL_OverlapPointAll", Physics2D_OverlapPointAll);
#undef TAVRO_BIND2D
    SetCollisionArgumentConverter(kCollision2DParameter, &ConvertContactToScriptCollision2D);
}
