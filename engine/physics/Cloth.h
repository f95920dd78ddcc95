#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ColorRGBA32.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/object/messages/Behaviour.h"
#include "engine/core/object/messages/BehaviourManager.h"
#include "engine/core/object/base/PPtr.h"

namespace physkit {
class Cloth;
class ClothMesh;
class Scene;
struct ClothDesc;
} // namespace physkit
class Collider;
class Mesh;
class Rand;

namespace Tavro {

// The base of the cloth components: a behaviour that simulates a triangle mesh as a kit cloth (physkit::Cloth). It
// holds the common settings, prepares the mesh for the kit (vertices of equal position merged, a separate render
// vertex list when merging would lose texture coordinates or colours, spare room for the vertices tearing adds),
// cooks the kit mesh, fills the common part of the kit descriptor and keeps the render mesh in step with what the
// kit writes back after each physics step. Subclasses (InteractiveCloth) create the kit cloth; the cloth renderer
// (ClothRenderer) calls UpdateClothMesh before it draws and then hands the simulated vertex count back to 0.
//
// Main thread only; the kit writes into the arrays during the physics step, which returns before the frame goes on.
class Cloth : public Behaviour {
    TAVRO_DECLARE_OBJECT_CLASS(Cloth, Behaviour, 183, true)

    Cloth(MemLabelId label, ObjectCreationMode mode);
    ~Cloth() override;

    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    virtual void UpdateClothMesh();
    virtual void PauseCloth();
    virtual void ResumeCloth();
    virtual void Create() = 0;
    virtual void Cleanup();
    // Runs after the cloth's cloth scene was stepped (on that scene's job); only skinned cloth lives there.
    virtual void AfterClothSceneStep() {}

    // The cloth renderer's visibility switch: invisible adds a reason to sleep, visible takes it away.
    void SetRendererPaused(bool paused);

    // Setters keep the value in range (logging the reason), mark the cloth for waking and update a live kit cloth.
    void SetBendingStiffness(float value);
    float GetBendingStiffness() const { return m_BendingStiffness; }
    void SetStretchingStiffness(float value);
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    void SetDamping(float value);
    float GetDamping() const { return m_Damping; }
    void SetThickness(float value);
    float GetThickness() const { return m_Thickness; }
    void SetUseGravity(bool value);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetSelfCollision(bool value);
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetExternalAcceleration(const Vector3f& value);
    Vector3f GetExternalAcceleration() const { return m_ExternalAcceleration; }
    void SetRandomAcceleration(const Vector3f& value);
    Vector3f GetRandomAcceleration() const { return m_RandomAcceleration; }

    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    physkit::Cloth* GetKitCloth() const { return m_KitCloth; }
    bool IsPaused() const { return m_Paused; }
    bool IsWakePending() const { return m_WakePending; }
    int GetPauseCount() const { return m_PauseCount; }

    // What the renderer draws: the render arrays when the render mesh is split, else the simulation arrays.
    const Vector3f* GetCurrentPositions() const;
    const Vector3f* GetCurrentNormals() const;
    const uint16_t* GetCurrentIndices() const;
    uint32_t GetRenderVertexCount() const { return m_RenderVertexCount; }
    uint32_t GetRenderIndexCount() const { return m_RenderIndexCount; }
    const std::vector<Vector2f>& GetUV0() const { return m_UV0; }
    const std::vector<Vector2f>& GetUV1() const { return m_UV1; }
    const std::vector<ColorRGBA32>& GetColors() const { return m_Colors; }
    // The renderer completes the colours (opaque white for vertices without one) before it draws.
    std::vector<ColorRGBA32>& GetColorsForWrite() { return m_Colors; }
    const std::vector<Vector4f>& GetTangents() const { return m_Tangents; }
    bool IsRenderMeshSplit() const { return m_RenderMeshSplit; }
    uint32_t GetSimulatedVertexCount() const { return m_NumVertices; }
    uint32_t GetCurrentSimulatedVertexCount() const { return m_NumVerticesFromKit; }
    void SetCurrentSimulatedVertexCount(uint32_t count) { m_NumVerticesFromKit = count; }
    size_t GetSimulationCapacity() const { return m_Positions.size(); }
    size_t GetSimulationIndexCapacity() const { return m_Indices.size(); }

    // The process-wide generator of the random acceleration (seeded with 1 at start and after every level load).
    static Rand& GetClothRandom();

