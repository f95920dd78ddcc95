#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/MemoryManager.h"

// GL buffer memory is reported to the memory manager as outside allocations, keyed by the buffer's GL name tagged
// with 0xC0000000 (vertex, index and data buffers). Every re-specification of a buffer replaces its figure; deleting
// a buffer, or losing it with the context, removes it.
inline const void* GlesBufferMemoryKey(unsigned name) {
    return reinterpret_cast<const void*>(uintptr_t(0xC0000000u | name));
}

inline void RegisterGlesBufferMemory(unsigned name, size_t bytes) {
    if (name == 0)
        return;
    const void* key = GlesBufferMemoryKey(name);
    UnregisterAllocation(key);
    RegisterAllocation(key, bytes, key, __FILE__, __LINE__);
}

inline void UnregisterGlesBufferMemory(unsigned name) {
    if (name != 0)
        UnregisterAllocation(GlesBufferMemoryKey(name));
}
