#pragma once

// Registers the animator's classes (Avatar, RuntimeAnimatorController, AnimatorController, Animator) with their
// stored forms and field renames; called from the animation module's class list.
void RegisterAnimatorClasses();
