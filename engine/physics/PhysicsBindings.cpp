/*
 * Connects the script classes of the physics API to the engine's native objects. A script call
 * arrives under a name registered in RegisterPhysicsBindings, its wrapper is resolved to the
 * native component or the physics manager is looked up, vectors are converted, and the native
 * method does the work. Data also flows the other way: contact records and controller hits are
 * turned into script objects for messages. No state is kept here between calls, and the names must
 * be registered before scripts use them.
 */
#include "engine/physics/PhysicsBindings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageDefinition.h"
#include "engine/core/transform/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsConversions.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/api/MeshApi.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/Collision.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Rigidbody.h"
#include "engine/script/bindings/BindingSupport.h"

namespace {

namespace TE = TavroEngine;

// The engine and the script API have separate vector types, so values are copied component by
// component at this border. Script vectors come in by pointer, and the copy means the native side
// never holds on to script memory.
Vector3f ToEngine(const TE::Vector3& v) {
    return Vector3f(v.x, v.y, v.z);
}
TE::Vector3 ToScript(const Vector3f& v) {
    return TE::Vector3(v.x, v.y, v.z);
}

// Gives the reference type that the fields of script records use, while functions that return a
// wrapper directly use WrapperAs alone.
template <class W> Obj<W> WrapperObj(::Object* object) {
    return Obj<W>(WrapperAs<W>(object));
}

// --- Rigidbody ---------------------------------------------------------------------------------------------------

::Rigidbody& Body(TE::Rigidbody* self) {
    // Resolved anew on each call, because the native object behind a wrapper can be gone by the
    // next one. It hands back a reference, so the callers have no null case to handle: a wrapper
    // that cannot be resolved has to leave through the raise.
    return ResolveOrRaise<::Rigidbody>(self);
}

float Rigidbody_get_drag(TE::Rigidbody* self) {
    return Body(self).GetDrag();
}
// Numbers are handed on as the script gave them, here and in the setters below; range checks, if a
// value needs them, belong to the native class.
void Rigidbody_set_drag(TE::Rigidbody* self, float value) {
    Body(self).SetDrag(value);
}
float Rigidbody_get_angularDrag(TE::Rigidbody* self) {
    return Body(self).GetAngularDrag();
}
void Rigidbody_set_angularDrag(TE::Rigidbody* self, float value) {
    Body(self).SetAngularDrag(value);
}
float Rigidbody_get_mass(TE::Rigidbody* self) {
    return Body(self).GetMass();
}
void Rigidbody_set_mass(TE::Rigidbody* self, float value) {
    Body(self).SetMass(value);
}
bool Rigidbody_get_useGravity(TE::Rigidbody* self) {
    return Body(self).GetUseGravity();
}
void Rigidbody_set_useGravity(TE::Rigidbody* self, bool value) {
    Body(self).SetUseGravity(value);
}
bool Rigidbody_get_isKinematic(TE::Rigidbody* self) {
    return Body(self).IsKinematic();
}
void Rigidbody_set_isKinematic(TE::Rigidbody* self, bool value) {
    Body(self).SetIsKinematic(value);
}
// Enums cross as plain integers in both directions, so the script enum and the native codes must
// keep the same numbers. Renumbering one side alone would change the meaning without a compile
// error.
TE::RigidbodyConstraints Rigidbody_get_constraints(TE::Rigidbody* self) {
    return TE::RigidbodyConstraints(Body(self).GetConstraints());
}
void Rigidbody_set_constraints(TE::Rigidbody* self, TE::RigidbodyConstraints value) {
    Body(self).SetConstraints(int(value));
}
// This mode and the interpolation have only their setters bound, so a script cannot read them back
// through this table.
void Rigidbody_set_collisionDetectionMode(TE::Rigidbody* self, TE::CollisionDetectionMode value) {
    Body(self).SetCollisionDetectionMode(int(value));
}
void Rigidbody_set_interpolation(TE::Rigidbody* self, TE::RigidbodyInterpolation value) {
    Body(self).SetInterpolation(int(value));
}
// Vector results are written through a pointer from the script, while scalars are returned. The
// right side of the assignment is evaluated first, so an unresolvable self is reported before a
// null value pointer.
void Rigidbody_get_velocity(TE::Rigidbody* self, TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Body(self).GetVelocity());
}
void Rigidbody_set_velocity(TE::Rigidbody* self, TE::Vector3* value) {
    Body(self).SetVelocity(ToEngine(*NullCheckArgument(value)));
}
// The force is copied out of script memory before the native call, and the mode goes on as its
// integer code. AddTorque works the same way.
void Rigidbody_AddForce(TE::Rigidbody* self, TE::Vector3* force, TE::ForceMode mode) {
    Body(self).AddForce(ToEngine(*NullCheckArgument(force)), int(mode));
}
void Rigidbody_AddTorque(TE::Rigidbody* self, TE::Vector3* torque, TE::ForceMode mode) {
    Body(self).AddTorque(ToEngine(*NullCheckArgument(torque)), int(mode));
}

