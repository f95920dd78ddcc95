#include "engine/bridges/NavTerrainHeight.h"

#include <cmath>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/Object.h"
// Only the interface declaration: the terrain manager is reached through the core's module slot, so this library
// needs none of the terrain module's code.
#include "engine/terrain/TerrainManager.h"

bool NavTerrainHeight(int32_t terrainDataInstanceID, const Vector3f& terrainPosition, const Vector3f& probe,
                      float* height) {
    ITerrainManager* terrain = GetITerrainManager();
    if (terrain == nullptr || height == nullptr || terrainDataInstanceID == 0)
        return false;
    // The terrain's rectangle test lets NaN through (every comparison is false), and the height map would then turn
    // NaN into a sample index: an agent with a broken position gets no terrain height instead.
    for (float c : {terrainPosition.x, terrainPosition.y, terrainPosition.z, probe.x, probe.y, probe.z})
        if (!std::isfinite(c))
            return false;
    Object* data = Object::IDToPointerThreadSafe(terrainDataInstanceID);
    if (data == nullptr)
        return false;
    float answer = 0.0f;
    if (!terrain->GetInterpolatedHeight(data, terrainPosition, probe, answer))
        return false;
    *height = answer;
    return true;
}
