#include "engine/animation/animator/Animator.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/animation/AnimationBindingCache.h"
#include "engine/animation/AnimatedValueWriters.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorSceneBindings.h"
#include "engine/animation/KinetraValues.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/animator/AvatarRootSearch.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/BlendTree.h"
#include "engine/animation/kinetra/ClipEvaluation.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/animation/kinetra/HumanBody.h"
#include "engine/animation/kinetra/HumanIK.h"
#include "engine/animation/kinetra/KinetraMath.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/messages/MessageArgument.h"
#include "engine/core/object/messages/MessageDefinition.h"
#include "engine/core/object/messages/MessageHandler.h"
#include "engine/core/object/messages/Messages.h"
#include "engine/core/object/hooks/ITimeManager.h"
#include "engine/core/object/hooks/RootMotionData.h"
#include "engine/core/transform/Transform.h"
#include "engine/player/TimeManager.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TypeTreeTransfer.h"


namespace {

// Bound: the avatar memory exists and the controller binding attached its memory to it.
bool HoldsControllerMemory(const AnimatorBindings& set) {
    return set.m_AvatarMemory != nullptr && !set.m_AvatarMemory->m_ControllerMemory.IsNull();
}

} // namespace

kinetra::ControllerMemory* AnimatorBindings::ControllerMemory() const {
    return m_AvatarMemory != nullptr ? m_AvatarMemory->m_ControllerMemory.Get() : nullptr;
}

kinetra::ControllerWorkspace* AnimatorBindings::ControllerWorkspace() const {
    return m_AvatarWorkspace != nullptr ? m_AvatarWorkspace->m_ControllerWorkspace : nullptr;
}

EvaluationConstant* AnimatorBindings::Evaluation() const {
    return m_ClipBindings != nullptr ? m_ClipBindings->valueBindings : nullptr;
}

Transform* Animator::OwnTransform() const {
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

Animator::Animator(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animator::~Animator() {
    RemoveFromManager();
    ClearBindings();
    ClearRenderers();
}

void Animator::Reset() {
    m_CullingMode = kAlwaysAnimate;
    m_UpdateMode = kNormal;
    m_ApplyRootMotion = true;
    m_HasTransformHierarchy = true;
}

template <class TransferFunction> void Animator::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    // The two flags are marked in the type tree as stored files mark them.
    constexpr int32_t kStoredFlagMeta = 0x800000;
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kStoredFlagMeta);
    transfer.Align();
    // The stored form has no alignment after the last two flags: the object ends right after them.
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kStoredFlagMeta);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

template void Animator::Transfer(BinaryWriteTransfer&);
template void Animator::Transfer(BinaryReadTransfer&);
template void Animator::Transfer(PPtrRemapTransfer&);
template void Animator::Transfer(TypeTreeTransfer&);

void Animator::AwakeFromLoad(AwakeFromLoadMode mode) {
    Super::AwakeFromLoad(mode);
    // A loaded update mode may name the other list: leave the one it does not name, and join again below.
    const bool inNamedList = m_UpdateMode == kAnimatePhysics                               ? m_PhysicsListIndex >= 0
                             : m_UpdateMode == kNormal || m_UpdateMode == kUnscaledTime ? m_NormalListIndex >= 0
                                                                                           : false;
    if (!inNamedList) RemoveFromManager();
    Rebind();
    InitializeVisibilityCulling();
    UpdateInManagerState();
}

void Animator::UpdateInManagerState() {
    const bool should = HasControllerReference() && IsAddedToManager();
    if (should && !IsInManager()) AddToManager();
    else if (!should && IsInManager()) RemoveFromManager();
}

void Animator::Deactivate(DeactivateOperation operation) {
    Super::Deactivate(operation);
    ClearBindings();
    ClearRenderers();
}

void Animator::SetCullingMode(int mode) {
    if (mode == m_CullingMode) return;
    m_CullingMode = mode;
    InitializeVisibilityCulling();
}

void Animator::InitializeVisibilityCulling() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive()) return;
    ClearRenderers();
    if (m_CullingMode != kBasedOnRenderers) {
        m_Visible = true;
        return;
    }
    if (Transform* root = OwnTransform()) CollectHierarchyRenderers(*root, m_Renderers);
    for (Renderer* renderer : m_Renderers) renderer->AddEvent(&Animator::RendererEvent, this);
    // No renderer can ever be seen: culled. Otherwise the flag stands until one of them reports (a renderer only
    // tells when its visibility changes, so re-collecting must not undo what they told).
    if (m_Renderers.empty()) m_Visible = false;
}

void Animator::ClearRenderers() {
    for (Renderer* renderer : m_Renderers) renderer->RemoveEvent(&Animator::RendererEvent, this);
    m_Renderers.clear();
}

bool Animator::AnyRendererVisible() const {
    for (const Renderer* renderer : m_Renderers)
        if (renderer->IsVisibleInScene()) return true;
    return false;
}

void Animator::RendererEvent(void* user, Object* renderer, int eventType) {
    auto* self = static_cast<Animator*>(user);
    switch (eventType) {
    case 0: self->SetVisible(true); break;
    case 1: self->SetVisible(self->AnyRendererVisible()); break;
    case 2:
        for (size_t i = 0; i < self->m_Renderers.size(); ++i)
            if (self->m_Renderers[i] == renderer) {
                self->m_Renderers[i] = self->m_Renderers.back();
                self->m_Renderers.pop_back();
                break;
            }
        self->SetVisible(self->AnyRendererVisible());
        break;
    default: break;
    }
}

void Animator::SetVisible(bool visible) {
    const bool cameIntoView = visible && !m_Visible;
    m_Visible = visible;
    if (!cameIntoView || !GameObject::IsWorldPlaying() || !IsInManager())
        return;
    // A renderer reports that it is seen while the frame is drawn, after this frame's write pass skipped the culled
    // animator: it writes its pose now, so that it does not show a stale one for a frame (and moves first when it
    // has never moved since it was bound). The feet pivot starts again from the pose in view.
    const ITimeManager* time = GetITimeManager();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (deltaTime == 0.0f || !IsBound())
        return;
    // An animator that has not been written in a frame with time since it was bound (its first evaluation still
    // pending) moves first.
    const bool firstEval = m_Playing.m_AvatarMemory->m_FirstEval;
    m_Playing.m_AvatarMemory->m_FirstEval = true;
    m_Playing.m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    // The driver's rule with no unscaled time: an unscaled-time animator in play moves by none.
    if (firstEval)
        MovePass(m_UpdateMode == kUnscaledTime ? 0.0f : deltaTime);
    WritePass(deltaTime);
}

void Animator::OnDidAddComponent(Object* receiver, int, MessageArgument& argument) {
    // A renderer added to the animator's game object joins the culling.
    if (dynamic_object_cast<Renderer>(argument.GetPointer<Object>()) != nullptr)
        static_cast<Animator*>(receiver)->InitializeVisibilityCulling();
}

void Animator::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, &Animator::OnAssetModified, kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyMotion, &Animator::OnAssetModified, kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidModifyAvatar, &Animator::OnAssetModified, kNoParameter);
    RegisterMessageHandler(kClassID, kOnDidAddComponent, &Animator::OnDidAddComponent, 0);
    RegisterMessageHandler(kClassID, kOnTransformChanged, &Animator::OnTransformChanged, kIntParameter);
}

