/*
 * Maps class IDs to tables of transfer functions and dispatches on the object's class ID. Three of
 * the TransferObject forms go through Run, which calls the table's entry for that transfer kind or
 * falls back to VirtualTransfer. The type-tree form makes the same choice itself, because a
 * registered body needs the root node opened and closed around it.
 */
#include "engine/serialize/ObjectTransferRegistry.h"

#include <atomic>
#include <mutex>

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"

namespace {
constexpr int32_t kSlotCount = Object::kMaxClassID + 1;

// Filled during start-up, read from the main and loading threads: each slot is published atomically and
// registration itself is serialised.
std::atomic<const ObjectTransferFunctions*> gFunctions[kSlotCount];
std::mutex gRegisterMutex;

// The member pointer selects the table entry, and its type must match the transfer kind at compile
// time. A null entry falls back just as a missing table does.
template <class Transfer> void Run(Object& object, Transfer& transfer,
                                   void (*ObjectTransferFunctions::*entry)(Object&, Transfer&)) {
    const ObjectTransferFunctions* functions = FindObjectTransferFunctions(object.GetClassID());
    if (functions != nullptr && functions->*entry != nullptr)
        (functions->*entry)(object, transfer);
    else
        object.VirtualTransfer(transfer);
}
} // namespace

void RegisterObjectTransferFunctions(int32_t classID, const ObjectTransferFunctions& functions) {
    if (classID < 0 || classID >= kSlotCount) {
        ErrorString("Cannot register the transfer functions of a class ID outside the class registry's range");
        return;
    }
    std::lock_guard<std::mutex> lock(gRegisterMutex);
    // Only the address is kept, so the table must outlive every lookup; registering a class ID
    // again replaces its table. The release store pairs with the acquire load below, so a reader
    // that sees the pointer also sees the filled table.
    gFunctions[classID].store(&functions, std::memory_order_release);
}

const ObjectTransferFunctions* FindObjectTransferFunctions(int32_t classID) {
    if (classID < 0 || classID >= kSlotCount)
        return nullptr;
    return gFunctions[classID].load(std::memory_order_acquire);
}

void TransferObject(Object& object, BinaryWriteTransfer& transfer) {
    Run(object, transfer, &ObjectTransferFunctions::binaryWrite);
}

void TransferObject(Object& object, BinaryReadTransfer& transfer) {
    Run(object, transfer, &ObjectTransferFunctions::binaryRead);
}

void TransferObject(Object& object, PPtrRemapTransfer& transfer) {
    Run(object, transfer, &ObjectTransferFunctions::remap);
}

void TransferObject(Object& object, TypeTreeTransfer& transfer) {
    const ObjectTransferFunctions* functions = FindObjectTransferFunctions(object.GetClassID());
    if (functions == nullptr || functions->typeTree == nullptr) {
        // The class's own override opens its root itself.
        object.VirtualTransfer(transfer);
        return;
    }
    // A class registered with a base's body gets the base's name here.
    const int32_t typeClassID = functions->typeClassID != 0 ? functions->typeClassID : object.GetClassID();
    transfer.BeginTransfer("Base", Object::ClassIDToString(typeClassID), &object, kNoTransferMetaFlags);
    functions->typeTree(object, transfer);
    transfer.EndTransfer();
}
