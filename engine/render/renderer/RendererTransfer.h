#pragma once

// The transfer body of Renderer, included only where a renderer class's transfers are instantiated (the renderer
// class list, and renderer components in other libraries that transfer the renderer's fields first).

#include "engine/core/object/managers/TagManager.h"
#include "engine/core/transform/Transform.h" // the light-probe anchor is a PPtr<Transform>
#include "engine/render/renderer/Renderer.h"
#include "engine/shaders/Material.h"

namespace RendererTransferDetail {

struct Vector4Record {
    float* values;
    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(values[0], "x");
        transfer.Transfer(values[1], "y");
        transfer.Transfer(values[2], "z");
        transfer.Transfer(values[3], "w");
    }
};

} // namespace RendererTransferDetail

template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 0x800001);
    RendererTransferDetail::Vector4Record tiling{m_LightmapTilingOffset};
    transfer.Transfer(tiling, "m_LightmapTilingOffset", 0x800001);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 1);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        m_SortingLayer = int16_t(SortingLayerIDToValue(m_SortingLayerID));
}
