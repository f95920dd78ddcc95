#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix3x3.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/TransformType.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ImmediateRef.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/transform/TransformChangeMask.h"
#include "engine/core/transform/TransformMarkCount.h"
#include "engine/core/utility/DynamicArray.h"

class GameObject;
class MessageDefinition;
struct MessageArgument;

// The class ID of the canvas UI's rectangle transform, which derives from Transform.
inline constexpr int32_t kRectTransformClassID = 224;

// What a change scope root knows of the transforms in its scope (see "Deferred change walks" in Transform): kept
// apart from the root so that a transform which leaves the scope keeps reading the record it was counted in.
struct TransformScopeRecord {
    enum State : uint8_t { kRecording, kReady, kInvalid };
    // Moves of the root (or of what lies above it) not yet walked below it.
    uint32_t generation = 0;
    uint32_t references = 0;
    State state = kRecording;
    // False when a member takes change messages through a component not known to leave the hierarchy alone.
    bool deferrable = true;
    // The members a deferred walk must still reach, in the order a full walk reaches them: those that take change
    // messages and the nested scope roots.
    std::vector<Transform*> reached;
};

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
    // Refused (false): silently while either game object is being destroyed and when the new parent is this
    // transform or one of its descendants; with a logged error while either game object is being activated.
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
    bool GetHasChanged() const {
        TakeDeferredChange();
        return hasChanged != 0;
    }
    // Setting the flag (a script asking for a fresh look) also counts as a change within the transform's scope.
    void SetHasChanged(bool value) {
        TakeDeferredChange();
        hasChanged = value ? 1 : 0;
        if (value) {
            m_ChangedInScope = 1;
            NoteTransformMark();
        }
    }
    bool IsWorldMatrixCacheValid() const {
        TakeDeferredChange();
        return m_CachedWorldValid != 0;
    }
    // Moves on every time the cached local-to-world matrix is dropped (every change that reaches this transform
    // through a walk, a deferred walk's marks, MarkChangedRecursive, Reset). The matrix is only ever written while
    // the cache is not valid, so once GetLocalToWorldMatrix has answered, it answers the same bits for as long as
    // the stamp stands: a caller that keeps something made from the matrix reads the stamp after the matrix and
    // makes it again only when the stamp moved. Nothing clears it, unlike hasChanged, which any reader may take.
    // (The silent setters leave the cache, and so the matrix's answer, as it was; the stamp with it.)
    uint32_t GetWorldMatrixStamp() const {
        TakeDeferredChange();
        return m_WorldStamp;
    }
    // Asks the memory for what a walk over the hierarchy reads of this transform (its flags and its children), ahead
    // of the visit: a walk reaches each transform once, scattered over the heap.
    void PrefetchWalkState() const {
        __builtin_prefetch(&m_CachedWorldType);
        __builtin_prefetch(&m_Children);
    }

    // --- Deferred change walks ------------------------------------------------------------------------------
    // A move of a scope root (or above it) need not walk the transforms of its scope when nothing there would take
    // a message: once a full walk has reached every transform of the scope, each is counted in the root's record,
    // and a later move of the root only advances the record's generation. A transform whose generation lags behind
    // its record's takes the walk's marks (hasChanged, the world matrix cache dropped) when anything reads or writes
    // them, so every reader sees what the full walk would have left. The walk still reaches, in its own order, the
    // members that take change messages and the nested scope roots. Anything that could make the record miss a
    // transform or a message drops it, and the next move walks in full and records again: a child added, removed
    // or reordered, a scope root set or cleared, changes left pending on a member, a member's listeners changed,
    // a member destroyed, a change that carries the parent bits.
    // Component classes whose change message handler neither changes the hierarchy nor leaves changes pending may
    // be reached by a deferred walk; members with other handlers keep their scope walked in full.
    static void AllowDeferredChangeMessages(int32_t classID);
    // Listeners may keep back what they do on a change message until something reads their result (the physics
    // colliders place their shapes when physics next looks). They then rely on every change of a transform being
    // followed at once by its message; a write whose message comes later or never (the ...WithoutNotification and
    // ...IfChanged setters, the deferred setters, the load-time repairs, Reset) first runs the hook, armed by
    // ArmSilentWriteHook, so the kept-back work sees the transforms as its messages left them.
    static void SetSilentWriteHook(void (*hook)());
    static void ArmSilentWriteHook() { s_SilentWriteArmed = true; }
    // Runs the armed hook now, on the main thread, before silent writes made on other threads (the animators'
    // write-back jobs): they then find it disarmed, and the hook's work never runs off the main thread.
    static void PrepareSilentWrites() { BeforeSilentWrite(); }
    // The record this transform keeps as a scope root (null when none).
    const TransformScopeRecord* GetOwnScopeRecord() const { return m_OwnRecord; }
    // The components or the component list of this transform's game object changed.
    void ListenersChanged() { DropScopeRecord(m_Scope); }
    // The stored byte; non-zero when "OnTransformChanged" is sent.
    uint8_t WantsChangeMessage() const { return m_WantsChangeMessage; }

    // --- Change scopes ----------------------------------------------------------------------------------------
    // A scope root lets the transforms below it (down to the next scope root) tell a move relative to it from a move
    // of the root or of what lies above it: a change walk marks a transform "changed within its scope" when the
    // change started at the transform itself or at one strictly between it and its nearest scope root (a transform
    // with changes of its own pending counts as a start). A scope root never moves within its own scope. A user
    // that keeps something relative to the root (a UI panel's widgets, their places in the panel) skips its work
    // when only hasChanged is set. New transforms, MarkChangedRecursive, SetHasChanged(true) and a root set or
    // cleared above count as changes within the scope. The silent setters (...WithoutNotification) mark nothing, as
    // they leave hasChanged alone.
    void SetChangeScopeRoot(bool value);
    bool IsChangeScopeRoot() const { return m_IsScopeRoot != 0; }
    bool GetChangedInScope() const { return m_ChangedInScope != 0; }
    // What changed since the last call, both flags cleared: 0 nothing, 1 only hasChanged (every change came from the
    // nearest scope root or above it), 2 a change within the scope. From then on the transform's marks move the
    // transform mark count (TransformMarkCount.h).
    int TakeChange() {
        TakeDeferredChange();
        const int change = m_ChangedInScope ? 2 : hasChanged ? 1 : 0;
        hasChanged = 0;
        m_ChangedInScope = 0;
        m_MarksWatched = 1;
        return change;
    }
    // True when `root` is this transform or one of its ancestors and a scope root, with no other scope root between.
    bool IsInScopeOf(const Transform* root) const;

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
    // GetRotation and TransformPoint(point) in one pass up the ancestors, each with the same products in the same
    // order as alone (so the same results): a collider placing its shape after every move asks for both.
    void GetRotationAndTransformPoint(const Vector3f& point, Quaternionf& rotation, Vector3f& worldPoint) const;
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

    // --- Stored form ----------------------------------------------------------------------------------------
    // The Component part, the local rotation, position and scale (ten floats, read as stored, then the scale
    // class recomputed), and, unless the copy is in memory (transfer option 0x4000), the children and the parent
    // as references. Reading sends no notification; the loader awakens and repairs afterwards.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        if constexpr (!TransferFunction::IsRemapPPtrTransfer()) {
            TransferLocalValue(transfer, m_LocalRotation, "m_LocalRotation");
            TransferLocalValue(transfer, m_LocalPosition, "m_LocalPosition");
            TransferLocalValue(transfer, m_LocalScale, "m_LocalScale");
            if constexpr (TransferFunction::IsReading())
                RecalculateTransformType();
        }
        if (transfer.IsCloningObject())
            return;
        TransferChildren(transfer);
        transfer.Transfer(m_Father, "m_Father", kFatherMetaFlags);
    }

    // Deferred setters for bulk writers: no notification, no cache invalidation; changes are recorded in the
    // pending mask and sent by SendPendingChanges on the root of the written hierarchy.
    void SetLocalPositionIfChanged(const Vector3f& position);
    void SetLocalRotationIfChanged(const Quaternionf& rotation);
    void SetLocalScaleIfChanged(const Vector3f& scale);
    // The same without the comparison: store and record the change (a rotation also records a scale change while
    // the scale is mirrored). The canvas UI's rectangle transform, which derives its local position and scale from
    // its layout values, and the animator's direct writes use them.
    void SetLocalPositionDeferred(const Vector3f& position) {
        BeforeSilentWrite();
        m_LocalPosition = position;
        m_PendingChanges |= kChangedPosition;
        DropScopeRecord(m_Scope);
    }
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale) {
        BeforeSilentWrite();
        m_LocalScale = scale;
        m_PendingChanges |= kChangedScale;
        DropScopeRecord(m_Scope);
        RecalculateTransformType();
    }

