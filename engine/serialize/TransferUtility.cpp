#include "engine/serialize/TransferUtility.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacheWriter.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/TypeTree.h"
#include "engine/serialize/TypeTreeTransfer.h"

bool WriteToBufferWith(DynamicArray<uint8_t>& buffer, int32_t flags, void (*body)(BinaryWriteTransfer&, void*), void* context) {
    buffer.clear();
    MemoryCacheWriter cache(buffer);
    BinaryWriteTransfer transfer(flags, kBuildTargetRunningSystem);
    CachedStreamWriter& writer = transfer.GetCachedWriter();
    writer.InitWrite(cache);
    body(transfer, context);
    const bool completed = writer.CompleteWriting();
    if (!completed || writer.GetPosition() != buffer.size()) {
        ErrorString("Error while writing serialized data.");
        return false;
    }
    return true;
}

bool ReadFromBufferWith(const DynamicArray<uint8_t>& buffer, int32_t flags, void (*body)(BinaryReadTransfer&, void*),
                        void* context) {
    MemoryCacheReader cache(buffer);
    BinaryReadTransfer transfer(flags);
    CachedStreamReader& reader = transfer.GetCachedReader();
    reader.InitRead(cache, 0, buffer.size());
    body(transfer, context);
    const size_t end = reader.End();
    // A read past the end leaves the position inside the buffer (the reader stops there), so the out-of-bounds
    // mark is checked too; otherwise a truncated buffer would pass as a good one.
    if (end > buffer.size() || reader.IsOutOfBounds()) {
        ErrorString("Error while reading serialized data.");
        return false;
    }
    return true;
}

bool WriteObjectToBuffer(Object& object, DynamicArray<uint8_t>& buffer, int32_t flags) {
    return WriteToBufferWith(
        buffer, flags, [](BinaryWriteTransfer& transfer, void* data) { TransferObject(*static_cast<Object*>(data), transfer); },
        &object);
}

bool ReadObjectFromBuffer(Object& object, const DynamicArray<uint8_t>& buffer, int32_t flags) {
    return ReadFromBufferWith(
        buffer, flags, [](BinaryReadTransfer& transfer, void* data) { TransferObject(*static_cast<Object*>(data), transfer); },
        &object);
}

void BuildTypeTreeOfObject(Object& object, TypeTree& tree, int32_t flags) {
    tree = TypeTree();
    const ClassRecord* record = Object::ClassIDToRTTI(object.GetClassID());
    TypeTreeTransfer transfer(tree, flags, &object, record != nullptr ? record->size : 0);
    TransferObject(object, transfer);
}

bool CopySerialized(Object& source, Object& destination) {
    if (source.GetClassID() != destination.GetClassID()) {
        ErrorString("Source and Destination Types do not match");
        return false;
    }
    if (source.IsScriptBehaviour()) {
        // One class ID covers every script: the scripts' fields must match too.
        TypeTree sourceTree, destinationTree;
        BuildTypeTreeOfObject(source, sourceTree, kIsCloningObject);
        BuildTypeTreeOfObject(destination, destinationTree, kIsCloningObject);
        if (!IsSameLayout(sourceTree, destinationTree)) {
            ErrorString("Source and Destination Types do not match");
            return false;
        }
    }
    DynamicArray<uint8_t> buffer(kMemTempAlloc);
    // A failed write leaves a partial buffer; reading it would scramble the destination, so stop there.
    if (!WriteObjectToBuffer(source, buffer, kIsCloningObject))
        return false;
    const bool read = ReadObjectFromBuffer(destination, buffer, kIsCloningObject);
    buffer.clear();
    destination.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return read;
}
