#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/base/PPtr.h"

class Renderer;

// Levels of detail of one object: up to eight levels, each a set of renderers and the screen-relative height below
// which the next level takes over. An active group claims its renderers (their scene records then carry the group's
// registry index and their level bits) and enters the LODGroupRegistry; each culling pass asks the registry for one
// level mask and one fade value per group (SelectLevels), and the renderer scene draws only renderers whose level is
// selected. Main thread only.
struct LODRenderer {
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(renderer, "renderer");
    }
};

struct LOD {
    float screenRelativeHeight = 0.0f;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

class LODGroup : public Component {
    TAVRO_DECLARE_OBJECT_CLASS(LODGroup, Component, 205, false)

    static constexpr int kMaximumLODLevels = 8;

    LODGroup(MemLabelId label, ObjectCreationMode mode);
    ~LODGroup() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetToFit() override;
    void Deactivate(DeactivateOperation operation) override;

    void Register();
    void Unregister();
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // A renderer going away while claimed.
    void RemoveRenderer(Renderer& renderer);
    // The group's registry index and the levels (bits) that list the renderer.
    void GetLODIndexAndMask(const Renderer& renderer, int32_t& index, uint32_t& mask) const;
    void OnTransformChanged(int mask);

    int32_t GetRegistryIndex() const { return m_Index; }
    void SetRegistryIndex(int32_t index) { m_Index = index; }
    const std::vector<LOD>& GetLODs() const { return m_LODs; }
    void SetLODs(const std::vector<LOD>& lods);
    const Vector3f& GetLocalReferencePoint() const { return m_LocalReferencePoint; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    float GetSize() const { return m_Size; }
    void SetSize(float size) { m_Size = size; }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float height) { m_ScreenRelativeTransitionHeight = height; }
    const std::vector<Renderer*>& GetClaimedRenderers() const { return m_Claimed; }
    // Writes the registry index into the scene records of the claimed renderers (the registry renumbers groups).
    void RenumberClaimedRenderers();

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void RegisterRenderers();
    void WorldPlacement(Vector3f& point, float& size);

    Vector3f m_LocalReferencePoint;
    float m_Size = 1.0f;
    std::vector<LOD> m_LODs;
    int32_t m_Index = -1;
    bool m_Enabled = true;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    std::vector<Renderer*> m_Claimed;
};

// One slot per registered enabled group; slot 0 is reserved (disabled groups point at it, never read).
struct LODGroupRecord {
    Vector3f worldReferencePoint;
    float cullDistanceSqr = 0.0f;
    float distances[LODGroup::kMaximumLODLevels] = {};
    int32_t lodCount = 0;
    float fadeDistance = 0.0f;
    LODGroup* group = nullptr;
};

struct LODCameraParameters {
    Vector3f position;
    float fieldOfView = 60.0f;
    float orthoSize = 5.0f;
    bool isOrthographic = false;
};

class LODGroupRegistry {
public:
    LODGroupRegistry() : m_Records(1) {}

    void Add(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void Remove(LODGroup& group);
    void UpdateRecord(int32_t index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void SetReferencePoint(int32_t index, const Vector3f& point) {
        m_Records[size_t(index)].worldReferencePoint = point;
    }
    // Fills one mask byte and one fade per slot (the arrays are sized to GetSlotCount()).
    void SelectLevels(const LODCameraParameters& camera, uint8_t* masks, float* fades) const;

    size_t GetSlotCount() const { return m_Records.size(); }
    const LODGroupRecord& GetRecord(size_t index) const { return m_Records[index]; }
    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    int32_t GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int32_t level) { m_MaximumLODLevel = level; }

private:
    std::vector<LODGroupRecord> m_Records;
    float m_LODBias = 1.0f;
    int32_t m_MaximumLODLevel = 0;
};

LODGroupRegistry& GetLODGroupRegistry();
// The engine's runtime start-up and clean-up pair for the registry (a fresh registry holds only slot 0, bias 1 and
// maximum level 0).
void CreateLODGroupRegistry();
void DestroyLODGroupRegistry();

template <class TransferFunction> void LODGroup::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint", 1 << 21);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
}
