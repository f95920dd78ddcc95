#include "engine/animation/animator/AnimatorOverrideController.h"

#include <cstring>
#include <type_traits>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

AnimatorOverrideController::AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_SetAllocator(label) {}

AnimatorOverrideController::~AnimatorOverrideController() {
    // The set goes first (its users hear while it exists), then the link to the base; the table's storage goes with
    // the member, and the controller's own destructor tells the users once more and unlinks the clips.
    ClearClipSetBindings();
    UnlinkBase();
}

void AnimatorOverrideController::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // A set built before this load (from the table as it was) no longer matches what was loaded.
    ClearClipSetBindings();
    LinkBase();
    NotifyUsers();
}

void AnimatorOverrideController::LinkBase() {
    UnlinkBase();
    RuntimeAnimatorController* base = m_Controller.Get();
    if (base == nullptr || base == this) return;
    base->GetUsers().AddUser(m_BaseLink);
}

// A base destroyed meanwhile unlinked the node as its users list went.
void AnimatorOverrideController::UnlinkBase() { m_BaseLink.Clear(); }

void AnimatorOverrideController::InitializeClass() {
    // Both drop the built set only; a clip's change leaves the dependency links, which the next build re-links.
    RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, &AnimatorOverrideController::OnBaseOrClipModified,
                           kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &AnimatorOverrideController::OnBaseOrClipModified,
                           kNoParameter);
}

void AnimatorOverrideController::SetController(RuntimeAnimatorController* controller) {
    ClearClipSetBindings();
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    LinkBase();
    NotifyUsers();
}

void AnimatorOverrideController::SetClips(const std::vector<AnimationClipOverride>& clips) {
    ClearClipSetBindings();
    m_Clips.assign(clips.data(), clips.data() + clips.size());
    NotifyUsers();
}

void AnimatorOverrideController::OnBaseOrClipModified(Object* receiver, int, MessageArgument&) {
    static_cast<AnimatorOverrideController*>(receiver)->ClearClipSetBindings();
}

// A clip going away unlinks itself from the dependency list as its own list goes.
void AnimatorOverrideController::ClipModified() { ClearClipSetBindings(); }

void AnimatorOverrideController::ClearClipSetBindings() {
    if (m_ClipSetBindings == nullptr) return;
    // Animators that bound the set drop it before it is freed.
    NotifyUsers();
    DestroyClipSetBindings(m_ClipSetBindings, m_SetAllocator);
    m_ClipSetBindings = nullptr;
}

RuntimeAnimatorController* AnimatorOverrideController::EnterBase() const {
    RuntimeAnimatorController* base = m_Controller.Get();
    if (base == nullptr) return nullptr;
    // Overrides naming each other in a circle (bad data) would recurse without end: the circle has no base.
    if (m_Visiting) {
        TAVRO_LOG_AT("AnimatorOverrideController: its base controllers form a circle", kError, GetInstanceID());
        return nullptr;
    }
    m_Visiting = true;
    return base;
}

const kinetra::ControllerConstant* AnimatorOverrideController::GetAsset() {
    RuntimeAnimatorController* base = EnterBase();
    if (base == nullptr) return nullptr;
    const kinetra::ControllerConstant* asset = base->GetAsset();
    m_Visiting = false;
    return asset;
}

std::string AnimatorOverrideController::GetStringFromID(uint32_t id) const {
    RuntimeAnimatorController* base = EnterBase();
    if (base == nullptr) return std::string();
    std::string name = base->GetStringFromID(id);
    m_Visiting = false;
    return name;
}

std::vector<RuntimeAnimatorController::LeafClipReference>
AnimatorOverrideController::ApplyOverrides(bool requireResolved) const {
    RuntimeAnimatorController* base = EnterBase();
    if (base == nullptr) return {};
    // A base that is an override controller has applied its own table already.
    std::vector<LeafClipReference> leaves = base->GetLeafClips();
    m_Visiting = false;
    for (LeafClipReference& leaf : leaves) {
        for (const AnimationClipOverride& row : m_Clips) {
            if (row.m_OriginalClip.GetInstanceID() != leaf.m_Clip.GetInstanceID()) continue;
            if (!requireResolved || row.m_OverrideClip.Get() != nullptr) leaf.m_Clip = row.m_OverrideClip;
            break; // the first row naming the original wins
        }
    }
    return leaves;
}

std::vector<RuntimeAnimatorController::LeafClipReference> AnimatorOverrideController::GetLeafClips() const {
    return ApplyOverrides(true);
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::GetAnimationClips() const {
    std::vector<PPtr<AnimationClip>> clips;
    for (const LeafClipReference& leaf : ApplyOverrides(true)) clips.push_back(leaf.m_Clip);
    return clips;
}

std::vector<PPtr<AnimationClip>> AnimatorOverrideController::GetDependencyClips() const {
    std::vector<PPtr<AnimationClip>> clips;
    for (const LeafClipReference& leaf : ApplyOverrides(false)) clips.push_back(leaf.m_Clip);
    return clips;
}

void AnimatorOverrideController::RegisterClipDependencies() { RefreshClipLinks(); }

void AnimatorOverrideController::CreateClipSetBindings() {
    ClearClipSetBindings();
    RuntimeAnimatorController* base = m_Controller.Get();
    const kinetra::ControllerConstant* constant = GetAsset();
    // Without a base (or one without data) there is nothing to play, and a table of overrides has nothing to
    // override: it is emptied, storage and all.
    if (base == nullptr || constant == nullptr) {
        m_Clips.clear();
        return;
    }
    RegisterClipDependencies();
    m_ClipSetBindings = BuildLeafClipSet(*constant, GetLeafClips(), m_SetAllocator);
}

const ClipSetBindings* AnimatorOverrideController::GetClipSetBindings() {
    if (m_ClipSetBindings == nullptr) CreateClipSetBindings();
    return m_ClipSetBindings;
}

template <class TransferFunction> void AnimatorOverrideController::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading()) ClearClipSetBindings();
    transfer.Transfer(m_Controller, "m_Controller");
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>) {
        if (transfer.GetCachedReader().GetActiveResourceImage() != nullptr) {
            ReadClipsFromResourceImage(transfer.GetCachedReader(), m_Clips);
            return;
        }
    }
    transfer.Transfer(m_Clips, "m_Clips");
}

// In resource-image mode the stream holds the row count and a byte offset into the image, where the rows lie as
// two instance IDs each. They are copied, not viewed: the image is freed when its file's stream is unloaded, which
// the loaded controller outlives. The mode ends with the read.
void AnimatorOverrideController::ReadClipsFromResourceImage(CachedStreamReader& reader,
                                                            DynamicArray<AnimationClipOverride>& clips) {
    int32_t count = 0, offset = 0;
    reader.Read(count);
    reader.Read(offset);
    clips.clear();
    if (count > 0 && offset >= 0) {
        const size_t bytes = size_t(uint64_t(count) * sizeof(AnimationClipOverride));
        if (const uint8_t* rows = reader.FetchResourceImageData(size_t(offset), bytes)) {
            clips.resize(size_t(count));
            std::memcpy(static_cast<void*>(clips.data()), rows, bytes);
        }
    }
    reader.ClearActiveResourceImage();
}

template void AnimatorOverrideController::Transfer(BinaryWriteTransfer&);
template void AnimatorOverrideController::Transfer(BinaryReadTransfer&);
template void AnimatorOverrideController::Transfer(PPtrRemapTransfer&);
template void AnimatorOverrideController::Transfer(TypeTreeTransfer&);
