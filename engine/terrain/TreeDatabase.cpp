/*
 * Builds the render record of each tree prototype and edits the tree instances of one terrain.
 * RefreshPrototypes rebuilds the records in prototype order, so a TreeInstance's index selects
 * both a prototype and its record. Adding, removing and re-seating trees share one path: change
 * the list, run ValidateTrees, then notify through the owner, which these methods need to be
 * non-null. Stored heights come from the heightmap, not from the caller.
 */
#include "engine/terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/log/Log.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/terrain/TerrainData.h"

namespace {

// One hook for all databases; it has to be set before RefreshPrototypes for the records to be
// filled.
TreeDatabase::PrototypeBuilder gPrototypeBuilder = nullptr;

// Clamps to 0..1; a NaN read from data becomes 0, so every tree stays on the terrain.
float ClampUnit(float value) {
    // Written as a negated >= because NaN fails every comparison; a plain value < 0 would let NaN
    // through to the return below.
    if (!(value >= 0))
        return 0;
    return value > 1 ? 1 : value;
}

} // namespace

void TreeDatabase::SetPrototypeBuilder(PrototypeBuilder builder) {
    gPrototypeBuilder = builder;
}

// Centre (1, 2, 0) with extent (1, 3, 1) gives a visible height of 5 (the top above the local
// origin), a full height of 6, a reach of 2 (the farthest side from the origin in x or z), a width
// of 3.8 and an aspect of about 0.63.
void TreeDatabase::Prototype::SetBounds(const AABB& meshBounds) {
    bounds = meshBounds;
    const Vector3f& c = meshBounds.m_Center;
    const Vector3f& e = meshBounds.m_Extent;
    treeVisibleHeight = c.y + e.y;
    treeHeight = e.y + e.y;
    const float reach = std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z), std::fabs(c.z + e.z)});
    treeWidth = reach * 1.9f;
    treeAspectRatio = treeWidth / treeHeight;
}

void TreeDatabase::Prototype::DestroyMaterials() {
    for (std::vector<int32_t>* list : {&materials, &imposterMaterials}) {
        for (int32_t id : *list) {
            // The lists hold IDs, not pointers, so a copy that no longer resolves to an object is
            // skipped.
            if (Object* material = Object::IDToPointer(id))
                DestroySingleObject(material);
        }
        // Emptying the list lets a second call find nothing to destroy.
        list->clear();
    }
}

TreeDatabase::TreeDatabase(TerrainData* owner) : m_TerrainData(owner) {}

TreeDatabase::~TreeDatabase() {
    DestroyPrototypes();
}

void TreeDatabase::DestroyPrototypes() {
    // Prototype has no destructor that frees its material copies, so clearing the vector first
    // would lose the IDs and leak them.
    for (Prototype& record : m_Prototypes)
        record.DestroyMaterials();
    m_Prototypes.clear();
}

void TreeDatabase::RefreshPrototypes() {
    DestroyPrototypes();
    // Every prototype gets a default record up front. One that fails in SetPrototype keeps its
    // slot, so later indices do not shift.
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
        SetPrototype(m_Prototypes[i], m_TreePrototypes[i]);
    if (m_TerrainData != nullptr)
        m_TerrainData->UpdateUsers(kTerrainFlushEverythingImmediately);
}

void TreeDatabase::SetPrototype(Prototype& record, const TreePrototype& prototype) {
    record.prefab = prototype.prefab;
    // A prefab in a file that is not loaded yet is read now.
    GameObject* prefab = prototype.prefab.Get();
    if (prefab == nullptr) {
        const std::string message = FormatString(
            "A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of the %s asset in a "
            "scene and make it reference only tree prefabs that exist.",
            m_TerrainData != nullptr ? m_TerrainData->GetName() : "");
        ErrorStringObject(message.c_str(), m_TerrainData);
        return;
    }
    // A missing owner ends here too, since the builder takes the terrain data by reference.
    if (gPrototypeBuilder == nullptr || m_TerrainData == nullptr) {
        const std::string message = std::string("The tree ") + prefab->GetName() +
                                    " couldn't be instanced because the prefab contains no valid mesh renderer";
        WarningStringObject(message.c_str(), prefab);
        return;
    }
    if (!gPrototypeBuilder(record, *prefab, *m_TerrainData))
        return;
    // Reached only when the builder succeeds; a rejected prototype keeps a bend factor of 0 unless
    // the builder wrote one.
    record.bendFactor = prototype.bendFactor;
}