// --- Colliders -------------------------------------------------------------------------------------------------

bool Collider_get_enabled(TE::Collider* self) {
    return ResolveOrRaise<::Collider>(self).GetEnabled();
}
void Collider_set_enabled(TE::Collider* self, bool value) {
    ResolveOrRaise<::Collider>(self).SetEnabled(value);
}
// A collider need not have a body, so the pointer that goes to WrapperAs here can be null.
TE::Rigidbody* Collider_get_attachedRigidbody(TE::Collider* self) {
    return WrapperAs<TE::Rigidbody>(ResolveOrRaise<::Collider>(self).GetAttachedRigidbody());
}
void Collider_set_isTrigger(TE::Collider* self, bool value) {
    ResolveOrRaise<::Collider>(self).SetIsTrigger(value);
}

// The nearest point of the collider's world bounds; without a shape the bounds are the transform's position.
void Collider_ClosestPointOnBounds(TE::Collider* self, TE::Vector3* position, TE::Vector3* result) {
    ::Collider& collider = ResolveOrRaise<::Collider>(self);
    Vector3f closest;
    // The native call also reports the squared distance, which the script signature has no place
    // for, so it is dropped.
    float sqrDistance = 0;
    collider.ClosestPointOnBounds(ToEngine(*NullCheckArgument(position)), closest, sqrDistance);
    *NullCheckArgument(result) = ToScript(closest);
}

// Shared by the three ray queries, so that a hit looks the same whichever one found it. It writes
// into a record the caller supplies, either the script's own or an element of a result array. The
// native u and v are packed into one vector, and the collider is stored as its script wrapper.
void FillHit(const PhysicsManager::RaycastHit& hit, TE::RaycastHit& out) {
    out.m_Point = ToScript(hit.point);
    out.m_Normal = ToScript(hit.normal);
    out.m_FaceID = hit.faceIndex;
    out.m_Distance = hit.distance;
    out.m_UV = TE::Vector2(hit.u, hit.v);
    out.m_Collider = WrapperObj<TE::Collider>(hit.collider);
}

// An infinite distance is passed as the largest finite float; a direction too short to normalise hits nothing.
bool UsableRay(const Vector3f& direction, float& distance) {
    // Written as a negated comparison so that a NaN length is refused as well: NaN > 0.00001 is
    // false. A direction of (0, 0, 0.000001) is refused, (0, 0, 0.5) passes and is normalised by
    // the caller.
    if (!(Magnitude(direction) > 0.00001f))
        return false;
    // The distance is a reference, so the caller goes on with the replaced value. Minus infinity
    // is left alone and fails the test below.
    if (std::isinf(distance) && distance > 0)
        distance = std::numeric_limits<float>::max();
    // A distance of 0 is accepted and -1 is not. NaN needs its own test because NaN < 0 is false
    // and would let it through.
    return !(distance < 0) && !std::isnan(distance);
}

