/*
 * Creates one-frame renderers that each draw one sub-mesh, and keeps the lists that own them until
 * they are cleared. The two draw functions at the end allocate a renderer, whose constructor fixes
 * its matrix, bounds, material and mesh link, and then add it to the camera's list or the scene's.
 * Clearing a list deletes its renderers, and the class's operator delete gives each block back to
 * the place it came from. The pools sit in one global that counts the blocks in use, so shut-down
 * can leave alone a pool that renderers still occupy.
 */
#include "engine/render/renderer/IntermediateRenderer.h"

#include <new>

#include "engine/core/memory/Allocation.h"
#include "engine/core/memory/MemoryPool.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/object/base/RuntimeInitCleanupRegistry.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/shaders/Material.h"
#include "engine/gfx/MaterialPropertyBlock.h"

namespace {
constexpr int kIntermediateRendererBubbleSize = 65536;

MemoryPool& MakePool(const char* name, size_t blockSize) {
    return *TAVRO_NEW(MemoryPool, kMemPoolAlloc)(true, name, int(blockSize), kIntermediateRendererBubbleSize,
                                                 kMemPoolAlloc);
}

// A pool with the number of its blocks in use: the shut-down destroys only a pool none of whose renderers is still
// held (by a camera or the scene that outlives it), since a renderer's destructor still runs in its block.
struct CountedPool {
    MemoryPool* pool = nullptr;
    size_t live = 0;
};
struct IntermediateRendererPools {
    CountedPool mesh, meshWithSortingOrder, sprite;
    bool destroyed = false;
};
IntermediateRendererPools g_Pools;

// Makes the pools on first use if the start-up callback has not run. After the shut-down the pool
// may stay null, so callers must cope with that: AllocateFrom turns to the global heap.
CountedPool& Ensure(CountedPool& pool) {
    if (pool.pool == nullptr && !g_Pools.destroyed)
        CreateIntermediateRendererPools();
    return pool;
}

// A block of the pool for an object of exactly its class; a derived class without a pool of its own is allocated
// as any object is, and so is any object after the shut-down destroyed the pool.
void* AllocateFrom(CountedPool& pool, size_t classSize, size_t size) {
    if (size != classSize || pool.pool == nullptr)
        return ::operator new(size);
    void* block = pool.pool->AllocateBlock();
    if (block == nullptr)
        throw std::bad_alloc();
    // Counted only once the allocation has succeeded, so a throw leaves `live` equal to the number
    // of blocks handed out.
    ++pool.live;
    return block;
}

bool FromPool(const CountedPool& pool, const void* block) {
    const MemoryPool* p = pool.pool;
    if (p == nullptr)
        return false;
    return p->Contains(block);
}

// Has to undo whichever path AllocateFrom took. The size alone cannot tell: a renderer made while
// the pool was gone has the matching size but a heap block, so the pool is also asked whether it
// contains the address. Only a pool block lowers `live`.
void FreeTo(CountedPool& pool, size_t classSize, void* block, size_t size) {
    if (block == nullptr)
        return;
    if (size == classSize && FromPool(pool, block)) {
        pool.pool->Deallocate(block);
        --pool.live;
    } else {
        ::operator delete(block);
    }
}

// A pool with live blocks keeps its pointer, so later frees still find it through FromPool. Where
// the pool does go, the null pointer is what sends later allocations to the heap.
void DestroyIfUnused(CountedPool& pool) {
    if (pool.pool != nullptr && pool.live == 0) {
        TAVRO_DELETE(pool.pool, kMemPoolAlloc);
        pool.pool = nullptr;
    }
}

// Exists for its initialiser, which registers the two callbacks during static initialisation; the
// value itself is not read.
[[maybe_unused]] const bool g_PoolsRegistered =
    RuntimeInitCleanupRegistry::Register(0, &CreateIntermediateRendererPools, &DestroyIntermediateRendererPools);
} // namespace

// Can run again after a shut-down. The null checks keep a pool that survived because it had live
// blocks; overwriting its pointer would lose the pool while renderers still sit in it.
void CreateIntermediateRendererPools() {
    g_Pools.destroyed = false;
    if (g_Pools.mesh.pool == nullptr)
        g_Pools.mesh.pool = &MakePool("MeshIntermediateRenderer", sizeof(MeshIntermediateRenderer));
    if (g_Pools.meshWithSortingOrder.pool == nullptr)
        g_Pools.meshWithSortingOrder.pool = &MakePool("MeshIntermediateRendererWithDistanceSortingOrder",
                                                      sizeof(MeshIntermediateRendererWithDistanceSortingOrder));
    // Kept for one-frame sprite renderers, which draw through mesh renderers here: nothing allocates from it, so it
    // holds blocks of a mesh renderer's size and never makes a bubble.
    if (g_Pools.sprite.pool == nullptr)
        g_Pools.sprite.pool = &MakePool("SpriteIntermediateRenderer", sizeof(MeshIntermediateRenderer));
}

