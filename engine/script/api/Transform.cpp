/*
 * Carries script-side transform calls to the engine through named bindings, and gives per-frame
 * passes shortcuts that read the engine transform directly. Vectors, quaternions and matrices
 * cross by the address of a local; the world Euler angles, axis directions, Translate and Rotate
 * are built from those calls. The shortcuts near the end need a wrapper or slot that leads to an
 * engine transform, and otherwise call the binding or answer false. LocalToWorldWithStamp gives a
 * matrix with its stamp, which WorldStampStands later checks to tell whether that matrix still
 * holds.
 */
#include "engine/script/api/Transform.h"

#include <cstring>

#include "engine/core/transform/Transform.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/Debug.h"
#include "engine/script/api/RectTransform.h"
#include "engine/script/api/TransformInPlace.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

// The value-type property form: the getter fills a zeroed local through the binding, the setter passes a copy.
template <class T> using Getter = void (*)(Transform*, T*);

template <class T> T GetByAddress(InternalCall<Getter<T>>& call, Transform* self) {
    // The binding returns nothing and writes through the pointer, so a call that comes back
    // without writing leaves T's default value here, not indeterminate bytes.
    T value{};
    call.Get()(self, &value);
    return value;
}

template <class T> void SetByAddress(InternalCall<Getter<T>>& call, Transform* self, const T& value) {
    // The binding takes a plain T*, while value is const and may refer to the caller's own object;
    // the copy keeps that object out of the binding's reach.
    T copy = value;
    call.Get()(self, &copy);
}

using VectorCall = Vector3 (*)(Transform*, Vector3*);

Vector3 CallWithVector(InternalCall<VectorCall>& call, Transform* self, const Vector3& value) {
    Vector3 copy = value;
    return call.Get()(self, &copy);
}

} // namespace

Vector3 Transform::position() {
    // The function-local static is built on the first call and then shared by all transforms, as
    // is each s_Call below. The text and the function pointer type describe the same binding, and
    // nothing in this file compares them: change one and the other has to follow.
    static InternalCall<Getter<Vector3>> s_Call("TavroEngine.Transform::INTERNAL_get_position(TavroEngine.Vector3&)");
    return GetByAddress(s_Call, this);
}

void Transform::set_position(const Vector3& value) {
    static InternalCall<Getter<Vector3>> s_Call("TavroEngine.Transform::INTERNAL_set_position(TavroEngine.Vector3&)");
    SetByAddress(s_Call, this, value);
}

Vector3 Transform::localPosition() {
    static InternalCall<Getter<Vector3>> s_Call(
        "TavroEngine.Transform::INTERNAL_get_localPosition(TavroEngine.Vector3&)");
    return GetByAddress(s_Call, this);
}

void Transform::set_localPosition(const Vector3& value) {
    static InternalCall<Getter<Vector3>> s_Call(
        "TavroEngine.Transform::INTERNAL_set_localPosition(TavroEngine.Vector3&)");
    SetByAddress(s_Call, this, value);
}

Vector3 Transform::localEulerAngles() {
    static InternalCall<Getter<Vector3>> s_Call(
        "TavroEngine.Transform::INTERNAL_get_localEulerAngles(TavroEngine.Vector3&)");
    return GetByAddress(s_Call, this);
}

void Transform::set_localEulerAngles(const Vector3& value) {
    static InternalCall<Getter<Vector3>> s_Call(
        "TavroEngine.Transform::INTERNAL_set_localEulerAngles(TavroEngine.Vector3&)");
    SetByAddress(s_Call, this, value);
}

Quaternion Transform::rotation() {
    static InternalCall<Getter<Quaternion>> s_Call(
        "TavroEngine.Transform::INTERNAL_get_rotation(TavroEngine.Quaternion&)");
    return GetByAddress(s_Call, this);
}

void Transform::set_rotation(const Quaternion& value) {
    static InternalCall<Getter<Quaternion>> s_Call(
        "TavroEngine.Transform::INTERNAL_set_rotation(TavroEngine.Quaternion&)");
    SetByAddress(s_Call, this, value);
}

