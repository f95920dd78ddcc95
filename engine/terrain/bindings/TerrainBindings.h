#pragma once

// Registers the native halves of TavroEngine.TerrainData, TavroEngine.Terrain and
// TavroEngine.TerrainCollider::set_terrainData. The TerrainData class's initialise step calls it.
void RegisterTerrainBindings();
