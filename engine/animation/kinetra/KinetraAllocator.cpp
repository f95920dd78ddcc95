#include "engine/animation/kinetra/KinetraAllocator.h"

#include <new>

#include "engine/core/memory/Allocation.h"

namespace kinetra::memory {

void* KinetraAllocator::Allocate(size_t size, size_t alignment) {
    // The caller's alignment goes to the memory manager as it is: it honours any power of two.
    void* p = MallocInternal(size, alignment, m_Label, kAllocateOptionNone, __FILE__, __LINE__);
    if (p != nullptr) ++m_Live;
    return p;
}

void KinetraAllocator::Deallocate(void* pointer) {
    if (pointer == nullptr) return;
    --m_Live;
    FreeAllocInternal(pointer, m_Label);
}

} // namespace kinetra::memory
