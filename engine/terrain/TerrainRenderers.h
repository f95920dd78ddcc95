#pragma once

#include <cstdint>

#include "engine/core/math/Vector3.h"

class Camera;
class Heightmap;
class Object;
class TerrainData;
class TreeDatabase;
struct TreeInstance;

// The seam between the terrain's data side and its drawing. A terrain keeps, per camera that sees it, one terrain
// renderer (height-map patches), one tree renderer and one detail renderer; the rendering code implements them and
// installs a factory. Without a factory the per-camera entries still exist (so caching, flushing and change
// handling work) but hold no renderers, and nothing is drawn. Every operation has a do-nothing default, so a
// renderer overrides only what it needs.

class TerrainRenderer {
public:
    virtual ~TerrainRenderer() = default;
    virtual void ReloadPrecomputedError() {}
    virtual void ReloadBounds() {}
    virtual void ReloadAll() {}
    virtual void UnloadVBOFromGfxDevice() {}
    virtual void ReloadVBOToGfxDevice() {}
    virtual void SetLightmapIndex(int) {}
    virtual void SetNeighbors(TerrainRenderer*, TerrainRenderer*, TerrainRenderer*, TerrainRenderer*) {}
    // The neighbours last given to SetNeighbors (null where none) and this renderer's height map (null when its
    // terrain data does not resolve): the height reads across terrain borders walk them.
    enum NeighborSide { kNeighborLeft, kNeighborTop, kNeighborRight, kNeighborBottom };
    virtual const TerrainRenderer* GetNeighbor(NeighborSide) const { return nullptr; }
    virtual const Heightmap* GetHeightmap() const { return nullptr; }
    virtual void ComputeLODs(Camera*, int maximumLOD, float pixelError, float basemapDistance) {
        (void)maximumLOD, (void)pixelError, (void)basemapDistance;
    }
    virtual void EnforceNeighborConstraints() {}
    // Queues the visible patches for the camera; `materialTemplate` may be null.
    virtual void Render(Camera*, int layer, bool castShadows, Object* materialTemplate) {
        (void)layer, (void)castShadows, (void)materialTemplate;
    }
};

class TreeRenderer {
public:
    virtual ~TreeRenderer() = default;
    virtual void ReloadTrees() {}
    virtual void InjectTree(const TreeInstance&) {}
    virtual void SetLightmapIndex(int) {}
    virtual void Render(Camera*, float billboardDistance, float treeDistance, float crossFadeLength, int layer) {
        (void)billboardDistance, (void)treeDistance, (void)crossFadeLength, (void)layer;
    }
    // Appends the mesh-tree draws to the camera's culling lists (the camera's own list types).
    virtual void CollectTreeRenderers(void* sceneNodes, void* boundingBoxes) { (void)sceneNodes, (void)boundingBoxes; }
};

class DetailRenderer {
public:
    virtual ~DetailRenderer() = default;
    virtual void ReloadAllDetails() {}
    virtual void ReloadDirtyDetails() {}
    virtual void SetLightmapIndex(int) {}
    virtual void Render(Camera*, float detailDistance, int layer, float density, bool collectPatches) {
        (void)detailDistance, (void)layer, (void)density, (void)collectPatches;
    }
};

struct TerrainRendererFactory {
    TerrainRenderer* (*makeTerrainRenderer)(TerrainData& data, const Vector3f& position, int lightmapIndex) = nullptr;
    TreeRenderer* (*makeTreeRenderer)(TreeDatabase& trees, const Vector3f& position, int lightmapIndex) = nullptr;
    DetailRenderer* (*makeDetailRenderer)(TerrainData& data, const Vector3f& position, int lightmapIndex) = nullptr;
};
// The factory must outlive every terrain; null removes it.
void SetTerrainRendererFactory(const TerrainRendererFactory* factory);
const TerrainRendererFactory* GetTerrainRendererFactory();

// The camera being culled (the render manager's current camera) and its culling mask. The rendering side installs
// the function; without one, or when it answers false, terrains make no per-camera entries.
struct TerrainCameraContext {
    Camera* camera = nullptr;
    uint32_t cullingMask = 0;
};
using TerrainCurrentCameraFunction = bool (*)(TerrainCameraContext& context);
void SetTerrainCurrentCameraFunction(TerrainCurrentCameraFunction function);
bool GetTerrainCurrentCamera(TerrainCameraContext& context);
