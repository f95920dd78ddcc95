#pragma once

#include <cstdint>
#include <map>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/terrain/TerrainRenderers.h"
#include "engine/terrain/render/TerrainPools.h"

class Camera;
class Matrix4x4f;
class Transform;
class Material;
class Mesh;
class TerrainData;
struct DetailPatchGeometry;

// Draws the grass and detail meshes of one terrain for one camera. The terrain manager calls Render while the camera
// culls (only when the terrain draws details and the detail distance is above 0.001): it finds the patches within
// the detail distance, builds the patch meshes it lacks (one per patch and render mode, kept in a cache per mode),
// tests each against the distance and the camera's frustum and queues the visible ones as one-frame draws for that
// camera with the waving and distance values. When collecting, patches that left the window are dropped at the end
// of the call; otherwise every mesh stays until a reload. Main thread only.
class TerrainDetailRenderer : public DetailRenderer {
public:
    struct PatchEntry {
        Mesh* mesh = nullptr; // owned
        bool visible = false;
        bool empty = false;
        bool built = false;
        int32_t lastUsed = 0;
        int32_t x = 0, y = 0;
    };
    // The patch maps' nodes come from the module's detail-node pool.
    using PatchCache = std::map<uint32_t, PatchEntry, std::less<uint32_t>,
                                terrain_pools::DetailNodeAllocator<std::pair<const uint32_t, PatchEntry>>>;

    TerrainDetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~TerrainDetailRenderer() override;
    TerrainDetailRenderer(const TerrainDetailRenderer&) = delete;
    TerrainDetailRenderer& operator=(const TerrainDetailRenderer&) = delete;

    void ReloadAllDetails() override;
    void ReloadDirtyDetails() override;
    void SetLightmapIndex(int index) override { m_LightmapIndex = uint8_t(index); }
    void Render(Camera* camera, float detailDistance, int layer, float density, bool collectPatches) override;
    // The same from plain camera values (tests): position, world-to-clip matrix and the billboard vectors. Draws
    // go to the camera's own list, or to the scene's list when `camera` is null.
    void RenderAt(Camera* camera, const Vector3f& cameraPosition, const Matrix4x4f& worldToClip, const Vector3f& right,
                  const Vector3f& up, float detailDistance, int layer, float density, bool collectPatches);
    // Destroys the materials and every cached mesh (entries stay, unbuilt).
    void Cleanup();

    PatchEntry& GetPatchEntry(int x, int y, int mode, float density);
    const PatchCache& GetPatchCache(int mode) const { return m_PatchCaches[mode]; }
    Material* GetMaterial(int mode) const { return m_DetailMaterials[mode]; }
    int GetRenderCount() const { return m_RenderCount; }
    float GetWaveTime() const { return m_WaveTime; }

    // The camera's right and up vectors for billboards: world up projected onto the camera's view plane, and back x
    // up. A vector of length 1e-5 or less becomes zero (a camera looking straight down).
    static void ComputeBillboardVectors(const Transform& camera, Vector3f& right, Vector3f& up);

private:
    void ErasePatch(PatchCache& cache, PatchCache::iterator it);

    Material* m_DetailMaterials[3] = {};
    PPtr<TerrainData> m_TerrainDataRef;
    Vector3f m_TerrainSize;
    uint8_t m_LightmapIndex;
    PatchCache m_PatchCaches[3];
    Vector3f m_Position;
    int32_t m_RenderCount = 0;
    float m_WaveTime = 0;
};
