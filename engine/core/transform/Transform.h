#pragma once

#include <cstdint>

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/TransformType.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Component.h"
#include "engine/core/object/ImmediateRef.h"
#include "engine/core/transform/TransformChangeMask.h"
#include "engine/core/utility/DynamicArray.h"

class GameObject;
class MessageDefinition;
struct MessageArgument;

// The class ID of the canvas UI's rectangle transform, which derives from Transform.
inline constexpr int32_t kRectTransformClassID = 224;

// Classifies a local scale: unit, uniform, or non-uniform, with the mirrored bit for an odd number of negative
// axes. A uniform negative scale counts as non-uniform and mirrored.
TransformType ClassifyLocalScale(const Vector3f& scale);

// Position, rotation and scale relative to the parent, the parent link and the ordered children, the cached
// local-to-world matrix and the change notifications that tell components and descendants that something moved.
// Main thread only.
class Transform : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(Transform, Component, 4, false)

    using TransformComList = DynamicArray<ImmediateRef<Transform>>;

    Transform(MemLabelId label, ObjectCreationMode mode);
    ~Transform() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    uint32_t GetWantedMessages() override;
    void WantedMessagesChanged(uint32_t mask) override;

    // --- Hierarchy ------------------------------------------------------------------------------------------
    Transform* GetParent() const { return m_Father.Get(); }
    int GetChildrenCount() const { return int(m_Children.size()); }
    // The child at an index below the child count, resolved and stored back.
    Transform* GetChild(int index) const { return m_Children[size_t(index)].Get(); }
    TransformComList& GetChildrenInternal() { return m_Children; }
    ImmediateRef<Transform>& GetParentInternal() { return m_Father; }

    // Re-parents (null: becomes a root). With worldPositionStays the world pose is kept, else the local values.
    // Refused (false, with a logged error) while either game object is being destroyed or activated, and when the
    // new parent is this transform or one of its descendants.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    // Takes the transform out of its parent's children; m_Father is left as it is (used by destruction).
    void RemoveFromParent(bool notify);
    void SetAsFirstSibling();
    // Index of the first child entry equal to `child`, or -1.
    int FindChild(const Transform* child) const;
    // Erases the first equal child entry; no notification.
    void RemoveChild(const Transform* child);
    // True when `other` is this transform or one of its ancestors.
    bool IsChildOrSameTransform(const Transform* other) const;
    int GetDepth() const;
    // Path lookup below this transform ("a/b", "..", "../x"; a leading '/' searches from the active roots).
    Transform* Find(const char* path);
    // The same for a path of the given length (not necessarily terminated).
    Transform* Find(const char* path, size_t length);
    // To this transform's game object, then to every descendant's, depth first in child order.
    void BroadcastMessageAny(const MessageDefinition& message, MessageArgument& argument);

    // --- Change tracking and the cached matrix --------------------------------------------------------------
    void SendTransformChanged(TransformChangeMask mask);
    void SendPendingChanges();
    void MarkChangedRecursive();
    void SendBeforeParentChanged();
    void RecalculateTransformType();
    TransformType GetLocalTransformType() const { return TransformType(m_LocalType); }
    TransformChangeMask GetPendingChanges() const { return m_PendingChanges; }
    bool GetHasChanged() const { return hasChanged != 0; }
    void SetHasChanged(bool value) { hasChanged = value ? 1 : 0; }
    bool IsWorldMatrixCacheValid() const { return m_CachedWorldValid != 0; }
    bool WantsChangeMessage() const { return m_WantsChangeMessage != 0; }

    // Translation-rotation(-scale) of the local values; returns the local type.
    TransformType CalculateLocalMatrix(Matrix4x4f& out) const;
    // Local-to-world matrix and combined type, through the per-transform cache.
    TransformType CalculateTransformMatrix(Matrix4x4f& out);
    Matrix4x4f GetLocalToWorldMatrix();
    // Combines the types of the chain from `transform` to the root when `accumulated` has the mirrored bit.
    static TransformType FinalizeTransformType(TransformType accumulated, const Transform& transform);

    // --- Local values ---------------------------------------------------------------------------------------
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    Vector3f GetLocalEulerAngles() const;
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    void SetLocalScale(const Vector3f& scale);

    // --- World space ----------------------------------------------------------------------------------------
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    TransformType GetPositionAndRotationWithType(Vector3f& position, Quaternionf& rotation) const;
    Matrix3x3f GetWorldRotationAndScale() const;
    Matrix3x3f GetWorldScale() const;
    Vector3f GetWorldScaleLossy() const;

    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    TransformType CalculateTransformMatrixSplitScale(Matrix4x4f& matrix, Matrix4x4f& scaleMatrix,
                                                     float& uniformScale) const;
    TransformType GetWorldScaleMatrix(Matrix4x4f& out);

    void SetPosition(const Vector3f& position);
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationSafe(const Quaternionf& rotation);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    // Moves the transform so that the local point `offset` lands on `target`.
    void SetPositionWithLocalOffset(const Vector3f& target, const Vector3f& offset);
    Vector3f CalculatePositionWithLocalOffset(const Vector3f& target, const Vector3f& offset) const;
    // Local scale that best reproduces a world rotation-and-scale matrix under the current parent; no
    // notification. Skew is dropped.
    void SetLocalScaleForWorldMatrix(const Matrix3x3f& worldRotationAndScale);

    // Deferred setters for bulk writers: no notification, no cache invalidation; changes are recorded in the
    // pending mask and sent by SendPendingChanges on the root of the written hierarchy.
    void SetLocalPositionIfChanged(const Vector3f& position);
    void SetLocalRotationIfChanged(const Quaternionf& rotation);
    void SetLocalScaleIfChanged(const Vector3f& scale);

private:
    friend void MergeDuplicateTransform(Transform& duplicate, Transform& kept, bool copyLocal);

    void SendTransformChangedRecursive(TransformChangeMask mask);
    static TransformType CalculateTransformMatrixChain(Transform& transform, Matrix4x4f& out);
    void CalculateWorldRotationAndScaleRecursive(Matrix3x3f& out) const;
    Matrix4x4f CalculateWorldToLocalRecursive() const;

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedWorldMatrix;
    uint8_t m_CachedWorldType = 0;
    uint8_t m_CachedWorldValid = 0;
    uint8_t hasChanged = 0;
    uint8_t m_PendingChanges = 0;
    uint8_t m_LocalType = 0;
    uint8_t m_WantsChangeMessage = 0;
    TransformComList m_Children;
    ImmediateRef<Transform> m_Father;
};

// Path lookup starting at the active game objects; a leading '/' admits only roots.
Transform* FindActiveTransformWithPath(const char* path);
