/*
 * Manages a byte array that is either owned or borrowed, told apart by the top bit of m_Capacity.
 * Growing and trimming copy into a new block before the old one is freed, so a failed allocation
 * leaves the contents intact.
 */
#include "engine/serialize/ObjectBuffer.h"

#include <cstring>

#include "engine/core/memory/Allocation.h"

ObjectBuffer::ObjectBuffer(MemLabelId label) : m_Data(nullptr), m_Label(label), m_Size(0), m_Capacity(0) {}

ObjectBuffer::~ObjectBuffer() { clear_dealloc(); }

void ObjectBuffer::assign_external(uint8_t* data, size_t size) {
    clear_dealloc();
    m_Data = data;
    m_Size = size;
    m_Capacity = size | kNotOwnedBit;
}

void ObjectBuffer::clear_dealloc() {
    if (owns_data())
        TAVRO_FREE(m_Label, m_Data);
    m_Data = nullptr;
    m_Size = 0;
    m_Capacity = 0;
}

bool ObjectBuffer::reserve(size_t capacity) {
    // Borrowed storage that is large enough stays borrowed, so writes still land in the lender's
    // bytes.
    if (capacity <= this->capacity())
        return true;
    // Such a capacity would have the top bit set and read back as storage not owned.
    if (capacity >= kNotOwnedBit)
        return false;
    uint8_t* storage = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(m_Label, capacity));
    if (storage == nullptr)
        return false;
    if (m_Size > 0)
        std::memcpy(storage, m_Data, m_Size);
    if (owns_data())
        TAVRO_FREE(m_Label, m_Data);
    m_Data = storage;
    m_Capacity = capacity;
    return true;
}

bool ObjectBuffer::resize_uninitialized(size_t size) {
    if (size > capacity() && !reserve(size))
        return false;
    m_Size = size;
    return true;
}

bool ObjectBuffer::shrink_to_fit() {
    // Borrowed storage counts as success and is left as it is.
    if (!owns_data() || m_Capacity == m_Size)
        return true;
    if (m_Size == 0) {
        clear_dealloc();
        return true;
    }
    uint8_t* storage = static_cast<uint8_t*>(TAVRO_MALLOC_NULL(m_Label, m_Size));
    if (storage == nullptr)
        return false;
    std::memcpy(storage, m_Data, m_Size);
    TAVRO_FREE(m_Label, m_Data);
    m_Data = storage;
    m_Capacity = m_Size;
    return true;
}