Quaternion Transform::localRotation() {
    static InternalCall<Getter<Quaternion>> s_Call(
        "TavroEngine.Transform::INTERNAL_get_localRotation(TavroEngine.Quaternion&)");
    return GetByAddress(s_Call, this);
}

void Transform::set_localRotation(const Quaternion& value) {
    static InternalCall<Getter<Quaternion>> s_Call(
        "TavroEngine.Transform::INTERNAL_set_localRotation(TavroEngine.Quaternion&)");
    SetByAddress(s_Call, this, value);
}

Vector3 Transform::localScale() {
    static InternalCall<Getter<Vector3>> s_Call("TavroEngine.Transform::INTERNAL_get_localScale(TavroEngine.Vector3&)");
    return GetByAddress(s_Call, this);
}

void Transform::set_localScale(const Vector3& value) {
    static InternalCall<Getter<Vector3>> s_Call("TavroEngine.Transform::INTERNAL_set_localScale(TavroEngine.Vector3&)");
    SetByAddress(s_Call, this, value);
}

Vector3 Transform::lossyScale() {
    static InternalCall<Getter<Vector3>> s_Call("TavroEngine.Transform::INTERNAL_get_lossyScale(TavroEngine.Vector3&)");
    return GetByAddress(s_Call, this);
}

Matrix4x4 Transform::worldToLocalMatrix() {
    static InternalCall<Getter<Matrix4x4>> s_Call(
        "TavroEngine.Transform::INTERNAL_get_worldToLocalMatrix(TavroEngine.Matrix4x4&)");
    return GetByAddress(s_Call, this);
}

// LocalToWorldWithStamp uses this call as its fallback and otherwise copies the engine's matrix
// itself, so both routes have to give the same bits.
Matrix4x4 Transform::localToWorldMatrix() {
    static InternalCall<Getter<Matrix4x4>> s_Call(
        "TavroEngine.Transform::INTERNAL_get_localToWorldMatrix(TavroEngine.Matrix4x4&)");
    return GetByAddress(s_Call, this);
}

Vector3 Transform::eulerAngles() {
    return rotation().eulerAngles();
}

// Angles pass through a quaternion both ways, so a set value need not read back unchanged: 370
// degrees about one axis is the same turn as 10.
void Transform::set_eulerAngles(const Vector3& value) {
    set_rotation(Quaternion::Euler(value));
}

Vector3 Transform::right() {
    return rotation() * Vector3::right();
}

Vector3 Transform::up() {
    return rotation() * Vector3::up();
}

Vector3 Transform::forward() {
    return rotation() * Vector3::forward();
}

// The new rotation is built from the direction alone, so any roll the transform had about its
// forward axis is not carried over.
void Transform::set_forward(const Vector3& value) {
    set_rotation(Quaternion::LookRotation(value));
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    const Vector3 start = position();
    // The offset has to be in world space before it is added, because position() and set_position
    // work there. From (1, 0, 0), a World translation of (0, 0, 2) ends at (1, 0, 2).
    if (relativeTo != Space::World)
        set_position(start + TransformDirection(translation));
    else
        set_position(start + translation);
}

void Transform::Translate(const Vector3& translation) {
    Translate(translation, Space::Self);
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    const Quaternion e = Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
    if (relativeTo == Space::Self) {
        // The right-hand factor acts first, so e turns about the transform's own axes. Only the
        // local rotation is read and written; the parent's does not enter.
        set_localRotation(localRotation() * e);
        return;
    }
    // Each factor reads the rotation afresh, in this order of products.
    const Quaternion r1 = rotation();
    const Quaternion r2 = rotation();
    const Quaternion r3 = rotation();
    // Nothing is written between the three reads, so r1, r2 and r3 hold the same rotation R. For a
    // unit R the result is R * ((Inverse(R) * e) * R), which reduces to e * R: the turn is applied
    // after R, about the world axes. Regrouping the products can change the rounding of the
    // result.
    const Quaternion a = Quaternion::Inverse(r2) * e;
    const Quaternion b = a * r3;
    set_rotation(r1 * b);
}

