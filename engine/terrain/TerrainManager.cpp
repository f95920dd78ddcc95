/*
 * Keeps the list of live terrains and runs each camera's terrain work over it: choosing by layer,
 * refreshing, picking detail levels, joining neighbours, then queueing draws. Culling fills a
 * second list with the terrains that pass the layer mask, and its later passes walk that list, so
 * their order matters. Terrains enter and leave through the add and remove calls, and both lists
 * hold bare pointers, so a terrain must be removed before it is destroyed. The remaining calls
 * forward to a height map or walk the live terrains to pass on one request.
 */
#include "engine/terrain/TerrainManager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainInstance.h"

namespace {

bool RendersHeightmap(const TerrainInstance& terrain) {
    return (terrain.GetEditorRenderFlags() & kTerrainRenderHeightmap) != 0;
}

// A terrain without a game object counts as on no layer. The draw pass of CullAllTerrains relies
// on this when it reads the layer without a null test.
bool OnLayer(const TerrainInstance& terrain, uint32_t cullingMask) {
    const GameObject* gameObject = terrain.GetGameObject();
    return gameObject != nullptr && (cullingMask & gameObject->GetLayerMask()) != 0;
}

// Null covers three cases alike: no neighbour, a neighbour with no entry found, and an entry that
// holds no terrain renderer.
TerrainRenderer* NeighborRenderer(TerrainInstance* neighbor) {
    if (neighbor == nullptr)
        return nullptr;
    TerrainInstance::CameraRenderers* entry = neighbor->FindCameraRenderers();
    return entry != nullptr ? entry->terrain : nullptr;
}

} // namespace

// The cast is unchecked and holds only while TerrainManager is the sole implementation installed;
// a null slot stays null.
TerrainManager* GetTerrainManager() {
    return static_cast<TerrainManager*>(GetITerrainManager());
}

physkit::HeightField* TerrainManager::GetPhysicsHeightField(Heightmap& heightmap) {
    return heightmap.GetPhysicsHeightField();
}

int TerrainManager::GetPhysicMaterialIndex(Heightmap& heightmap) {
    return heightmap.GetDefaultPhysicMaterialIndex();
}

Vector3f TerrainManager::GetTerrainSize(Heightmap& heightmap) {
    return heightmap.GetSize();
}

// Only the terrain's position is taken into account, not rotation or scaling, and point.y is
// ignored. On false, height is left untouched.
bool TerrainManager::GetInterpolatedHeight(Object* terrainData, const Vector3f& terrainPosition, const Vector3f& point,
                                           float& height) {
    TerrainData* data = dynamic_object_cast<TerrainData>(terrainData);
    if (data == nullptr)
        return false;
    const Heightmap& heightmap = data->GetHeightmap();
    if (!heightmap.IsValid())
        return false;
    const Vector3f& scale = heightmap.GetScale();
    // N samples span N - 1 intervals. With 513 samples at scale 2 the terrain is 1024 wide, so a
    // point 256 from its origin gives u = 0.25. Both edges, 0 and 1, count as inside.
    const float u = (point.x - terrainPosition.x) / (scale.x * float(heightmap.GetWidth() - 1));
    // Written so that NaN (a point or position that is not finite) falls outside too.
    if (!(u >= 0 && u <= 1))
        return false;
    const float v = (point.z - terrainPosition.z) / (scale.z * float(heightmap.GetHeightSamples() - 1));
    if (!(v >= 0 && v <= 1))
        return false;
    height = terrainPosition.y + heightmap.GetInterpolatedHeight(u, v);
    return true;
}

