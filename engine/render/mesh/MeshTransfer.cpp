/*
 * Registers the class callbacks and the stored form of Mesh, and in the same two steps calls the
 * skinned mesh renderer's registrations.
 */
#include "engine/render/mesh/MeshTransfer.h"

#include "engine/core/object/base/ClassRegistration.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void RegisterSkinnedMeshRendererClass();
void RegisterSkinnedMeshRendererTransfer();

void RegisterMeshClasses() {
    RegisterClassCallbacksFor<Mesh>();
    RegisterSkinnedMeshRendererClass();
}

void RegisterMeshTransfers() {
    RegisterObjectTransfer<Mesh>();
    RegisterSkinnedMeshRendererTransfer();
}