uint32_t Animator::GetWantedMessages() { return kWantsTransformChanged; }

void Animator::OnTransformChanged(Object* receiver, int, MessageArgument& argument) {
    static_cast<Animator*>(receiver)->TransformChanged(argument.GetInt());
}

void Animator::TransformChanged(int changeMask) {
    // Root motion continues from a transform that something else moved (a script, a parent, a body).
    if (!HoldsControllerMemory(m_Playing)) return;
    Transform* transform = OwnTransform();
    if (transform == nullptr) return;
    kinetra::xform& x = m_Playing.m_AvatarMemory->m_AvatarX;
    if (changeMask & kChangedPosition) x.t = ToFloat4(transform->GetPosition(), 0);
    if (changeMask & kChangedRotation) x.q = ToFloat4(transform->GetRotation());
    if (changeMask & kChangedScale) x.s = ToFloat4(transform->GetWorldScaleLossy(), 1);
}

void Animator::AddToManager() {
    if (AnimatorManager* manager = GetAnimatorManager()) manager->AddAnimator(*this);
}

void Animator::RemoveFromManager() {
    if (AnimatorManager* manager = GetAnimatorManager()) manager->RemoveAnimator(*this);
}

void Animator::SetUpdateMode(int mode) {
    m_UpdateMode = mode;
    // Into the list the new mode names.
    if (IsInManager()) {
        RemoveFromManager();
        AddToManager();
    }
}

Avatar* Animator::GetAvatar() const { return m_Avatar.Get(); }
RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const { return m_Controller.Get(); }

void Animator::SetAvatar(Avatar* avatar) {
    m_Avatar = PPtr<Avatar>(avatar);
    ClearBindings();
}

void Animator::SetController(RuntimeAnimatorController* controller) {
    const int32_t id = controller != nullptr ? controller->GetInstanceID() : 0;
    if (id == m_Controller.GetInstanceID()) return;
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    // Rebind clears first; it does nothing for an inactive object, whose binding its deactivation already cleared.
    Rebind();
    InitializeVisibilityCulling();
    UpdateInManagerState();
}

void Animator::OnAssetModified(Object* receiver, int, MessageArgument&) {
    // The avatar, the controller or one of its clips changed or goes away: the next pass binds anew.
    static_cast<Animator*>(receiver)->ClearBindings();
}

void Animator::ReleaseBindings(AnimatorBindings& set, kinetra::memory::Allocator& a) {
    // The reverse of the binding: the animation set memory, the generic bindings, the controller workspace, the
    // avatar output and input, the controller memory, the avatar memory and workspace, then an own avatar constant.
    kinetra::DestroyAnimationSetMemory(set.m_AnimationSetMemory, a);
    // The target and skeleton bindings stop watching their objects as they go. Nothing released after them reads
    // the generic value constant they own: the value arrays and masks shaped by it are freed by their own counts.
    DestroyAnimatorTargetBindings(set.m_ClipBindings, a); // the value bindings (Evaluation()) go with them
    DestroySkeletonTransformBindings(set.m_TransformBindings, a);
    kinetra::DestroyControllerWorkspace(set.ControllerWorkspace(), a);
    kinetra::DestroyAvatarOutput(set.m_AvatarOutput, a);
    kinetra::DestroyAvatarInput(set.m_AvatarInput, a);
    kinetra::DestroyControllerMemory(set.ControllerMemory(), a);
    kinetra::DestroyAvatarMemory(set.m_AvatarMemory, a);
    kinetra::DestroyAvatarWorkspace(set.m_AvatarWorkspace, a);
    // Only the empty constant built here is ours; an avatar's lives in the avatar's arena.
    if (set.m_OwnsAvatarConstant)
        kinetra::DestroyAvatarConstant(const_cast<kinetra::AvatarConstant*>(set.m_AvatarConstant), a);
    set = AnimatorBindings();
}

void Animator::ClearSamplingBindings() {
    // The arena is released as a whole; the records are destroyed first so that the bindings stop watching.
    ReleaseBindings(m_Sampling, m_SamplingAllocator);
    m_SamplingAllocator.Reset();
}

void Animator::ClearBindings() {
    // Listeners (whatever keeps pointers into the binding) learn first that it is going.
    InvokeEvent(kAnimatorClearEvent);
    ++m_BindingGeneration;
    ReleaseBindings(m_Playing, m_BindingAllocator);
    kinetra::DestroySkeletonPose(m_LocalPose, m_BindingAllocator);
    m_LocalPose = nullptr;
    m_ControllerLink.Clear();
    m_AvatarLink.Clear();
    m_BoundController = nullptr;
    ClearSamplingBindings();
}

bool Animator::IsBound() {
    if (HoldsControllerMemory(m_Playing)) return true;
    Rebind();
    return HoldsControllerMemory(m_Playing);
}

void Animator::Rebind() {
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive()) return;
    ClearBindings();
    const kinetra::AvatarConstant* avatarConstant = nullptr;
    if (Avatar* avatar = m_Avatar.Get()) {
        avatar->GetUsers().AddUser(m_AvatarLink);
        avatarConstant = avatar->GetAsset();
    }
    kinetra::memory::Allocator& a = m_BindingAllocator;
    BindAvatar(m_Playing, avatarConstant, a);
    if (avatarConstant != nullptr && kinetra::IsHumanAvatar(*avatarConstant) && !m_Playing.m_Human)
        WarningStringObject("Animator: the avatar's human description lacks bones the body needs; played as generic",
                            gameObject);
    RuntimeAnimatorController* controller = m_Controller.Get();
    if (controller == nullptr) return;
    m_BoundController = controller;
    controller->GetUsers().AddUser(m_ControllerLink);
    const kinetra::ControllerConstant* controllerConstant = controller->GetAsset();
    const ClipSetBindings* clips = controller->GetClipSetBindings();
    if (controllerConstant == nullptr || clips == nullptr || clips->clipSet == nullptr) return;
    BindController(m_Playing, *controllerConstant, *clips, a);
    if (m_Playing.ControllerMemory() == nullptr) return;
    // Generic avatars move by their root-motion node, human ones by their clips' motion.
    m_RootMotion = m_Playing.m_AvatarConstant->m_RootMotionBoneIndex != -1 || m_Playing.m_Human;
    BindPoseFromValues(m_Playing, m_BindingAllocator, m_LocalPose);
}

void Animator::BindAvatar(AnimatorBindings& set, const kinetra::AvatarConstant* constant,
                          kinetra::memory::Allocator& a) {
    // Without an avatar, an empty constant of our own.
    if (constant == nullptr) {
        constant = kinetra::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, kinetra::xform{}, a);
        set.m_OwnsAvatarConstant = true;
    }
    set.m_AvatarConstant = constant;
    const kinetra::AvatarConstant& avatar = *constant;
    set.m_Human = kinetra::IsHumanAvatar(avatar) && kinetra::IsHumanPlayable(*avatar.m_Human.Get());
    set.m_AvatarMemory = kinetra::CreateAvatarMemory(avatar, a);
    set.m_AvatarInput = kinetra::CreateAvatarInput(avatar, a);
    set.m_AvatarWorkspace = kinetra::CreateAvatarWorkspace(avatar, a);
    set.m_AvatarOutput = kinetra::CreateAvatarOutput(avatar, m_HasTransformHierarchy ? 1 : 0, a);
    Transform* own = OwnTransform();
    if (own == nullptr) return;
    // The avatar skeleton's transforms under the avatar root, here so that every set has them (the sampling set
    // poses a stripped model's exposed transforms too): with a hierarchy the human nodes (none for a generic
    // avatar), else the root's direct children that stand for their nodes.
    Transform& root = *GetAvatarRoot();
    set.m_TransformBindings = m_HasTransformHierarchy ? BindSkeletonToHierarchy(root, avatar, a)
                                                      : BindSkeletonToExposedTransforms(root, avatar, a);
    set.m_AvatarMemory->m_AvatarX.t = ToFloat4(own->GetPosition(), 0);
    set.m_AvatarMemory->m_AvatarX.q = ToFloat4(own->GetRotation());
    set.m_AvatarMemory->m_AvatarX.s = ToFloat4(own->GetWorldScaleLossy(), 1);
}

