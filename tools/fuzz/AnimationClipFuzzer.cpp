// libFuzzer target: the readers of animation clips and of the animator's assets. The first byte picks what the rest is
// read as: 0 a whole clip's stored form (curves, compressed rotations rebuilt, muscle clip in the clip's allocator,
// bindings, events), 1 a muscle clip alone into a chained allocator, 2 a list of compressed rotation curves, each
// decompressed, 3 an avatar, 4 an animator controller (a controller that was accepted builds its animation set and
// runs a few frames of its state machines and layers), 5 an override controller's table. A clip that was read
// is then used as the engine uses it: range and length, events over a wrapped window, every curve sampled, a range
// copy with a loop frame, a write and a second read. Built by scripts/fuzz.sh (see docs/fuzzing.md).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurveRange.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/ClipSetBindings.h"
#include "engine/animation/CompressedAnimationCurve.h"
#include "engine/animation/MuscleClip.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/AnimatorOverrideController.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/kinetra/AvatarConstant.h"
#include "engine/animation/kinetra/Controller.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "tools/fuzz/FuzzEngine.h"

namespace {

struct MuscleReadContext {
    kinetra::ClipMuscleConstant* muscle;
    kinetra::memory::ChainedAllocator* allocator;
};

void UseClip(AnimationClip& clip) {
    clip.CheckConsistency();
    clip.ClipWasModified(false);
    clip.GetRange();
    clip.GetLength();
    clip.FireAnimationEvents(0.75f, 0.25f, nullptr);
    for (const auto& record : clip.m_RotationCurves)
        record.curve.EvaluateClamp(0.5f);
    for (const auto& record : clip.m_PositionCurves)
        record.curve.EvaluateClamp(0.5f);
    for (const auto& record : clip.m_FloatCurves)
        record.curve.Evaluate(0.5f);
    if (kinetra::ClipMuscleConstant* muscle = clip.GetMuscleClip()) {
        if (kinetra::Clip* data = muscle->m_Clip.Get()) {
            float sum = 0;
            for (float sample : data->m_DenseClip.m_SampleArray)
                sum += sample;
            if (kinetra::ValueArrayConstant* binding = data->m_Binding.Get())
                for (const kinetra::ValueConstant& value : binding->m_ValueArray)
                    sum += float(value.m_Type);
            (void)sum;
        }
    }
    AnimationClip* copy = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    CopyClipRange(clip, *copy, 0.1f, 0.9f, true);
    DestroySingleObject(copy);

    DynamicArray<uint8_t> written(kMemTempAlloc);
    if (WriteObjectToBuffer(clip, written, 0)) {
        AnimationClip* again = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        ReadObjectFromBuffer(*again, written, 0);
        DestroySingleObject(again);
    }
}

// An accepted controller is played as an animator plays it.
void UseController(AnimatorController& controller) {
    const kinetra::ControllerConstant* constant = controller.GetAsset();
    const ClipSetBindings* bindings = controller.GetClipSetBindings();
    if (constant == nullptr || bindings == nullptr)
        return;
    const kinetra::AnimationSet* set = bindings->clipSet;
    kinetra::memory::KinetraAllocator heap;
    kinetra::AnimationSetMemory* setMemory = kinetra::CreateAnimationSetMemory(*set, 1, heap);
    // An avatar with a root-motion bone and nothing else, so the clips' motion is evaluated too.
    kinetra::AvatarConstant* avatar =
        kinetra::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, 0, kinetra::xform{}, heap);
    kinetra::AvatarMemory* avatarMemory = kinetra::CreateAvatarMemory(*avatar, heap);
    kinetra::AvatarInput* input = kinetra::CreateAvatarInput(*avatar, heap);
    kinetra::AvatarWorkspace* avatarWorkspace = kinetra::CreateAvatarWorkspace(*avatar, heap);
    kinetra::AvatarOutput* output = kinetra::CreateAvatarOutput(*avatar, 0, heap);
    kinetra::ControllerMemory* memory = kinetra::CreateControllerMemory(*constant, nullptr, set, *set->m_ValueConstant, heap);
    kinetra::ControllerWorkspace* workspace =
        kinetra::CreateControllerWorkspace(*constant, true, false, *set, *set->m_ValueConstant, heap);
    // The output's defaults (an animator's are its value bindings').
    kinetra::ValueArray* defaults = kinetra::CreateValueArray(*set->m_ValueConstant, heap);
    kinetra::AttachControllerRecords(*constant, *set->m_ValueConstant, *defaults, memory, workspace, *avatarMemory,
                                     *input, *avatarWorkspace, *output, heap);
    input->m_DeltaTime = 0.25f;
    for (int frame = 0; frame < 4; ++frame) {
        kinetra::EvaluateStateMachines(avatar, *input, *output, *avatarMemory, *avatarWorkspace, constant, *set);
        kinetra::EvaluateLayers(*constant, *set, nullptr, *input, *output, *avatarMemory, *avatarWorkspace,
                                *setMemory, true, false);
    }
    kinetra::DestroyControllerWorkspace(workspace, heap);
    kinetra::DestroyAvatarOutput(output, heap);
    kinetra::DestroyValueArray(defaults, heap);
    kinetra::DestroyAvatarInput(input, heap);
    kinetra::DestroyControllerMemory(memory, heap);
    kinetra::DestroyAvatarMemory(avatarMemory, heap);
    kinetra::DestroyAvatarWorkspace(avatarWorkspace, heap);
    kinetra::DestroyAvatarConstant(avatar, heap);
    kinetra::DestroyAnimationSetMemory(setMemory, heap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_Started = (InitializeAnimationModule(), StartFuzzEngine(), true);
    (void)s_Started;
    if (size < 1)
        return 0;
    DynamicArray<uint8_t> stream(kMemTempAlloc);
    stream.assign(data + 1, data + size);
    switch (data[0] % 6) {
    case 0: {
        AnimationClip* clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        if (ReadObjectFromBuffer(*clip, stream, 0))
            UseClip(*clip);
        DestroySingleObject(clip);
        break;
    }
    case 1: {
        kinetra::memory::ChainedAllocator allocator(4096);
        kinetra::ClipMuscleConstant muscle;
        MuscleReadContext context{&muscle, &allocator};
        ReadFromBufferWith(
            stream, 0,
            [](BinaryReadTransfer& transfer, void* raw) {
                auto* c = static_cast<MuscleReadContext*>(raw);
                transfer.SetUserData(static_cast<kinetra::memory::Allocator*>(c->allocator));
                transfer.Transfer(*c->muscle, "Base");
            },
            &context);
        break;
    }
    case 3: {
        Avatar* avatar = static_cast<Avatar*>(
            Object::Produce(Avatar::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        ReadObjectFromBuffer(*avatar, stream, 0);
        if (const kinetra::AvatarConstant* constant = avatar->GetAsset())
            if (kinetra::IsHumanAvatar(*constant))
                kinetra::IsHumanPlayable(*constant->m_Human.Get());
        DestroySingleObject(avatar);
        break;
    }
    case 4: {
        AnimatorController* controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        ReadObjectFromBuffer(*controller, stream, 0);
        UseController(*controller);
        DestroySingleObject(controller);
        break;
    }
    case 5: {
        auto* controller = static_cast<AnimatorOverrideController*>(Object::Produce(
            AnimatorOverrideController::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
        if (ReadObjectFromBuffer(*controller, stream, 0)) {
            controller->AwakeFromLoad(kDefaultAwakeFromLoad);
            controller->GetAnimationClips();
            controller->GetClipSetBindings();
        }
        DestroySingleObject(controller);
        break;
    }
    default: {
        std::vector<CompressedAnimationCurve> curves;
        if (ReadValueFromBuffer(curves, stream)) {
            for (const CompressedAnimationCurve& curve : curves) {
                QuaternionCurve rotation;
                if (curve.DecompressQuatCurve(rotation))
                    rotation.curve.EvaluateClamp(0.5f);
            }
        }
        break;
    }
    }
    return 0;
}
