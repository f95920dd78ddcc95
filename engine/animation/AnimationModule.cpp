#include "engine/animation/AnimationModule.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/object/ClassRegistration.h"
#include "engine/core/object/ModuleTable.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

void InitializeAnimationClipClass() {
    RegisterObjectTransfer<AnimationClip>();
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void NoAnimationSetup() {}

} // namespace

void RegisterAnimationClasses() {
    RegisterClassCallbacksFor<Motion>(+[] { RegisterObjectTransfer<Motion>(); });
    RegisterClassCallbacksFor<AnimationClip>(&InitializeAnimationClipClass);
}

void InitializeAnimationModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return;
    s_Initialized = true;
    RegisterModule(&RegisterAnimationClasses, &NoAnimationSetup);
}
