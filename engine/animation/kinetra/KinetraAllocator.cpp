#include "engine/animation/kinetra/KinetraAllocator.h"

#include <new>

namespace kinetra::memory {

namespace {
// Every block gets the same alignment, so Deallocate needs no record of what was asked; the runtime never asks for
// more than 16.
constexpr size_t kKinetraBlockAlignment = 32;
} // namespace

void* KinetraAllocator::Allocate(size_t size, size_t alignment) {
    if (alignment > kKinetraBlockAlignment) return nullptr;
    void* p = ::operator new(size == 0 ? 1 : size, std::align_val_t(kKinetraBlockAlignment), std::nothrow);
    if (p != nullptr) ++m_Live;
    return p;
}

void KinetraAllocator::Deallocate(void* pointer) {
    if (pointer == nullptr) return;
    --m_Live;
    ::operator delete(pointer, std::align_val_t(kKinetraBlockAlignment));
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
