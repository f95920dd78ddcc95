/*
 * Builds the runtime objects of a baked navigation mesh, answers ground heights for its query and
 * hands the result to the navigation manager. NavMesh::CreateRuntime turns the stored bytes into a
 * tile mesh, a query on it and, where height data exists, a height query plugged into that query.
 * NavMeshSettings rebuilds these on load, passes them to the manager and forwards link changes to
 * the tile mesh. Two function pointers, set from outside, supply terrain heights and object
 * bounds. The manager must hear of a tile mesh's end before it is freed.
 */
#include "engine/navigation/NavMesh.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/math/AABB.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/runtime/NavGeometry.h"
#include "engine/navigation/runtime/dtNavMeshQuery.h"

namespace {
NavTerrainHeightFunction s_TerrainHeight = nullptr;
} // namespace

void SetNavTerrainHeightFunction(NavTerrainHeightFunction function) { s_TerrainHeight = function; }

namespace {
NavLocalBoundsFunction s_LocalBounds = nullptr;
} // namespace

void SetNavLocalBoundsFunction(NavLocalBoundsFunction function) { s_LocalBounds = function; }

bool CalculateNavLocalAABB(GameObject* gameObject, AABB& localBounds) {
    // Reset first, so a null object or an unset function returns false with a default box rather
    // than the caller's old values.
    localBounds = AABB();
    return gameObject != nullptr && s_LocalBounds != nullptr && s_LocalBounds(*gameObject, localBounds);
}

NavStatus HeightMeshQuery::getHeight(const dtMeshTile* tile, const dtNavPoly* poly, const float* position,
                                     float* height) const {
    const float probe[3] = {position[0], position[1] + m_ProbeLift, position[2]};
    bool haveDetail = false, haveTerrain = false;
    float detail = 0.0f, terrain = 0.0f;
    if (poly->type() == kNavPolyTypeGround) {
        // Detail submeshes run parallel to the tile's polygons, so the polygon's offset in its
        // array is also its submesh index.
        const int index = static_cast<int>(poly - tile->polygons);
        const dtDetailSubMesh& sub = tile->detailSubMeshes[index];
        for (int t = 0; t < sub.triangleCount; ++t) {
            const dtDetailTriangle& tri = tile->detailTriangles[sub.triangleBase + t];
            const float* c[3];
            for (int k = 0; k < 3; ++k) {
                const uint16_t v = tri.vertices[k];
                // Indices below the polygon's vertex count name its own corners; the rest count on
                // into the submesh's detail vertices. With 4 corners, index 3 is the last corner
                // and index 5 is detail vertex vertexBase + 1.
                c[k] = v < poly->vertexCount ? &tile->vertices[poly->vertices[v] * 3]
                                             : &tile->detailVertices[(sub.vertexBase + (v - poly->vertexCount)) * 3];
            }
            float h;
            if (heightOnTriangle(probe, c[0], c[1], c[2], h) &&
                (!haveDetail || std::fabs(h - probe[1]) < std::fabs(detail - probe[1]))) {
                detail = h;
                haveDetail = true;
            }
        }
    }
    if (m_Heightmaps != nullptr && s_TerrainHeight != nullptr) {
        const Vector3f probeVector(probe[0], probe[1], probe[2]);
        for (const HeightmapData& hm : *m_Heightmaps) {
            float h;
            if (s_TerrainHeight(hm.terrainData.GetInstanceID(), hm.position, probeVector, &h) &&
                (!haveTerrain || std::fabs(h - probe[1]) < std::fabs(terrain - probe[1]))) {
                terrain = h;
                haveTerrain = true;
            }
        }
    }
    // On an exact tie the terrain height is taken, because the comparison is strict.
    if (haveDetail && haveTerrain) {
        *height = std::fabs(detail - probe[1]) < std::fabs(terrain - probe[1]) ? detail : terrain;
        return kNavSuccess;
    }
    if (haveDetail || haveTerrain) {
        *height = haveDetail ? detail : terrain;
        return kNavSuccess;
    }
    *height = position[1];
    // The output is still written on failure: the caller gets back the height it passed in.
    return kNavFailure;
}