    static const char* GetTypeString() { return "Cloth"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        TransferClothFields(transfer);
    }

protected:
    // The stored Vector3f fields carry this meta flag in the type tree.
    static constexpr int32_t kVectorMetaFlag = 0x200000;
    template <class TransferFunction> void TransferClothFields(TransferFunction& transfer) {
        transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
        transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
        transfer.Transfer(m_Damping, "m_Damping");
        transfer.Transfer(m_Thickness, "m_Thickness");
        transfer.Transfer(m_UseGravity, "m_UseGravity");
        transfer.Transfer(m_SelfCollision, "m_SelfCollision");
        transfer.Align();
        transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration", kVectorMetaFlag);
        transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration", kVectorMetaFlag);
    }

    // Fills the arrays from the mesh; false without a readable mesh with vertices.
    bool SetupMeshData(bool transformToWorld, bool simulationOnly, int capacityFactor);
    void SetupClothDesc(physkit::ClothDesc& desc, bool tearable);
    physkit::ClothMesh* CookClothMesh(bool tearable);
    // Takes a live kit cloth's flag on or off.
    void SetKitFlag(uint32_t flag, bool on);

    float m_BendingStiffness = 0;
    float m_StretchingStiffness = 1;
    float m_Damping = 0;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;

    PPtr<Mesh> m_Mesh;
    physkit::Cloth* m_KitCloth = nullptr;
    physkit::Scene* m_KitScene = nullptr;
    int m_PauseCount = 0;
    // The share of m_PauseCount that the renderer's visibility holds.
    int m_RendererPauses = 0;
    bool m_Paused = false;
    bool m_WakePending = false;

    uint32_t m_NumVertices = 0;
    uint32_t m_NumVerticesFromKit = 0;
    uint32_t m_RenderVertexCount = 0;
    uint32_t m_NumIndices = 0;
    uint32_t m_NumIndicesFromKit = 0;
    uint32_t m_RenderIndexCount = 0;
    uint32_t m_NumParentIndices = 0;
    uint32_t m_MergedVertexCount = 0;
    uint32_t m_SourceVertexCount = 0;
    std::vector<Vector3f> m_Positions, m_Normals;
    std::vector<uint16_t> m_Indices;
    std::vector<uint16_t> m_ParentIndices;
    std::vector<Vector3f> m_RenderPositions, m_RenderNormals;
    std::vector<uint16_t> m_RenderIndices;
    std::vector<Vector4f> m_Tangents;
    std::vector<Vector2f> m_UV0, m_UV1;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<uint16_t> m_VertexMap;
    // The render mesh has arrays of its own. A simulation-only set-up (the skinned cloth) keeps the vertex map for
    // itself and is never split.
    bool m_RenderMeshSplit = false;

private:
    BehaviourListNode m_FixedUpdateNode;
};

} // namespace Tavro

// What an interactive cloth is pinned to.
struct ClothAttachment {
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Collider, "m_Collider");
        transfer.Transfer(m_TwoWayInteraction, "m_TwoWayInteraction");
        transfer.Transfer(m_Tearable, "m_Tearable");
    }
};

// A stand-alone piece of cloth in the main physics scene, simulated in world space from its mesh: it can be pinned
// to colliders, filled with pressure, torn, and pushes rigid bodies back. Created when it awakes on an active game
// object; made again when its mesh, its density or whether it tears changes.
class InteractiveCloth : public Tavro::Cloth {
    TAVRO_DECLARE_OBJECT_CLASS(InteractiveCloth, Tavro::Cloth, 160, false)

    InteractiveCloth(MemLabelId label, ObjectCreationMode mode);
    ~InteractiveCloth() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void UpdateClothMesh() override;
    void PauseCloth() override;
    void ResumeCloth() override;
    void Create() override;

    void SetFriction(float value);
    float GetFriction() const { return m_Friction; }
    void SetDensity(float value);
    float GetDensity() const { return m_Density; }
    void SetPressure(float value);
    float GetPressure() const { return m_Pressure; }
    void SetCollisionResponse(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetTearFactor(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentResponse(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    bool IsTorn() const { return m_Torn; }

    // Pins the cloth to a collider (making its kit shape when it has none and may have one); false without a shape.
    bool AttachToCollider(Collider* collider, bool tearable, bool twoWay);
    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }

    static const char* GetTypeString() { return "InteractiveCloth"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Tavro::Cloth::Transfer(transfer);
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_Friction, "m_Friction");
        transfer.Transfer(m_Density, "m_Density");
        transfer.Transfer(m_Pressure, "m_Pressure");
        transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
        transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
        transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
        transfer.Transfer(m_TearFactor, "m_TearFactor");
        transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
    }

private:
    // A torn cloth loses its pressure for good.
    void NoteTearing();

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0;
    float m_CollisionResponse = 0;
    float m_TearFactor = 0;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    std::vector<ClothAttachment> m_AttachedColliders;
    bool m_Torn = false;
    int32_t m_CreatedMesh = 0;
    BehaviourListNode m_InteractiveFixedUpdateNode;
};