void Transform::Rotate(const Vector3& eulerAngles) {
    Rotate(eulerAngles, Space::Self);
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle) {
    Rotate(xAngle, yAngle, zAngle, Space::Self);
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo) {
    Rotate(Vector3(xAngle, yAngle, zAngle), relativeTo);
}

Vector3 Transform::TransformDirection(const Vector3& direction) {
    static InternalCall<VectorCall> s_Call(
        "TavroEngine.Transform::INTERNAL_CALL_TransformDirection(TavroEngine.Transform,TavroEngine.Vector3&)");
    return CallWithVector(s_Call, this, direction);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) {
    static InternalCall<VectorCall> s_Call(
        "TavroEngine.Transform::INTERNAL_CALL_InverseTransformDirection(TavroEngine.Transform,TavroEngine.Vector3&)");
    return CallWithVector(s_Call, this, direction);
}

Vector3 Transform::TransformPoint(const Vector3& position) {
    static InternalCall<VectorCall> s_Call(
        "TavroEngine.Transform::INTERNAL_CALL_TransformPoint(TavroEngine.Transform,TavroEngine.Vector3&)");
    return CallWithVector(s_Call, this, position);
}

Vector3 Transform::InverseTransformPoint(const Vector3& position) {
    static InternalCall<VectorCall> s_Call(
        "TavroEngine.Transform::INTERNAL_CALL_InverseTransformPoint(TavroEngine.Transform,TavroEngine.Vector3&)");
    return CallWithVector(s_Call, this, position);
}

void Transform::LookAt(const Obj<Transform>& target, const Vector3& worldUp) {
    // Tested before target->position() is called on it. The position is read once, so a target
    // that moves later is not followed until the next LookAt.
    if (!Object::op_Implicit(target))
        return;
    LookAt(target->position(), worldUp);
}

void Transform::LookAt(const Obj<Transform>& target) {
    LookAt(target, Vector3::up());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    static InternalCall<void (*)(Transform*, Vector3*, Vector3*)> s_Call(
        "TavroEngine.Transform::INTERNAL_CALL_LookAt(TavroEngine.Transform,TavroEngine.Vector3&,TavroEngine.Vector3&)");
    Vector3 target = worldPosition;
    Vector3 up = worldUp;
    s_Call.Get()(this, &target, &up);
}

void Transform::LookAt(const Vector3& worldPosition) {
    LookAt(worldPosition, Vector3::up());
}

Obj<Transform> Transform::parent() {
    return parentInternal();
}

void Transform::set_parent(const Obj<Transform>& value) {
    // The test goes by the object's run-time class, so a RectTransform reached through a Transform
    // handle is noticed too. Only this setter warns; set_parentInternal and both SetParent forms
    // go straight to their bindings.
    if (GetScriptClass().IsSubclassOf(&RectTransform::StaticClass())) {
        Debug::LogWarning(System::String(u"Parent of RectTransform is being set with parent property. Consider using "
                                         u"the SetParent method instead, with the worldPositionStays argument set to "
                                         u"false. This will retain local orientation and scale rather than world "
                                         u"orientation and scale, which can prevent common UI scaling issues."),
                          Obj<Transform>(this));
    }
    set_parentInternal(value);
}

Obj<Transform> Transform::parentInternal() {
    static InternalCall<Transform* (*)(Transform*)> s_Call("TavroEngine.Transform::get_parentInternal()");
    return Obj<Transform>(s_Call.Get()(this));
}

void Transform::set_parentInternal(const Obj<Transform>& value) {
    static InternalCall<void (*)(Transform*, Transform*)> s_Call(
        "TavroEngine.Transform::set_parentInternal(TavroEngine.Transform)");
    s_Call.Get()(this, value.Get());
}

void Transform::SetParent(const Obj<Transform>& parent) {
    SetParent(parent, true);
}

void Transform::SetParent(const Obj<Transform>& parent, bool worldPositionStays) {
    static InternalCall<void (*)(Transform*, Transform*, bool)> s_Call(
        "TavroEngine.Transform::SetParent(TavroEngine.Transform,System.Boolean)");
    s_Call.Get()(this, parent.Get(), worldPositionStays);
}

