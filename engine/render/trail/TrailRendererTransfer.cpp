// The stored form and class registration of the trail renderer.
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/render/renderer/RendererTransfer.h"
#include "engine/render/trail/TrailRenderer.h"
#include "engine/serialize/ObjectTransferRegistry.h"

namespace {

// The five colours stored as a "Gradient" of "m_Color[0]" .. "m_Color[4]".
struct TrailGradientRecord {
    // Borrowed from the renderer and must point at five colours; reading writes straight into its
    // m_Colors, so nothing is copied back afterwards.
    ColorRGBA32* colors;
    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        static const char* const kNames[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
        for (int i = 0; i < 5; ++i)
            transfer.Transfer(colors[i], kNames[i]);
    }
};

} // namespace

// Carries the settings only: the recorded points, their times and the bounds are runtime state and
// are not transferred.
template <class TransferFunction> void TrailRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.Transfer(m_Time, "m_Time", 0x800);
    transfer.Transfer(m_StartWidth, "m_StartWidth", 0x800);
    transfer.Transfer(m_EndWidth, "m_EndWidth", 0x800);
    TrailGradientRecord gradient{m_Colors};
    transfer.Transfer(gradient, "m_Colors", 0x800);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    transfer.Transfer(m_Autodestruct, "m_Autodestruct");
    // Reading with autodestruct off forgets that a trail was shown. Otherwise, turning it on later
    // while fewer than two points remain would destroy the game object at the next update in a
    // playing world.
    if constexpr (TransferFunction::IsReading())
        if (!m_Autodestruct)
            m_WasShowing = 0;
}

void RegisterTrailRendererClass() {
    RegisterClassCallbacksFor<TrailRenderer>(&TrailRenderer::InitializeClass);
}

void RegisterTrailRendererTransfer() {
    RegisterObjectTransfer<TrailRenderer>();
}