NavMesh::NavMesh(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

NavMesh::~NavMesh() { DestroyRuntime(); }

void NavMesh::AwakeFromLoad(AwakeFromLoadMode mode) {
    NamedObject::AwakeFromLoad(mode);
    CreateRuntime();
}

// Can be called again at any time: it drops the old objects first. Empty data, or a set with no
// tiles in use, ends without runtime objects and without an error message.
void NavMesh::CreateRuntime() {
    DestroyRuntime();
    if (m_MeshData.empty())
        return;
    m_TileMesh = createNavMesh();
    if (m_TileMesh == nullptr || navFailed(m_TileMesh->loadTileSet(m_MeshData.data(), m_MeshData.size()))) {
        ErrorString("Creating NavMesh failed");
        DestroyRuntime();
        return;
    }
    if (m_TileMesh->tilesInUse() == 0) {
        DestroyRuntime();
        return;
    }
    m_Query = createNavMeshQuery(m_TileMesh, 2048);
    if (m_Query == nullptr) {
        ErrorString("Creating NavMesh failed");
        DestroyRuntime();
        return;
    }
    // The tile in slot 0 speaks for the whole set: its flags and agent climb decide the height
    // query. Without a header there, the mesh and query stay usable but get no height query.
    const dtTileHeader* header = m_TileMesh->tileSlot(0)->header;
    if (header == nullptr)
        return;
    if (!(header->flags & kNavTileFlagHeightMesh) && m_Heightmaps.empty()) {
        delete m_HeightQuery;
        m_HeightQuery = nullptr;
        m_Query->setHeightQuery(nullptr);
        return;
    }
    m_HeightQuery = new HeightMeshQuery();
    // The height query keeps a pointer to m_Heightmaps, so it must not outlive this asset. A climb
    // of 0.4 gives a probe lift of 0.42.
    m_HeightQuery->Init(&m_Heightmaps, 1.05f * header->agentClimb);
    m_Query->setHeightQuery(m_HeightQuery);
}

// Also runs on an object that never built anything and after a build that stopped halfway.
// Clearing the pointers at the end is what makes a repeated call harmless.
void NavMesh::DestroyRuntime() {
    if (NavMeshManager* manager = GetNavMeshManager())
        if (m_TileMesh != nullptr)
            manager->OnTileMeshDestroyed(m_TileMesh);
    destroyNavMesh(m_TileMesh);
    destroyNavMeshQuery(m_Query);
    delete m_HeightQuery;
    m_TileMesh = nullptr;
    m_Query = nullptr;
    m_HeightQuery = nullptr;
}

NavMeshSettings::NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

NavMeshSettings::~NavMeshSettings() {
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->UnloadNavMesh();
}

void NavMeshSettings::AwakeFromLoad(AwakeFromLoadMode mode) {
    LevelGameManager::AwakeFromLoad(mode);
    NavMeshManager* manager = GetNavMeshManager();
    if (NavMesh* mesh = m_NavMesh.Get()) {
        // Rebuilt here whether or not the asset has already awoken, so the pointers must be read
        // after this call; earlier ones are destroyed by it. The tile mesh is null if the build
        // failed.
        mesh->CreateRuntime();
        if (manager != nullptr)
            manager->LoadNavMesh(mesh->GetTileMesh(), mesh->GetHeightQuery());
        return;
    }
    if (manager != nullptr) {
        manager->UnloadNavMesh();
        manager->LoadNavMesh(nullptr, nullptr);
    }
}

dtNavMesh* NavMeshSettings::GetTileMesh() const {
    NavMesh* mesh = m_NavMesh.Get();
    return mesh != nullptr ? mesh->GetTileMesh() : nullptr;
}

bool NavMeshSettings::SetConnectionOwner(dtNavRef ref, uint32_t owner) {
    // Without a mesh, this setter returns false and the two below return a status of 0.
    dtNavMesh* mesh = GetTileMesh();
    return mesh != nullptr && navSucceeded(mesh->setConnectionOwner(ref, owner));
}

NavStatus NavMeshSettings::SetConnectionCost(dtNavRef ref, float cost) {
    dtNavMesh* mesh = GetTileMesh();
    return mesh != nullptr ? mesh->setConnectionCost(ref, cost) : 0;
}

NavStatus NavMeshSettings::SetConnectionActive(dtNavRef ref, int active) {
    dtNavMesh* mesh = GetTileMesh();
    return mesh != nullptr ? mesh->setConnectionActive(ref, active) : 0;
}

NavMeshSettings* GetNavMeshSettings() {
    return static_cast<NavMeshSettings*>(GetManagerPtrFromContext(kNavMeshSettingsSlot));
}
