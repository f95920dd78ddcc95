#pragma once

// The terrain module's classes: TerrainData (156, whose class callbacks create and destroy the terrain manager),
// Tree (193) and TerrainCollider (154; it sits over the physics module, which cannot see terrain data, so the
// terrain module registers it). Hosts put RegisterTerrainClasses in their class list; test programs that start the
// engine first call EnsureTerrainModuleStarted, which also starts the physics module. Both are safe to repeat.
void RegisterTerrainClasses();
void RegisterTerrainTransfers();
void EnsureTerrainModuleStarted();
