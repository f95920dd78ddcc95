// Registration and transfer bodies of the renderer components and the camera.
#include "engine/render/renderer/RendererClasses.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/renderer/MeshFilter.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/OcclusionPortal.h"
#include "engine/render/renderer/RendererTransfer.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/SavedProperties.h"

namespace {

// A layer mask in files: a "BitField" holding "m_Bits".
struct CameraCullingMaskRecord {
    uint32_t bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(2);
        transfer.Transfer(bits, "m_Bits");
    }
};

} // namespace

// One body serves every transfer type, so the order of these calls is the stored order: moving,
// adding or dropping a field changes what existing files must contain. The base class fields come
// first.
template <class TransferFunction> void Camera::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags");
    // The colour goes through a local of another type and is copied back unconditionally. When
    // reading, the copy brings the loaded channels into the member; when writing, it puts back the
    // values it already had.
    ColorValue background{m_BackGroundColor.r, m_BackGroundColor.g, m_BackGroundColor.b, m_BackGroundColor.a};
    transfer.Transfer(background, "m_BackGroundColor");
    m_BackGroundColor = ColorRGBAf(background.r, background.g, background.b, background.a);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view");
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    // The wrapper nests the mask one level deeper in the file, as "m_CullingMask" holding
    // "m_Bits". It holds a copy, so without the assignment below a loaded mask would be lost.
    CameraCullingMaskRecord mask{m_CullingMask};
    transfer.Transfer(mask, "m_CullingMask");
    m_CullingMask = mask.bits;
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    // One alignment closes the run of fields since the mask; reading and writing must both pass it
    // here or the stereo values shift.
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}

// Renderer components of other modules start their stored form with the renderer's fields.
template void Renderer::Transfer(BinaryWriteTransfer&);
// The template body sits in RendererTransfer.h, so code that sees only the declaration links
// against these instantiations. A further transfer type used that way needs its own line here.
template void Renderer::Transfer(BinaryReadTransfer&);
template void Renderer::Transfer(PPtrRemapTransfer&);
template void Renderer::Transfer(TypeTreeTransfer&);

void RegisterRendererClasses() {
    // Of the classes listed here, only Renderer passes a clean-up callback as well.
    RegisterClassCallbacksFor<Renderer>(&Renderer::InitializeClass, nullptr, &Renderer::CleanupClass);
    RegisterClassCallbacksFor<MeshRenderer>(&MeshRenderer::InitializeClass);
    RegisterClassCallbacksFor<MeshFilter>(&MeshFilter::InitializeClass);
    RegisterClassCallbacksFor<Camera>(&Camera::InitializeClass);
    RegisterOcclusionPortalClass();
}

void RegisterRendererTransfers() {
    // A mesh renderer adds no serialized fields: its stored form is the renderer's, under the type name "Renderer".
    RegisterObjectTransfer<MeshRenderer, Renderer>();
    // Renderer gets no entry of its own in this list, though its class is registered above.
    RegisterObjectTransfer<MeshFilter>();
    RegisterObjectTransfer<Camera>();
    RegisterOcclusionPortalTransfer();
}
