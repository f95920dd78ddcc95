#pragma once

#include <new>

#include "engine/animation/ChainedAllocator.h"
#include "engine/core/memory/MemoryLabels.h"

// The allocator of an animator's own records (memories, workspaces, outputs): each Allocate is its own block of the
// memory manager under the allocator's label, freed by Deallocate. Constants shared by many animators live in their
// asset's ChainedAllocator instead. A short-lived record made and freed within one call (a temporary pose) takes the
// temporary label, whose blocks come from the thread's stack allocator rather than the heap.
namespace kinetra::memory {

class KinetraAllocator final : public Allocator {
public:
    explicit KinetraAllocator(MemLabelId label = kMemAnimation) : m_Label(label) {}
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    MemLabelId GetLabel() const { return m_Label; }
    // Blocks handed out and not yet freed; tests use it to see that every Create has its Destroy.
    int GetLiveCount() const { return m_Live; }

private:
    MemLabelId m_Label;
    int m_Live = 0;
};

// Typed helpers: zero-filled arrays and single records.
template <class T> T* AllocateArray(Allocator& allocator, uint32_t count) {
    if (count == 0) return nullptr;
    void* p = allocator.Allocate(sizeof(T) * count, alignof(T) < 4 ? 4 : alignof(T));
    return static_cast<T*>(p);
}
// A default-constructed record at its type's own alignment, or at a larger one asked for. Records hold pointer-wide
// offsets and 16-byte vector values, so a smaller alignment would be undefined behaviour with a bump allocator.
template <class T> T* NewRecord(Allocator& allocator, size_t alignment = alignof(T)) {
    return new (allocator.Allocate(sizeof(T), alignment < alignof(T) ? alignof(T) : alignment)) T();
}

} // namespace kinetra::memory
