#pragma once

// The animator classes' lines of the animation module's class list, with their stored forms and field renames, in
// the list's order (RegisterAnimationClasses): the controller classes, the animator and the avatar; then, after
// Motion, the override controller.
void RegisterAnimatorControllerClasses();
void RegisterAnimatorOverrideControllerClass();
