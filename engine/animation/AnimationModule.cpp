/*
 * Announces the animation classes and script bindings to the engine and ties the animation
 * manager's lifetime to the Animation class. InitializeAnimationModule only queues registrations
 * and installs event delivery; RegisterAnimationClasses later hands over each class with its
 * callbacks. The initialise callbacks then register stored forms and renamed fields.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationManager.h"
#include "engine/animation/animator/AnimatorModule.h"
#include "engine/animation/animator/bindings/AnimatorBindings.h"
#include "engine/animation/bindings/AnimationBindings.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/hooks/ModuleTable.h"
#include "engine/script/InternalCalls.h"
#include "engine/serialize/FieldRenameRegistry.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

void InitializeAnimationClipClass() {
    RegisterObjectTransfer<AnimationClip>();
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void InitializeAnimationClass() {
    RegisterObjectTransfer<Animation>();
    // The manager comes to life with the Animation class and is released by CleanupAnimationClass,
    // the third callback passed for that class.
    CreateAnimationManager();
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void CleanupAnimationClass() {
    ReleaseAnimationManager();
}

// The module table entry takes a setup function as well, and this module has nothing to do there.
void NoAnimationSetup() {}

} // namespace

void RegisterAnimationClasses() {
    RegisterClassCallbacksFor<Animation>(&InitializeAnimationClass, nullptr, &CleanupAnimationClass);
    RegisterClassCallbacksFor<AnimationClip>(&InitializeAnimationClipClass);
    RegisterAnimatorControllerClasses();
    RegisterClassCallbacksFor<Motion>();
    RegisterAnimatorOverrideControllerClass();
}

namespace {
// The module table's entry for this module (filled when the script runtime starts); its class registration is
// called by engine start-up, not through the table.
[[maybe_unused]] const bool gAnimationModuleDeclared = DeclareBuiltinModule(BuiltinModule::kLegacyAnimation, &RegisterAnimationClasses, &NoAnimationSetup);
} // namespace

void InitializeAnimationModule() {
    static bool s_Initialized = false;
    if (s_Initialized)
        return;
    // The flag is set before the registrations, so a repeated call cannot queue the same functions
    // twice.
    s_Initialized = true;
    AddModuleClassRegistration(&RegisterAnimationClasses);
    AddAnimationBindingRegistrations();
    AddInternalCallRegistration(&RegisterAnimatorBindings);
    InstallAnimationEventDelivery();
}