void Animator::BindController(AnimatorBindings& set, const kinetra::ControllerConstant& constant,
                              const ClipSetBindings& clips, kinetra::memory::Allocator& a) {
    set.m_ControllerConstant = &constant;
    set.m_AnimationSet = clips.clipSet;
    Transform* own = OwnTransform();
    if (own == nullptr || set.m_AvatarMemory == nullptr || set.m_AnimationSet == nullptr) return;
    // The targets first: the evaluation runs over the values they write (their value bindings). Values no layer
    // writes keep the pose the hierarchy had when it was bound (the skeleton pose when stripped).
    Transform& root = *GetAvatarRoot();
    const kinetra::AvatarConstant* avatar = set.m_AvatarConstant;
    // The variant follows the hierarchy flag alone: without a hierarchy no clip writes a transform, also when no
    // avatar skeleton is there to hold a pose instead.
    const bool stripped = !m_HasTransformHierarchy;
    const bool allowed = m_AllowConstantClipSamplingOptimization;
    set.m_ClipBindings = stripped ? BindAnimatorTargetsWithoutHierarchy(clips, root, avatar, &constant, allowed, a)
                                  : BindAnimatorTargets(clips, root, avatar, &constant, allowed, a);
    if (set.Evaluation() == nullptr) return;
    const kinetra::ValueArrayConstant& generic = *set.Evaluation()->valueConstant;
    // Then, in this order: the controller memory, the animation set memory, the controller workspace, the output's
    // values (starting at the defaults) and the goto-state requests.
    set.m_AvatarMemory->m_ControllerMemory.Set(
        kinetra::CreateControllerMemory(constant, avatar, set.m_AnimationSet, generic, a));
    // Only the bound curves of each clip are sampled when no constant transform is written: the constants after
    // a clip's last animated curve then feed no value the animator keeps. An animator that writes a constant (one
    // that differs from the pose at binding, or with the optimisation off) samples every curve of its clips, so
    // those constants play the values their clips store.
    const uint32_t bindingMode = set.m_ClipBindings->constantSamplingAllowed ? 1 : 0;
    set.m_AnimationSetMemory = kinetra::CreateAnimationSetMemory(*set.m_AnimationSet, bindingMode, a);
    set.m_AvatarWorkspace->m_ControllerWorkspace =
        kinetra::CreateControllerWorkspace(constant, avatar, *set.m_AnimationSet, generic, a);
    kinetra::CreateOutputValues(generic, *set.Evaluation()->defaultValues, *set.m_AvatarOutput, a);
    // The output starts at the pose of the binding, not at zeros: a write pass can come before the first move (a
    // clip event or "OnAnimatorMove" cleared the binding, the write pass binds again), and zeros would put every
    // bound transform at its parent's origin with a null rotation for that frame.
    kinetra::CopyValueArray(*set.Evaluation()->defaultValues, *set.m_AvatarOutput->m_Values);
    kinetra::CreateGotoStateRequests(constant, *set.m_AvatarInput, a);
}

bool Animator::SampleClip(AnimationClip& clip, float time) {
    // Only the clips the animator plays (generic and human ones); a legacy clip is sampled by its own curves.
    if (!clip.IsAnimatorMotion()) return false;
    Transform* own = OwnTransform();
    if (own == nullptr) return false;
    // The sampling set is made anew for each sample: the avatar as the animator plays it, and a one-clip controller
    // over this clip, all in the sampling arena.
    ClearSamplingBindings();
    kinetra::memory::Allocator& a = m_SamplingAllocator;
    AnimatorBindings& set = m_Sampling;
    const Avatar* avatar = m_Avatar.Get();
    BindAvatar(set, avatar != nullptr ? avatar->GetAsset() : nullptr, a);

    const uint32_t clipID = AnimationNameHash(clip.GetName());
    const kinetra::BlendTreeConstant* tree = kinetra::CreateSingleClipBlendTree(clipID, a);
    const kinetra::StateConstant* state =
        kinetra::CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, &tree, 1, clipID, clipID, 0, true, a);
    kinetra::StateMachineConstant* machine = kinetra::CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, a);
    kinetra::LayerConstant* layer = kinetra::CreateLayerConstant(0, 0, a);
    layer->m_BodyMask = kinetra::FullHumanPoseMask();
    kinetra::ValueArrayConstant* parameters = kinetra::CreateValueArrayConstant(nullptr, 0, a);
    kinetra::ValueArray* defaults = kinetra::CreateValueArray(*parameters, a);
    const kinetra::ControllerConstant* controller =
        kinetra::CreateControllerConstant(1, &layer, 1, &machine, parameters, defaults, a);
    const PPtr<AnimationClip> clips[1] = {PPtr<AnimationClip>(&clip)};
    const ClipSetBindings* bindings = BuildClipSetBindings(controller, clips, 1, a);
    if (bindings == nullptr || bindings->clipSet == nullptr) return false;
    BindController(set, *controller, *bindings, a);
    if (set.ControllerMemory() == nullptr) return false;

    kinetra::AvatarOutput& output = *set.m_AvatarOutput;
    const kinetra::ClipMuscleConstant* muscle = clip.GetRuntimeAsset();
    if (muscle == nullptr || muscle->m_Clip.Get() == nullptr) {
        // Nothing compiled to sample: a human stands in its default pose, and the caller samples the clip's curves.
        if (set.m_Human && output.m_BaseHumanPose != nullptr && output.m_HumanPose != nullptr) {
            kinetra::AvatarWorkspace& workspace = *set.m_AvatarWorkspace;
            kinetra::InitHumanPose(*output.m_BaseHumanPose);
            kinetra::BuildHumanSkeletonPose(*set.m_AvatarConstant->m_Human.Get(), *output.m_BaseHumanPose, nullptr,
                                            set.m_AvatarMemory->m_AvatarX, *output.m_HumanPose,
                                            *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose);
            HumanToSkeletonPose(set);
            WriteSampledSkeleton(set, a);
            SendTransformChanges(*own, nullptr, set.m_TransformBindings);
        }
        return false;
    }

    // The clip at the time, into the values it writes (the rest stay at the pose of the binding).
    const kinetra::AnimationSet& clipSet = *set.m_AnimationSet;
    const kinetra::ClipSlot& slot = clipSet.m_ClipSlots[0];
    kinetra::AnimationSetMemory& clipMemory = *set.m_AnimationSetMemory;
    float* samples = clipMemory.m_ClipOutput->m_Values;
    kinetra::ControllerWorkspace& workspace = *set.ControllerWorkspace();
    if (slot.m_Clip != nullptr && clipMemory.m_ClipMemories[0] != nullptr && samples != nullptr) {
        kinetra::SampleClip(*muscle->m_Clip.Get(), time, *clipMemory.m_ClipMemories[0], samples);
        // The mask says what this sample wrote, bools included, which ValuesFromClip leaves unmarked.
        kinetra::FillValueArrayMask(*workspace.m_ClipMask, 0);
        kinetra::ValuesFromClip(*set.Evaluation()->defaultValues, slot, samples, uint32_t(clipSet.m_ObjectStride),
                                *output.m_Values, *workspace.m_ClipMask);
        if (set.m_Human && output.m_BaseHumanPose != nullptr && output.m_HumanPose != nullptr) {
            kinetra::HumanPoseFromClipValues(*muscle, samples, clipMemory.m_ClipOutput->m_Count,
                                             *output.m_BaseHumanPose);
            kinetra::CopyHumanPose(*output.m_HumanPose, *output.m_BaseHumanPose, false);
            kinetra::RetargetHumanPose(*set.m_AvatarConstant, *set.m_AvatarInput, output, *set.m_AvatarMemory,
                                       *set.m_AvatarWorkspace, controller);
            HumanToSkeletonPose(set);
        }
    }
    // Parameters driven by the clip's curves take the sampled values (the one-clip controller has none).
    kinetra::CopyCurveDrivenParameters(clipSet, *output.m_Values, *controller, *set.ControllerMemory()->m_Values.Get());
    // The write pass's writers, the animator's own transform included: a sample has no root motion to leave it to.
    WriteSampledSkeleton(set, a);
    WriteTransformValues(*set.m_ClipBindings, *output.m_Values, nullptr);
    SendTransformChanges(*own, set.m_ClipBindings, set.m_TransformBindings);
    const uint32_t generation = m_BindingGeneration;
    WriteFloatValues(*set.m_ClipBindings, *output.m_Values);
    // A property's change notification may have cleared the bindings (and this set with them).
    if (m_BindingGeneration == generation && set.m_ClipBindings != nullptr)
        WriteObjectReferenceValues(*set.m_ClipBindings, *output.m_Values);
    return true;
}

