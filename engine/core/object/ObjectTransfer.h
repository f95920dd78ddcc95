#pragma once

// Included only by the sources of serialized classes and by code that serializes objects: it brings in the four
// transfer kinds. Class headers stay light with TAVRO_DECLARE_VIRTUAL_TRANSFER (Object.h).

#include <cstdint>

#include "engine/core/object/Object.h"
#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/ObjectBuffer.h"
#include "engine/serialize/PPtrRemapTransfer.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeTransfer.h"

// Defines the four overrides declared by TAVRO_DECLARE_VIRTUAL_TRANSFER and instantiates the class's transfer body
// for each kind. The type-tree form wraps the fields in a node "Base" typed with the class's registered name.
#define TAVRO_IMPLEMENT_VIRTUAL_TRANSFER(ClassName)                                                                    \
    template void ClassName::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);                                      \
    template void ClassName::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);                                        \
    template void ClassName::Transfer<PPtrRemapTransfer>(PPtrRemapTransfer&);                                          \
    template void ClassName::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);                                            \
    void ClassName::VirtualTransfer(BinaryWriteTransfer& transfer) {                                                   \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualTransfer(BinaryReadTransfer& transfer) {                                                    \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualTransfer(PPtrRemapTransfer& transfer) {                                                     \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualTransfer(TypeTreeTransfer& transfer) {                                                      \
        transfer.BeginTransfer("Base", ClassName::GetClassStringStatic(), this, 0);                                    \
        Transfer(transfer);                                                                                            \
        transfer.EndTransfer();                                                                                        \
    }

// The type tree of an object's serialized form; byte offsets are measured from the object.
inline void GenerateObjectTypeTree(Object& object, TypeTree& tree, int32_t flags = 0) {
    tree = TypeTree();
    const ClassRecord* record = Object::ClassIDToRTTI(object.GetClassID());
    TypeTreeTransfer transfer(tree, flags, &object, record != nullptr ? record->size : 0);
    object.VirtualTransfer(transfer);
}

// The object's fields written into `buffer` (older contents dropped); false, logged, when the write failed.
inline bool WriteObjectToBuffer(Object& object, ObjectBuffer& buffer, int32_t flags = 0) {
    return WriteToBufferWith(
        buffer, flags, [](BinaryWriteTransfer& transfer, void* data) { static_cast<Object*>(data)->VirtualTransfer(transfer); },
        &object);
}

// The object's fields read from `buffer`; false, logged, when the stream ended early.
inline bool ReadObjectFromBuffer(Object& object, const ObjectBuffer& buffer, int32_t flags = 0) {
    return ReadFromBufferWith(
        buffer, flags, [](BinaryReadTransfer& transfer, void* data) { static_cast<Object*>(data)->VirtualTransfer(transfer); },
        &object);
}
