#include "engine/render/mesh/MeshTransfer.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/serialize/ObjectTransferRegistry.h"

void RegisterMeshClasses() {
    RegisterClassCallbacksFor<Mesh>();
}

void RegisterMeshTransfers() {
    RegisterObjectTransfer<Mesh>();
}