Transform* Animator::GetAvatarRoot() const {
    Transform* own = OwnTransform();
    const Avatar* avatar = m_Avatar.Get();
    const kinetra::AvatarConstant* constant = avatar != nullptr ? avatar->GetAsset() : nullptr;
    const kinetra::Skeleton* skeleton = constant != nullptr ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (own == nullptr || skeleton == nullptr) return own;
    Transform* found = kinetra::FindAvatarRoot(*skeleton, constant->m_SkeletonNameIDArray.m_Data.Get(),
                                               constant->m_SkeletonNameIDArray.m_Count, *own, m_HasTransformHierarchy);
    return found != nullptr ? found : own;
}

bool Animator::PosesFromValues(const AnimatorBindings& set) const {
    // A stripped hierarchy whose avatar skeleton has nodes: the values (the evaluation's node slots) pose it.
    const kinetra::Skeleton* skeleton =
        set.m_AvatarConstant != nullptr ? set.m_AvatarConstant->m_AvatarSkeleton.Get() : nullptr;
    const EvaluationConstant* evaluation = set.Evaluation();
    return !m_HasTransformHierarchy && skeleton != nullptr && skeleton->m_Count > 0 && evaluation != nullptr &&
           evaluation->nodeCount == skeleton->m_Count && evaluation->nodeSlots != nullptr &&
           set.m_AvatarOutput != nullptr && set.m_AvatarOutput->m_SkeletonPose != nullptr;
}

void Animator::BindPoseFromValues(AnimatorBindings& set, kinetra::memory::Allocator& a, kinetra::SkeletonPose*& local) {
    // The write-back's local pose of the avatar skeleton, made once per binding in the set's allocator.
    if (!PosesFromValues(set)) return;
    local = kinetra::CreateSkeletonPose(*set.m_AvatarConstant->m_AvatarSkeleton.Get(), a);
    if (const kinetra::SkeletonPose* pose = set.m_AvatarConstant->m_DefaultPose.Get())
        kinetra::CopySkeletonPose(*pose, *local);
}

void Animator::RebuildSkeletonPose(AnimatorBindings& set, kinetra::SkeletonPose& local) {
    // Worker-thread safe (the write-back job): the avatar skeleton posed by the values, node 0 at the avatar's
    // place (m_AvatarX, which a human's body write put there too), then made global.
    const kinetra::Skeleton& skeleton = *set.m_AvatarConstant->m_AvatarSkeleton.Get();
    const kinetra::ValueArray& values = *set.m_AvatarOutput->m_Values;
    const kinetra::SkeletonPose* pose = set.m_AvatarConstant->m_AvatarSkeletonPose.Get();
    if (pose != nullptr) kinetra::CopySkeletonPose(*pose, local);
    // Node 0 is placed below; the human nodes take the human pose.
    const kinetra::BlobArray<int32_t>& reverse = set.m_AvatarConstant->m_HumanSkeletonReverseIndexArray;
    const kinetra::BlobArray<int32_t>& humanMap = set.m_AvatarConstant->m_HumanSkeletonIndexArray;
    const int32_t* humanNodes = set.m_Human && reverse.m_Count == skeleton.m_Count ? reverse.m_Data.Get() : nullptr;
    kinetra::SkeletonPoseFromValues(skeleton, pose != nullptr ? *pose : local, values, set.Evaluation()->nodeSlots,
                                    local, humanNodes, 1);
    if (set.m_Human && kinetra::CanWriteHumanSkeleton(*set.m_AvatarConstant, *set.m_AvatarOutput)) {
        // The human nodes take what HumanToSkeletonPose put into the output skeleton pose (the avatar skeleton's
        // local pose, their twists shared); it is made global below, over it.
        const kinetra::SkeletonPose& written = *set.m_AvatarOutput->m_SkeletonPose;
        for (uint32_t i = 1; i < humanMap.m_Count; ++i) {
            const int32_t node = humanMap[i];
            if (node <= 0 || uint32_t(node) >= local.m_Count || uint32_t(node) >= written.m_Count)
                continue;
            local[node] = written[node];
        }
    }
    local[0] = set.m_AvatarMemory->m_AvatarX;
    kinetra::SkeletonPoseLocalToGlobal(skeleton, local, *set.m_AvatarOutput->m_SkeletonPose);
    set.m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}

void Animator::WriteSampledSkeleton(AnimatorBindings& set, kinetra::memory::Allocator& a) {
    // A sample's skeleton pose into the bound transforms: a human's local pose into its nodes with a hierarchy;
    // without one the pose the values (and a human's body) give, made global, places the exposed transforms.
    if (m_HasTransformHierarchy) {
        if (set.m_Human) WriteHumanSkeleton(set);
        return;
    }
    kinetra::SkeletonPose* local = nullptr;
    BindPoseFromValues(set, a, local);
    if (local == nullptr || set.m_TransformBindings == nullptr) return;
    RebuildSkeletonPose(set, *local);
    PlaceExposedTransforms(*set.m_TransformBindings, *set.m_AvatarOutput->m_SkeletonPose);
}

void Animator::MovePass(float deltaTime) {
    if (!BeginMove(deltaTime)) return;
    EvaluateMove();
    EndMove();
}