// Asks this one collider, not the scene, so there is no layer mask. The ray's direction and the
// distance go to the collider as given; UsableRay and the normalising belong to the scene-wide
// queries below.
bool Collider_Raycast(TE::Collider* self, TE::Ray* ray, TE::RaycastHit* hitInfo, float distance) {
    ::Collider& collider = ResolveOrRaise<::Collider>(self);
    // Only the collider is cleared: a miss leaves the rest of the caller's record as it was.
    TE::RaycastHit& out = *NullCheckArgument(hitInfo);
    out.m_Collider = nullptr;
    PhysicsManager::RaycastHit hit;
    if (!collider.Raycast(ToEngine(NullCheckArgument(ray)->origin()), ToEngine(ray->direction()), distance, hit))
        return false;
    FillHit(hit, out);
    return true;
}

// Only the native class is written at the call, as in Shape<::BoxCollider>(self); the wrapper type
// is deduced from self. Like Body, it returns a reference and leaves a failed resolve to the
// raise.
template <class C, class W> C& Shape(W* self) {
    return ResolveOrRaise<C>(self);
}

// Only the collider is resolved to a native object. The mesh is taken by ID instead, since
// resolving it would raise for a mesh that is not there.
void MeshCollider_set_sharedMesh(TE::MeshCollider* self, TE::Mesh* value) {
    // The reference the script names, by its instance ID: a mesh whose native side is gone is kept as it is.
    Shape<::MeshCollider>(self).SetSharedMesh(PPtr<::Mesh>::FromInstanceID(GetInstanceIDFromScriptingWrapper(value)));
}
void MeshCollider_set_convex(TE::MeshCollider* self, bool value) {
    Shape<::MeshCollider>(self).SetConvex(value);
}
void BoxCollider_get_center(TE::BoxCollider* self, TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Shape<::BoxCollider>(self).GetCenter());
}
void BoxCollider_set_center(TE::BoxCollider* self, TE::Vector3* value) {
    Shape<::BoxCollider>(self).SetCenter(ToEngine(*NullCheckArgument(value)));
}
void BoxCollider_get_size(TE::BoxCollider* self, TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Shape<::BoxCollider>(self).GetSize());
}
void BoxCollider_set_size(TE::BoxCollider* self, TE::Vector3* value) {
    Shape<::BoxCollider>(self).SetSize(ToEngine(*NullCheckArgument(value)));
}
void SphereCollider_get_center(TE::SphereCollider* self, TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Shape<::SphereCollider>(self).GetCenter());
}
void SphereCollider_set_center(TE::SphereCollider* self, TE::Vector3* value) {
    Shape<::SphereCollider>(self).SetCenter(ToEngine(*NullCheckArgument(value)));
}
float SphereCollider_get_radius(TE::SphereCollider* self) {
    return Shape<::SphereCollider>(self).GetRadius();
}
void SphereCollider_set_radius(TE::SphereCollider* self, float value) {
    Shape<::SphereCollider>(self).SetRadius(value);
}
void CapsuleCollider_get_center(TE::CapsuleCollider* self, TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Shape<::CapsuleCollider>(self).GetCenter());
}
void CapsuleCollider_set_center(TE::CapsuleCollider* self, TE::Vector3* value) {
    Shape<::CapsuleCollider>(self).SetCenter(ToEngine(*NullCheckArgument(value)));
}
float CapsuleCollider_get_radius(TE::CapsuleCollider* self) {
    return Shape<::CapsuleCollider>(self).GetRadius();
}
void CapsuleCollider_set_radius(TE::CapsuleCollider* self, float value) {
    Shape<::CapsuleCollider>(self).SetRadius(value);
}
// Height and direction can be read but not set through this table, unlike the centre and the
// radius.
float CapsuleCollider_get_height(TE::CapsuleCollider* self) {
    return Shape<::CapsuleCollider>(self).GetHeight();
}
int32_t CapsuleCollider_get_direction(TE::CapsuleCollider* self) {
    return Shape<::CapsuleCollider>(self).GetDirection();
}

// --- Character controller ----------------------------------------------------------------------------------------

