#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/MemoryManager.h"

// GL buffer memory is reported to the memory manager as outside allocations, keyed by the buffer's GL name tagged
// with 0xC0000000 (vertex, index and data buffers) or 0xB0000000 (uniform buffers). Every re-specification of a
// buffer replaces its figure; deleting a buffer, or losing it with the context, removes it.
inline constexpr uint32_t kGlesBufferMemoryTag = 0xC0000000u;
inline constexpr uint32_t kGlesUniformBufferMemoryTag = 0xB0000000u;

inline const void* GlesBufferMemoryKey(unsigned name, uint32_t tag = kGlesBufferMemoryTag) {
    return reinterpret_cast<const void*>(uintptr_t(tag | name));
}

inline void RegisterGlesBufferMemory(unsigned name, size_t bytes, uint32_t tag = kGlesBufferMemoryTag) {
    if (name == 0)
        return;
    const void* key = GlesBufferMemoryKey(name, tag);
    UnregisterAllocation(key);
    RegisterAllocation(key, bytes, key, __FILE__, __LINE__);
}

inline void UnregisterGlesBufferMemory(unsigned name, uint32_t tag = kGlesBufferMemoryTag) {
    if (name != 0)
        UnregisterAllocation(GlesBufferMemoryKey(name, tag));
}