bool Animator::BeginMove(float deltaTime) {
    m_MovePending = false;
    if (!IsBound()) return false;
    Transform* transform = OwnTransform();
    // Root motion continues from wherever the transform is now, a scaled body travelling by its scale. Every other
    // move tells the animator ("OnTransformChanged"), but the physics puts interpolated bodies back at their
    // simulated pose before the first fixed step without a word, and the fixed-step move pass comes before the
    // step's write-back tells anyone: taken from the message alone, the motion would start from the interpolated
    // place and pull the body back there.
    if (transform != nullptr) {
        m_Playing.m_AvatarMemory->m_AvatarX.t = ToFloat4(transform->GetPosition(), 0);
        m_Playing.m_AvatarMemory->m_AvatarX.q = ToFloat4(transform->GetRotation());
        m_Playing.m_AvatarMemory->m_AvatarX.s = ToFloat4(transform->GetWorldScaleLossy(), 1);
    }
    m_Playing.m_AvatarInput->m_DeltaTime = deltaTime * m_Speed;
    m_MoveGeneration = m_BindingGeneration;
    m_MovePending = true;
    return true;
}

void Animator::EvaluateMove() {
    // Worker-thread safe: reads the shared constants and the animation set, writes only this animator's records.
    kinetra::EvaluateStateMachines(m_Playing.m_AvatarConstant, *m_Playing.m_AvatarInput, *m_Playing.m_AvatarOutput, *m_Playing.m_AvatarMemory,
                                   *m_Playing.m_AvatarWorkspace, m_Playing.m_ControllerConstant, *m_Playing.m_AnimationSet);
    kinetra::EvaluateLayers(*m_Playing.m_ControllerConstant, *m_Playing.m_AnimationSet, m_Playing.Evaluation(), *m_Playing.m_AvatarInput, *m_Playing.m_AvatarOutput,
                            *m_Playing.m_AvatarMemory, *m_Playing.m_AvatarWorkspace, *m_Playing.m_AnimationSetMemory,
                            m_Playing.m_AvatarConstant->m_RootMotionBoneIndex != -1, m_Playing.m_Human);
    // The frame's root motion, in world space, and the avatar's place moved by it: here, before any event handler
    // runs, so that a handler that moves or unbinds the object cannot change the motion of the frame.
    const kinetra::float4 identity{0, 0, 0, 1};
    kinetra::float4 dp{0, 0, 0, 0};
    kinetra::float4 dq = identity;
    if (m_RootMotion && m_Playing.m_AvatarOutput->m_Motion != nullptr) {
        kinetra::AvatarMemory& memory = *m_Playing.m_AvatarMemory;
        const kinetra::xform& dx = m_Playing.m_AvatarOutput->m_Motion->m_DX;
        kinetra::float4 t = kinetra::Mul(dx.t, memory.m_AvatarX.s);
        if (m_Playing.m_Human) t = t * m_Playing.m_AvatarConstant->m_Human.Get()->m_Scale;
        dp = kinetra::QuatRotate(kinetra::Normalize4(memory.m_AvatarX.q), t);
        dq = kinetra::Normalize4(dx.q);
        kinetra::IntegrateRootMotion(*m_Playing.m_AvatarConstant, *m_Playing.m_AvatarInput, *m_Playing.m_AvatarOutput,
                                     memory);
    }
    m_DeltaPosition[0] = dp.x;
    m_DeltaPosition[1] = dp.y;
    m_DeltaPosition[2] = dp.z;
    m_DeltaRotation[0] = dq.x;
    m_DeltaRotation[1] = dq.y;
    m_DeltaRotation[2] = dq.z;
    m_DeltaRotation[3] = dq.w;
}

void Animator::EndMove() {
    EndMoveEvents();
    EndMoveRootMotion();
}

void Animator::EndMoveEvents() {
    // A script run by another animator's events may have cleared or rebuilt this binding since BeginMove.
    if (!m_MovePending || m_MoveGeneration != m_BindingGeneration) return;
    FireClipEvents();
}

void Animator::EndMoveRootMotion() {
    // Every animator's events have run: root motion applies to what is still bound (a handler may have cleared it).
    if (!m_MovePending) return;
    m_MovePending = false;
    if (!HoldsControllerMemory(m_Playing)) return;
    ApplyRootMotion();
    // The next frame starts from where the object really is (a receiver of the motion may have put it elsewhere).
    if (Transform* transform = OwnTransform(); transform != nullptr && HoldsControllerMemory(m_Playing)) {
        m_Playing.m_AvatarMemory->m_AvatarX.t = ToFloat4(transform->GetPosition(), 0);
        m_Playing.m_AvatarMemory->m_AvatarX.q = ToFloat4(transform->GetRotation());
    }
}

void Animator::ApplyRootMotion() {
    GameObject* gameObject = GetGameObject();
    Transform* transform = OwnTransform();
    if (gameObject == nullptr || transform == nullptr) return;
    // A script taking "OnAnimatorMove" applies the motion itself, root motion applied or not.
    if (gameObject->WillHandleMessage(kOnAnimatorMove)) {
        MessageArgument none;
        gameObject->SendMessageAny(kOnAnimatorMove, none);
        return;
    }
    if (m_RootMotion && m_ApplyRootMotion) {
        // Components that move the object themselves (bodies, controllers) take the motion; else the transform does.
        RootMotionData data;
        data.deltaPosition = Vector3f(m_DeltaPosition[0], m_DeltaPosition[1], m_DeltaPosition[2]);
        data.targetRotation = ToQuaternion(kinetra::Normalize4(m_Playing.m_AvatarMemory->m_AvatarX.q));
        data.gravityWeight = m_Playing.m_AvatarOutput->m_Motion->m_GravityWeight;
        MessageArgument argument = MessageArgument::FromPointer(&data, kRootMotionParameter);
        gameObject->SendMessageAny(kOnAnimatorMoveBuiltin, argument);
        if (!data.didApply)
            transform->SetPositionAndRotation(ToVector3(m_Playing.m_AvatarMemory->m_AvatarX.t),
                                              ToQuaternion(kinetra::Normalize4(m_Playing.m_AvatarMemory->m_AvatarX.q)));
        return;
    }
    // Without root motion, clip curves on the avatar root move the animator's own transform here (the write pass
    // leaves it).
    if (m_Playing.m_ClipBindings != nullptr && HasRootTransformValues(*m_Playing.m_ClipBindings))
        WriteRootTransformValues(*m_Playing.m_ClipBindings, *m_Playing.m_AvatarOutput->m_Values, *transform);
}