::CharacterController& Controller(TE::CharacterController* self) {
    // The controller's counterpart of Body, with the same rule: the reference is for the current
    // call only and must not be stored.
    return ResolveOrRaise<::CharacterController>(self);
}
// The flags Move returns and those get_collisionFlags reads later are both cast straight to the
// script enum, so its bits must agree with the native ones.
TE::CollisionFlags CharacterController_Move(TE::CharacterController* self, TE::Vector3* motion) {
    return TE::CollisionFlags(Controller(self).Move(ToEngine(*NullCheckArgument(motion))));
}
bool CharacterController_get_isGrounded(TE::CharacterController* self) {
    return Controller(self).IsGrounded();
}
// Velocity has no setter in this table; a script drives the controller with Move.
void CharacterController_get_velocity(TE::CharacterController* self, TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Controller(self).GetVelocity());
}
TE::CollisionFlags CharacterController_get_collisionFlags(TE::CharacterController* self) {
    return TE::CollisionFlags(Controller(self).GetCollisionFlags());
}
float CharacterController_get_radius(TE::CharacterController* self) {
    return Controller(self).GetRadius();
}
void CharacterController_set_radius(TE::CharacterController* self, float value) {
    Controller(self).SetRadius(value);
}
float CharacterController_get_height(TE::CharacterController* self) {
    return Controller(self).GetHeight();
}
void CharacterController_set_height(TE::CharacterController* self, float value) {
    Controller(self).SetHeight(value);
}
float CharacterController_get_stepOffset(TE::CharacterController* self) {
    return Controller(self).GetStepOffset();
}
void CharacterController_set_stepOffset(TE::CharacterController* self, float value) {
    Controller(self).SetStepOffset(value);
}
float CharacterController_get_slopeLimit(TE::CharacterController* self) {
    return Controller(self).GetSlopeLimit();
}
void CharacterController_set_slopeLimit(TE::CharacterController* self, float value) {
    Controller(self).SetSlopeLimit(value);
}
void CharacterController_get_center(TE::CharacterController* self, TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Controller(self).GetCenter());
}
void CharacterController_set_center(TE::CharacterController* self, TE::Vector3* value) {
    Controller(self).SetCenter(ToEngine(*NullCheckArgument(value)));
}

// --- Physics -----------------------------------------------------------------------------------------------------

PhysicsManager& Manager() {
    // Looked up on each call and not cached, so a manager that was created or removed in between
    // is noticed. The raise must not return, since the pointer is dereferenced right after it.
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (manager == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *manager;
}

bool Physics_Raycast(TE::Vector3* origin, TE::Vector3* direction, TE::RaycastHit* hitInfo, float distance,
                     int32_t layerMask) {
    // The caller's record is checked and its collider cleared before anything else, so a refused
    // ray and a miss both leave a null collider there. The other fields are written only on a hit.
    TE::RaycastHit& out = *NullCheckArgument(hitInfo);
    out.m_Collider = nullptr;
    const Vector3f from = ToEngine(*NullCheckArgument(origin));
    const Vector3f towards = ToEngine(*NullCheckArgument(direction));
    // This test comes before Manager(), so an unusable ray returns false even when there is no
    // physics manager to ask.
    if (!UsableRay(towards, distance))
        return false;
    PhysicsManager::RaycastHit hit;
    // With a unit direction the distance is a plain length: direction (0, 0, 5) with distance 10
    // reaches 10 units, not 50. The mask changes sign type only, so -1 from a script becomes
    // 0xFFFFFFFF, every layer bit set.
    if (!Manager().RaycastClosest(from, Normalize(towards), distance, uint32_t(layerMask), hit))
        return false;
    FillHit(hit, out);
    return true;
}

Ref<System::Array<TE::RaycastHit>> Physics_RaycastAll(TE::Vector3* origin, TE::Vector3* direction, float distance,
                                                      int32_t layerMask) {
    const Vector3f from = ToEngine(*NullCheckArgument(origin));
    const Vector3f towards = ToEngine(*NullCheckArgument(direction));
    // An unusable ray gives an empty array and not null, the same as a ray that hits nothing, so a
    // script can loop over the result without a check.
    if (!UsableRay(towards, distance))
        return NewScriptingArray<TE::RaycastHit>(0);
    const std::vector<PhysicsManager::RaycastHit> hits =
        Manager().RaycastAll(from, Normalize(towards), distance, uint32_t(layerMask));
    // The array is made at its final size and then filled in place through the raw element
    // pointer, which stays good because result holds the array. The hits keep the order the
    // manager returned them in; nothing is sorted here.
    auto result = NewScriptingArray<TE::RaycastHit>(int32_t(hits.size()));
    TE::RaycastHit* elements = ScriptingArrayElements(*result);
    for (size_t i = 0; i < hits.size(); ++i)
        FillHit(hits[i], elements[i]);
    return result;
}

void Physics_get_gravity(TE::Vector3* value) {
    *NullCheckArgument(value) = ToScript(Manager().GetGravity());
}
void Physics_set_gravity(TE::Vector3* value) {
    Manager().SetGravity(ToEngine(*NullCheckArgument(value)));
}
void Physics_IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
    Manager().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics_GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
    return Manager().GetIgnoreLayerCollision(layer1, layer2);
}

