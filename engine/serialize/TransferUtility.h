#pragma once

#include <cstdint>

#include "engine/serialize/BinaryReadTransfer.h"
#include "engine/serialize/BinaryWriteTransfer.h"
#include "engine/serialize/ObjectBuffer.h"

// Moving serialized state through memory. The *With forms take the body to run as a callable given the transfer,
// so values, objects and anything else with a body share one path.

// Runs `body` with a binary-write transfer into `buffer`, which afterwards holds exactly what was written (older
// contents are dropped). False, with "Error while writing serialized data." logged, when the write failed.
bool WriteToBufferWith(ObjectBuffer& buffer, int32_t flags, void (*body)(BinaryWriteTransfer&, void*), void* context);
// Runs `body` with a binary-read transfer over the whole buffer. False, with "Error while reading serialized
// data." logged, when the body read past the end of the buffer. Bytes left over are not an error.
bool ReadFromBufferWith(const ObjectBuffer& buffer, int32_t flags, void (*body)(BinaryReadTransfer&, void*),
                        void* context);

template <class T> bool WriteValueToBuffer(T& value, ObjectBuffer& buffer, int32_t flags = 0) {
    return WriteToBufferWith(
        buffer, flags, [](BinaryWriteTransfer& transfer, void* data) { transfer.Transfer(*static_cast<T*>(data), "Base"); },
        &value);
}

template <class T> bool ReadValueFromBuffer(T& value, const ObjectBuffer& buffer, int32_t flags = 0) {
    return ReadFromBufferWith(
        buffer, flags, [](BinaryReadTransfer& transfer, void* data) { transfer.Transfer(*static_cast<T*>(data), "Base"); },
        &value);
}
