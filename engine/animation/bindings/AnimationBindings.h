#pragma once

class Animation;
class AnimationClip;
namespace TavroEngine {
class Object;
}

// The native halves of the legacy animation script classes (engine/animation/api): Animation, AnimationState,
// AnimationClip and AnimationCurve (and AnimationEvent, GameObject.SampleAnimation). InitializeAnimationModule queues
// their registration steps, one per internal call, for the script runtime start.
void AddAnimationBindingRegistrations();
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
