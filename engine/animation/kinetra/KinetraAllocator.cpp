#include "engine/animation/kinetra/KinetraAllocator.h"

#include <new>

#include "engine/core/memory/Allocation.h"

namespace kinetra::memory {

namespace {
// Every block gets the same alignment, as the arena's do; the runtime never asks for more than 16.
constexpr size_t kKinetraBlockAlignment = 32;
} // namespace

void* KinetraAllocator::Allocate(size_t size, size_t alignment) {
    if (alignment > kKinetraBlockAlignment) return nullptr;
    void* p = MallocInternal(size == 0 ? 1 : size, kKinetraBlockAlignment, m_Label, kAllocateOptionNone, __FILE__,
                             __LINE__);
    if (p != nullptr) ++m_Live;
    return p;
}

void KinetraAllocator::Deallocate(void* pointer) {
    if (pointer == nullptr) return;
    --m_Live;
    FreeAllocInternal(pointer, m_Label);
}

void* KinetraArenaAllocator::Allocate(size_t size, size_t alignment) {
    if (alignment > kKinetraBlockAlignment) return nullptr;
    void* p = m_Chunks.Allocate(size == 0 ? 1 : size, kKinetraBlockAlignment);
    if (p != nullptr) ++m_Live;
    return p;
}

void KinetraArenaAllocator::Deallocate(void* pointer) {
    if (pointer == nullptr) return;
    if (--m_Live == 0) m_Chunks.Reset();
}

} // namespace kinetra::memory
