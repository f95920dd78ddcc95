#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurveRecords.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/core/utility/DynamicArray.h"

class CachedStreamReader;

// One row of an override table: the base controller's clip and the clip that plays in its place.
struct AnimationClipOverride {
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

TAVRO_ANIMATION_RECORD_MINIMUM(AnimationClipOverride, 16, true)
static_assert(sizeof(AnimationClipOverride) == 8, "a row is two instance IDs, as a resource image stores it");

// A controller that plays the state machines, layers and parameters of another controller (m_Controller, possibly
// an override controller itself) with some clips swapped: every clip its table names as an original plays the
// table's override instead (the first row naming it wins; an override that does not resolve leaves the original).
// Animators use it like any controller. The animation set is built on the first request and kept; a change of the
// base controller or of a clip it plays drops it, after telling this controller's own users so that no animator
// keeps evaluating with a freed set. Main thread.
class AnimatorOverrideController : public RuntimeAnimatorController {
    TAVRO_DECLARE_OBJECT_CLASS(AnimatorOverrideController, RuntimeAnimatorController, 221, false)

public:
    AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;

    // Links with the base controller and tells this controller's users to rebind.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    const kinetra::ControllerConstant* GetAsset() override;
    const ClipSetBindings* GetClipSetBindings() override;
    // The base's clips with the table applied, in the base's order.
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override;
    std::vector<LeafClipReference> GetLeafClips() const override;
    // As GetAnimationClips, but an override replaces its original whether or not it resolves.
    std::vector<PPtr<AnimationClip>> GetDependencyClips() const;
    std::vector<PPtr<AnimationClip>> GetDependentClips() const override { return GetDependencyClips(); }
    std::string GetStringFromID(uint32_t id) const override;

    RuntimeAnimatorController* GetController() const { return m_Controller.Get(); }
    void SetController(RuntimeAnimatorController* controller);
    const DynamicArray<AnimationClipOverride>& GetClips() const { return m_Clips; }
    void SetClips(const std::vector<AnimationClipOverride>& clips);

    // Whether the built set exists (for callers that must not trigger a build).
    bool HasClipSetBindings() const { return m_ClipSetBindings != nullptr; }
    // Drops the built set; users are told first.
    void ClearClipSetBindings();

    static void InitializeClass();

    // The read of the table while the reader is in resource-image mode (the read transfer calls it then): the row
    // count and a byte offset from the stream, the rows (two instance IDs each) from the image; the mode ends.
    static void ReadClipsFromResourceImage(CachedStreamReader& reader, DynamicArray<AnimationClipOverride>& clips);

protected:
    void ClipModified() override;

private:
    // "OnDidModifyAnimatorController" from the base and "OnDidModifyMotion" from a clip it plays.
    static void OnBaseOrClipModified(Object* receiver, int, MessageArgument& argument);
    void CreateClipSetBindings();
    void RegisterClipDependencies();
    void LinkBase();
    void UnlinkBase();
    std::vector<LeafClipReference> ApplyOverrides(bool requireResolved) const;
    // The base, marked as being visited (null without one, or when the bases lead back here); unmark after use.
    RuntimeAnimatorController* EnterBase() const;

    PPtr<RuntimeAnimatorController> m_Controller;
    DynamicArray<AnimationClipOverride> m_Clips{kMemDynamicArray};
    ClipSetBindings* m_ClipSetBindings = nullptr;
    kinetra::memory::KinetraAllocator m_SetAllocator;
    UserListNode m_BaseLink{this}; // in the base's users list
    mutable bool m_Visiting = false;              // inside a call to the base (circle guard)
};
