#pragma once

#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/renderer/Renderer.h"

class Mesh;
struct SubMesh;

// Draws the mesh its game object's MeshFilter hands over (MeshFilter.h). It keeps the mesh resolved and is one of
// the mesh's object users, so mesh edits dirty its bounds and a destroyed mesh is dropped before it is freed. Under
// a non-uniform scale it draws a hidden scaled copy of the mesh (its world matrix then carries no scale). Drawing
// runs of mesh renderers with one pass is DrawMeshRenderers. Main thread only.
class MeshRenderer final : public Renderer {
    TAVRO_DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23, false)

    MeshRenderer(MemLabelId label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int index, int value) override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    // Not statically batched (the common case) answers without the call.
    int32_t GetStaticBatchKey() const override { return IsStaticBatched() ? GetStaticBatchMeshID() : 0; }
    int32_t GetMeshBufferKey() const override { return GetMeshID(); }

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_MeshReference; }
    void UpdateCachedMesh();
    // The mesh to draw: the cached mesh, or its scaled copy under a non-uniform scale; null without a mesh.
    Mesh* GetMeshForRendering();
    // The same, in line while no scale check is pending and no scaled copy is drawn (the forward loop asks it for
    // every visible renderer in every frame).
    Mesh* GetMeshForRenderingInline() {
        if (m_CachedMesh == nullptr || (m_ScaledMesh == nullptr && (!m_CheckScale || IsStaticBatched())))
            return m_CachedMesh;
        return GetMeshForRendering();
    }
    void FreeScaledMesh();
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    Mesh* GetScaledMeshCopy() const;
    int32_t GetStaticBatchMeshID() const;
    int32_t GetMeshID() const;

    // Message handlers.
    void OnTransformChangedMask(int mask);
    void OnMeshBoundsChanged();
    void OnMeshDeleted() { m_CachedMesh = nullptr; }
    void OnMeshChanged();

    // The sub-mesh record for an index, clamped to the mesh's last sub-mesh (indices come from files); null for a
    // mesh without sub-meshes.
    static const SubMesh* GetSubMesh(const Mesh& mesh, int index);

private:
    struct ScaledMeshRecord;

    ListNode<Object> m_MeshUserNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_MeshReference;
    ScaledMeshRecord* m_ScaledMesh = nullptr;
    bool m_CheckScale = true;
    bool m_MeshDirty = false;
};