void TreeDatabase::ValidateTrees() {
    // A set reports each bad index once, in ascending order: with 3 prototypes, trees indexed 5, 5
    // and -1 are all removed but give two messages, for -1 and 5.
    std::set<int32_t> badIndices;
    const int32_t prototypeCount = int32_t(m_TreePrototypes.size());
    auto bad = [&](TreeInstance& tree) {
        tree.position.x = ClampUnit(tree.position.x);
        tree.position.y = ClampUnit(tree.position.y);
        tree.position.z = ClampUnit(tree.position.z);
        if (tree.index >= 0 && tree.index < prototypeCount)
            return false;
        badIndices.insert(tree.index);
        return true;
    };
    m_TreeInstances.erase(std::remove_if(m_TreeInstances.begin(), m_TreeInstances.end(), bad), m_TreeInstances.end());
    for (int32_t index : badIndices)
        ErrorString(FormatString("Tree removed: invalid prototype index %d", index).c_str());
}

// Turns the sampled height into a fraction of the terrain's height: 150 on a terrain 600 high
// gives 0.25.
float TreeDatabase::SurfaceHeight(const Vector3f& position) const {
    const Heightmap& heightmap = m_TerrainData->GetHeightmap();
    return heightmap.GetInterpolatedHeight(position.x, position.z) / heightmap.GetSize().y;
}

void TreeDatabase::RecalculateTreePositions() {
    for (TreeInstance& tree : m_TreeInstances)
        tree.position.y = SurfaceHeight(tree.position);
    // Runs after the sampling so that the new heights are clamped as well.
    ValidateTrees();
    m_TerrainData->UpdateUsers(kTerrainTreeInstances);
}

bool TreeDatabase::AddTree(const TreeInstance& tree) {
    // Checked before the list is touched, so a refused tree leaves the list unchanged and sends no
    // notification.
    if (tree.index < 0 || size_t(tree.index) >= m_TreePrototypes.size()) {
        ErrorString(FormatString("Cannot add tree instance: invalid prototype index %d", tree.index).c_str());
        return false;
    }
    m_TreeInstances.push_back(tree);
    // This reference points into the vector and must not be used after ValidateTrees, which may
    // erase elements.
    TreeInstance& added = m_TreeInstances.back();
    added.position.y = SurfaceHeight(added.position);
    ValidateTrees();
    m_TerrainData->UpdateUsers(kTerrainTreeInstances);
    return true;
}

int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototypeIndex) {
    std::vector<TreeInstance> kept;
    kept.reserve(m_TreeInstances.size());
    for (const TreeInstance& tree : m_TreeInstances) {
        const float dx = tree.position.x - position.x;
        // The 2D point's y holds the terrain's z.
        const float dz = tree.position.z - position.y;
        const bool otherPrototype = prototypeIndex != -1 && prototypeIndex != tree.index;
        // Squared lengths avoid a square root, and a tree exactly on the circle is removed:
        // offsets 0.375 and 0.5 with radius 0.625 give 0.390625 on both sides.
        if (otherPrototype || dx * dx + dz * dz > radius * radius)
            kept.push_back(tree);
    }
    // Counted before ValidateTrees, so trees dropped there for a bad index are not part of the
    // result.
    const int removed = int(m_TreeInstances.size() - kept.size());
    if (removed == 0)
        return 0;
    m_TreeInstances = std::move(kept);
    ValidateTrees();
    m_TerrainData->UpdateUsers(kTerrainTreeInstances);
    return removed;
}
