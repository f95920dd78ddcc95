#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/animation/AnimationCurveRecords.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/Motion.h"
#include "engine/core/math/AABB.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/core/utility/DynamicArray.h"

namespace kinetra {
struct ClipMuscleConstant;
}
struct CompressedAnimationCurve;
class AnimationState;

// One property that a muscle clip's curve animates: `path` is the CRC-32 of the transform path below the animated
// root, `attribute` 1 to 3 for position, rotation and scale, the CRC-32 of the field path for fields, or what a
// custom binding defines. 20 bytes in the stream.
struct GenericBinding {
    uint32_t path = 0;
    uint32_t attribute = 0;
    AnimationObjectRef script;
    uint16_t classID = 0;
    uint8_t customType = 0;
    uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.TransferWithTypeString(script, "script", "PPtr<Object>");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};
TAVRO_ANIMATION_RECORD_MINIMUM(GenericBinding, 20, true)

struct AnimationClipBindingConstant {
    DynamicArray<GenericBinding> genericBindings;
    DynamicArray<ObjectRef> pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

// The legacy states that play a clip, linked into it so that a change or destruction of the clip reaches them.
struct ClipUserNode {
    ClipUserNode* prev = nullptr;
    ClipUserNode* next = nullptr;
    AnimationState* state = nullptr;
    bool IsLinked() const { return prev != nullptr; }
    void Unlink();
};
struct ClipUserList {
    ClipUserNode head;
    ClipUserList() { head.prev = head.next = &head; }
    // Every node still linked is cut loose (its states must not point into a freed list), then the head is cleared.
    ~ClipUserList();
    ClipUserList(const ClipUserList&) = delete;
    ClipUserList& operator=(const ClipUserList&) = delete;
    bool empty() const { return head.next == &head; }
    void push_back(ClipUserNode& node);
};

// Called with (clip, its user list) when a clip was loaded or modified, and with (null, list) when it is destroyed.
using DidModifyClipCallback = void (*)(class AnimationClip* clip, ClipUserList& users);
void SetDidModifyClipCallback(DidModifyClipCallback callback);
DidModifyClipCallback GetDidModifyClipCallback();

// The asset of one animation: keyframe curves for rotations, positions, scales, float properties and object
// references, events, sample rate, wrap mode and bounds, and for the state-machine animator a muscle clip kept in the
// clip's own chained allocator with the bindings of its curves. Loaded from serialized files (rotation curves may be
// stored compressed), played by legacy Animation states and by the animator. Main thread, except the read transfer.
class AnimationClip : public Motion {
    TAVRO_DECLARE_OBJECT_CLASS(AnimationClip, Motion, 74, false)

public:
    enum { kLegacy = 1, kGeneric = 2, kHumanoid = 3 };

    AnimationClip(MemLabelId label, ObjectCreationMode mode);
    ~AnimationClip() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // Defined with the stored form (AnimationClipTransfer.cpp) for the four transfer kinds.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // (start, stop) of the curves' keys, object-reference keys (their last key held one sample longer) and events;
    // (0, 1) when there is none. Cached until the clip changes.
    std::pair<float, float> GetRange();
    // The muscle clip's stop minus start time for animator clips that have one, else the stop time of GetRange.
    float GetLength();
    bool HasAnimationEvents() const { return !m_Events.empty(); }
    // Fires the events of the window (from, to] at the receiver (a window with from > to wrapped past the end).
    void FireAnimationEvents(float from, float to, Component* receiver);
    kinetra::ClipMuscleConstant* GetRuntimeAsset() const;
    // The clip's own virtual (after Motion's AddUserList): true for generic and humanoid clips.
    virtual bool IsAnimatorMotion() const { return m_AnimationType == kGeneric || m_AnimationType == kHumanoid; }
    void ClearCurves();
    void ClipWasModified(bool releaseMuscleData);

    // The conversions the stored form uses when m_Compressed is set. Decompression skips (and reports) a damaged
    // compressed curve, leaving a rotation curve without keys in its place.
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& out);
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& in);

    kinetra::ClipMuscleConstant* GetMuscleClip() const { return m_MuscleClip; }
    // Attaches a default muscle clip from the clip's allocator when it has none (used by writers and builders).
    kinetra::ClipMuscleConstant* GetOrCreateMuscleClip();
    kinetra::memory::ChainedAllocator& GetClipAllocator() { return m_ClipAllocator; }
    ClipUserList& GetAnimationStateList() { return m_AnimationStateList; }

    kinetra::memory::ChainedAllocator m_ClipAllocator{4096};
    // Declared before the curves and events, so it lets its states go once they are destroyed and before the
    // allocator goes.
    ClipUserList m_AnimationStateList;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    // The curve lists and events are charged to the animation label.
    template <class T> using AnimationVector = std::vector<T, StlAllocator<T, kMemAnimation>>;
    AnimationVector<QuaternionCurve> m_RotationCurves;
    AnimationVector<Vector3Curve> m_PositionCurves;
    AnimationVector<Vector3Curve> m_ScaleCurves;
    AnimationVector<FloatCurve> m_FloatCurves;
    AnimationVector<PPtrCurve> m_PPtrCurves;
    AnimationVector<AnimationEvent> m_Events;
    int32_t m_AnimationType = kLegacy;
    kinetra::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    AABB m_Bounds;

private:
    void ReleaseMuscleData();
};
