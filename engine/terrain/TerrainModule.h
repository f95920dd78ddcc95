#pragma once

// The terrain module's classes: TerrainData (156, whose class callbacks create and destroy the terrain manager)
// and Tree (193). TerrainCollider (154) is kept here, over the physics module, which cannot see terrain data; the
// physics class list records it (this module hands its class record over), and its transfer is registered here.
// Hosts put RegisterTerrainClasses in their class list; test programs that start the engine first call
// EnsureTerrainModuleStarted, which also starts the physics module. Both are safe to repeat.
void RegisterTerrainClasses();
void RegisterTerrainTransfers();
void EnsureTerrainModuleStarted();