protected:
    // The same, with the message sent at once: nothing can read between the two.
    void SetLocalPositionAndSend(const Vector3f& position, TransformChangeMask mask) {
        m_LocalPosition = position;
        m_PendingChanges |= kChangedPosition;
        DropScopeRecord(m_Scope);
        SendTransformChanged(mask);
    }
    // Any non-zero byte means "send": a Transform stores its wanted-message bit as it is (8), a RectTransform 1.
    void SetWantsChangeMessage(uint8_t wants) {
        if (m_WantsChangeMessage != wants)
            DropScopeRecord(m_Scope);
        m_WantsChangeMessage = wants;
    }

private:
    // The deferred rotation write: the rotation stored, its change recorded, and a change of the scale's frame with it
    // when `mirrored`.
    void WriteLocalRotationDeferred(const Quaternionf& rotation, bool mirrored);
    static void BeforeSilentWrite() {
        if (s_SilentWriteArmed)
            RunSilentWriteHook();
    }
    static void RunSilentWriteHook();
    static bool s_SilentWriteArmed;
    // The notifying setters' write, without the hook: their message follows at once.
    void WritePosition(const Vector3f& position);
    void WriteRotation(const Quaternionf& rotation);
    // The marks of the root's moves this transform has not taken yet (see "Deferred change walks").
    void TakeDeferredChange() const {
        if (m_Scope != nullptr && m_ScopeGeneration != m_Scope->generation) [[unlikely]] {
            m_ScopeGeneration = m_Scope->generation;
            hasChanged = 1;
            DropWorldCache();
        }
    }
    // The matrix cache dropped, and the stamp moved with it (GetWorldMatrixStamp).
    void DropWorldCache() const {
        m_CachedWorldValid = 0;
        ++m_WorldStamp;
        if (m_MarksWatched != 0)
            NoteTransformMark();
    }
    static void DropScopeRecord(TransformScopeRecord* record) {
        // Relaxed atomic: the animators' write-back jobs store into transforms of one scope from several threads
        // at once (all storing the same value; the main thread reads it only after they finished).
        if (record != nullptr)
            std::atomic_ref<TransformScopeRecord::State>(record->state)
                .store(TransformScopeRecord::kInvalid, std::memory_order_relaxed);
    }
    // The record holding this transform's children: its own as a scope root, else its own scope's.
    TransformScopeRecord* ChildrenScopeRecord() const { return m_IsScopeRoot ? m_OwnRecord : m_Scope; }
    // The children changed (added, removed, reordered): the record they are counted in no longer holds.
    void ChildrenChanged() { DropScopeRecord(ChildrenScopeRecord()); }
    void JoinScopeRecord(TransformScopeRecord* record);
    static void ReleaseScopeRecord(TransformScopeRecord* record);
    bool TakesDeferredMessagesOnly() const;
    struct ChangeWalk;
    static bool VisitForChange(Transform& transform, ChangeWalk& walk);
    static void WalkForChange(Transform& from, ChangeWalk& walk, bool skipFirst);
    void WalkScopeDeferred(TransformChangeMask passed);

    // Meta flags of the stored form: the local values are shown as vectors ("m_LocalRotation" and the others
    // also get 0x200000 on their own node); the parent is hidden and debug-only.
    static constexpr int32_t kLocalValueMetaFlags = 0x800;
    static constexpr int32_t kLocalValueNodeFlag = 0x200000;
    static constexpr int32_t kFatherMetaFlags = 0x10001;

    template <class TransferFunction, class Value>
    static void TransferLocalValue(TransferFunction& transfer, Value& value, const char* name) {
        if constexpr (TransferFunction::IsTypeTreeTransfer()) {
            transfer.BeginTransfer(name, Value::GetTypeString(), &value, kLocalValueMetaFlags);
            transfer.GetActiveNode()->m_MetaFlags |= kLocalValueNodeFlag;
            value.Transfer(transfer);
            transfer.EndTransfer();
        } else {
            transfer.Transfer(value, name, kLocalValueMetaFlags);
        }
    }

    template <class TransferFunction> void TransferChildren(TransferFunction& transfer) {
        if constexpr (requires(TransferFunction & t) { t.GetCachedReader().GetActiveResourceImage(); }) {
            if (transfer.GetCachedReader().GetActiveResourceImage() != nullptr) {
                ReadChildrenFromResourceImage(transfer.GetCachedReader());
                return;
            }
        }
        transfer.Transfer(m_Children, "m_Children", kHierarchyLinkMetaFlags);
    }

    // In resource-image mode the children are a count and an offset into the image, which holds one 32-bit word
    // per child. Those words cannot be lent as the array's storage here (a reference is pointer-sized), so each is
    // taken as an instance ID into owned storage; the mode is cleared afterwards.
    template <class Reader> void ReadChildrenFromResourceImage(Reader& reader) {
        int32_t count = 0, offset = 0;
        reader.Read(count);
        reader.Read(offset);
        m_Children.clear();
        if (count > 0 && offset >= 0) {
            const uint8_t* words = reader.FetchResourceImageData(size_t(offset), size_t(count) * sizeof(int32_t));
            if (words != nullptr)
                SetChildrenFromInstanceIDWords(words, size_t(count));
        }
        reader.ClearActiveResourceImage();
    }
    void SetChildrenFromInstanceIDWords(const uint8_t* words, size_t count);

    friend void MergeDuplicateTransform(Transform& duplicate, Transform& kept, bool copyLocal);

    // After reading from a file: drops the link that closes a cycle through this transform's parents, then every
    // link below it that is not a tree link (to itself or an ancestor, to a transform with another parent, repeated),
    // each with a logged error, so that every later walk over the loaded data is bounded.
    void RepairLoadedHierarchy();
    void BreakParentCycle();
    // The change message to this transform alone; answers the mask its children receive. The walk's own bit beside
    // the mask tells whether the change started within this transform's scope (and then within its children's).
    TransformChangeMask SendTransformChangedToSelf(TransformChangeMask passed);
    // The change message to the components that take it and the parent messages, as SendTransformChangedToSelf
    // decided.
    void SendChangeMessages(TransformChangeMask messageMask);
    static TransformType CalculateTransformMatrixChain(Transform& transform, Matrix4x4f& out);
    // Over the ancestors from the root down (loops, whatever the depth).
    void CalculateWorldRotationAndScaleRecursive(Matrix3x3f& out) const;
    Matrix4x4f CalculateWorldToLocalRecursive() const;

    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedWorldMatrix;
    uint8_t m_CachedWorldType = 0;
    // Both may take a deferred walk's marks on a read.
    mutable uint8_t m_CachedWorldValid = 0;
    mutable uint8_t hasChanged = 0;
    uint8_t m_PendingChanges = 0;
    uint8_t m_LocalType = 0;
    uint8_t m_WantsChangeMessage = 0;
    // Two bits of one byte, so the transform keeps its size. m_MarksWatched is set by the first TakeChange: from
    // then on this transform's cache drops move the transform mark count.
    uint8_t m_IsScopeRoot : 1 = 0;
    uint8_t m_MarksWatched : 1 = 0;
    uint8_t m_ChangedInScope = 1;
    mutable uint32_t m_ScopeGeneration = 0;
    mutable uint32_t m_WorldStamp = 0;
    TransformScopeRecord* m_Scope = nullptr;
    TransformScopeRecord* m_OwnRecord = nullptr;
    TransformComList m_Children;
    ImmediateRef<Transform> m_Father;
};

// Path lookup starting at the active game objects; a leading '/' admits only roots.
Transform* FindActiveTransformWithPath(const char* path);
