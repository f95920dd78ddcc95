#pragma once

#include <cstddef>

#include "engine/core/object/base/ListNode.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/renderer/Renderer.h"

class Mesh;
class ParticleSystem;
struct RenderObjectData;

// The renderer component (class 199) that draws the ParticleSystem on its game object. It embeds the stored
// ParticleRendererSettings and forwards its drawing to RenderParticleSystem / RenderMultipleParticleSystems over the
// graphics device; the particle code reaches the settings through the ParticleRendererLink this class installs when
// it is registered. The render loop calls Render (mesh mode, or a single renderer) or RenderMultiple (a run of quad
// renderers sharing one pass). The renderer enters the scene only once UpdateRenderer finds a ParticleSystem, and
// its world bounds are the box the system last handed over, placed by the transform's rotation and position (the
// quads carry no scale). Main thread only.
class ParticleSystemRenderer : public Renderer {
    TAVRO_DECLARE_OBJECT_CLASS(ParticleSystemRenderer, Renderer, 199, false)

    ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystemRenderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    float GetSortingFudge() const override { return m_Settings.m_SortingFudge; }

    // A run of render-loop objects whose renderers are all particle renderers in a quad mode.
    static void RenderMultiple(const RenderObjectData* const* objects, size_t count,
                               const VertexChannelBindings& channels);

    ParticleRendererSettings& GetSettings() { return m_Settings; }
    const ParticleRendererSettings& GetSettings() const { return m_Settings; }
    // Called by the particle system after each update; queues the renderer's update.
    void SetLocalBounds(const Vector3f& center, const Vector3f& extents);
    bool HasContent() const { return m_HasContent; }
    // "OnDidModifyMeshDelete": the slots holding that mesh are emptied; the others keep their place.
    void OnMeshDeleted(const Mesh* mesh);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    ParticleSystem* FindSystem() const;
    void RebuildMeshCache();
    void DropMeshSubscriptions();

    ParticleRendererSettings m_Settings;
    // One subscription per distinct cached mesh, with the mesh it was made for.
    struct SubscribedMesh {
        const Mesh* mesh = nullptr;
        int32_t instanceID = 0;
    };
    ListNode<Object> m_MeshUsers[ParticleRendererSettings::kMeshSlots];
    SubscribedMesh m_Subscribed[ParticleRendererSettings::kMeshSlots];
    bool m_HasContent = false;
};

// Registers the component with its stored form and installs the particle renderer link.
void RegisterParticleRendererClass();