void Animator::FireClipEvents() {
    RuntimeAnimatorController* controller = m_Controller.Get();
    if (controller == nullptr || m_Playing.ControllerWorkspace() == nullptr ||
        m_Playing.ControllerWorkspace()->m_ClipInfoCount == 0)
        return;
    // The controller's clip list as it is now: a record names its clip by its place in it (the clip index of its
    // slot), and a change of the list clears the binding before a record could outlive it. A plain controller's is
    // read in place (a warm frame allocates nothing); another controller's list is made for the call.
    std::vector<PPtr<AnimationClip>> made;
    const std::vector<PPtr<AnimationClip>>* list = &made;
    if (controller->IsDerivedFromClass(AnimatorController::kClassID))
        list = &static_cast<AnimatorController*>(controller)->GetAnimationClipList();
    else
        made = controller->GetAnimationClips();
    const std::vector<PPtr<AnimationClip>>& clips = *list;
    // The events of every clip the layer pass evaluated this frame, in the order it wrote their records, between
    // the record's clip times of the previous and this frame (a clip played backwards passes them from the later
    // time down). Handlers run here on the main thread; one may clear the binding, which ends the walk.
    const uint32_t generation = m_BindingGeneration;
    for (uint32_t r = 0; m_Playing.ControllerWorkspace() != nullptr && r < m_Playing.ControllerWorkspace()->m_ClipInfoCount; ++r) {
        const kinetra::ClipInfoRecord record = m_Playing.ControllerWorkspace()->m_ClipInfos[r];
        if (record.m_ClipIndex < 0 || size_t(record.m_ClipIndex) >= clips.size())
            continue;
        AnimationClip* clip = clips[record.m_ClipIndex].Get();
        if (clip == nullptr || clip->m_Events.empty())
            continue;
        if (record.m_Reverse)
            clip->FireAnimationEvents(record.m_Time, record.m_PreviousTime, this);
        else
            clip->FireAnimationEvents(record.m_PreviousTime, record.m_Time, this);
        if (m_BindingGeneration != generation)
            return;
    }
}

void Animator::RetargetHumanPose() {
    kinetra::RetargetHumanPose(*m_Playing.m_AvatarConstant, *m_Playing.m_AvatarInput, *m_Playing.m_AvatarOutput, *m_Playing.m_AvatarMemory, *m_Playing.m_AvatarWorkspace,
                               m_Playing.m_ControllerConstant);
}

void Animator::HumanIKPass() {
    // The goals and weights the scripts wrote into the human pose; the solve clears the weights. Then the solved
    // body goes into the output skeleton pose, which the write-back writes.
    kinetra::EvaluateHumanIK(*m_Playing.m_AvatarConstant, *m_Playing.m_AvatarInput, *m_Playing.m_AvatarOutput, *m_Playing.m_AvatarMemory, *m_Playing.m_AvatarWorkspace,
                             m_Playing.m_ControllerConstant);
    HumanToSkeletonPose(m_Playing);
}

void Animator::HumanToSkeletonPose(AnimatorBindings& set) {
    // The twist-shared human pose goes into the output skeleton pose (the avatar skeleton's local pose, the other
    // nodes at the avatar's skeleton pose).
    kinetra::HumanToSkeletonPose(*set.m_AvatarConstant, *set.m_AvatarInput, *set.m_AvatarOutput, *set.m_AvatarMemory,
                                 *set.m_AvatarWorkspace);
}

void Animator::WriteHumanSkeleton(AnimatorBindings& set) {
    // The output skeleton pose into the bound transforms (node 0, the animator's own, is not written).
    if (set.m_TransformBindings == nullptr || !m_HasTransformHierarchy ||
        !kinetra::CanWriteHumanSkeleton(*set.m_AvatarConstant, *set.m_AvatarOutput))
        return;
    WriteSkeletonPose(*set.m_TransformBindings, *set.m_AvatarOutput->m_SkeletonPose);
}

bool Animator::BeginWrite() {
    m_WritePending = false;
    // An animator whose binding was cleared since the move pass (a clip event or "OnAnimatorMove" changed its
    // controller or avatar) binds again here and writes the pose it binds at, as the move pass would have bound it.
    if (!IsBound() || !m_Visible)
        return false;
    // The requests live for this one pass and are cleared by the write-back that serves them.
    m_Playing.ControllerWorkspace()->m_WriteBackRequested = true;
    m_Playing.ControllerWorkspace()->m_IKRequested = m_Playing.m_Human;
    // What the jobs would otherwise look up: the animator's own transform (the move pass's: root motion or its root
    // curves; the write-back leaves it). The body is built under m_AvatarX, which the move pass left where the
    // object is and every move since has updated ("OnTransformChanged").
    m_WriteExcluded = OwnTransform();
    // An animator inside another's hierarchy may write the same transforms as that one.
    m_WriteNested = false;
    for (Transform* t = m_WriteExcluded != nullptr ? m_WriteExcluded->GetParent() : nullptr; t != nullptr && !m_WriteNested;
         t = t->GetParent()) {
        GameObject* above = t->GetGameObject();
        m_WriteNested = above != nullptr && above->QueryComponent<Animator>() != nullptr;
    }
    m_WriteGeneration = m_BindingGeneration;
    m_WritePending = true;
    return true;
}

bool Animator::IsWritePending() const { return m_WritePending && m_WriteGeneration == m_BindingGeneration; }

uint32_t Animator::GetWriteLayerCount() const {
    return IsWritePending() && m_Playing.m_Human ? m_Playing.m_ControllerConstant->m_LayerArray.m_Count : 0;
}

void Animator::EvaluateRetarget() {
    if (IsWritePending() && m_Playing.m_Human)
        RetargetHumanPose();
}

void Animator::EvaluateIK() {
    if (IsWritePending() && m_Playing.m_Human && m_Playing.ControllerWorkspace()->m_IKRequested)
        HumanIKPass();
}

void Animator::EvaluateWriteBack() {
    if (!IsWritePending() || !m_Playing.ControllerWorkspace()->m_WriteBackRequested)
        return;
    m_Playing.ControllerWorkspace()->m_WriteBackRequested = false;
    // Stores into this animator's bound transforms and their pending bits only: no notification, no script.
    if (m_Playing.m_Human)
        WriteHumanSkeleton(m_Playing);
    WriteTransformValues(*m_Playing.m_ClipBindings, *m_Playing.m_AvatarOutput->m_Values, m_WriteExcluded);
    // Without a hierarchy the values pose the avatar skeleton instead (the pass's end places the exposed
    // transforms).
    if (m_LocalPose != nullptr)
        RebuildSkeletonPose(m_Playing, *m_LocalPose);
}

void Animator::IKLayerPass(uint32_t layer) {
    if (!IsWritePending() || !m_Playing.m_Human)
        return;
    const bool pass = layer < m_Playing.m_ControllerConstant->m_LayerArray.m_Count &&
                      m_Playing.m_ControllerConstant->m_LayerArray[layer].Get()->m_IKPass;
    if (pass) {
        // The scripts set this layer's goals; the IK and the write-back of the next batches use them.
        GameObject* gameObject = GetGameObject();
        if (gameObject != nullptr && gameObject->WillHandleMessage(kOnAnimatorIK)) {
            MessageArgument argument = MessageArgument::FromInt(int32_t(layer));
            gameObject->SendMessageAny(kOnAnimatorIK, argument);
            if (!IsWritePending())
                return; // the callback unbound the animator
        }
    }
    m_Playing.ControllerWorkspace()->m_IKRequested = m_Playing.ControllerWorkspace()->m_WriteBackRequested = pass;
}