void Transform::DetachChildren() {
    static InternalCall<void (*)(Transform*)> s_Call("TavroEngine.Transform::DetachChildren()");
    s_Call.Get()(this);
}

void Transform::SetAsFirstSibling() {
    static InternalCall<void (*)(Transform*)> s_Call("TavroEngine.Transform::SetAsFirstSibling()");
    s_Call.Get()(this);
}

int32_t Transform::childCount() {
    static InternalCall<int32_t (*)(Transform*)> s_Call("TavroEngine.Transform::get_childCount()");
    return s_Call.Get()(this);
}

Obj<Transform> Transform::GetChild(int32_t index) {
    static InternalCall<Transform* (*)(Transform*, int32_t)> s_Call("TavroEngine.Transform::GetChild(System.Int32)");
    return Obj<Transform>(s_Call.Get()(this, index));
}

Obj<Transform> Transform::Find(System::String name) {
    static InternalCall<Transform* (*)(Transform*, System::String)> s_Call(
        "TavroEngine.Transform::Find(System.String)");
    return Obj<Transform>(s_Call.Get()(this, std::move(name)));
}

bool Transform::hasChanged() {
    static InternalCall<bool (*)(Transform*)> s_Call("TavroEngine.Transform::get_hasChanged()");
    return s_Call.Get()(this);
}

void Transform::set_hasChanged(bool value) {
    static InternalCall<void (*)(Transform*, bool)> s_Call("TavroEngine.Transform::set_hasChanged(System.Boolean)");
    s_Call.Get()(this, value);
}

bool Transform::changeScopeRoot() {
    static InternalCall<bool (*)(Transform*)> s_Call("TavroEngine.Transform::get_changeScopeRoot()");
    return s_Call.Get()(this);
}

void Transform::set_changeScopeRoot(bool value) {
    static InternalCall<void (*)(Transform*, bool)> s_Call(
        "TavroEngine.Transform::set_changeScopeRoot(System.Boolean)");
    s_Call.Get()(this, value);
}

// Reading also clears, so two callers asking the same transform share its changes: if nothing
// moves in between, the second gets 0.
int32_t Transform::TakeChange() {
    static InternalCall<int32_t (*)(Transform*)> s_Call("TavroEngine.Transform::TakeChange()");
    return s_Call.Get()(this);
}

bool Transform::IsInScopeOf(const Obj<Transform>& root) {
    static InternalCall<bool (*)(Transform*, Transform*)> s_Call(
        "TavroEngine.Transform::IsInScopeOf(TavroEngine.Transform)");
    return s_Call.Get()(this, root.Get());
}

bool Transform::Enumerator::MoveNext() {
    const int32_t count = outer->childCount();
    // The index starts at -1 and moves before the comparison: with two children the calls give 0
    // and true, 1 and true, then 2 and false. It keeps growing on calls after the end. The walk
    // remembers an index and not a child, so reordering the children changes which one comes next.
    ++currentIndex;
    return currentIndex < count;
}

Obj<Transform> Transform::Enumerator::CurrentTransform() const {
    // Asked of the engine on each call and not kept from MoveNext, so two reads within one step
    // can differ if the children change between them.
    return outer->GetChild(currentIndex);
}

Ref<System::Object> Transform::Enumerator::Current() const {
    return Ref<System::Object>(CurrentTransform().Get());
}

Ref<Transform::Enumerator> Transform::GetEnumerator() {
    // Each call makes an enumerator with its own index, so nested walks over one transform do not
    // disturb each other.
    return MakeRef<Enumerator>(Obj<Transform>(this));
}

