#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/Matrix4x4.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Vector3.h"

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

    Vector3 TransformDirection(const Vector3& direction);
    Vector3 TransformDirection(float x, float y, float z) { return TransformDirection(Vector3(x, y, z)); }
    Vector3 InverseTransformDirection(const Vector3& direction);
    Vector3 InverseTransformDirection(float x, float y, float z) { return InverseTransformDirection(Vector3(x, y, z)); }
    Vector3 TransformPoint(const Vector3& position);
    Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(Vector3(x, y, z)); }
    Vector3 InverseTransformPoint(const Vector3& position);
    Vector3 InverseTransformPoint(float x, float y, float z) { return InverseTransformPoint(Vector3(x, y, z)); }

    // Turns the forward axis towards the point (or the target's position), the up axis towards worldUp.
    void LookAt(const Obj<Transform>& target, const Vector3& worldUp);
    void LookAt(const Obj<Transform>& target);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp);
    void LookAt(const Vector3& worldPosition);

    Obj<Transform> parent();
    // Keeps the world position, rotation and scale.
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
};

} // namespace TavroEngine
