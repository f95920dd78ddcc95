#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/particles/ParticleModules.h"

class DynamicVBO;
class GameObject;
class MaterialPropertyBlock;
class Mesh;
class ParticleSystem;
struct VertexChannelBindings;

// What the particle renderer component (class 199, a Renderer) holds and does, kept here apart from the Renderer
// base so that the simulation, the sorting and the geometry work without the render loop:
// - ParticleRendererSettings: the stored fields after the Renderer's, their consistency rules, the mesh cache and
//   the local bounds the particle system hands over after every update;
// - the drawing operations (ParticleRendering.cpp, ParticleGeometry.cpp) over a ParticleDrawDevice.
// The renderer component embeds the settings, forwards its virtual operations to these functions and installs the
// ParticleRendererLink so that a particle system finds the settings on its game object. Main thread only.

enum ParticleRenderMode : int32_t {
    kParticleRenderBillboard = 0,
    kParticleRenderStretch = 1,
    kParticleRenderHorizontalBillboard = 2,
    kParticleRenderVerticalBillboard = 3,
    kParticleRenderMesh = 4,
};

enum ParticleSortMode : int32_t {
    kParticleSortNone = 0,
    kParticleSortByDistance = 1,
    kParticleSortYoungestFirst = 2,
    kParticleSortOldestFirst = 3,
};

struct ParticleRendererSettings {
    static constexpr int kMeshSlots = 4;

    int32_t m_RenderMode = kParticleRenderBillboard;
    float m_MaxParticleSize = 0.5f;
    float m_CameraVelocityScale = 0.0f;
    float m_VelocityScale = 0.0f;
    float m_LengthScale = 2.0f;
    float m_SortingFudge = 0.0f;
    float m_NormalDirection = 1.0f;
    int32_t m_SortMode = kParticleSortNone;
    PPtr<Mesh> m_Mesh[kMeshSlots];

    // Run-time: the meshes with one sub-mesh, compacted, with their triangle lists (the vertices stay the mesh's
    // own); the bounds of the last update.
    struct MeshSlot {
        bool used = false;
        int32_t meshInstanceID = 0;
        std::vector<uint16_t> indices;
        uint32_t indexedVertices = 0; // highest index + 1
    };
    MeshSlot meshSlots[kMeshSlots];
    Vector3f localBoundsCenter;
    Vector3f localBoundsExtents;

    void Reset() { *this = ParticleRendererSettings(); }
    void CheckConsistency();
    // Resolves the four mesh references and fills the cache: meshes with exactly one sub-mesh take the next slot.
    void RebuildMeshCache();
    // "OnDidModifyMeshDelete": every slot of that mesh is emptied; the others keep their place.
    void OnMeshDeleted(int32_t meshInstanceID);

    static const char* GetTypeString() { return "ParticleSystemRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_RenderMode, "m_RenderMode");
        transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
        transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
        transfer.Transfer(m_VelocityScale, "m_VelocityScale");
        transfer.Transfer(m_LengthScale, "m_LengthScale");
        transfer.Transfer(m_SortingFudge, "m_SortingFudge");
        transfer.Transfer(m_NormalDirection, "m_NormalDirection");
        transfer.Transfer(m_SortMode, "m_SortMode");
        transfer.Transfer(m_Mesh[0], "m_Mesh");
        transfer.Transfer(m_Mesh[1], "m_Mesh1");
        transfer.Transfer(m_Mesh[2], "m_Mesh2");
        transfer.Transfer(m_Mesh[3], "m_Mesh3");
    }
};

// How the particle code reaches the renderer component of a game object. The renderer module installs it; while it
// is empty, systems behave as if they had no renderer.
struct ParticleRendererLink {
    ParticleRendererSettings* (*findSettings)(GameObject& gameObject) = nullptr;
    // The renderer stores the box and asks for its per-frame update (Renderer::SetNeedsUpdate).
    void (*setLocalBounds)(GameObject& gameObject, const Vector3f& center, const Vector3f& extents) = nullptr;
    // Whether the renderer is registered in the renderer scene (culling may only drop systems that are).
    bool (*isInScene)(GameObject& gameObject) = nullptr;
};
ParticleRendererLink& GetParticleRendererLink();

// The camera terms of one draw.
struct ParticleCamera {
    Matrix4x4f viewMatrix; // world to view
    Vector3f velocity;     // world space
    bool orthographic = false;
    float nearPlane = 0.3f;
    float viewportWidthAtNear = 1.0f; // world-space width of the viewport at the near plane
};

// The device operations the drawing needs.
class ParticleDrawDevice {
public:
    virtual ~ParticleDrawDevice() = default;
    virtual DynamicVBO& GetDynamicVBO() = 0;
    virtual const Matrix4x4f& GetViewMatrix() = 0;
    virtual void SetViewMatrix(const Matrix4x4f& view) = 0;
    virtual void SetWorldMatrix(const Matrix4x4f& world) = 0;
    virtual void AddBatchingStats(int triangles, int vertices, int renderers) = 0;
    // The shader pass's source channels (bit 0x20: it reads tangents).
    virtual uint32_t GetSourceChannels(const VertexChannelBindings& channels) = 0;
    // A group of RenderMultiple takes its first renderer's per-renderer property block.
    virtual void SetMaterialProperties(const MaterialPropertyBlock&) {}
};

// The set drawn by a system's renderer: the system and its descendants without renderers of their own, depth first.
size_t CountDrawnParticles(ParticleSystem& system);
// Gathers the bounds of the drawn set into (min, max): the top system's box replaces it, the others widen it.
void CombineBounds(ParticleSystem& system, Vector3f& min, Vector3f& max, bool isTop);
// Turns on the axis of rotation in every drawn system (mesh mode).
void PrepareMeshMode(ParticleSystem& system);

// Draws one system's renderer: sorts, prepares the render values and fills or draws the geometry. vertexTarget
// (a chunk shared by several renderers) receives the quads when given; otherwise the geometry draws itself.
void RenderParticles(ParticleSystem& system, ParticleRendererSettings& settings, const ParticleCamera& camera,
                     ParticleDrawDevice& device, const VertexChannelBindings& channels, uint8_t* vertexTarget,
                     size_t n);
// Render (one renderer): answers whether anything was drawn.
bool RenderParticleSystem(ParticleSystem& system, ParticleRendererSettings& settings, const ParticleCamera* camera,
                          ParticleDrawDevice& device, const VertexChannelBindings& channels);
// RenderMultiple: a run of quad-mode particle renderers drawn through shared chunks of up to 5333 particles.
struct ParticleRenderItem {
    ParticleSystem* system = nullptr;
    ParticleRendererSettings* settings = nullptr;
    const MaterialPropertyBlock* properties = nullptr; // the renderer's property block, if it has one
};
void RenderMultipleParticleSystems(const ParticleRenderItem* items, size_t count, const ParticleCamera& camera,
                                   ParticleDrawDevice& device, const VertexChannelBindings& channels);
