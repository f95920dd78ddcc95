#pragma once

#include <span>

class Animation;
class AnimationClip;
namespace TavroEngine {
class Object;
}

// The native halves of the legacy animation script classes (engine/animation/api): Animation, AnimationState and
// AnimationClip (and GameObject.SampleAnimation). Registered with the script host's internal calls by
// InitializeAnimationModule.
void RegisterAnimationBindings();
// The internal calls of the script AnimationEvent and AnimationCurve each come with a registration function of their
// own that registers that one call under its name; InitializeAnimationModule queues every one of them, so the
// script runtime's start (RegisterAllInternalCalls) runs them one by one.
struct AnimationCallRegistration {
    const char* name;
    void (*registration)();
};
std::span<const AnimationCallRegistration> GetAnimationEventCallRegistrations();
std::span<const AnimationCallRegistration> GetAnimationCurveCallRegistrations();
// Event delivery to script methods (FireAnimationEvent), installed by InitializeAnimationModule.
void InstallAnimationEventDelivery();
// The script host's side of the binding layer: the enabled flag of script behaviours as custom binding 24 of class
// 114 ("m_Enabled", float curves only), and the script instance hooks through which script fields bind.
void InstallScriptAnimationBindings();

// The bound Animation or AnimationClip of a script reference (ScriptingToGameObject's rules); the OrRaise forms
// raise NullReferenceException with an empty message when there is none.
Animation* ScriptingToAnimation(const TavroEngine::Object* wrapper);
Animation* ScriptingToAnimationOrRaise(const TavroEngine::Object* wrapper);
AnimationClip* ScriptingToAnimationClip(const TavroEngine::Object* wrapper);
AnimationClip* ScriptingToAnimationClipOrRaise(const TavroEngine::Object* wrapper);
