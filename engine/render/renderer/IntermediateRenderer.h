#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/memory/StlAllocator.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/renderer/RendererScene.h"

class Camera;
class Material;

class MemoryPool;

// One-frame renderers: a sub-mesh drawn with a material at a matrix for the current frame only, made by code that
// draws without components (the script call that draws a mesh, the canvas UI's world and camera canvases, the terrain
// patches, trees and details). They never enter the renderer scene: each list below hands its nodes to culling (the
// scene's list is drawn by every camera, a camera's own list by that camera only) and deletes its renderers when
// cleared. Main thread only.
//
// The base holds what every one-frame renderer has: the material and the layer; its matrix and bounds are the
// transform information, set once at initialisation.
class IntermediateRenderer : public BaseRenderer, public MeshIntermediateUser {
public:
    ~IntermediateRenderer() override;

    int GetLayer() const override { return m_Layer; }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int index) const override;
    void UpdateTransformInfo() override;

    // The renderer keeps its own copy of the block.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetSortKey(uint32_t key) { m_SortKey = key; }

protected:
    IntermediateRenderer();
    // Culling shifts 1 by the layer: a layer outside 0..31 goes to layer 0.
    void Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID, int layer,
                    bool castShadows, bool receiveShadows);

    int32_t m_Material = 0;
    // The renderer's own copy of a caller's block (its two arrays, empty until SetPropertyBlock): one-frame
    // renderers are made by the thousand, so the copy lives in the pooled block rather than on the heap.
    MaterialPropertyBlock m_OwnProperties;
    int m_Layer = 0;
};

// One sub-mesh of a mesh. Instances of this class (not of classes derived from it) come from a fixed-size pool.
class MeshIntermediateRenderer : public IntermediateRenderer {
public:
    MeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int32_t materialID,
                             int layer, bool castShadows, bool receiveShadows, int subMesh);
    ~MeshIntermediateRenderer() override;

    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
    static void* operator new(size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    Mesh* GetMesh() const { return m_Mesh; }

    // The mesh is on the mesh's list of intermediate users: one that releases its resources before the draw leaves
    // nothing to draw.
    void OnMeshDestroyed() override;

protected:
    MeshIntermediateRenderer();
    // A sub-mesh the mesh does not have draws its first one. The terrain module sets up its own one-frame renderers
    // with this.
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int32_t materialID, int layer,
                    bool castShadows, bool receiveShadows, int subMesh);

private:
    ListNode<MeshIntermediateUser> m_MeshUserNode;
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

// A sub-mesh with a distance sorting order: renderers of equal depth draw in the order they were submitted in (the
// canvas UI's batches). From a pool of its own.
class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer {
public:
    MeshIntermediateRendererWithDistanceSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                     int32_t materialID, int layer, bool castShadows,
                                                     bool receiveShadows, int subMesh, uint16_t sortingOrder);

    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    uint16_t GetDistanceSortingOrder() const override { return m_DistanceSortingOrder; }

private:
    uint16_t m_DistanceSortingOrder;
};

// The pools the two classes above come from (65536-byte bubbles), made by a start-up callback of the runtime's
// registry (or at first use where it never ran) and destroyed by its clean-up at exit. Null after the clean-up:
// renderers made then are allocated as any object is, and a pooled renderer freed then (a list torn down by a static
// destructor) gives back nothing, its block having gone with the pool.
void CreateIntermediateRendererPools();
void DestroyIntermediateRendererPools();
MemoryPool* GetMeshIntermediateRendererPool();
MemoryPool* GetMeshIntermediateRendererWithDistanceSortingOrderPool();
MemoryPool* GetSpriteIntermediateRendererPool();

class IntermediateRenderers {
public:
    IntermediateRenderers() = default;
    ~IntermediateRenderers() { Clear(); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Takes ownership.
    void Add(IntermediateRenderer* renderer);
    // Destroys the renderers from index `first` on and keeps the ones before.
    void Clear(size_t first = 0);
    RendererList GetList();
    size_t GetCount() const { return m_Nodes.size(); }

private:
    std::vector<SceneNode, StlAllocator<SceneNode, kMemDynamicArrayId>> m_Nodes;
    std::vector<AABB, StlAllocator<AABB, kMemDynamicArrayId>> m_Bounds;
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
MeshIntermediateRendererWithDistanceSortingOrder* DrawMeshWithDistanceSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortingOrder,
                                                           const AABB& localBounds, PPtr<Material> material, int layer,
                                                           bool castShadows, bool receiveShadows, int subMesh,
                                                           Camera* camera);
