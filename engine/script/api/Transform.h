#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Space.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/api/WorldMatrixStamp.h"
#include "platform/runtime/IEnumerator.h"

namespace TavroEngine {

// The script-side transform: position, rotation and scale in local and world space, the parent and the children.
// Angles are degrees.
class Transform : public Component {
    TAVRO_SCRIPT_CLASS(Transform, Component)

    Vector3 position();
    void set_position(const Vector3& value);
    Vector3 localPosition();
    void set_localPosition(const Vector3& value);
    Vector3 localEulerAngles();
    void set_localEulerAngles(const Vector3& value);
    Quaternion rotation();
    void set_rotation(const Quaternion& value);
    Quaternion localRotation();
    void set_localRotation(const Quaternion& value);
    Vector3 localScale();
    void set_localScale(const Vector3& value);
    Vector3 lossyScale();
    Matrix4x4 worldToLocalMatrix();
    Matrix4x4 localToWorldMatrix();

    // The world rotation as Euler angles / set from them.
    Vector3 eulerAngles();
    void set_eulerAngles(const Vector3& value);
    // The world directions of the local axes.
    Vector3 right();
    Vector3 up();
    Vector3 forward();
    // Turns the transform so its forward axis points along the value.
    void set_forward(const Vector3& value);

    // Moves along the transform's own axes (Self, and any value other than World) or the world's.
    void Translate(const Vector3& translation, Space relativeTo);
    void Translate(const Vector3& translation);
    // Rotates by Euler angles: Self multiplies the local rotation on the right; any other value rotates about the
    // world axes (the world rotation becomes Euler(eulerAngles) * rotation).
    void Rotate(const Vector3& eulerAngles, Space relativeTo);
    void Rotate(const Vector3& eulerAngles);
    void Rotate(float xAngle, float yAngle, float zAngle);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo);

    Vector3 TransformDirection(const Vector3& direction);
    Vector3 TransformDirection(float x, float y, float z) { return TransformDirection(Vector3(x, y, z)); }
    Vector3 InverseTransformDirection(const Vector3& direction);
    Vector3 InverseTransformDirection(float x, float y, float z) { return InverseTransformDirection(Vector3(x, y, z)); }
    Vector3 TransformPoint(const Vector3& position);
    Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(Vector3(x, y, z)); }
    Vector3 InverseTransformPoint(const Vector3& position);
    Vector3 InverseTransformPoint(float x, float y, float z) { return InverseTransformPoint(Vector3(x, y, z)); }

    // Turns the forward axis towards the point (or the target's position), the up axis towards worldUp. A null or
    // destroyed target changes nothing.
    void LookAt(const Obj<Transform>& target, const Vector3& worldUp);
    void LookAt(const Obj<Transform>& target);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp);
    void LookAt(const Vector3& worldPosition);

    Obj<Transform> parent();
    // Keeps the world position, rotation and scale. A rectangle transform logs a warning first (SetParent with
    // worldPositionStays false suits it better) and is re-parented all the same.
    void set_parent(const Obj<Transform>& value);
    Obj<Transform> parentInternal();
    void set_parentInternal(const Obj<Transform>& value);
    void SetParent(const Obj<Transform>& parent);
    void SetParent(const Obj<Transform>& parent, bool worldPositionStays);
    void DetachChildren();
    void SetAsFirstSibling();
    int32_t childCount();
    // Raises TavroException "Transform child out of bounds" for an index outside the children.
    Obj<Transform> GetChild(int32_t index);
    // A descendant by "/"-separated path, or null.
    Obj<Transform> Find(System::String name);
    Obj<Transform> FindChild(System::String name) { return Find(std::move(name)); }
    bool hasChanged();
    void set_hasChanged(bool value);
    // Change scopes (the engine transform's note): a scope root's descendants tell a move relative to it from a move
    // of the root or above. TakeChange answers what changed since its last call and clears hasChanged with it:
    // 0 nothing, 1 only moves of the nearest scope root or above, 2 a change within the scope.
    bool changeScopeRoot();
    void set_changeScopeRoot(bool value);
    int32_t TakeChange();
    // Whether `root` is this transform or an ancestor and the nearest scope root at or above this transform.
    bool IsInScopeOf(const Obj<Transform>& root);

    // The children one by one (see Enumerator below).
    class Enumerator;
    class ChildIterator;
    Ref<Enumerator> GetEnumerator();
    // `for (Obj<Transform> child : *transform)`, the script language's foreach over a transform.
    ChildIterator begin();
    ChildIterator end();
};

// The children one by one: the count is read again at every step, so children added or removed during the walk
// change its length. Current before the first step or after the end raises GetChild's error. No reset.
class Transform::Enumerator final : public System::Collections::EnumeratorObject {
    TAVRO_SCRIPT_STANDS_FOR_BASE(Enumerator)
    explicit Enumerator(Obj<Transform> outerTransform) : outer(std::move(outerTransform)) {}
    bool MoveNext() override;
    Ref<System::Object> Current() const override;
    Obj<Transform> CurrentTransform() const;

    Obj<Transform> outer;
    int32_t currentIndex = -1;
};

// The range-for iterator over the enumerator: done once MoveNext answers false.
class Transform::ChildIterator {
public:
    ChildIterator() = default;
    explicit ChildIterator(Ref<Enumerator> enumerator) : m_Enumerator(std::move(enumerator)) { Step(); }
    Obj<Transform> operator*() const { return m_Enumerator->CurrentTransform(); }
    ChildIterator& operator++() {
        Step();
        return *this;
    }
    bool operator!=(const ChildIterator& other) const { return m_Enumerator.Get() != other.m_Enumerator.Get(); }

private:
    void Step() {
        if (m_Enumerator != nullptr && !m_Enumerator->MoveNext())
            m_Enumerator.Reset();
    }
    Ref<Enumerator> m_Enumerator;
};

inline Transform::ChildIterator Transform::begin() {
    return ChildIterator(GetEnumerator());
}

inline Transform::ChildIterator Transform::end() {
    return ChildIterator();
}

// Answers of the engine transform for passes that ask every widget every frame, without the binding's call and
// resolve: where the wrapper holds the engine address of a transform (what the binding would resolve) it is read in
// place; anything else goes through the calls above, which resolve, raise or answer as they always do.
// TakeChange().
int32_t TakeChangeOf(Transform& transform);
// localToWorldMatrix(), and the stamp of that answer.
Matrix4x4 LocalToWorldWithStamp(Transform& transform, WorldMatrixStamp& stamp);
// True when localToWorldMatrix() would answer what it answered with `stamp` (the same bits): the same engine
// transform, its stamp not moved since. False for an empty stamp or a wrapper without its engine address.
bool WorldStampStands(Transform& transform, const WorldMatrixStamp& stamp);
// The same two from a handle, reading the engine transform from the handle's instance-ID slot (neither the wrapper
// nor a remembered address is loaded), where the slot holds a loaded transform that has its wrapper: every path
// through the handle and the calls above reaches that transform then. False where it does not, and the caller asks
// through the handle as before (TakeChangeOf then leaves `change` alone).
bool TakeChangeOf(const Obj<Transform>& handle, int32_t& change);
bool WorldStampStands(const Obj<Transform>& handle, const WorldMatrixStamp& stamp);

} // namespace TavroEngine
