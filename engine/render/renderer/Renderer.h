#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h" // Component's inline accessors need it
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/render/renderer/BaseRenderer.h"

class LODGroup;
class Transform;

// The abstract component every renderer on a game object derives from (MeshRenderer.h today). It joins the
// component model with the drawable record that cameras cull (BaseRenderer): its material slots and the sub-set
// index of each (the sub-mesh a slot draws when statically batched), its serialized shadow, lightmap, probe and
// sorting settings, and its place in the renderer scene (RendererScene.h).
//
// Scene membership: a renderer is in the scene exactly when it is enabled, visible and its game object is active,
// but entering is deferred to the update list (UpdateAllRenderers, once per frame before the cameras render) while
// leaving is immediate. Main thread only.
class Renderer : public Component, public BaseRenderer {
    TAVRO_DECLARE_OBJECT_CLASS(Renderer, Component, 25, true)

    Renderer(MemLabelId label, ObjectCreationMode mode, RendererType type);
    ~Renderer() override;

    static void InitializeClass();
    static void CleanupClass();
    // The animation bindings of every renderer (material slots and property-block values) live in the animation
    // module, which links this one: it hands in the two functions that create and register them, and free them,
    // and the class initialisation and clean-up run them.
    using ClassHook = void (*)();
    static void SetAnimationBindingHooks(ClassHook registerBindings, ClassHook unregisterBindings);

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToFit() override;
    void Deactivate(DeactivateOperation operation) override;
    void WantedMessagesChanged(uint32_t mask) override;
    uint32_t GetWantedMessages() override { return kWantsTransformChanged; }

    // BaseRenderer's side.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    void UpdateTransformInfo() override;
    virtual void UpdateLocalAABB() {}
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    PPtr<Material> GetMaterial(int index) const override { return m_Materials[size_t(index)]; }
    // Inline: the queue build asks it for every slot of every visible renderer.
    int GetSubsetIndex(int index) const override {
        if (m_SubsetIndices.empty())
            return index;
        return index >= 0 && size_t(index) < m_SubsetIndices.size() ? int(m_SubsetIndices[size_t(index)]) : index;
    }
    virtual void SetSubsetIndex(int index, int value);
    // Brings the renderer into, or out of, the scene and refreshes its scene record.
    virtual void UpdateRenderer();

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetVisible() const { return m_Visible; }
    void SetVisible(bool visible);
    bool ShouldBeInScene() const;
    int GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(int handle) { m_SceneHandle = handle; }
    bool IsInScene() const { return m_SceneHandle != -1; }
    void SetNeedsUpdate(bool needsUpdate);
    bool IsQueuedForUpdate() const { return m_UpdateNode.IsInList(); }
    void RemoveFromScene();
    void BoundsChanged();
    void TransformChanged();
    // The transform that places the geometry: the static batch root (or the shared identity) for a statically
    // batched renderer, else the game object's.
    Transform& GetTransform();

    void SetMaterialCount(int count);
    void SetMaterial(PPtr<Material> material, int index) { m_Materials[size_t(index)] = material; }
    const std::vector<PPtr<Material>>& GetMaterials() const { return m_Materials; }
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // The renderer's own copy of the material in slot `index` (made on first request; the list grows to hold it).
    Material* GetMaterialForWriting(int index, bool allowOutsidePlayMode);
    const std::vector<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void ClearSubsetIndices();
    MaterialPropertyBlock& GetOrCreatePropertyBlock();

    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    // Where light probes are sampled for this renderer: its anchor's world position when the anchor resolves (loaded
    // from its file when needed), else `defaultPosition` (the callers pass the centre of the world bounds).
    Vector3f GetLightProbeInterpolationPosition(const Vector3f& defaultPosition) const;
    int GetLightProbeCacheIndex() const { return m_LightProbeCacheIndex; }
    void SetLightProbeCacheIndex(int index) { m_LightProbeCacheIndex = index; }

    // The LOD group that claimed this renderer (LODGroup.h), or null.
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);
    int16_t GetSortingLayer() const { return m_SortingLayer; }
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    // The user id of the renderer's sorting layer (the one scripts see; the stored id is the layer's unique id):
    // 0 for the default layer.
    uint32_t GetSortingLayerUserID() const;

    // Runs every queued renderer's UpdateRenderer, in the order they were queued.
    static void UpdateAllRenderers();

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    void SetSubsetIndices();
    void RebuildSortKey() { m_SortKey = (uint32_t(uint16_t(m_SortingOrder)) << 16) | uint16_t(m_SortingLayer); }
    bool IsStaticBatched() const { return !m_SubsetIndices.empty(); }

    int m_SceneHandle = -1;
    ListNode<Renderer> m_UpdateNode;
    std::vector<PPtr<Material>> m_Materials;
    std::vector<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    bool m_Enabled = true;
    bool m_Visible = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LightProbeCacheIndex = -1;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayer = 0;
    LODGroup* m_LODGroup = nullptr;
};

// The hidden identity transform that places statically batched renderers without a batch root.
Transform* GetSharedDefaultTransform();

// The bounds scripts see for a game object: the world box of its renderer when that renderer is active and enabled,
// else the local box of its mesh filter's mesh, else a zero box; false when only the zero box was left.
bool GetRendererBoundsOfGameObject(GameObject& gameObject, AABB& out);
// The fall-back both that and the colliders' local bounds take: the local box of the game object's mesh filter's mesh,
// else a zero box; false when only the zero box was left.
bool GetMeshFilterBoundsOrZero(GameObject& gameObject, AABB& out);

// Appends the first renderer of every game object under `root` (itself included), depth first: the renderers whose
// visibility decides whether a component culled by its renderers animates.
void CollectHierarchyRenderers(Transform& root, std::vector<Renderer*>& out);
