#include "engine/animation/animator/AnimatorController.h"

#include <new>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/animator/ConstantTransfer.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

RuntimeAnimatorController::RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode) {}

RuntimeAnimatorController::~RuntimeAnimatorController() {
    // Users that unlinked at an earlier notice are not told again; then every link goes.
    NotifyUsers();
    m_ClipLinks.Clear();
    m_Users.Clear();
}

void RuntimeAnimatorController::NotifyUsers() { m_Users.SendMessage(kOnDidModifyAnimatorController); }

void RuntimeAnimatorController::RefreshClipLinks() {
    m_ClipLinks.Clear();
    const std::vector<PPtr<AnimationClip>> clips = GetDependentClips();
    m_ClipLinks.Reserve(clips.size());
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference.Get())
            clip->AddUserList(m_ClipLinks);
}

void RuntimeAnimatorController::OnDidModifyMotion(Object* receiver, int, MessageArgument&) {
    static_cast<RuntimeAnimatorController*>(receiver)->ClipModified();
}

void RuntimeAnimatorController::InitializeClass() {
    // Registered on the abstract class: both kinds of controller take it.
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &RuntimeAnimatorController::OnDidModifyMotion, kNoParameter);
}

AnimatorController::AnimatorController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode) {}

AnimatorController::~AnimatorController() {
    NotifyUsers();
    GetClipLinks().Clear();
    DropClipSetBindings();
    m_Controller = nullptr;
    m_Allocator.Reset();
}

void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // The set is built at load (reading already dropped the old one and told the users); the animators already
    // playing it keep their binding. A clip woken later tells its change through the clip links made here.
    if (m_ClipSetBindings == nullptr && m_Controller != nullptr) GetClipSetBindings();
}

std::string AnimatorController::GetStringFromID(uint32_t id) const {
    auto it = m_TOS.find(id);
    return it == m_TOS.end() ? std::string() : it->second;
}

bool AnimatorController::SetAsset(kinetra::ControllerConstant* controller, uint32_t size) {
    NotifyUsers();
    DropClipSetBindings();
    if (controller != nullptr) {
        if (const char* fault = kinetra::ValidateControllerConstant(*controller)) {
            TAVRO_LOG_AT((std::string("AnimatorController '") + GetName() + "' refused: " + fault).c_str(), kError, GetInstanceID());
            m_Controller = nullptr;
            return false;
        }
    }
    m_Controller = controller;
    m_ControllerSize = size;
    return true;
}

void AnimatorController::SetAnimationClips(const std::vector<PPtr<AnimationClip>>& clips) {
    GetClipLinks().Clear();
    DropClipSetBindings();
    m_AnimationClips = clips;
    NotifyUsers();
}

void AnimatorController::ClipModified() {
    // The set holds the clips' compiled data: it goes with the change (and the changed clip may be going away, so
    // no link to it is kept); users are told first, the set is built again on the next request.
    NotifyUsers();
    GetClipLinks().Clear();
    DropClipSetBindings();
}

void AnimatorController::DropClipSetBindings() {
    DestroyClipSetBindings(m_ClipSetBindings, m_SetAllocator);
    m_ClipSetBindings = nullptr;
}

std::vector<RuntimeAnimatorController::LeafClipReference> AnimatorController::GetLeafClips() const {
    std::vector<LeafClipReference> leaves;
    for (const PPtr<AnimationClip>& reference : m_AnimationClips) {
        AnimationClip* clip = reference.Get();
        leaves.push_back(LeafClipReference{clip != nullptr ? AnimationNameHash(clip->GetName()) : 0u, reference});
    }
    return leaves;
}

