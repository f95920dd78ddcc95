#pragma once

class GameObject;
class AnimationClip;

// Poses a game object's hierarchy as a clip describes it at one time, without any component playing it. A game
// object with an Animator has the clip sampled through it (Animator::SampleClip, at the time as given); otherwise,
// or when the animator does not take the clip, the clip's own rotation, position and scale curves (two keys or
// more) are evaluated at the time wrapped by the wrap mode and written to the transforms their paths name, and its
// float curves to the properties they bind. Main thread.
void SampleAnimation(GameObject& gameObject, AnimationClip& clip, float time, int wrapMode);
