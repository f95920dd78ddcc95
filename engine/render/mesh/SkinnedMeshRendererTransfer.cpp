// The stored form and class registration of the skinned mesh renderer (the renderer's transfer body is included
// only where it is instantiated).
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/transform/Transform.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshTransfer.h"
#include "engine/render/mesh/SkinnedMeshRenderer.h"
#include "engine/render/renderer/RendererTransfer.h"
#include "engine/serialize/ObjectTransferRegistry.h"

// The order of these calls and the Align calls between them define the layout, with the base class
// fields first. Moving, adding or dropping one shifts what follows for any data that is read by
// position.
template <class TransferFunction> void SkinnedMeshRenderer::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Quality, "m_Quality", 0x800);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 0x800);
    // Realigns after the two fields above, so that the mesh reference does not start right behind
    // them; the later Align calls do the same after the bone list and the last flag.
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Align();
    transfer.Transfer(m_BlendShapeWeights, "m_BlendShapeWeights");
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
    transfer.Align();
}

// Passes only the class's initialise and cleanup hooks; the slot between them stays null.
void RegisterSkinnedMeshRendererClass() {
    RegisterClassCallbacksFor<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass, nullptr,
                                                   &SkinnedMeshRenderer::CleanupClass);
}

void RegisterSkinnedMeshRendererTransfer() {
    RegisterObjectTransfer<SkinnedMeshRenderer>();
}