void DestroyIntermediateRendererPools() {
    DestroyIfUnused(g_Pools.mesh);
    DestroyIfUnused(g_Pools.meshWithSortingOrder);
    DestroyIfUnused(g_Pools.sprite);
    // Stops Ensure from building the pools again for a renderer made after the clean-up.
    g_Pools.destroyed = true;
}

MemoryPool* GetMeshIntermediateRendererPool() {
    return Ensure(g_Pools.mesh).pool;
}

MemoryPool* GetMeshIntermediateRendererWithDistanceSortingOrderPool() {
    return Ensure(g_Pools.meshWithSortingOrder).pool;
}

MemoryPool* GetSpriteIntermediateRendererPool() {
    return Ensure(g_Pools.sprite).pool;
}

IntermediateRenderer::IntermediateRenderer() : BaseRenderer(kRendererIntermediate) {}

IntermediateRenderer::~IntermediateRenderer() = default;

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBounds, int32_t materialID, int layer,
                                      bool castShadows, bool receiveShadows) {
    m_Material = materialID;
    m_Layer = layer >= 0 && layer < 32 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    m_TransformInfo.localAABB = localBounds;
    TransformAABB(localBounds, matrix, m_TransformInfo.worldAABB);
    // A scaled mesh is drawn with the normalisation its scale needs.
    float scale = 1.0f;
    m_TransformInfo.transformType = ComputeTransformType(matrix, scale, 1e-5f);
    // A scale of 2 stores 0.5; a scale of 0 stores 1 instead of dividing by zero.
    m_TransformInfo.invScale = scale != 0.0f ? 1.0f / scale : 1.0f;
    RendererBecameVisible();
    // Both flags start out true in the base. With them cleared, GetTransformInfo returns the
    // values stored above without calling UpdateTransformInfo, and the renderer does not report
    // itself as out of date.
    m_TransformDirty = m_BoundsDirty = false;
}

PPtr<Material> IntermediateRenderer::GetMaterial(int) const {
    return PPtr<Material>::FromInstanceID(m_Material);
}

// The pointer must be set before the hash is taken, since UpdateCustomPropertiesHash reads through
// it and stores 0 while it is null. It points into this object, which is sound because renderers
// cannot be copied.
void IntermediateRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    m_OwnProperties = block;
    m_CustomProperties = &m_OwnProperties;
    UpdateCustomPropertiesHash();
}

// The information is set once, by Initialize: a one-frame renderer never moves.
void IntermediateRenderer::UpdateTransformInfo() {}

MeshIntermediateRenderer::MeshIntermediateRenderer() : m_MeshUserNode(this) {}

MeshIntermediateRenderer::MeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                   int32_t materialID, int layer, bool castShadows,
                                                   bool receiveShadows, int subMesh)
    : m_MeshUserNode(this) {
    Initialize(matrix, mesh, localBounds, materialID, layer, castShadows, receiveShadows, subMesh);
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                          int32_t materialID, int layer, bool castShadows, bool receiveShadows,
                                          int subMesh) {
    // A derived class may call this on a renderer that is already set up, so the node leaves the
    // previous mesh's list before it joins the new one.
    m_MeshUserNode.RemoveFromList();
    m_Mesh = mesh;
    // Sub-mesh 5 of a mesh with 3 becomes 0, as does -1. Without a mesh the index is kept as
    // given, and Render returns before using it.
    m_SubMeshIndex = mesh != nullptr && (subMesh < 0 || size_t(subMesh) >= mesh->GetSubMeshCount()) ? 0 : subMesh;
    if (mesh != nullptr)
        mesh->AddIntermediateUser(m_MeshUserNode);
    IntermediateRenderer::Initialize(matrix, localBounds, materialID, layer, castShadows, receiveShadows);
}

MeshIntermediateRenderer::~MeshIntermediateRenderer() = default;

void* MeshIntermediateRenderer::operator new(size_t size) {
    return AllocateFrom(Ensure(g_Pools.mesh), sizeof(MeshIntermediateRenderer), size);
}