std::vector<PPtr<AnimationClip>> RuntimeAnimatorController::ClipsByLeaf(const kinetra::ControllerConstant& constant,
                                                                       const std::vector<LeafClipReference>& clips,
                                                                       std::vector<int32_t>* clipIndices) {
    std::vector<uint32_t> leaves(kinetra::CountControllerLeaves(constant), 0);
    std::vector<uint32_t> named(leaves.size(), kinetra::kNoClip);
    if (!leaves.empty()) {
        kinetra::GetLeafClipIDs(constant, leaves.data());
        kinetra::GetLeafClipIndices(constant, named.data());
    }
    std::vector<PPtr<AnimationClip>> byLeaf(leaves.size());
    if (clipIndices != nullptr) clipIndices->assign(leaves.size(), -1);
    for (size_t leaf = 0; leaf < leaves.size(); ++leaf) {
        // A leaf that names its clip's place in the list plays that clip (when it is compiled).
        if (named[leaf] != kinetra::kNoClip && named[leaf] < clips.size()) {
            const PPtr<AnimationClip>& reference = clips[named[leaf]].m_Clip;
            const AnimationClip* clip = reference.Get();
            const kinetra::ClipMuscleConstant* muscle = clip != nullptr ? clip->GetRuntimeAsset() : nullptr;
            if (muscle != nullptr && muscle->m_Clip.Get() != nullptr) byLeaf[leaf] = reference;
            if (clipIndices != nullptr) (*clipIndices)[leaf] = int32_t(named[leaf]);
            continue;
        }
        // One that does not (the controllers our builder makes) plays the first compiled clip of its name.
        for (size_t i = 0; i < clips.size(); ++i) {
            const LeafClipReference& reference = clips[i];
            if (reference.m_LeafID != leaves[leaf]) continue;
            // A clip without compiled data plays nothing, but is still the one the leaf names.
            if (clipIndices != nullptr && (*clipIndices)[leaf] < 0) (*clipIndices)[leaf] = int32_t(i);
            AnimationClip* clip = reference.m_Clip.Get();
            const kinetra::ClipMuscleConstant* muscle = clip != nullptr ? clip->GetRuntimeAsset() : nullptr;
            if (muscle == nullptr || muscle->m_Clip.Get() == nullptr) continue;
            byLeaf[leaf] = reference.m_Clip;
            if (clipIndices != nullptr) (*clipIndices)[leaf] = int32_t(i);
            break;
        }
    }
    return byLeaf;
}

ClipSetBindings* RuntimeAnimatorController::BuildLeafClipSet(const kinetra::ControllerConstant& constant,
                                                             const std::vector<LeafClipReference>& clips,
                                                             kinetra::memory::Allocator& allocator) {
    // One entry per clip of the list, every clip's bindings merged; each leaf plays the entry of the clip it names
    // (by its place in the list, or the first compiled clip of its name).
    std::vector<int32_t> leafEntries;
    ClipsByLeaf(constant, clips, &leafEntries);
    std::vector<PPtr<AnimationClip>> list;
    list.reserve(clips.size());
    for (const LeafClipReference& clip : clips) list.push_back(clip.m_Clip);
    return BuildClipSetBindings(&constant, list.data(), static_cast<uint32_t>(list.size()), allocator, nullptr,
                                leafEntries.empty() ? nullptr : leafEntries.data());
}

const ClipSetBindings* AnimatorController::GetClipSetBindings() {
    if (m_ClipSetBindings != nullptr || m_Controller == nullptr) return m_ClipSetBindings;
    RefreshClipLinks();
    m_ClipSetBindings = BuildLeafClipSet(*m_Controller, GetLeafClips(), m_SetAllocator);
    return m_ClipSetBindings;
}

template <class TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    if constexpr (TransferFunction::IsReading()) {
        NotifyUsers();
        GetClipLinks().Clear();
        DropClipSetBindings();
        m_Controller = nullptr;
        m_Allocator.Reset();
        const uint64_t describable = uint64_t(transfer.GetCachedReader().GetRemainingBytes()) * 4 + 4096;
        if (m_ControllerSize <= describable) m_Allocator.Reserve(m_ControllerSize);
    }
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting()) {
        // The constant holds only counts and offsets: it needs their alignment (8, the offsets being 64-bit),
        // not a vector's.
        if (m_Controller == nullptr)
            m_Controller = ::new (m_Allocator.Allocate(sizeof(kinetra::ControllerConstant),
                                                       alignof(kinetra::ControllerConstant))) kinetra::ControllerConstant();
        void* previous = transfer.GetUserData();
        transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(&m_Allocator));
        TransferControllerConstant(transfer, *m_Controller, "m_Controller");
        transfer.SetUserData(previous);
    } else if constexpr (TransferFunction::IsTypeTreeTransfer()) {
        kinetra::ControllerConstant standIn;
        TransferControllerConstant(transfer, standIn, "m_Controller");
    }
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
    if constexpr (TransferFunction::IsReading()) {
        const char* fault = transfer.GetCachedReader().IsOutOfBounds()
                                ? "the data ends early"
                                : kinetra::ValidateControllerConstant(*m_Controller);
        if (fault != nullptr) {
            TAVRO_LOG_AT((std::string("AnimatorController '") + GetName() + "' refused: " + fault).c_str(), kError, GetInstanceID());
            m_Controller = nullptr;
            m_Allocator.Reset();
        }
    }
}

template void AnimatorController::Transfer(BinaryWriteTransfer&);
template void AnimatorController::Transfer(BinaryReadTransfer&);
template void AnimatorController::Transfer(PPtrRemapTransfer&);
template void AnimatorController::Transfer(TypeTreeTransfer&);
