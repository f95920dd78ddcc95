#pragma once

// The rendering module's engine classes. The player's start-up registers them with the other modules' lists
// (InitializeEngineNoGraphics's extra classes); the core's own tests stand in for module classes and run without.
void RegisterRenderClasses();
