/*
 * Fills in the default navigation layers and answers cost lookups by index. Reset sets up the
 * built-in layers and gives the rest a neutral cost, while LayerNodeName makes the names under
 * which Transfer stores each layer.
 */
#include "engine/navigation/NavMeshLayers.h"

#include <cstdio>

#include "engine/core/log/Log.h"
#include "engine/core/object/managers/ManagerContext.h"

NavMeshLayers::NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

NavMeshLayers::~NavMeshLayers() = default;

void NavMeshLayers::Reset() {
    GlobalGameManager::Reset();
    static const char* const kBuiltinNames[kBuiltinLayerCount] = {"Default", "Not Walkable", "Jump"};
    static const float kBuiltinCosts[kBuiltinLayerCount] = {1.0f, 1.0f, 2.0f};
    // Bits as tested in NavMeshLayerData::Transfer: 2 leaves only the cost editable, 0 neither
    // name nor cost.
    static const int32_t kBuiltinEdit[kBuiltinLayerCount] = {2, 0, 2};
    for (int i = 0; i < kBuiltinLayerCount; ++i) {
        m_Layers[i].name = kBuiltinNames[i];
        m_Layers[i].cost = kBuiltinCosts[i];
        m_Layers[i].editType = kBuiltinEdit[i];
    }
    for (int i = kBuiltinLayerCount; i < kLayerCount; ++i) {
        m_Layers[i].cost = 1.0f;
        m_Layers[i].editType = 3;
    }
}

// The index is unsigned, so a negative int passed in becomes a huge value and fails the same range
// test.
float NavMeshLayers::GetLayerCost(unsigned int index) const {
    if (index >= static_cast<unsigned int>(kLayerCount)) {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[index].cost;
}

// Index 2 gives "Built-in Layer 2" and index 3 gives "User Layer 0"; a changed format would no
// longer match data stored by name.
void NavMeshLayers::LayerNodeName(int index, char* out, size_t size) {
    if (index < kBuiltinLayerCount)
        std::snprintf(out, size, "Built-in Layer %d", index);
    else
        std::snprintf(out, size, "User Layer %d", index - kBuiltinLayerCount);
}

NavMeshLayers* GetNavMeshLayers() {
    return static_cast<NavMeshLayers*>(GetManagerPtrFromContext(kNavMeshLayersSlot));
}
