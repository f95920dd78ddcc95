#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/base/ListNode.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/terrain/TerrainTypes.h"

class TerrainData;
class TerrainCollider;
class TerrainRenderer;
namespace physkit {
class HeightField;
}

// The height part of a terrain data asset: a grid of 16-bit samples, the spacing and height scale that make them
// world units, and per quadtree patch the largest height error at its level and its height range (for the
// renderer's level choice and culling). It answers height and normal queries and owns the physics kit's height
// field that terrain colliders use.
//
// Sample (x, z) is element z + x x height. A sample s stands for scale.y / 32766 x s world units. Patches: level L
// (0 finest) covers 16 x 2^L sample steps a side and has 2^(levels - L) patches a side; index(x, y, L) = base(L) +
// x + y x 2^(levels - L), the finest level first, the root last.
//
// Loaded data is checked once (`ValidateAfterLoad`): a grid whose sample count is not width x height, whose sides
// are shorter than 16 x 2^levels + 1, or whose patch tables do not fit is refused with a warning and emptied, so the
// terrain draws nothing and has no height field. Main thread only, except the read on the loading thread.
class Heightmap {
public:
    explicit Heightmap(TerrainData* owner);
    virtual ~Heightmap();
    // A hook the class keeps for derived height maps: it takes one argument and does nothing here.
    virtual void Notify(int argument) { (void)argument; }
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    static constexpr float kNormalizeDivisor = 32766.0f;
    // Deepest quadtree the loader accepts: 16 x 2^10 + 1 = 16385 samples a side.
    static constexpr int kMaxLevels = 10;

    // World height of a sample, coordinates clamped to the grid; 0 for an empty grid.
    float GetHeight(int x, int z) const;
    float GetInterpolatedHeight(float u, float v) const;
    Vector3f CalculateNormalSobel(int x, int z) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    // A sample that may lie in a neighbouring terrain, reached through `renderer` (the renderer of the terrain being
    // drawn) and its neighbours: read there, clamped, in its own height scale, so patch edges and their normals match
    // the neighbour's. A sample past a corner is read in the diagonal terrain, the neighbour of the neighbour.
    float GetHeightRespectingNeighbors(int x, int z, const TerrainRenderer& renderer) const;
    Vector3f CalculateNormalSobelRespectingNeighbors(int x, int z, const TerrainRenderer& renderer) const;
    // (scale.x x (width - 1), scale.y, scale.z x (height - 1)).
    Vector3f GetSize() const;

    int GetPatchIndex(int x, int y, int level) const;
    int GetPatchCount() const;
    float GetMaximalHeightError(int x, int y, int level) const;
    AABB GetPatchBounds(int x, int y, int level) const;
    // Computes every patch marked +infinity and lists their indices.
    void RecomputeInvalidPatches(std::vector<int>& recomputed);
    float ComputeMaximumHeightError(int x, int y, int level) const;
    void ComputePatchHeightRange(int x, int y, int level, float& minimum, float& maximum) const;

    // Checks the loaded sizes; false (warned, grid emptied) when they do not hold together.
    bool ValidateAfterLoad();
    // The sizes hold together (decided when the grid was read or set): every read of samples and patch tables
    // depends on it, also before the load's checks ran (a collider may be awakened before its terrain data).
    bool IsValid() const { return m_Valid; }

    int GetDefaultPhysicMaterialIndex() const;
    // The kit height field, made first when there is none; null without a physics scene or a valid grid.
    physkit::HeightField* GetPhysicsHeightField();
    // Creates or refreshes the height field, then has every listed collider make its shape anew.
    void UpdatePhysics();
    // The 32-bit kit samples (row = x, column = z).
    std::vector<uint32_t> BuildPhysicsSamples() const;

    void AddCollider(ListNode<TerrainCollider>& node) { m_Colliders.push_back(node); }
    List<TerrainCollider>& GetColliders() { return m_Colliders; }

    int GetWidth() const { return m_Width; }
    int GetHeightSamples() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    const std::vector<int16_t>& GetHeights() const { return m_Heights; }
    const std::vector<float>& GetPrecomputedErrors() const { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    PPtr<PhysicMaterial> GetDefaultPhysicMaterial() const { return m_DefaultPhysicMaterial; }
    TerrainData* GetTerrainData() const { return m_TerrainData; }

    // For code that builds terrain data (content builder, tests): sets the grid and computes both patch tables.
    void SetData(int width, int height, int levels, const Vector3f& scale, std::vector<int16_t> heights);
    void SetDefaultPhysicMaterial(PPtr<PhysicMaterial> material) { m_DefaultPhysicMaterial = material; }
    // Marks one patch for recomputation (+infinity), as a delayed height change does.
    void InvalidatePatch(int index);

    static const char* GetTypeString() { return "Heightmap"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Heights, "m_Heights");
        transfer.Align();
        transfer.Transfer(m_PrecomputedError, "m_PrecomputedError");
        transfer.Transfer(m_MinMaxPatchHeights, "m_MinMaxPatchHeights");
        transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
        transfer.Transfer(m_Levels, "m_Levels");
        transfer.Transfer(m_Scale, "m_Scale", terrain_stored::kVectorNodeFlag);
        if constexpr (TransferFunction::IsReading()) {
            m_Valid = SizesHoldTogether() == nullptr;
            // Loaded data keeps no spare capacity from what the object held before.
            m_Heights.shrink_to_fit();
            m_PrecomputedError.shrink_to_fit();
            m_MinMaxPatchHeights.shrink_to_fit();
        }
    }

private:
    // Null when the sizes hold together, else what is wrong.
    const char* SizesHoldTogether() const;
    void CreateOrRefreshHeightField();
    void ReleaseHeightField();
    void PatchSamples(int x, int y, int level, float* out) const;
    float RawHeight(int x, int z) const { return float(m_Heights[size_t(z) + size_t(x) * size_t(m_Height)]); }

    TerrainData* m_TerrainData;
    std::vector<int16_t> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    List<TerrainCollider> m_Colliders;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Levels = 0;
    Vector3f m_Scale{1, 1, 1};
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    physkit::HeightField* m_HeightField = nullptr;
    bool m_Valid = false;
};
