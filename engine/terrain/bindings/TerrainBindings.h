#pragma once

// Registers the native halves of TavroEngine.TerrainData and TavroEngine.Terrain. The TerrainData class's
// initialise step calls it.
void RegisterTerrainBindings();
// TavroEngine.TerrainCollider::set_terrainData, registered by the physics bindings after their own calls.
void RegisterTerrainColliderBindings();
