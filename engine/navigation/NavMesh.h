#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/navigation/runtime/dtNavMesh.h"

class AABB;
class GameObject;
class dtNavMeshQuery;

// A terrain under a navigation mesh: where it stands and its terrain data asset.
struct HeightmapData {
    Vector3f position;
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(position, "position");
        transfer.Transfer(terrainData, "terrainData");
    }
};

// Heights for ground polygons: the closest of the polygon's height-mesh triangles and of the terrains listed by the
// asset, measured from a probe lifted by a fraction of the agent climb.
class HeightMeshQuery : public dtHeightQuery {
public:
    void Init(const std::vector<HeightmapData>* heightmaps, float probeLift) {
        m_Heightmaps = heightmaps;
        m_ProbeLift = probeLift;
    }
    NavStatus getHeight(const dtMeshTile* tile, const dtNavPoly* poly, const float* position,
                        float* height) const override;

private:
    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    float m_ProbeLift = 0.0f;
};

// The terrain module answers terrain heights through this seam: the height of the terrain data with the given
// instance ID placed at `terrainPosition`, at the probe's xz, when the terrain covers it. Unset: no terrain heights.
using NavTerrainHeightFunction = bool (*)(int32_t terrainDataInstanceID, const Vector3f& terrainPosition,
                                          const Vector3f& probe, float* height);
void SetNavTerrainHeightFunction(NavTerrainHeightFunction function);

// The rendering side answers a game object's local bounds through this seam (its enabled renderer's bounds, else its
// mesh filter's mesh bounds); agents and obstacles fit themselves to them in ResetToFit. Unset, or false: no bounds.
using NavLocalBoundsFunction = bool (*)(GameObject& gameObject, AABB& localBounds);
void SetNavLocalBoundsFunction(NavLocalBoundsFunction function);
bool CalculateNavLocalAABB(GameObject* gameObject, AABB& localBounds);

// A baked navigation mesh as it reaches the game: the tile set's bytes plus the terrains under it. Loading builds
// the tile mesh, one query and (when needed) the height query; the scene's NavMeshSettings hands them to the
// navigation manager. Tile bytes are checked by the tile mesh before use; a set that fails is reported and leaves
// the asset without runtime objects.
class NavMesh : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(NavMesh, NamedObject, 194, false)

    NavMesh(MemLabelId label, ObjectCreationMode mode);
    ~NavMesh() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CreateRuntime();
    void DestroyRuntime();
    dtNavMesh* GetTileMesh() const { return m_TileMesh; }
    dtNavMeshQuery* GetQuery() const { return m_Query; }
    const HeightMeshQuery* GetHeightQuery() const { return m_HeightQuery; }

    std::vector<uint8_t> m_MeshData;
    std::vector<HeightmapData> m_Heightmaps;

    static const char* GetTypeString() { return "NavMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.Transfer(m_MeshData, "m_MeshData");
        transfer.Align();
        transfer.Transfer(m_Heightmaps, "m_Heightmaps");
    }

private:
    dtNavMesh* m_TileMesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
};
