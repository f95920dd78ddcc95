#include "engine/animation/animator/AnimatorModule.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/AnimatorOverrideController.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/animator/KinetraAnimation.h"
#include "engine/animation/kinetra/MuscleClipCurves.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void RegisterAnimatorControllerClasses() {
    RegisterClassCallbacksFor<RuntimeAnimatorController>();
    RegisterClassCallbacksFor<AnimatorController>(+[] {
        RegisterObjectTransfer<AnimatorController>();
        RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
        RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
        RegisterFieldRename("StateConstant", "m_ID", "m_PathID");
    });
    RegisterClassCallbacksFor<Animator>(+[] {
        RegisterObjectTransfer<Animator>();
        Animator::InitializeClass();
        kinetra::InitMuscleClipCurves();
        CreateAnimatorManager();
        InstallKinetraAnimation();
    }, nullptr, +[] {
        ReleaseAnimatorManager();
        ReleaseKinetraAnimation();
    });
    RegisterClassCallbacksFor<Avatar>(+[] {
        RegisterObjectTransfer<Avatar>();
        RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
        RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
    });
}

void RegisterAnimatorOverrideControllerClass() {
    RegisterClassCallbacksFor<AnimatorOverrideController>(+[] { RegisterObjectTransfer<AnimatorOverrideController>(); });
}