// Does not go through Ensure: freeing a renderer must not create pools. The virtual destructor
// makes `size` that of the object's real class, which FreeTo compares with this one.
void MeshIntermediateRenderer::operator delete(void* block, size_t size) {
    FreeTo(g_Pools.mesh, sizeof(MeshIntermediateRenderer), block, size);
}

// Called while the renderer may still be queued. It stays in its list with a null mesh, and Render
// then draws nothing.
void MeshIntermediateRenderer::OnMeshDestroyed() {
    m_Mesh = nullptr;
    m_MeshUserNode.RemoveFromList();
}

// Draws the sub-mesh passed in, which GetSubsetIndex supplies from the stored index. The range is
// checked again because the mesh's count is read at draw time; a mesh with no sub-meshes fails
// here even for index 0.
void MeshIntermediateRenderer::Render(int subsetIndex, const VertexChannelBindings& channels) {
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || subsetIndex < 0 || size_t(subsetIndex) >= mesh->GetSubMeshCount())
        return;
    // The block given with the submission (matrices included) reaches the device for every pass drawn.
    if (m_CustomProperties != nullptr) {
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    }
    DrawMeshRaw(channels, *mesh, subsetIndex);
}

MeshIntermediateRendererWithDistanceSortingOrder::MeshIntermediateRendererWithDistanceSortingOrder(
    const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, int32_t materialID, int layer, bool castShadows,
    bool receiveShadows, int subMesh, uint16_t sortingOrder)
    : MeshIntermediateRenderer(matrix, mesh, localBounds, materialID, layer, castShadows, receiveShadows, subMesh),
      m_DistanceSortingOrder(sortingOrder) {}

void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size) {
    return AllocateFrom(Ensure(g_Pools.meshWithSortingOrder), sizeof(MeshIntermediateRendererWithDistanceSortingOrder),
                        size);
}

void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* block, size_t size) {
    FreeTo(g_Pools.meshWithSortingOrder, sizeof(MeshIntermediateRendererWithDistanceSortingOrder), block, size);
}

// Entry i of the nodes and entry i of the bounds describe the same renderer, so both arrays must
// grow and shrink together. Layer and bounds are copied now; the renderer must not be null.
void IntermediateRenderers::Add(IntermediateRenderer* renderer) {
    SceneNode node;
    node.renderer = renderer;
    node.layer = renderer->GetLayer();
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRenderers::Clear(size_t first) {
    if (first >= m_Nodes.size())
        return;
    // The renderers are deleted while the nodes still hold their pointers. With 5 queued and
    // `first` at 3, entries 3 and 4 go and 0 to 2 stay.
    for (size_t i = first; i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    m_Nodes.resize(first);
    m_Bounds.resize(first);
}

// The list points straight into the two vectors, so an Add that reallocates them or a Clear leaves
// it stale.
RendererList IntermediateRenderers::GetList() {
    return RendererList{m_Bounds.data(), m_Nodes.data(), int(m_Nodes.size())};
}

IntermediateRenderers& GetSceneIntermediateRenderers() {
    return GetRendererScene().GetIntermediateRenderers();
}

MeshIntermediateRenderer* DrawMeshWithMatrix(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material, int layer,
                                             bool castShadows, bool receiveShadows, int subMesh, Camera* camera) {
    // A null mesh still yields a queued renderer, with zero-size bounds, so the caller gets a
    // valid pointer back. That pointer lasts until the owning list is cleared.
    const AABB bounds = mesh != nullptr ? mesh->GetLocalAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    auto* renderer = new MeshIntermediateRenderer(matrix, mesh, bounds, material.GetInstanceID(), layer, castShadows,
                                                  receiveShadows, subMesh);
    (camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers()).Add(renderer);
    return renderer;
}

// The bounds come from the caller and the mesh's own are not read, so culling works with whatever
// is passed here.
MeshIntermediateRendererWithDistanceSortingOrder* DrawMeshWithDistanceSortingOrder(
    const Matrix4x4f& matrix, Mesh* mesh, uint16_t sortingOrder, const AABB& localBounds, PPtr<Material> material,
    int layer, bool castShadows, bool receiveShadows, int subMesh, Camera* camera) {
    auto* renderer = new MeshIntermediateRendererWithDistanceSortingOrder(
        matrix, mesh, localBounds, material.GetInstanceID(), layer, castShadows, receiveShadows, subMesh, sortingOrder);
    (camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers()).Add(renderer);
    return renderer;
}