void Animator::EndWrite(float deltaTime) {
    if (!IsWritePending())
        return;
    m_WritePending = false;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // The first evaluation ends with the first write in a frame with time (the feet pivot starts from it). A
    // property notification below may unbind the animator: the memory is marked first.
    m_Playing.m_AvatarMemory->m_FirstEval = m_Playing.m_AvatarMemory->m_FirstEval && deltaTime == 0.0f;
    // The write-backs' changes are told once, from the top of the hierarchy: without it the written transforms'
    // world matrices (and their children's) stayed cached, and renderers drew the old pose.
    if (m_WriteExcluded != nullptr)
        SendTransformChanges(*m_WriteExcluded, m_Playing.m_ClipBindings, m_Playing.m_TransformBindings);
    // A stripped hierarchy: the write-back posed the avatar skeleton from the values; its exposed transforms are
    // placed at that pose.
    if (m_LocalPose != nullptr && m_Playing.m_AvatarMemory->m_SkeletonPoseOutputReady &&
        m_Playing.m_AvatarOutput->m_SkeletonPose != nullptr && m_Playing.m_TransformBindings != nullptr)
        PlaceExposedTransforms(*m_Playing.m_TransformBindings, *m_Playing.m_AvatarOutput->m_SkeletonPose);
    const uint32_t generation = m_BindingGeneration;
    WriteFloatValues(*m_Playing.m_ClipBindings, *m_Playing.m_AvatarOutput->m_Values);
    if (m_BindingGeneration != generation)
        return; // a property's change notification unbound the animator
    WriteObjectReferenceValues(*m_Playing.m_ClipBindings, *m_Playing.m_AvatarOutput->m_Values);
    if (m_BindingGeneration != generation)
        return;
    // Nothing more: a stripped animator bound with skeleton nodes always poses its skeleton from the values in
    // the write-back (its evaluation has a node slot table for every node), so no stripped skinned mesh waits for a
    // pose here; with a hierarchy the bones are the transforms the skinned meshes read.
}

void Animator::WritePass(float deltaTime) {
    Animator* self = this;
    WriteAnimators(&self, 1, nullptr, deltaTime);
}

void Animator::Update(float deltaTime) {
    // The manager's rule for one animator with no unscaled time: an unscaled-time animator in play moves by that.
    // The write pass keeps the given delta, so a call with time ends the first evaluation as a frame's would.
    const float dt = m_UpdateMode == kUnscaledTime && GameObject::IsWorldPlaying() ? 0.0f : deltaTime;
    MovePass(dt);
    WritePass(deltaTime);
}

const kinetra::AvatarConstant* Animator::GetAvatarConstant() {
    // Only a missing avatar part is rebuilt: an animator without a controller keeps the one it has.
    if (m_Playing.m_AvatarMemory == nullptr) Rebind();
    return m_Playing.m_AvatarConstant;
}

const kinetra::SkeletonPose* Animator::GetSkeletonPoseOutput() const {
    return m_Playing.m_AvatarMemory != nullptr && m_Playing.m_AvatarMemory->m_SkeletonPoseOutputReady ? m_Playing.m_AvatarOutput->m_SkeletonPose
                                                                                  : nullptr;
}

namespace {

bool IsBoolType(uint32_t type) { return type == kinetra::kBoolType || type == kinetra::kTriggerType; }

} // namespace

#define TAVRO_ANIMATOR_FIND_PARAMETER(ID)                                                                              \
    if (!IsBound()) return kNotBound;                                                                                  \
    const kinetra::ValueArrayConstant* parameters = m_Playing.m_ControllerConstant->m_Values.Get();                              \
    const int32_t index = kinetra::FindValueIndex(parameters, static_cast<uint32_t>(ID));                              \
    if (index < 0) return kParameterMissing;                                                                           \
    const kinetra::ValueConstant& entry = parameters->m_ValueArray[index];                                             \
    kinetra::ValueArray& values = *m_Playing.ControllerMemory()->m_Values.Get();

int Animator::SetFloatID(int32_t id, float value) {
    TAVRO_ANIMATOR_FIND_PARAMETER(id)
    if (m_Playing.m_AnimationSet->m_ParameterMap != nullptr && m_Playing.m_AnimationSet->m_ParameterMap[index] >= 0)
        return kParameterDrivenByCurve;
    if (entry.m_Type != kinetra::kFloatType) return kParameterWrongType;
    values.m_FloatValues.Get()[entry.m_Index] = value;
    return kParameterDone;
}

int Animator::GetFloatID(int32_t id, float& value) {
    value = 0.0f;
    TAVRO_ANIMATOR_FIND_PARAMETER(id)
    if (entry.m_Type != kinetra::kFloatType) return kParameterWrongType;
    value = values.m_FloatValues.Get()[entry.m_Index];
    return kParameterDone;
}

int Animator::SetBoolID(int32_t id, bool value) {
    TAVRO_ANIMATOR_FIND_PARAMETER(id)
    if (m_Playing.m_AnimationSet->m_ParameterMap != nullptr && m_Playing.m_AnimationSet->m_ParameterMap[index] >= 0)
        return kParameterDrivenByCurve;
    if (!IsBoolType(entry.m_Type)) return kParameterWrongType;
    values.m_BoolValues.Get()[entry.m_Index] = value;
    return kParameterDone;
}

int Animator::GetBoolID(int32_t id, bool& value) {
    value = false;
    TAVRO_ANIMATOR_FIND_PARAMETER(id)
    if (!IsBoolType(entry.m_Type)) return kParameterWrongType;
    value = values.m_BoolValues.Get()[entry.m_Index];
    return kParameterDone;
}

int Animator::SetIntegerID(int32_t id, int32_t value) {
    TAVRO_ANIMATOR_FIND_PARAMETER(id)
    if (m_Playing.m_AnimationSet->m_ParameterMap != nullptr && m_Playing.m_AnimationSet->m_ParameterMap[index] >= 0)
        return kParameterDrivenByCurve;
    if (entry.m_Type != kinetra::kIntType) return kParameterWrongType;
    values.m_IntValues.Get()[entry.m_Index] = value;
    return kParameterDone;
}

int Animator::GetIntegerID(int32_t id, int32_t& value) {
    value = 0;
    TAVRO_ANIMATOR_FIND_PARAMETER(id)
    if (entry.m_Type != kinetra::kIntType) return kParameterWrongType;
    value = values.m_IntValues.Get()[entry.m_Index];
    return kParameterDone;
}
#undef TAVRO_ANIMATOR_FIND_PARAMETER

bool Animator::ValidateLayerIndex(int layer) {
    if (!IsBound()) return false;
    if (layer < 0 || static_cast<uint32_t>(layer) >= m_Playing.m_ControllerConstant->m_LayerArray.m_Count) {
        ErrorStringObject("Invalid Layer Index", GetGameObject());
        return false;
    }
    return m_Playing.m_ControllerConstant->m_LayerArray[layer].Get()->m_StateMachineIndex != kinetra::kNoStateMachine;
}