// --- Collision messages ------------------------------------------------------------------------------------------

// The record as the receiver sees it: the other party, the other's velocity relative to its own, and the normals
// pointing at the receiver.
Ref<System::Object> ConvertContactToScriptCollision(const void* argument) {
    // The message argument is untyped, so the record is fetched through this helper; null means
    // there is no collision object to make.
    const PhysicsManager::ContactRecord* record = GetContactRecordFromArgument(argument);
    if (record == nullptr)
        return nullptr;
    auto collision = MakeRef<TE::Collision>();
    // One record describes the pair as parties 0 and 1, and this flag says which of them is being
    // told. The choices below all hang on it: when it is set the receiver is party 1 and the other
    // party is 0, otherwise the reverse. Changing one of them alone would give a script a mix of
    // both views.
    const bool second = record->receiverIsSecond != 0;
    collision->m_Rigidbody = WrapperObj<TE::Rigidbody>(second ? record->rigidbody0 : record->rigidbody1);
    collision->m_Collider = WrapperObj<TE::Collider>(second ? record->collider0 : record->collider1);
    // The record holds party 0's velocity relative to party 1. If 0 falls at (0, -3, 0) onto a
    // resting 1, then 1 sees (0, -3, 0) and 0 sees the other coming at (0, 3, 0).
    collision->m_RelativeVelocity = ToScript(second ? record->relativeVelocity : record->relativeVelocity * -1.0f);
    // Made even when the record has no points, so a script finds an empty array there and not
    // null.
    collision->m_Contacts = NewScriptingArray<TE::ContactPoint>(int32_t(record->points.size()));
    TE::ContactPoint* contacts = ScriptingArrayElements(*collision->m_Contacts);
    for (size_t i = 0; i < record->points.size(); ++i) {
        const PhysicsManager::ContactPointRecord& point = record->points[i];
        TE::ContactPoint& out = contacts[i];
        out.m_Point = ToScript(point.point);
        // The recorded normal points at party 0. A recorded (0, 1, 0) reaches party 0 unchanged
        // and party 1 as (0, -1, 0).
        out.m_Normal = ToScript(second ? point.normal * -1.0f : point.normal);
        // The colliders come from the point itself, not from the record's own pair, and are
        // swapped by the same flag so that m_ThisCollider is on the receiver's side.
        out.m_ThisCollider = WrapperObj<TE::Collider>(second ? point.collider1 : point.collider0);
        out.m_OtherCollider = WrapperObj<TE::Collider>(second ? point.collider0 : point.collider1);
    }
    return collision;
}

// The controller's hit messages carry a script object made here.
Ref<System::Object> MakeControllerColliderHit(::CharacterController& controller, ::Collider* collider,
                                              const Vector3f& point, const Vector3f& normal,
                                              const Vector3f& direction, float length) {
    // Unlike a contact record, this hit has one receiver, the controller, so nothing is swapped or
    // negated. The direction and the length of the move stay separate fields, as the controller
    // code passes them.
    auto hit = MakeRef<TE::ControllerColliderHit>();
    hit->m_Controller = WrapperObj<TE::CharacterController>(&controller);
    hit->m_Collider = WrapperObj<TE::Collider>(collider);
    hit->m_Point = ToScript(point);
    hit->m_Normal = ToScript(normal);
    hit->m_MoveDirection = ToScript(direction);
    hit->m_MoveLength = length;
    return hit;
}

} // namespace

