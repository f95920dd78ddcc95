/*
 * Exposes the native transform to scripts: position, rotation and scale, matrices, space
 * conversions, and the parent and child hierarchy. Each call resolves its script wrapper through
 * Self(), which raises if there is no native transform behind it, and then works on that object
 * directly. Vectors, quaternions and matrices are passed by address, with In() and Out() checking
 * the pointer and converting between script and native types. Most functions are a single forward;
 * LookAt, DetachChildren and GetChild add logic of their own.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/transform/Transform.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

using Wrapper = TavroEngine::Transform;
using TavroEngine::Matrix4x4;
using TavroEngine::Quaternion;
using TavroEngine::Vector3;

// Used for the transform a call is made on. Transforms passed as arguments go through
// ResolveOrNull instead, because a null parent or root does not raise here.
Transform& Self(Wrapper* self) {
    return ResolveOrRaise<Transform>(self);
}

// Values cross by address in the layouts of the math value types.
Vector3f In(const Vector3* value) {
    NullCheckArgument(value);
    return Vector3f(value->x, value->y, value->z);
}
Quaternionf In(const Quaternion* value) {
    NullCheckArgument(value);
    return Quaternionf(value->x, value->y, value->z, value->w);
}
void Out(const Vector3f& value, Vector3* out) {
    // The value is computed before this check runs, so a transform that cannot be resolved is
    // reported ahead of a null output pointer.
    NullCheckArgument(out);
    *out = Vector3(value.x, value.y, value.z);
}
void Out(const Quaternionf& value, Quaternion* out) {
    NullCheckArgument(out);
    *out = Quaternion(value.x, value.y, value.z, value.w);
}
void Out(const Matrix4x4f& value, Matrix4x4* out) {
    NullCheckArgument(out);
    // The matrix is copied as raw memory, unlike the field-by-field copies above. The assertion
    // catches a difference in size only; the element order of the two types has to agree as well,
    // and a change to either layout must keep that.
    static_assert(sizeof(Matrix4x4) == sizeof(value.m_Data));
    std::memcpy(static_cast<void*>(out), value.m_Data, sizeof(value.m_Data));
}

void INTERNAL_get_position(Wrapper* self, Vector3* value) {
    Out(Self(self).GetPosition(), value);
}
void INTERNAL_set_position(Wrapper* self, Vector3* value) {
    Self(self).SetPosition(In(value));
}
void INTERNAL_get_localPosition(Wrapper* self, Vector3* value) {
    Out(Self(self).GetLocalPosition(), value);
}
void INTERNAL_set_localPosition(Wrapper* self, Vector3* value) {
    Self(self).SetLocalPosition(In(value));
}
void INTERNAL_get_localEulerAngles(Wrapper* self, Vector3* value) {
    Out(Self(self).GetLocalEulerAngles(), value);
}
void INTERNAL_set_localEulerAngles(Wrapper* self, Vector3* value) {
    Self(self).SetLocalEulerAngles(In(value));
}
void INTERNAL_get_rotation(Wrapper* self, Quaternion* value) {
    Out(Self(self).GetRotation(), value);
}
// World rotation is set through SetRotationSafe, as in LookAt, while the local one uses
// SetLocalRotation. The quaternion is passed on as the script gave it, without being normalised
// here.
void INTERNAL_set_rotation(Wrapper* self, Quaternion* value) {
    Self(self).SetRotationSafe(In(value));
}
void INTERNAL_get_localRotation(Wrapper* self, Quaternion* value) {
    Out(Self(self).GetLocalRotation(), value);
}
void INTERNAL_set_localRotation(Wrapper* self, Quaternion* value) {
    Self(self).SetLocalRotation(In(value));
}
void INTERNAL_get_localScale(Wrapper* self, Vector3* value) {
    Out(Self(self).GetLocalScale(), value);
}
void INTERNAL_set_localScale(Wrapper* self, Vector3* value) {
    Self(self).SetLocalScale(In(value));
}
// Lossy because a rotated child under an unevenly scaled parent can be sheared, which three scale
// factors cannot express. It has no setter here.
void INTERNAL_get_lossyScale(Wrapper* self, Vector3* value) {
    Out(Self(self).GetWorldScaleLossy(), value);
}
void INTERNAL_get_worldToLocalMatrix(Wrapper* self, Matrix4x4* value) {
    Out(Self(self).GetWorldToLocalMatrix(), value);
}
void INTERNAL_get_localToWorldMatrix(Wrapper* self, Matrix4x4* value) {
    Out(Self(self).GetLocalToWorldMatrix(), value);
}

// For the INTERNAL_CALL functions below, which return their vector by value where the property
// getters write through a pointer.
Vector3 ToScript(const Vector3f& value) {
    return Vector3(value.x, value.y, value.z);
}
Vector3 INTERNAL_CALL_TransformDirection(Wrapper* self, Vector3* direction) {
    return ToScript(Self(self).TransformDirection(In(direction)));
}
Vector3 INTERNAL_CALL_InverseTransformDirection(Wrapper* self, Vector3* direction) {
    return ToScript(Self(self).InverseTransformDirection(In(direction)));
}
Vector3 INTERNAL_CALL_TransformPoint(Wrapper* self, Vector3* position) {
    return ToScript(Self(self).TransformPoint(In(position)));
}
Vector3 INTERNAL_CALL_InverseTransformPoint(Wrapper* self, Vector3* position) {
    return ToScript(Self(self).InverseTransformPoint(In(position)));
}

void INTERNAL_CALL_LookAt(Wrapper* self, Vector3* worldPosition, Vector3* worldUp) {
    Transform& transform = Self(self);
    // Both points are in world space: from (1, 0, 0), a target at (3, 0, 0) gives the direction
    // (2, 0, 0).
    const Vector3f direction = In(worldPosition) - transform.GetPosition();
    Quaternionf rotation;
    // The normal case: forward points at the target and the up vector settles the roll. A false
    // result means no rotation was produced, and the fallback below takes over.
    if (LookRotationToQuaternion(direction, In(worldUp), rotation)) {
        transform.SetRotationSafe(rotation);
        return;
    }
    // No rotation fits the up vector (looking straight along it): turn the forward axis onto the direction.
    const float length = Magnitude(direction);
    // A target at practically the transform's own position gives no direction. The rotation is
    // then left as it was, and the division below never sees a length near zero.
    if (length > 1e-5f) {
        Matrix3x3f matrix;
        // Both vectors are brought to unit length, so a direction of (0, 5, 0) becomes (0, 1, 0)
        // and forward is turned by 90 degrees to point straight up. The up vector plays no part in
        // this branch.
        matrix.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), direction / length);
        MatrixToQuaternion(matrix, rotation);
        transform.SetRotationSafe(rotation);
    }
}

Wrapper* get_parentInternal(Wrapper* self) {
    return WrapperAs<Wrapper>(Self(self).GetParent());
}

// Assigning the parent property keeps the world pose; SetParent below lets the script choose. In
// both, a parent that resolves to null makes the transform a root.
void set_parentInternal(Wrapper* self, Wrapper* parent) {
    Self(self).SetParent(ResolveOrNull<Transform>(parent), true);
}

void SetParent(Wrapper* self, Wrapper* parent, bool worldPositionStays) {
    Self(self).SetParent(ResolveOrNull<Transform>(parent), worldPositionStays);
}

void DetachChildren(Wrapper* self) {
    Transform& transform = Self(self);
    // The children of the moment, each made a root keeping its world pose. A child that refuses to move (its game
    // object is being activated) stays; taking children one by one until none is left would never end then.
    std::vector<int32_t> children;
    // The IDs are collected first because detaching shrinks the child list. Walking the live list
    // by index would skip children: once A is taken from A, B, C, B moves to index 0 and index 1
    // is already C.
    children.reserve(size_t(transform.GetChildrenCount()));
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            children.push_back(child->GetInstanceID());
    // Each child is looked up again by ID, so one that no longer exists by its turn is skipped
    // instead of being reached through a stale pointer. The parent test likewise leaves alone a
    // child that has been moved elsewhere in the meantime.
    for (int32_t childID : children)
        if (auto* child = dynamic_object_cast<Transform>(Object::IDToPointer(childID)))
            if (child->GetParent() == &transform)
                child->SetParent(nullptr, true);
}

void SetAsFirstSibling(Wrapper* self) {
    Self(self).SetAsFirstSibling();
}

int32_t get_childCount(Wrapper* self) {
    return Self(self).GetChildrenCount();
}

Wrapper* GetChild(Wrapper* self, int32_t index) {
    Transform& transform = Self(self);
    // Valid indices run from 0 to the child count minus one, so with three children 2 is accepted
    // and 3 raises. A transform without children raises for every index.
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseTavroException("Transform child out of bounds");
    return WrapperAs<Wrapper>(transform.GetChild(index));
}

Wrapper* Find(Wrapper* self, System::String name) {
    Transform& transform = Self(self);
    // Held in a local so that the characters stay valid while Find reads them; the length is
    // passed along with the pointer.
    const std::string path = ToUTF8(name);
    return WrapperAs<Wrapper>(transform.Find(path.c_str(), path.size()));
}

bool get_hasChanged(Wrapper* self) {
    return Self(self).GetHasChanged();
}

void set_hasChanged(Wrapper* self, bool value) {
    Self(self).SetHasChanged(value);
}

bool get_changeScopeRoot(Wrapper* self) {
    return Self(self).IsChangeScopeRoot();
}

void set_changeScopeRoot(Wrapper* self, bool value) {
    Self(self).SetChangeScopeRoot(value);
}

int32_t TakeChange(Wrapper* self) {
    return Self(self).TakeChange();
}

// A root that resolves to null is passed on as null and does not raise, so the native transform
// decides the answer.
bool IsInScopeOf(Wrapper* self, Wrapper* root) {
    return Self(self).IsInScopeOf(ResolveOrNull<Transform>(root));
}

} // namespace

// Names starting with INTERNAL_ pass their vectors, quaternions and matrices by address, so the
// script-side declarations have to use the same form. The lossy scale and both matrices are
// registered with getters only.
void RegisterTransformBindings() {
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_position", &INTERNAL_get_position);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_set_position", &INTERNAL_set_position);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_localPosition", &INTERNAL_get_localPosition);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_set_localPosition", &INTERNAL_set_localPosition);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_localEulerAngles", &INTERNAL_get_localEulerAngles);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_set_localEulerAngles", &INTERNAL_set_localEulerAngles);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_rotation", &INTERNAL_get_rotation);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_set_rotation", &INTERNAL_set_rotation);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_localRotation", &INTERNAL_get_localRotation);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_set_localRotation", &INTERNAL_set_localRotation);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_localScale", &INTERNAL_get_localScale);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_set_localScale", &INTERNAL_set_localScale);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_lossyScale", &INTERNAL_get_lossyScale);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_worldToLocalMatrix", &INTERNAL_get_worldToLocalMatrix);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_get_localToWorldMatrix", &INTERNAL_get_localToWorldMatrix);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_CALL_TransformDirection", &INTERNAL_CALL_TransformDirection);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
                         &INTERNAL_CALL_InverseTransformDirection);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_CALL_TransformPoint", &INTERNAL_CALL_TransformPoint);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
                         &INTERNAL_CALL_InverseTransformPoint);
    RegisterInternalCall("TavroEngine.Transform::INTERNAL_CALL_LookAt", &INTERNAL_CALL_LookAt);
    RegisterInternalCall("TavroEngine.Transform::get_parentInternal", &get_parentInternal);
    RegisterInternalCall("TavroEngine.Transform::set_parentInternal", &set_parentInternal);
    RegisterInternalCall("TavroEngine.Transform::SetParent", &SetParent);
    RegisterInternalCall("TavroEngine.Transform::DetachChildren", &DetachChildren);
    RegisterInternalCall("TavroEngine.Transform::SetAsFirstSibling", &SetAsFirstSibling);
    RegisterInternalCall("TavroEngine.Transform::get_childCount", &get_childCount);
    RegisterInternalCall("TavroEngine.Transform::GetChild", &GetChild);
    RegisterInternalCall("TavroEngine.Transform::Find", &Find);
    RegisterInternalCall("TavroEngine.Transform::get_hasChanged", &get_hasChanged);
    RegisterInternalCall("TavroEngine.Transform::set_hasChanged", &set_hasChanged);
    RegisterInternalCall("TavroEngine.Transform::get_changeScopeRoot", &get_changeScopeRoot);
    RegisterInternalCall("TavroEngine.Transform::set_changeScopeRoot", &set_changeScopeRoot);
    RegisterInternalCall("TavroEngine.Transform::TakeChange", &TakeChange);
    RegisterInternalCall("TavroEngine.Transform::IsInScopeOf", &IsInScopeOf);
}
