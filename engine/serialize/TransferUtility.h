#pragma once

#include <cstdint>

#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"

class Object;
class TypeTree;
template <typename T> class DynamicArray;

// Moving serialized state through memory. The *With forms take the body to run as a callable given the transfer,
// so values, objects and anything else with a body share one path.

// Runs `body` with a binary-write transfer into `buffer`, which afterwards holds exactly what was written (older
// contents are dropped). False, with "Error while writing serialized data." logged, when the write failed.
bool WriteToBufferWith(DynamicArray<uint8_t>& buffer, int32_t flags, void (*body)(BinaryWriteTransfer&, void*), void* context);
// Runs `body` with a binary-read transfer over the whole buffer. False, with "Error while reading serialized
// data." logged, when the body read past the end of the buffer. Bytes left over are not an error.
bool ReadFromBufferWith(const DynamicArray<uint8_t>& buffer, int32_t flags, void (*body)(BinaryReadTransfer&, void*),
                        void* context);

template <class T> bool WriteValueToBuffer(T& value, DynamicArray<uint8_t>& buffer, int32_t flags = 0) {
    return WriteToBufferWith(
        buffer, flags, [](BinaryWriteTransfer& transfer, void* data) { transfer.Transfer(*static_cast<T*>(data), "Base"); },
        &value);
}

template <class T> bool ReadValueFromBuffer(T& value, const DynamicArray<uint8_t>& buffer, int32_t flags = 0) {
    return ReadFromBufferWith(
        buffer, flags, [](BinaryReadTransfer& transfer, void* data) { transfer.Transfer(*static_cast<T*>(data), "Base"); },
        &value);
}

// The object forms run the object's transfer body through TransferObject (see ObjectTransferRegistry.h).
bool WriteObjectToBuffer(Object& object, DynamicArray<uint8_t>& buffer, int32_t flags);
bool ReadObjectFromBuffer(Object& object, const DynamicArray<uint8_t>& buffer, int32_t flags);

// Copies every serialized field of `source` into `destination` as an in-memory copy (hierarchy links stay), then
// awakens the destination. Objects of different classes, or script behaviours whose fields differ, are refused
// with "Source and Destination Types do not match". False when nothing (or not everything) was copied.
bool CopySerialized(Object& source, Object& destination);

// Replaces `tree` with the description of the object's fields, rooted at "Base" typed with the class name; byte
// offsets are measured against the object and its class's registered size.
void BuildTypeTreeOfObject(Object& object, TypeTree& tree, int32_t flags);
