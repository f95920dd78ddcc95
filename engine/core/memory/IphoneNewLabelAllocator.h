#pragma once

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/PointerPageMap.h"

// Serves label NewDelete (plain new and delete) from the system heap as it is.
// Its blocks are recorded in a page map, so ownership questions about pointers
// of other allocators never reach the system heap's own size query.
class IphoneNewLabelAllocator : public BaseAllocator {
public:
    explicit IphoneNewLabelAllocator(const char* name);

    void* Allocate(size_t size, size_t align) override;
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool TryDeallocate(void* p) override;
    size_t GetPtrSize(const void* p) const override;

    // The size of the system block behind p (0 when p is not one of ours).
    size_t GetSystemBlockSize(const void* p) const;

private:
    PointerOwnership m_Blocks;
};