// The way in from other source files, since the converter above is local to this one. The pointer
// must be a message argument that GetContactRecordFromArgument understands.
Ref<System::Object> ConvertCollisionToScript(const void* record) {
    return ConvertContactToScriptCollision(record);
}

void RegisterPhysicsBindings() {
// The prefix and the name are joined as adjacent string literals, so name has to be a literal:
// "Rigidbody::get_drag" registers as "TavroEngine.Rigidbody::get_drag". The text must match the
// script side's declaration exactly, and the function's parameters must match it too.
#define TAVRO_BIND(name, function) RegisterInternalCall("TavroEngine." name, &function)
    // The forty of the physics classes' own script API, in its order, and the terrain collider's data (its
    // function is the terrain code's); then the calls the script API uses beyond them: the rigid body's
    // velocity, the character controller, gravity and the layer collision matrix. The wheel has none.
    TAVRO_BIND("Physics::INTERNAL_CALL_Internal_Raycast", Physics_Raycast);
    TAVRO_BIND("Physics::INTERNAL_CALL_RaycastAll", Physics_RaycastAll);
    TAVRO_BIND("Rigidbody::get_drag", Rigidbody_get_drag);
    TAVRO_BIND("Rigidbody::set_drag", Rigidbody_set_drag);
    TAVRO_BIND("Rigidbody::get_angularDrag", Rigidbody_get_angularDrag);
    TAVRO_BIND("Rigidbody::set_angularDrag", Rigidbody_set_angularDrag);
    TAVRO_BIND("Rigidbody::get_mass", Rigidbody_get_mass);
    TAVRO_BIND("Rigidbody::set_mass", Rigidbody_set_mass);
    TAVRO_BIND("Rigidbody::get_useGravity", Rigidbody_get_useGravity);
    TAVRO_BIND("Rigidbody::set_useGravity", Rigidbody_set_useGravity);
    TAVRO_BIND("Rigidbody::get_isKinematic", Rigidbody_get_isKinematic);
    TAVRO_BIND("Rigidbody::set_isKinematic", Rigidbody_set_isKinematic);
    TAVRO_BIND("Rigidbody::get_constraints", Rigidbody_get_constraints);
    TAVRO_BIND("Rigidbody::set_constraints", Rigidbody_set_constraints);
    TAVRO_BIND("Rigidbody::set_collisionDetectionMode", Rigidbody_set_collisionDetectionMode);
    TAVRO_BIND("Rigidbody::INTERNAL_CALL_AddForce", Rigidbody_AddForce);
    TAVRO_BIND("Rigidbody::INTERNAL_CALL_AddTorque", Rigidbody_AddTorque);
    TAVRO_BIND("Rigidbody::set_interpolation", Rigidbody_set_interpolation);
    TAVRO_BIND("Collider::get_enabled", Collider_get_enabled);
    TAVRO_BIND("Collider::set_enabled", Collider_set_enabled);
    TAVRO_BIND("Collider::get_attachedRigidbody", Collider_get_attachedRigidbody);
    TAVRO_BIND("Collider::set_isTrigger", Collider_set_isTrigger);
    TAVRO_BIND("Collider::INTERNAL_CALL_ClosestPointOnBounds", Collider_ClosestPointOnBounds);
    TAVRO_BIND("Collider::INTERNAL_CALL_Internal_Raycast", Collider_Raycast);
    // The prefixes follow how a value travels: properties that pass a vector by pointer are
    // INTERNAL_get_ or INTERNAL_set_, methods that do so are INTERNAL_CALL_, and scalars, enums
    // and object references use the plain name.
    TAVRO_BIND("BoxCollider::INTERNAL_get_center", BoxCollider_get_center);
    TAVRO_BIND("BoxCollider::INTERNAL_set_center", BoxCollider_set_center);
    TAVRO_BIND("BoxCollider::INTERNAL_get_size", BoxCollider_get_size);
    TAVRO_BIND("BoxCollider::INTERNAL_set_size", BoxCollider_set_size);
    TAVRO_BIND("SphereCollider::INTERNAL_get_center", SphereCollider_get_center);
    TAVRO_BIND("SphereCollider::INTERNAL_set_center", SphereCollider_set_center);
    TAVRO_BIND("SphereCollider::get_radius", SphereCollider_get_radius);
    TAVRO_BIND("SphereCollider::set_radius", SphereCollider_set_radius);
    TAVRO_BIND("MeshCollider::set_sharedMesh", MeshCollider_set_sharedMesh);
    TAVRO_BIND("MeshCollider::set_convex", MeshCollider_set_convex);
    TAVRO_BIND("CapsuleCollider::INTERNAL_get_center", CapsuleCollider_get_center);
    TAVRO_BIND("CapsuleCollider::INTERNAL_set_center", CapsuleCollider_set_center);
    TAVRO_BIND("CapsuleCollider::get_radius", CapsuleCollider_get_radius);
    TAVRO_BIND("CapsuleCollider::set_radius", CapsuleCollider_set_radius);
    TAVRO_BIND("CapsuleCollider::get_height", CapsuleCollider_get_height);
    TAVRO_BIND("CapsuleCollider::get_direction", CapsuleCollider_get_direction);
    // The terrain code is optional and reached only through this hook. It has to be set before
    // this function runs, otherwise the terrain collider's calls are left unregistered.
    if (GetTerrainColliderHooks().registerBindings != nullptr)
        GetTerrainColliderHooks().registerBindings();

    TAVRO_BIND("Rigidbody::INTERNAL_get_velocity", Rigidbody_get_velocity);
    TAVRO_BIND("Rigidbody::INTERNAL_set_velocity", Rigidbody_set_velocity);
    TAVRO_BIND("CharacterController::INTERNAL_CALL_Move", CharacterController_Move);
    TAVRO_BIND("CharacterController::get_isGrounded", CharacterController_get_isGrounded);
    TAVRO_BIND("CharacterController::INTERNAL_get_velocity", CharacterController_get_velocity);
    TAVRO_BIND("CharacterController::get_collisionFlags", CharacterController_get_collisionFlags);
    TAVRO_BIND("CharacterController::get_radius", CharacterController_get_radius);
    TAVRO_BIND("CharacterController::set_radius", CharacterController_set_radius);
    TAVRO_BIND("CharacterController::get_height", CharacterController_get_height);
    TAVRO_BIND("CharacterController::set_height", CharacterController_set_height);
    TAVRO_BIND("CharacterController::get_stepOffset", CharacterController_get_stepOffset);
    TAVRO_BIND("CharacterController::set_stepOffset", CharacterController_set_stepOffset);
    TAVRO_BIND("CharacterController::get_slopeLimit", CharacterController_get_slopeLimit);
    TAVRO_BIND("CharacterController::set_slopeLimit", CharacterController_set_slopeLimit);
    TAVRO_BIND("CharacterController::INTERNAL_get_center", CharacterController_get_center);
    TAVRO_BIND("CharacterController::INTERNAL_set_center", CharacterController_set_center);

    TAVRO_BIND("Physics::INTERNAL_get_gravity", Physics_get_gravity);
    TAVRO_BIND("Physics::INTERNAL_set_gravity", Physics_set_gravity);
    TAVRO_BIND("Physics::IgnoreLayerCollision", Physics_IgnoreLayerCollision);
    TAVRO_BIND("Physics::GetIgnoreLayerCollision", Physics_GetIgnoreLayerCollision);
#undef TAVRO_BIND

    // Gives the controller code a function to build its hit objects with, so that it can send them
    // without knowing the script types. The function is local to this file and is reached from
    // outside only through this pointer.
    SetControllerHitObjectFactory(&MakeControllerColliderHit);
}
