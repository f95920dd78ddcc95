#pragma once

#include <cstdint>

#include "engine/core/math/Vector3.h"

// The navigation height query's terrain heights, answered by the terrain manager: the height of the terrain data
// with the given instance ID placed at `terrainPosition`, at the probe's x and z. False without a terrain module,
// for an instance ID that names no loaded terrain data, for a probe outside the terrain's rectangle and for
// positions that are not finite.
// Called from crowd jobs: the object lookup takes the registry lock, and the height map is only read.
bool NavTerrainHeight(int32_t terrainDataInstanceID, const Vector3f& terrainPosition, const Vector3f& probe,
                      float* height);
