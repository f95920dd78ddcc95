#pragma once

#include <cstdint>

#include "engine/core/utility/DynamicArray.h"

// Small positive IDs for objects that need one while they hold GPU data (meshes): 1 upwards, the most recently
// freed ID handed out next, 0 never (it means "no ID"). Freeing an ID that is not allocated is the caller's error.
class IdFreeList {
public:
    IdFreeList() : m_Links{0} {}

    uint32_t Allocate() {
        const uint32_t id = m_Head;
        if (id == m_Links.size())
            m_Links.push_back(id + 1);
        m_Head = m_Links[id];
        return id;
    }
    void Free(uint32_t id) {
        if (id == 0 || id >= m_Links.size())
            return; // never handed out: nothing to give back
        m_Links[id] = m_Head;
        m_Head = id;
    }

private:
    DynamicArray<uint32_t> m_Links; // while i is free, the next free ID after it (element 0 unused)
    uint32_t m_Head = 1;
};
