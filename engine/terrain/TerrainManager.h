#pragma once

#include <cstdint>
#include <list>

#include "engine/core/math/Vector3.h"

class Heightmap;
class Object;
class TerrainInstance;
namespace physkit {
class HeightField;
}

// The terrain module's interface to the rest of the engine (the core holds it in its module slot,
// GetITerrainManager): cameras cull and draw all terrains through it, terrain colliders ask it for a height map's
// physics height field, the navigation height query asks it for terrain heights. Null while the module is absent.
class ITerrainManager {
public:
    virtual ~ITerrainManager() = default;
    virtual physkit::HeightField* GetPhysicsHeightField(Heightmap& heightmap) = 0;
    virtual int GetPhysicMaterialIndex(Heightmap& heightmap) = 0;
    virtual Vector3f GetTerrainSize(Heightmap& heightmap) = 0;
    // False for data that is not a TerrainData and for points outside the terrain's rectangle in x and z.
    virtual bool GetInterpolatedHeight(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point,
                                       float& height) = 0;
    virtual void CullAllTerrains(uint32_t cullingMask) = 0;
    virtual void SetLightmapIndexOnAllTerrains(int index) = 0;
    virtual void AddTerrainAndSetActive(TerrainInstance* terrain) = 0;
    virtual void RemoveTerrain(TerrainInstance* terrain) = 0;
    virtual TerrainInstance* GetActiveTerrain() = 0;
    virtual const std::list<TerrainInstance*>& GetActiveTerrains() = 0;
    virtual void UnloadTerrainsFromGfxDevice() = 0;
    virtual void ReloadTerrainsToGfxDevice() = 0;
    virtual void CollectTreeRenderers(void* sceneNodes, void* boundingBoxes) = 0;
};

// The one implementation, made by the TerrainData class's initialise step and destroyed by its clean-up. It owns
// its list nodes, never the terrain instances. Main thread only: culling runs inside each camera's cull, at its
// start; the lists change only through the script bindings.
class TerrainManager : public ITerrainManager {
public:
    physkit::HeightField* GetPhysicsHeightField(Heightmap& heightmap) override;
    int GetPhysicMaterialIndex(Heightmap& heightmap) override;
    Vector3f GetTerrainSize(Heightmap& heightmap) override;
    bool GetInterpolatedHeight(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point,
                               float& height) override;
    void CullAllTerrains(uint32_t cullingMask) override;
    void SetLightmapIndexOnAllTerrains(int index) override;
    void AddTerrainAndSetActive(TerrainInstance* terrain) override;
    void RemoveTerrain(TerrainInstance* terrain) override;
    TerrainInstance* GetActiveTerrain() override { return m_ActiveTerrain; }
    const std::list<TerrainInstance*>& GetActiveTerrains() override { return m_ActiveTerrains; }
    void UnloadTerrainsFromGfxDevice() override;
    void ReloadTerrainsToGfxDevice() override;
    void CollectTreeRenderers(void* sceneNodes, void* boundingBoxes) override;

private:
    std::list<TerrainInstance*> m_TempCulledTerrains;
    std::list<TerrainInstance*> m_ActiveTerrains;
    TerrainInstance* m_ActiveTerrain = nullptr;
};

// The installed manager as a TerrainManager, or null.
TerrainManager* GetTerrainManager();