void TerrainManager::CullAllTerrains(uint32_t cullingMask) {
    m_TempCulledTerrains.clear();
    TerrainCameraContext context;
    GetTerrainCurrentCamera(context);
    for (TerrainInstance* terrain : m_ActiveTerrains) {
        if (!OnLayer(*terrain, cullingMask))
            continue;
        // Added before the renderer check below, so this list can hold terrains without renderers;
        // each later pass tests for them again.
        m_TempCulledTerrains.push_back(terrain);
        terrain->UpdatePosition();
        terrain->GarbageCollectRenderers();
        terrain->ApplyPendingChanges();
        TerrainInstance::CameraRenderers* renderers = terrain->GetCameraRenderers();
        if (renderers == nullptr)
            continue;
        TerrainData* data = terrain->ResolveTerrainData();
        if (data != nullptr)
            data->GetSplatDatabase().RecalculateBasemapIfDirty();
        if (RendersHeightmap(*terrain) && renderers->terrain != nullptr) {
            // The test is for equality, not for the bit: flags of exactly 1 push the basemap
            // distance out to the largest float, while 5 or 7 keep the terrain's own distance.
            const float distance = terrain->GetEditorRenderFlags() == kTerrainRenderHeightmap
                                       ? std::numeric_limits<float>::max()
                                       : terrain->GetBasemapDistance();
            renderers->terrain->ComputeLODs(context.camera, terrain->GetHeightmapMaximumLOD(),
                                            terrain->GetHeightmapPixelError(), distance);
        }
    }
    // Linking waits until the first pass has computed levels for all the chosen terrains. The
    // neighbour lookup does not test the layer mask, so a neighbour outside it is still linked if
    // it has a renderer.
    for (TerrainInstance* terrain : m_TempCulledTerrains) {
        TerrainInstance::CameraRenderers* entry = terrain->FindCameraRenderers();
        if (entry == nullptr || entry->terrain == nullptr || !RendersHeightmap(*terrain))
            continue;
        entry->terrain->SetNeighbors(NeighborRenderer(terrain->GetLeftNeighbor()),
                                     NeighborRenderer(terrain->GetTopNeighbor()),
                                     NeighborRenderer(terrain->GetRightNeighbor()),
                                     NeighborRenderer(terrain->GetBottomNeighbor()));
    }
    // Needs a loop of its own: merged with the linking above, a terrain could be constrained while
    // a neighbour's links were still those of an earlier call.
    for (TerrainInstance* terrain : m_TempCulledTerrains) {
        TerrainInstance::CameraRenderers* entry = terrain->FindCameraRenderers();
        if (entry != nullptr && entry->terrain != nullptr && RendersHeightmap(*terrain))
            entry->terrain->EnforceNeighborConstraints();
    }
    // Drawing comes last, so patches are queued with levels already adjusted to their neighbours.
    for (TerrainInstance* terrain : m_TempCulledTerrains) {
        TerrainInstance::CameraRenderers* entry = terrain->GetCameraRenderers();
        if (entry == nullptr)
            continue;
        const int layer = int(terrain->GetGameObject()->GetLayer());
        const int flags = terrain->GetEditorRenderFlags();
        if ((flags & kTerrainRenderHeightmap) != 0 && entry->terrain != nullptr)
            entry->terrain->Render(context.camera, layer, terrain->GetCastShadows(),
                                   Object::IDToPointer(terrain->GetMaterialTemplate()));
        // A distance of 0.001 or less switches details off, and the trees below follow the same
        // rule with their own distance.
        if ((flags & kTerrainRenderDetails) != 0 && terrain->GetDrawTreesAndFoliage() &&
            terrain->GetDetailObjectDistance() > 0.001f && entry->details != nullptr)
            entry->details->Render(context.camera, terrain->GetDetailObjectDistance(), layer,
                                   terrain->GetDetailObjectDensity(), terrain->GetCollectDetailPatches());
        if ((flags & kTerrainRenderTrees) != 0 && terrain->GetDrawTreesAndFoliage() &&
            terrain->GetTreeDistance() > 0.001f && entry->trees != nullptr)
            entry->trees->Render(context.camera, terrain->GetTreeBillboardDistance(), terrain->GetTreeDistance(),
                                 terrain->GetTreeCrossFadeLength(), layer);
    }
}

void TerrainManager::SetLightmapIndexOnAllTerrains(int index) {
    for (TerrainInstance* terrain : m_ActiveTerrains)
        terrain->SetLightmapIndex(index);
}

// Adding a terrain twice keeps a single list entry but still makes it the active one.
void TerrainManager::AddTerrainAndSetActive(TerrainInstance* terrain) {
    if (std::find(m_ActiveTerrains.begin(), m_ActiveTerrains.end(), terrain) == m_ActiveTerrains.end())
        m_ActiveTerrains.push_back(terrain);
    m_ActiveTerrain = terrain;
}

// Clears the pointer from both lists, and does nothing to a list that lacks it. No other terrain
// takes over as active. It must not run from inside a loop over either list, since it erases the
// node the loop stands on.
void TerrainManager::RemoveTerrain(TerrainInstance* terrain) {
    m_ActiveTerrains.remove(terrain);
    m_TempCulledTerrains.remove(terrain);
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::UnloadTerrainsFromGfxDevice() {
    for (TerrainInstance* terrain : m_ActiveTerrains) {
        // A local vector of entries, whose pointers still lead to the terrain's real renderers. It
        // spans all of the terrain's entries, not just the current camera's.
        const std::vector<TerrainInstance::CameraRenderers> entries = terrain->GetRendererEntries();
        for (const TerrainInstance::CameraRenderers& entry : entries)
            if (entry.terrain != nullptr)
                entry.terrain->UnloadVBOFromGfxDevice();
    }
}

// Counterpart of the unload, walking the same entries. A terrain added between the two calls is
// reloaded as well.
void TerrainManager::ReloadTerrainsToGfxDevice() {
    for (TerrainInstance* terrain : m_ActiveTerrains) {
        const std::vector<TerrainInstance::CameraRenderers> entries = terrain->GetRendererEntries();
        for (const TerrainInstance::CameraRenderers& entry : entries)
            if (entry.terrain != nullptr)
                entry.terrain->ReloadVBOToGfxDevice();
    }
}

void TerrainManager::CollectTreeRenderers(void* sceneNodes, void* boundingBoxes) {
    for (TerrainInstance* terrain : m_ActiveTerrains) {
        // The negated form of the tree conditions in CullAllTerrains, so a distance of exactly
        // 0.001 is skipped in both. The layer mask is not consulted here.
        if ((terrain->GetEditorRenderFlags() & kTerrainRenderTrees) == 0 || !terrain->GetDrawTreesAndFoliage() ||
            terrain->GetTreeDistance() <= 0.001f)
            continue;
        TerrainInstance::CameraRenderers* entry = terrain->GetCameraRenderers();
        if (entry != nullptr && entry->trees != nullptr)
            entry->trees->CollectTreeRenderers(sceneNodes, boundingBoxes);
    }
}
