#pragma once

class IAudio;

// The audio module's entry: registers the module (its classes join the engine's class list at start-up), installs
// its IAudio implementation and the player's audio hooks, and adds its script bindings. Call once, before the engine
// starts (a program's main, a test program's start); later calls answer the same object.
IAudio* InitializeAudioModule();
// The module's classes, in registration order (the module table calls it while the engine registers its classes).
void RegisterAudioClasses();
