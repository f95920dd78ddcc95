#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/renderer/RendererScene.h"

class Camera;
class Material;
class MaterialPropertyBlock;

// One-frame renderers: a sub-mesh drawn with a material at a matrix for the current frame only, made by code that
// draws without components (the canvas UI's world and camera canvases). They never enter the renderer scene: each
// list below hands its nodes to culling (the scene's list is drawn by every camera, a camera's own list by that
// camera only) and deletes its renderers when cleared. Main thread only.
class MeshIntermediateRenderer : public BaseRenderer, public MeshIntermediateUser {
public:
    // `sortingOrder` orders renderers of equal depth in the render queue (the order they were submitted in).
    MeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int32_t materialID,
                             int layer, bool castShadows, bool receiveShadows, int subMesh, uint16_t sortingOrder);
    ~MeshIntermediateRenderer() override;

    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    void UpdateTransformInfo() override;
    int GetLayer() const override { return m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int index) const override;
    int GetSubsetIndex(int) const override { return m_SubMesh; }
    uint16_t GetDistanceSortingOrder() const override { return m_SortingOrder; }

    // The renderer keeps its own copy of the block.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetSortKey(uint32_t key) { m_SortKey = key; }
    Mesh* GetMesh() const { return m_Mesh; }

    // The mesh is on the mesh's list of intermediate users: one that releases its resources before the draw leaves
    // nothing to draw.
    void OnMeshDestroyed() override;

private:
    Matrix4x4f m_Matrix;
    ListNode<MeshIntermediateUser> m_MeshUserNode;
    Mesh* m_Mesh;
    AABB m_LocalBounds;
    int32_t m_MaterialID;
    int m_Layer;
    int m_SubMesh;
    uint16_t m_SortingOrder;
    MaterialPropertyBlock* m_OwnProperties = nullptr;
};

class IntermediateRenderers {
public:
    IntermediateRenderers() = default;
    ~IntermediateRenderers() { Clear(); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Takes ownership.
    void Add(MeshIntermediateRenderer* renderer);
    // Destroys the renderers from index `first` on and keeps the ones before.
    void Clear(size_t first = 0);
    RendererList GetList();
    size_t GetCount() const { return m_Nodes.size(); }

private:
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
};

// The renderer scene's one-frame renderers, drawn by every camera; cleared at the end of the frame.
IntermediateRenderers& GetSceneIntermediateRenderers();

// Queues `mesh` (null draws nothing) for this frame as a one-frame renderer: into the camera's own list when a camera
// is given, else into the scene's, drawn by every camera that sees `layer`. The list owns the renderer; it is
// returned so the caller can give it a property block.
MeshIntermediateRenderer* DrawMeshWithMatrix(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material, int layer,
                                             bool castShadows, bool receiveShadows, int subMesh, Camera* camera);
// The same with the renderer's distance sorting order (renderers of equal depth draw in that order) and bounds of the
// caller's (the canvas UI's batches).
MeshIntermediateRenderer* DrawMeshWithDistanceSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortingOrder,
                                                           const AABB& localBounds, PPtr<Material> material, int layer,
                                                           bool castShadows, bool receiveShadows, int subMesh,
                                                           Camera* camera);
