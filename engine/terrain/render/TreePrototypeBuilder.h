#pragma once

#include "engine/terrain/TreeDatabase.h"

class Material;

// The render side of a tree prototype's run-time record: the prefab's mesh filter and renderer give the mesh, one
// material copy per renderer material, the source colours and cut-off factors, and the imposter materials (copies
// drawn with the tree shader's "BillboardShader" dependency). Installed into the tree database by the terrain
// drawing; main thread.
bool BuildTreePrototype(TreeDatabase::Prototype& record, GameObject& prefab, TerrainData& terrainData);
// One material of a record; false when its shader has no "BillboardShader" dependency.
bool SetTreePrototypeMaterial(TreeDatabase::Prototype& record, size_t index, Material& source);
