#pragma once

// The native halves of the legacy animation script classes (engine/animation/api): Animation, AnimationState,
// AnimationClip and AnimationCurve. Registered with the script host's internal calls by InitializeAnimationModule.
void RegisterAnimationBindings();
// Event delivery to script methods (FireAnimationEvent), installed by InitializeAnimationModule.
void InstallAnimationEventDelivery();
