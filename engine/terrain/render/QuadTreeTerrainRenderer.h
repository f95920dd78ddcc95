#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/terrain/TerrainRenderers.h"

class Camera;
class Heightmap;
class Material;
class SplatMaterials;
class TerrainData;
class VBO;

// Draws the height map of one terrain for one camera as a quadtree of 17 x 17-vertex patches. The terrain manager
// drives it during the camera's cull: ComputeLODs picks the drawn patches by projected error, then (after every
// terrain did so) EnforceNeighborConstraints splits patches until no drawn patch touches one more than a level
// coarser, also across neighbouring terrains; Render queues every drawn patch as one-frame draws for the camera, one
// per splat pass when near, one with the base-map material when far. Geometry is built when a queued draw is
// rendered: vertices from the height map, and the shared index strip of the patch's edge mask (stitched towards
// coarser neighbours). Buffers of patches that stop being drawn are recycled through a free list. Main thread only.
class QuadTreeTerrainRenderer : public TerrainRenderer {
public:
    struct QuadTreeNode {
        VBO* vbo = nullptr;
        int32_t firstIndexByte = 0;
        int32_t indexCount = 0;
        int32_t topology = 0;
        int32_t firstVertex = 0;
        int32_t vertexCount = 0;
        AABB localBounds;
        int32_t edgeMask = -1;
        float maxHeightError = 1.0f;
        // 0 hidden, 1 split (children decide), 2 drawn at this level.
        int32_t visibility = 0;
        int32_t lastVisibility = 0;
        int32_t x = 0, y = 0, level = 0;
        AABB bounds;
        // Bit 0 near (splat passes), bit 1 vertices stale, bit 2 indices stale.
        uint8_t flags = 0;
    };
    enum { kNodeNear = 1, kNodeRebuildVertices = 2, kNodeRebuildIndices = 4 };

    QuadTreeTerrainRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~QuadTreeTerrainRenderer() override;

    void ReloadPrecomputedError() override;
    void ReloadBounds() override;
    void ReloadAll() override;
    void UnloadVBOFromGfxDevice() override;
    void ReloadVBOToGfxDevice() override {}
    void SetLightmapIndex(int index) override { m_LightmapIndex = index; }
    void SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right,
                      TerrainRenderer* bottom) override;
    const TerrainRenderer* GetNeighbor(NeighborSide side) const override;
    const Heightmap* GetHeightmap() const override;
    void ComputeLODs(Camera* camera, int maximumLOD, float pixelError, float basemapDistance) override;
    // The same choice from plain values (tests, and cameras without a screen): `viewportHeight` in pixels.
    void ComputeLODsAt(const Vector3f& cameraPosition, float fieldOfView, float nearClip, float viewportHeight,
                       int maximumLOD, float pixelError, float basemapDistance);
    void EnforceNeighborConstraints() override;
    void Render(Camera* camera, int layer, bool castShadows, Object* materialTemplate) override;

    // Draws one node's buffer, building its geometry first when stale (the queued draws call it, with their custom
    // shader values when they have any).
    void RenderNode(size_t nodeIndex, const VertexChannelBindings& channels,
                    const MaterialPropertyBlock* properties = nullptr);
    // The edge mask the node would get now (bit d clear: the same-level node towards d is hidden).
    int ComputeEdgeMask(const QuadTreeNode& node) const;

    const std::vector<QuadTreeNode>& GetNodes() const { return m_Quadtree; }
    QuadTreeNode* GetNode(int x, int y, int level);
    size_t GetFreeVBOCount() const { return m_FreeVBOs.size(); }
    int GetSplatPassCount() const { return m_SplatMaterialCount; }
    Material* GetBaseMapMaterial() const { return m_BaseMapMaterial; }
    SplatMaterials& GetSplatMaterials() { return *m_SplatMaterials; }
    int GetMaxLODLevel() const { return m_MaxLODLevel; }
    float GetLODFactor() const { return m_LODFactor; }

private:
    struct FoundNode {
        QuadTreeTerrainRenderer* renderer = nullptr;
        QuadTreeNode* node = nullptr;
    };
    FoundNode FindNode(int x, int y, int level);
    FoundNode FindNodeConst(int x, int y, int level) const { return const_cast<QuadTreeTerrainRenderer*>(this)->FindNode(x, y, level); }
    void BuildNodes(const Heightmap& heightmap);
    void SelectLevel(QuadTreeNode& node);
    void HideDescendants(const QuadTreeNode& node);
    void MarkDrawn(QuadTreeNode& node);
    void ConstrainNode(QuadTreeNode& node);
    void ForceDrawn(QuadTreeNode& node);
    void RenderWalk(QuadTreeNode& node);
    void ReleaseDescendants(const QuadTreeNode& node);
    void ReturnBuffer(QuadTreeNode& node);
    void QueueNode(QuadTreeNode& node);
    void UpdatePatchMesh(QuadTreeNode& node, const Heightmap& heightmap);
    void UpdatePatchIndices(QuadTreeNode& node);
    size_t IndexOf(const QuadTreeNode& node) const { return size_t(&node - m_Quadtree.data()); }

    // Renderers of the neighbouring terrains for the same camera, not owned.
    QuadTreeTerrainRenderer* m_Left = nullptr;
    QuadTreeTerrainRenderer* m_Top = nullptr;
    QuadTreeTerrainRenderer* m_Right = nullptr;
    QuadTreeTerrainRenderer* m_Bottom = nullptr;
    Vector3f m_Scale;
    std::vector<QuadTreeNode> m_Quadtree;
    int32_t m_Levels = 0;
    std::unique_ptr<SplatMaterials> m_SplatMaterials;
    Vector3f m_Position;
    bool m_CastShadows = false;
    Vector3f m_CameraPosition;
    int32_t m_MaxLODLevel = 0;
    float m_LODFactor = 0;
    float m_SplatMapDistanceSqr = 0;
    int32_t m_Layer = 0;
    Camera* m_Camera = nullptr;
    Material* m_BaseMapMaterial = nullptr;
    int32_t m_SplatMaterialCount = 0;
    Material** m_SplatMaterialArray = nullptr;
    PPtr<TerrainData> m_TerrainData;
    int32_t m_LightmapIndex = -1;
    std::vector<VBO*> m_FreeVBOs;
    // Queued draws hold a weak reference, so a draw outliving its renderer (terrain destroyed mid-frame) draws
    // nothing instead of reaching freed memory.
    std::shared_ptr<QuadTreeTerrainRenderer*> m_AliveToken;
};

// One queued patch draw: an intermediate renderer without a mesh that draws its node's buffer.
class QuadTreeNodeRenderer : public MeshIntermediateRenderer {
public:
    QuadTreeNodeRenderer(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID, int layer,
                         bool castShadows, std::weak_ptr<QuadTreeTerrainRenderer*> terrainRenderer, size_t node);
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    // Patch draws are made and destroyed every frame: their blocks come from the module's patch-draw pool.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

private:
    std::weak_ptr<QuadTreeTerrainRenderer*> m_TerrainRenderer;
    size_t m_Node;
};
