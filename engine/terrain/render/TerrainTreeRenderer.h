#pragma once

#include "engine/terrain/render/TerrainPools.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/renderer/IntermediateRenderer.h"
#include "engine/render/renderer/RendererScene.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/terrain/TerrainRenderers.h"
#include "engine/terrain/render/TreeCells.h"

class Camera;
class Light;
class Material;
class Mesh;
struct Plane;
class TreeDatabase;
class TreeImposterTexture;

// The persistent renderer of one material of one mesh tree: made once per tree and material, set up again every
// frame the tree is drawn as a mesh, handed to the camera's culling through the collect hook. Its layer is the
// terrain's, set per frame.
class TreeMeshIntermediateRenderer : public MeshIntermediateRenderer {
public:
    TreeMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int32_t materialID,
                                 int subMesh);
    int GetLayer() const override { return m_TreeLayer; }
    void SetLayer(int layer) { m_TreeLayer = layer; }

private:
    int m_TreeLayer = 0;
};

// Draws the trees of one terrain for one camera in three distance bands: near trees as their prefab meshes
// (persistent renderers per tree and material), trees in the cross-fade band beyond as the same meshes squashed
// towards a plane facing the camera without shadows, and trees farther out, up to the tree distance, as
// camera-facing billboards cut from the imposter texture. A partition into cells (TreeCells.h) decides every frame
// which tree falls into which band: far cells are drawn whole as one billboard mesh each, the trees of near cells
// one by one. It also publishes up to four directional lights for the tree shaders. Inert for life when no
// prototype has a material at construction. Main thread, inside the camera's cull.
class TerrainTreeRenderer : public TreeRenderer {
public:
    static constexpr int kCellLimit = 500;

    TerrainTreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex);
    ~TerrainTreeRenderer() override;
    TerrainTreeRenderer(const TerrainTreeRenderer&) = delete;
    TerrainTreeRenderer& operator=(const TerrainTreeRenderer&) = delete;

    void ReloadTrees() override;
    void InjectTree(const TreeInstance&) override;
    void SetLightmapIndex(int index) override { m_LightmapIndex = index; }
    void Render(Camera* camera, float billboardDistance, float treeDistance, float crossFadeLength, int layer) override;
    // `sceneNodes` is a std::vector<SceneNode>, `boundingBoxes` a std::vector<AABB>.
    void CollectTreeRenderers(void* sceneNodes, void* boundingBoxes) override;

    // The bands of one frame from the three distances (squared tree and fade-end distances, fade length).
    struct Bands {
        float sqrTreeDistance = 0, crossFadeLength = 0, sqrFadeEndDistance = 0;
    };
    static Bands ComputeBands(bool imposters, float billboardDistance, float treeDistance, float crossFadeLength);
    // The walk over the cells for one camera (public for tests): fills the mesh-tree list, the visible cells and the
    // billboard-tree list.
    void CullCells(const Vector3f& cameraPosition, const Plane planes[6], std::vector<int>& billboardTrees);
    // Writes the quads of `trees` into `mesh` (32-byte vertices: position, colour, two uv sets), with 16-bit
    // indices when asked.
    void BuildBillboardMesh(Mesh& mesh, const std::vector<int>& trees, bool withIndices);
    // The camera category (0..8) of a leaf's bounds, and the sort direction of a category.
    static int CameraCategory(const Vector3f& camera, const AABB& bounds);
    // meshFade of a tree at squared distance `sqrDistance`.
    static float MeshFade(float fade, float fadeEnd, float sqrDistance);
    // Publishes the four light slots from up to four lights (directions and colours x intensity).
    static void PublishTreeLights(const std::vector<Light*>& lights);

    bool IsInert() const { return m_Database == nullptr; }
    TreeCell* GetRootCell() const { return m_RootCell.get(); }
    const std::vector<int>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<TreeCell*>& GetVisibleCells() const { return m_VisibleCells; }
    const Bands& GetBands() const { return m_Bands; }
    TreeImposterTexture* GetImposter() const { return m_Imposter.get(); }
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    Mesh* GetBillboardMesh() const { return m_BillboardMesh; }
    const std::vector<Mesh*>& GetExtraBillboardMeshes() const { return m_ExtraBillboardMeshes; }
    size_t GetRendererCount() const { return m_Renderers.size(); }
    TreeMeshIntermediateRenderer* GetRenderer(size_t i) const { return m_Renderers[i]; }
    struct InstanceRenderers {
        int first = -1, count = 0;
    };
    const std::vector<InstanceRenderers>& GetInstanceRenderers() const { return m_InstanceRenderers; }
    const MaterialPropertyBlock& GetBillboardProperties() const { return m_BillboardProperties; }
    // Bands set without a camera (tests of the walk).
    void SetBands(const Bands& bands) { m_Bands = bands; }

private:
    void CullCell(TreeCell* cell, const Vector3f& cameraPosition, const Plane planes[6], std::vector<int>& billboards);
    void FarLeaf(TreeCell& leaf, const Vector3f& cameraPosition);
    void EnsureCellBillboardMesh(TreeCell& leaf);
    void IndexQuads(Mesh& mesh, const std::vector<int>& order, const AABB& bounds);
    void UpdateBillboardCameraProperties(Camera& camera);
    void DrawBillboardMesh(Mesh& mesh, int layer, Camera& camera);
    void CreateTreeRenderers(int instance);
    void DeleteTreeRenderers();
    void SetupMeshTrees(const Vector3f& cameraForward, int layer);
    Vector3f TreePosition(int instance) const;

    TreeDatabase* m_Database = nullptr;
    Material* m_BillboardMaterial = nullptr;
    MaterialPropertyBlock m_BillboardProperties;
    Vector3f m_TerrainSize;
    Vector3f m_Position;
    std::unique_ptr<TreeCell> m_RootCell;
    Bands m_Bands;
    int m_LightmapIndex = -1;
    Mesh* m_BillboardMesh = nullptr;
    // Further dynamic billboard meshes when a frame's list exceeds one mesh's 16-bit index range.
    std::vector<Mesh*> m_ExtraBillboardMeshes;
    std::vector<int> m_MeshTrees;
    std::vector<TreeCell*> m_VisibleCells;
    std::unique_ptr<TreeImposterTexture> m_Imposter;
    // The mesh-tree renderers live in m_RendererAllocator's blocks and are destroyed together.
    terrain_pools::LinearBlockAllocator m_RendererAllocator;
    std::vector<TreeMeshIntermediateRenderer*> m_Renderers;
    std::vector<SceneNode> m_RendererNodes;
    std::vector<AABB> m_RendererBounds;
    std::vector<InstanceRenderers> m_InstanceRenderers;
};
