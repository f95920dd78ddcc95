#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/ChainedAllocator.h"
#include "engine/animation/UserList.h"
#include "engine/animation/kinetra/KinetraAllocator.h"
#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"

class AnimationClip;
struct MessageArgument;
struct ClipSetBindings;
namespace kinetra {
struct ControllerConstant;
} // namespace kinetra

// What an Animator plays: a compiled controller (kinetra::ControllerConstant) and the clip set bindings tying its
// leaves to clips. Animators (and override controllers) link into its users list and hear
// "OnDidModifyAnimatorController" when the controller, or a clip it uses, changes or goes away; they then drop their
// binding and rebind on their next pass. Its clip links list is linked both ways with the user lists of the clips it
// plays, which tell it "OnDidModifyMotion". Main thread.
class RuntimeAnimatorController : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(RuntimeAnimatorController, NamedObject, 93, true)

public:
    RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode);
    ~RuntimeAnimatorController() override;

    // What the controller's leaves name a clip by (the clip's name hash) and the clip each plays, in clip order.
    struct LeafClipReference {
        uint32_t m_LeafID = 0;
        PPtr<AnimationClip> m_Clip;
    };

    virtual const kinetra::ControllerConstant* GetAsset() = 0;
    virtual const ClipSetBindings* GetClipSetBindings() = 0;
    virtual std::vector<PPtr<AnimationClip>> GetAnimationClips() const = 0;
    virtual std::vector<LeafClipReference> GetLeafClips() const = 0;
    virtual std::string GetStringFromID(uint32_t id) const = 0;

    UserList& GetUsers() { return m_Users; }
    // "OnDidModifyAnimatorController" to every user, the last linked first.
    void NotifyUsers();
    // The clips whose changes concern this controller (its clip links are made from them).
    virtual std::vector<PPtr<AnimationClip>> GetDependentClips() const = 0;
    // Links the clip links list anew with the user list of every dependent clip that resolves.
    void RefreshClipLinks();
    UserList& GetClipLinks() { return m_ClipLinks; }
    static void InitializeClass();

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

protected:
    // The clip list the clip set is built from: per leaf of the constant, the clip at the leaf's clip index when its
    // blend-tree node has one, else the first of the clips whose leaf ID the leaf names and that has muscle data (a
    // null reference where that clip has none, or none is found). clipIndices (when given) gets, per leaf, the
    // position in clips of the clip it names (by index; by name the first with muscle data, else the first), or -1.
    static std::vector<PPtr<AnimationClip>> ClipsByLeaf(const kinetra::ControllerConstant& constant,
                                                        const std::vector<LeafClipReference>& clips,
                                                        std::vector<int32_t>* clipIndices = nullptr);
    // The clip set of the clip list (GetAnimationClips: one entry per clip, numbered by its position, which clip
    // records, events and the clip-state queries go by), each leaf on the entry of the clip ClipsByLeaf finds.
    static ClipSetBindings* BuildLeafClipSet(const kinetra::ControllerConstant& constant,
                                             const std::vector<LeafClipReference>& clips,
                                             kinetra::memory::Allocator& allocator);

protected:
    // A clip it plays changed or goes away ("OnDidModifyMotion").
    virtual void ClipModified() = 0;

private:
    static void OnDidModifyMotion(Object* receiver, int messageID, MessageArgument& argument);

    UserList m_Users{this};
    UserList m_ClipLinks{this};
};

class AnimatorController : public RuntimeAnimatorController {
    TAVRO_DECLARE_OBJECT_CLASS(AnimatorController, RuntimeAnimatorController, 91, false)

public:
    AnimatorController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorController() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    const kinetra::ControllerConstant* GetAsset() override { return m_Controller; }
    // Built on first request (after load, or after a clip changed).
    const ClipSetBindings* GetClipSetBindings() override;
    std::vector<PPtr<AnimationClip>> GetAnimationClips() const override { return m_AnimationClips; }
    // The list GetAnimationClips copies, read in place: the clip events read it every frame, without a copy.
    const std::vector<PPtr<AnimationClip>>& GetAnimationClipList() const { return m_AnimationClips; }
    std::vector<LeafClipReference> GetLeafClips() const override;
    std::string GetStringFromID(uint32_t id) const override;
    std::vector<PPtr<AnimationClip>> GetDependentClips() const override { return GetAnimationClips(); }

    // Builders: a constant made in GetAllocator(), its clips and names. Checked like loaded data: a constant that
    // fails validation is refused with an error and false.
    kinetra::memory::ChainedAllocator& GetAllocator() { return m_Allocator; }
    bool SetAsset(kinetra::ControllerConstant* controller, uint32_t size);
    void SetAnimationClips(const std::vector<PPtr<AnimationClip>>& clips);
    std::map<uint32_t, std::string>& GetTOS() { return m_TOS; }

protected:
    void ClipModified() override;

private:
    void DropClipSetBindings();

    std::vector<PPtr<AnimationClip>> m_AnimationClips;
    kinetra::memory::ChainedAllocator m_Allocator{4096};
    kinetra::memory::KinetraAllocator m_SetAllocator;
    kinetra::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    ClipSetBindings* m_ClipSetBindings = nullptr;
    std::map<uint32_t, std::string> m_TOS;
};