namespace {

// The engine transform a binding would resolve the wrapper to, when the wrapper holds its address (the bindings'
// ScriptingToObject answers the cached address of a wrapper with an instance ID, and their class test follows).
// (A plain transform is told by its class ID before the derivation table is read.)
::Transform* EngineTransformInPlace(const Transform& wrapper) {
    ::Object* object = wrapper.GetCachedPtr();
    // A wrapper with no instance ID is turned down even when it holds an address, which leaves the
    // answer to the binding.
    if (wrapper.GetInstanceID() == 0 || object == nullptr)
        return nullptr;
    // The cast below is unchecked, so this test must come first. The second half admits classes
    // derived from the engine transform.
    if (object->GetCachedClassID() != ::Transform::kClassID && !object->IsDerivedFromClass(::Transform::kClassID))
        return nullptr;
    return static_cast<::Transform*>(object);
}

} // namespace

bool TakeChangeOf(const Obj<Transform>& handle, int32_t& change) {
    // The out-of-line form of the inline version, for callers that cannot include the engine's
    // Transform because its name matches the script class.
    return TakeChangeInPlace(handle, change);
}

// The stamp's object is the slot's (its ID and address), which passed the class test when the stamp was made.
bool WorldStampStands(const Obj<Transform>& handle, const WorldMatrixStamp& stamp) {
    const int32_t id = handle.GetInstanceID();
    // ID 0 and odd IDs are refused before the table is asked, the same test EngineTransformOfSlot
    // makes. False only sends the caller back to the handle.
    if (id == 0 || id != stamp.instanceID || (id & 1) != 0)
        return false;
    const InstanceIDSlot* slot = InstanceIDTable::Find(id);
    if (slot == nullptr)
        return false;
    const ::Object* object = slot->object.load(std::memory_order_acquire);
    if (object == nullptr || object != stamp.transform || slot->wrapper.load(std::memory_order_acquire) == nullptr)
        return false;
    // Any difference in the count means the matrix must be read again: a stamp taken at 7 no
    // longer stands once the engine transform reports 8.
    return static_cast<const ::Transform*>(object)->GetWorldMatrixStamp() == stamp.count;
}

int32_t TakeChangeOf(Transform& transform) {
    // Just one of the two calls may run, since each takes the change: asking both would lose the
    // first answer.
    if (::Transform* t = EngineTransformInPlace(transform)) [[likely]]
        return t->TakeChange();
    return transform.TakeChange();
}

Matrix4x4 LocalToWorldWithStamp(Transform& transform, WorldMatrixStamp& stamp) {
    ::Transform* t = EngineTransformInPlace(transform);
    if (t == nullptr) {
        // Emptied so that a stamp left from an earlier answer cannot vouch for this matrix, which
        // was not read in place.
        stamp = WorldMatrixStamp();
        return transform.localToWorldMatrix();
    }
    // The binding's answer (GetLocalToWorldMatrix, copied as it copies it), then the stamp: read after the matrix,
    // since the read itself may take a deferred walk's marks and drop the cache first.
    const Matrix4x4f m = t->GetLocalToWorldMatrix();
    Matrix4x4 value;
    // The assert covers only the size; the copy also relies on both matrix types keeping their
    // elements in the same order. Copying bytes keeps each float's bits exactly.
    static_assert(sizeof(Matrix4x4) == sizeof(m.m_Data));
    std::memcpy(static_cast<void*>(&value), m.m_Data, sizeof(m.m_Data));
    stamp.transform = t;
    stamp.instanceID = transform.GetInstanceID();
    stamp.count = t->GetWorldMatrixStamp();
    return value;
}

// The wrapper names the stamp's object (its ID and address), which passed the class test when the stamp was made:
// the test is not repeated.
bool WorldStampStands(Transform& transform, const WorldMatrixStamp& stamp) {
    const ::Object* object = transform.GetCachedPtr();
    // The address alone is not enough, since memory can be reused for another object; the ID has
    // to match as well. Both are compared before the object is read through the cast.
    if (object == nullptr || object != stamp.transform || transform.GetInstanceID() != stamp.instanceID ||
        stamp.instanceID == 0)
        return false;
    return static_cast<const ::Transform*>(object)->GetWorldMatrixStamp() == stamp.count;
}

// The body is empty because the class declares no data members: its state is reached through the
// bindings.
TAVRO_REGISTER_SCRIPT_CLASS(Transform, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
