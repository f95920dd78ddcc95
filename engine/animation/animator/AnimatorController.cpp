#include "engine/animation/animator/AnimatorController.h"

#include <new>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/animator/ConstantTransfer.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/core/log/Log.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"

namespace {

// The animator's class ID: curves of an Animator's own float fields drive controller parameters.
constexpr uint16_t kAnimatorClassIDForCurves = 95;

uint32_t CurveTypeOf(const GenericBinding& binding) {
    // The animator's placeholder curves (its class with custom type 8) take a curve and feed nothing.
    if (binding.classID == kAnimatorClassIDForCurves && binding.customType == 8) return kinetra::kNoValueType;
    if (binding.isPPtrCurve) return kinetra::kIntType;
    if (binding.classID == 4) { // Transform
        switch (binding.attribute) {
        case 1: return kinetra::kPositionType;
        case 2: return kinetra::kQuaternionType;
        case 3: return kinetra::kScaleType;
        default: break;
        }
    }
    return kinetra::kFloatType;
}

} // namespace

RuntimeAnimatorController::RuntimeAnimatorController(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode) {}

RuntimeAnimatorController::~RuntimeAnimatorController() { m_Users.NotifyUsers(); }

AnimatorController::AnimatorController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode) {}

AnimatorController::~AnimatorController() {
    NotifyUsers();
    UnlinkClips();
    DropAnimationSet();
    m_Controller = nullptr;
    m_Allocator.Reset();
}

void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    DropAnimationSet();
    NotifyUsers();
}

std::string AnimatorController::GetStringFromID(uint32_t id) const {
    auto it = m_TOS.find(id);
    return it == m_TOS.end() ? std::string() : it->second;
}

bool AnimatorController::SetAsset(kinetra::ControllerConstant* controller, uint32_t size) {
    NotifyUsers();
    DropAnimationSet();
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
    UnlinkClips();
    DropAnimationSet();
    m_AnimationClips = clips;
    NotifyUsers();
}

void AnimatorController::OnClipModified(void* user) {
    auto* self = static_cast<AnimatorController*>(user);
    self->UnlinkClips();
    self->DropAnimationSet();
    self->NotifyUsers();
}

void AnimatorController::UnlinkClips() {
    for (AnimationClip* clip : m_LinkedClips) clip->RemoveUser(this);
    m_LinkedClips.clear();
}

void AnimatorController::LinkClips() {
    UnlinkClips();
    for (const PPtr<AnimationClip>& reference : m_AnimationClips)
        if (AnimationClip* clip = reference.Get()) {
            clip->AddUser(this, &AnimatorController::OnClipModified);
            m_LinkedClips.push_back(clip);
        }
}

void AnimatorController::DropAnimationSet() {
    kinetra::DestroyAnimationSet(m_AnimationSet, m_SetAllocator);
    m_AnimationSet = nullptr;
}

std::vector<RuntimeAnimatorController::LeafClipReference> AnimatorController::GetLeafClips() const {
    std::vector<LeafClipReference> leaves;
    for (const PPtr<AnimationClip>& reference : m_AnimationClips) {
        AnimationClip* clip = reference.Get();
        leaves.push_back(LeafClipReference{clip != nullptr ? AnimationNameHash(clip->GetName()) : 0u, reference});
    }
    return leaves;
}

kinetra::AnimationSet* RuntimeAnimatorController::BuildAnimationSetFor(
    const kinetra::ControllerConstant& constant, const std::vector<std::pair<uint32_t, AnimationClip*>>& clips,
    kinetra::memory::Allocator& allocator) {
    std::vector<std::vector<kinetra::CurveBinding>> bindings(clips.size());
    std::vector<std::vector<int32_t>> objects(clips.size());
    std::vector<kinetra::LeafClip> leaves;
    for (size_t c = 0; c < clips.size(); ++c) {
        AnimationClip* clip = clips[c].second;
        const kinetra::ClipMuscleConstant* muscle = clip != nullptr ? clip->GetMuscleClip() : nullptr;
        if (muscle == nullptr || muscle->m_Clip.Get() == nullptr) continue;
        for (const GenericBinding& binding : clip->m_ClipBindingConstant.genericBindings) {
            kinetra::CurveBinding curve{binding.path, binding.attribute, CurveTypeOf(binding)};
            // A parameter curve: path 0 marks it, the attribute is the parameter's ID.
            if (binding.classID == kAnimatorClassIDForCurves) curve.m_Path = 0;
            bindings[c].push_back(curve);
        }
        for (const ObjectRef& object : clip->m_ClipBindingConstant.pptrCurveMapping)
            objects[c].push_back(object.instanceID);
        leaves.push_back(kinetra::LeafClip{clips[c].first, muscle, bindings[c].data(),
                                           static_cast<uint32_t>(bindings[c].size()), objects[c].data(),
                                           static_cast<uint32_t>(objects[c].size()), static_cast<int32_t>(c)});
    }
    return kinetra::BuildAnimationSet(constant, leaves.data(), static_cast<uint32_t>(leaves.size()), allocator);
}

const kinetra::AnimationSet* AnimatorController::GetAnimationSet() {
    if (m_AnimationSet != nullptr || m_Controller == nullptr) return m_AnimationSet;
    LinkClips();
    std::vector<std::pair<uint32_t, AnimationClip*>> clips;
    for (AnimationClip* clip : m_LinkedClips) clips.emplace_back(AnimationNameHash(clip->GetName()), clip);
    m_AnimationSet = BuildAnimationSetFor(*m_Controller, clips, m_SetAllocator);
    return m_AnimationSet;
}

template <class TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    if constexpr (TransferFunction::IsReading()) {
        NotifyUsers();
        UnlinkClips();
        DropAnimationSet();
        m_Controller = nullptr;
        m_Allocator.Reset();
        const uint64_t describable = uint64_t(transfer.GetCachedReader().GetRemainingBytes()) * 4 + 4096;
        if (m_ControllerSize <= describable) m_Allocator.Reserve(m_ControllerSize);
    }
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting()) {
        if (m_Controller == nullptr)
            m_Controller =
                ::new (m_Allocator.Allocate(sizeof(kinetra::ControllerConstant), 16)) kinetra::ControllerConstant();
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
