#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/AABB.h"
#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/math/Vector2.h"
#include "engine/terrain/TerrainTypes.h"

class TerrainData;

// The trees of a terrain data asset: the stored prototypes and instances, and one run-time record per prototype
// with what the tree renderers need (mesh, material copies, sizes). Every change of the instance list ends with a
// validation (positions clamped to 0..1, instances with an invalid prototype index removed) and one notification of
// the terrain's users with "TreeInstances"; a rebuild of the records ends with "FlushEverythingImmediately".
//
// The records' render side (mesh filter, renderer, material copies) belongs to the renderers: they install a
// `PrototypeBuilder`; without one a prefab that exists is reported as having no usable mesh renderer. Main thread.
class TreeDatabase {
public:
    struct Prototype {
        PPtr<GameObject> prefab;
        int32_t mesh = 0; // instance ID of the prefab's mesh
        std::vector<float> inverseAlphaCutoff;
        std::vector<int32_t> materials;         // run-time copies (instance IDs), owned
        std::vector<ColorRGBAf> sourceMaterialColors;
        std::vector<int32_t> imposterMaterials; // run-time copies (instance IDs), owned
        float treeHeight = 1;
        float treeVisibleHeight = 1;
        float treeWidth = 1;
        float treeAspectRatio = 1;
        AABB bounds;
        float bendFactor = 0;

        // Heights, width and aspect from the mesh's local bounds.
        void SetBounds(const AABB& meshBounds);
        // Destroys the owned material copies.
        void DestroyMaterials();
    };

    // Fills one record from its prototype's resolved prefab (steps after the prefab check); returns false after
    // reporting why the prefab cannot be used.
    using PrototypeBuilder = bool (*)(Prototype& record, GameObject& prefab, TerrainData& terrainData);
    static void SetPrototypeBuilder(PrototypeBuilder builder);

    explicit TreeDatabase(TerrainData* owner);
    ~TreeDatabase();
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    void RefreshPrototypes();
    void ValidateTrees();
    void RecalculateTreePositions();
    bool AddTree(const TreeInstance& tree);
    // Point and radius in normalised terrain units; prototypeIndex -1 matches every prototype.
    int RemoveTrees(const Vector2f& position, float radius, int prototypeIndex);

    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_TreeInstances; }
    const std::vector<Prototype>& GetPrototypes() const { return m_Prototypes; }
    TerrainData* GetTerrainData() const { return m_TerrainData; }

private:
    void SetPrototype(Prototype& record, const TreePrototype& prototype);
    void DestroyPrototypes();
    float SurfaceHeight(const Vector3f& position) const;

    TerrainData* m_TerrainData;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_TreeInstances;
    std::vector<Prototype> m_Prototypes;
};
