/*
 * Walks the object graph depth first: an accepted object is transferred with this same functor, so
 * the references inside it come back into GenerateInstanceID.
 */
#include "engine/serialize/IDCollectorFunctor.h"

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/serialize/ObjectTransferRegistry.h"

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, int32_t metaFlags) {
    if ((metaFlags & kStrongPPtrMask) == 0)
        return instanceID;
    Object* object = PPtrResolve(instanceID);
    if (object == nullptr)
        return instanceID;
    // Inserting before the transfer ends cycles, such as a component and its game object naming
    // each other.
    if (!m_Collected.insert(instanceID).second)
        return instanceID;
    PPtrRemapTransfer transfer(kNoTransferFlags, false, this);
    TransferObject(*object, transfer);
    return instanceID;
}

void CollectLinkedObjectIDs(Object& object, std::set<int32_t>& collected) {
    IDCollectorFunctor collector(collected);
    collector.GenerateInstanceID(object.GetInstanceID(), kStrongPPtrMask);
}
