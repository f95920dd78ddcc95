#pragma once

#include <cstdlib>

#include "engine/core/memory/BaseAllocator.h"
#include "engine/core/memory/PointerPageMap.h"

// Serves label NewDelete (plain new and delete) from the system heap as it is.
// Its blocks are recorded in the ownership map, so ownership questions about
// pointers of other allocators never reach the system heap's own size query.
class IphoneNewLabelAllocator final : public BaseAllocator {
public:
    explicit IphoneNewLabelAllocator(const char* name);

    // Requests aligned above 4 bytes are served by posix_memalign, the rest by malloc.
    static constexpr size_t kMallocAlignment = 4;

    void* Allocate(size_t size, size_t align) override {
        if (align > kMallocAlignment)
            return AllocateAligned(size, align);
        void* p = std::malloc(size);
        if (p == nullptr)
            return nullptr;
        if (__builtin_expect(!m_Blocks.SetExisting(p), 0))
            return OwnBlockSlow(p);
        return p;
    }
    bool TryDeallocate(void* p) override {
        if (p == nullptr || !m_Blocks.Clear(p))
            return false;
        std::free(p);
        return true;
    }
    void* Reallocate(void* p, size_t size, size_t align) override;
    void Deallocate(void* p) override { TryDeallocate(p); }
    bool Contains(const void* p) override { return p != nullptr && m_Blocks.Test(p); }
    size_t GetPtrSize(const void* p) const override;

    // The size of the system block behind p (0 when p is not one of ours).
    size_t GetSystemBlockSize(const void* p) const;

private:
    void* AllocateAligned(size_t size, size_t align);
    // Records p when its map table had to be created first (or frees it when that fails).
    void* OwnBlockSlow(void* p);

    PointerOwnership m_Blocks;
};
