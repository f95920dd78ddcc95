#include "engine/animation/animator/AnimatorModule.h"

#include "engine/animation/animator/Animator.h"
#include "engine/animation/animator/AnimatorController.h"
#include "engine/animation/animator/AnimatorManager.h"
#include "engine/animation/animator/AnimatorOverrideController.h"
#include "engine/animation/animator/Avatar.h"
#include "engine/animation/animator/KinetraAnimation.h"
#include "engine/animation/kinetra/Crc32.h"
#include "engine/animation/kinetra/MuscleClipCurves.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void RegisterAnimatorControllerClasses() {
    RegisterClassCallbacksFor<RuntimeAnimatorController>(+[] { RuntimeAnimatorController::InitializeClass(); });
    RegisterClassCallbacksFor<AnimatorController>(+[] { RegisterObjectTransfer<AnimatorController>(); });
    // The Animator's initialisation readies the whole subsystem: its message handlers, the manager and its loop
    // slots, the skinned meshes' animation interface, the older field names of the stored constants, the checksum
    // table of every name ID, then the muscle-clip curve tables.
    RegisterClassCallbacksFor<Animator>(+[] {
        RegisterObjectTransfer<Animator>();
        Animator::InitializeClass();
        CreateAnimatorManager();
        InstallKinetraAnimation();
        RegisterFieldRename("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
        RegisterFieldRename("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
        RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
        RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
        RegisterFieldRename("StateConstant", "m_ID", "m_PathID");
        kinetra::InitCrc32Table();
        kinetra::InitMuscleClipCurves();
    }, nullptr, +[] {
        ReleaseAnimatorManager();
        ReleaseKinetraAnimation();
    });
    RegisterClassCallbacksFor<Avatar>(+[] { RegisterObjectTransfer<Avatar>(); });
}

void RegisterAnimatorOverrideControllerClass() {
    RegisterClassCallbacksFor<AnimatorOverrideController>(+[] {
        RegisterObjectTransfer<AnimatorOverrideController>();
        AnimatorOverrideController::InitializeClass();
    });
}
