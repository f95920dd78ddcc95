#pragma once

#include <string>

#include "engine/core/object/managers/GameManager.h"

// The project's 32 navigation layers: a name and a traversal cost each. A polygon's area is a layer index; agents
// copy the costs into their filters when they join the crowd. Held in manager-context slot 15.
struct NavMeshLayerData {
    std::string name;
    float cost = 1.0f;
    int32_t editType = 3; // bit 0: the name may be edited; bit 1: the cost may be edited

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        const int32_t kNotEditable = 0x10;
        transfer.Transfer(name, "name", (editType & 1) ? 0 : kNotEditable);
        transfer.Align();
        transfer.Transfer(cost, "cost", (editType & 2) ? 0 : kNotEditable);
        transfer.Transfer(editType, "editType", 0x11);
    }
};

class NavMeshLayers : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(NavMeshLayers, GlobalGameManager, 126, false)

    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 3;

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode);
    ~NavMeshLayers() override;

    void Reset() override;
    // The cost of layer i; an index of 32 or more is reported ("Index out of bounds") and costs 0.
    float GetLayerCost(unsigned int index) const;
    NavMeshLayerData& GetLayer(int index) { return m_Layers[index]; }

    static const char* GetTypeString() { return "NavMeshLayers"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        for (int i = 0; i < kLayerCount; ++i) {
            char nodeName[32];
            LayerNodeName(i, nodeName, sizeof(nodeName));
            transfer.Transfer(m_Layers[i], nodeName);
        }
    }

private:
    static void LayerNodeName(int index, char* out, size_t size);
    NavMeshLayerData m_Layers[kLayerCount];
};

// The layers in manager-context slot 15, or null.
NavMeshLayers* GetNavMeshLayers();
