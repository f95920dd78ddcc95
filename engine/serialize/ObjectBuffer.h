#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/MemoryLabels.h"

// The growable byte array that serialized state passes through in memory: data, label, size and a capacity whose
// top bit marks storage the buffer does not own (a view of someone else's bytes, e.g. a file held in memory).
// The first growth of such storage copies it into owned storage under the buffer's label.
class ObjectBuffer {
public:
    explicit ObjectBuffer(MemLabelId label = kMemDynamicArray);
    ~ObjectBuffer();
    ObjectBuffer(const ObjectBuffer&) = delete;
    ObjectBuffer& operator=(const ObjectBuffer&) = delete;

    uint8_t* data() { return m_Data; }
    const uint8_t* data() const { return m_Data; }
    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool owns_data() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemLabelId label() const { return m_Label; }

    // Views `size` bytes the buffer will not free.
    void assign_external(uint8_t* data, size_t size);
    // Frees owned storage; size and capacity become 0.
    void clear_dealloc();
    // False (and nothing changed) when the storage cannot be allocated.
    bool reserve(size_t capacity);
    bool resize_uninitialized(size_t size);
    // Owned storage is reallocated to exactly its size.
    bool shrink_to_fit();

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);

    uint8_t* m_Data;
    MemLabelId m_Label;
    size_t m_Size;
    size_t m_Capacity;
};