void Animator::GotoState(int layer, int32_t stateID, float normalizedTime, float transitionDuration,
                         float transitionTime) {
    if (!IsBound()) return;
    const kinetra::ControllerConstant& c = *m_Playing.m_ControllerConstant;
    if (layer == -1) {
        if (stateID == 0) {
            layer = 0;
        } else {
            for (uint32_t l = 0; l < c.m_LayerArray.m_Count && layer == -1; ++l) {
                const kinetra::LayerConstant& candidate = *c.m_LayerArray[l].Get();
                if (candidate.m_StateMachineIndex == kinetra::kNoStateMachine ||
                    candidate.m_StateMachineMotionSetIndex != 0)
                    continue;
                if (kinetra::FindStateIndex(*c.m_StateMachineArray[candidate.m_StateMachineIndex].Get(),
                                            static_cast<uint32_t>(stateID)) >= 0)
                    layer = static_cast<int>(l);
            }
            if (layer == -1) ErrorStringObject("Animator.GotoState: State could not be found", GetGameObject());
        }
    }
    if (!ValidateLayerIndex(layer)) return;
    const kinetra::LayerConstant& target = *c.m_LayerArray[layer].Get();
    if (target.m_StateMachineIndex >= c.m_StateMachineArray.m_Count) {
        ErrorStringObject("Animator.GotoState: Cannot find statemachine", GetGameObject());
        return;
    }
    if (target.m_StateMachineMotionSetIndex != 0) {
        ErrorStringObject("Calling Animator.GotoState on Synchronize layer", GetGameObject());
        return;
    }
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        StateInfo info;
        GetAnimatorStateInfo(layer, true, info);
        if (stateID == info.m_Path || stateID == info.m_Name) return;
        normalizedTime = 0.0f;
    }
    m_Playing.ControllerMemory()->m_StateMachineMemory.Get()[target.m_StateMachineIndex].Get()->m_ActiveGotoState = true;
    kinetra::GotoStateRequest& request = m_Playing.m_AvatarInput->m_GotoStateRequests[layer];
    request.m_StateID = static_cast<uint32_t>(stateID);
    request.m_NormalizedTime = normalizedTime;
    request.m_TransitionDuration = transitionDuration;
    request.m_TransitionTime = transitionTime;
}

bool Animator::GetAnimatorStateInfo(int layer, bool current, StateInfo& info) {
    if (!ValidateLayerIndex(layer)) return false;
    const uint32_t m = m_Playing.m_ControllerConstant->m_LayerArray[layer].Get()->m_StateMachineIndex;
    const kinetra::StateMachineConstant& machine = *m_Playing.m_ControllerConstant->m_StateMachineArray[m].Get();
    const kinetra::StateMachineMemory& memory = *m_Playing.ControllerMemory()->m_StateMachineMemory.Get()[m].Get();
    if (!current && !memory.m_InTransition) return false;
    const uint32_t index = current ? memory.m_CurrentStateIndex : memory.m_NextStateIndex;
    if (index >= machine.m_StateConstantArray.m_Count) return false;
    const kinetra::StateConstant& state = *machine.m_StateConstantArray[index].Get();
    info.m_Name = static_cast<int32_t>(state.m_NameID);
    info.m_Path = static_cast<int32_t>(state.m_PathID);
    info.m_NormalizedTime = current ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    info.m_Length = current ? memory.m_CurrentStateDuration : memory.m_NextStateDuration;
    info.m_Tag = static_cast<int32_t>(state.m_TagID);
    info.m_Loop = state.m_Loop ? 1 : 0;
    return true;
}

std::vector<Animator::ClipInfo> Animator::GetAnimationClipState(int layer, bool current) {
    std::vector<ClipInfo> result;
    if (!ValidateLayerIndex(layer)) return result;
    const kinetra::LayerConstant& target = *m_Playing.m_ControllerConstant->m_LayerArray[layer].Get();
    const uint32_t m = target.m_StateMachineIndex;
    const uint32_t k = target.m_StateMachineMotionSetIndex;
    const kinetra::StateMachineOutput& output = *m_Playing.ControllerWorkspace()->m_StateMachineOutputs[m];
    const kinetra::StateMachineMemory& memory = *m_Playing.ControllerMemory()->m_StateMachineMemory.Get()[m].Get();
    if (k >= output.m_MotionSetCount || (!current && !memory.m_InTransition)) return result;
    const float b = output.m_BlendFactor;
    const kinetra::LeafList& list = (current ? output.m_CurrentState : output.m_NextState).m_LeafLists[k];
    const float factor = current ? 1.0f - b : b;
    const std::vector<PPtr<AnimationClip>> clips = m_BoundController->GetAnimationClips();
    for (uint32_t i = 0; i < list.m_Count; ++i) {
        ClipInfo info;
        // The controller's clip at the leaf's clip index: two clips of one name, or a clip not compiled, are still
        // told apart.
        const int32_t entry = kinetra::LeafEntry(*m_Playing.m_AnimationSet, list.m_LeafIndices[i]);
        const int32_t clipIndex = entry >= 0 && uint32_t(entry) < m_Playing.m_AnimationSet->m_ClipCount
                                      ? m_Playing.m_AnimationSet->m_ClipSlots[entry].m_ClipIndex
                                      : -1;
        if (clipIndex >= 0 && size_t(clipIndex) < clips.size())
            info.m_ClipInstanceID = clips[clipIndex].GetInstanceID();
        info.m_Weight = factor * list.m_Weights[i];
        result.push_back(info);
    }
    return result;
}

bool Animator::IsInTransition(int layer) {
    if (!ValidateLayerIndex(layer)) return false;
    const uint32_t m = m_Playing.m_ControllerConstant->m_LayerArray[layer].Get()->m_StateMachineIndex;
    return m_Playing.ControllerMemory()->m_StateMachineMemory.Get()[m].Get()->m_InTransition;
}

std::string Animator::GetLayerName(int layer) {
    if (!ValidateLayerIndex(layer)) return std::string();
    return m_BoundController->GetStringFromID(m_Playing.m_ControllerConstant->m_LayerArray[layer].Get()->m_Binding);
}

int Animator::GetLayerCount() {
    return IsBound() ? static_cast<int>(m_Playing.m_ControllerConstant->m_LayerArray.m_Count) : 0;
}

float Animator::GetLayerWeight(int layer) {
    if (!IsBound() || layer < 0 || static_cast<uint32_t>(layer) >= m_Playing.ControllerMemory()->m_LayerCount) return 0.0f;
    return m_Playing.ControllerMemory()->m_LayerWeights.Get()[layer];
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!IsBound()) return;
    if (layer < 0 || static_cast<uint32_t>(layer) >= m_Playing.ControllerMemory()->m_LayerCount) {
        ErrorStringObject("Invalid Layer Index", GetGameObject());
        return;
    }
    if (layer == 0) return; // the base layer always plays at full weight
    m_Playing.ControllerMemory()->m_LayerWeights.Get()[layer] = weight;
}

kinetra::HumanGoal* Animator::GoalOf(int goal) {
    if (static_cast<unsigned>(goal) > 3u) {
        ErrorStringObject("Invalid Goal Index", GetGameObject());
        return nullptr;
    }
    // Written into the human pose of the binding (none while unbound, or for an avatar without a human): the IK of
    // the next IK pass solves it and clears the weights, so a goal takes effect when set from "OnAnimatorIK" (the
    // layers' pose of the next move pass replaces a position set before it).
    if (m_Playing.m_AvatarMemory == nullptr || m_Playing.m_AvatarOutput == nullptr ||
        m_Playing.m_AvatarOutput->m_HumanPose == nullptr)
        return nullptr;
    return &m_Playing.m_AvatarOutput->m_HumanPose->m_GoalArray[goal];
}

void Animator::SetIKPosition(int goal, const Vector3f& position) {
    kinetra::HumanGoal* target = GoalOf(goal);
    if (target == nullptr) return;
    // The body is built under the avatar's world transform, so the world position is the goal as it stands.
    target->m_X.t = kinetra::float4{position.x, position.y, position.z, 0};
}

void Animator::SetIKPositionWeight(int goal, float weight) {
    if (kinetra::HumanGoal* target = GoalOf(goal)) target->m_WeightT = weight;
}

void Animator::SetIKRotationWeight(int goal, float weight) {
    if (kinetra::HumanGoal* target = GoalOf(goal)) target->m_WeightR = weight;
}
