#pragma once

// The animation module's entry: registers the module, whose classes (Motion, AnimationClip, the legacy Animation
// component) join the engine's class list at start-up with their stored forms. Call once before the engine starts
// (a program's main, a test program's start); later calls do nothing.
void InitializeAnimationModule();
// The module's classes, in registration order (the module table calls it while the engine registers its classes).
void RegisterAnimationClasses();
