#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/memory/AsanPoison.h"
#include "engine/core/memory/BaseAllocator.h"

template <class UnderlyingAllocator> class TLSAllocator;

// A private buffer used like a stack: blocks are cut from its top and given
// back mostly in reverse order, without locks. Blocks that do not fit go to
// the allocator of label TempOverflow. Used only by its own thread, except
// that another thread may mark one of its blocks as freed (through the
// thread-local allocator); the owner reclaims such blocks when they reach the
// top.
//
// Block layout: the user pointer p sits h bytes above the first multiple of
// the alignment at or above the free start (h = 8, or the alignment when that
// is larger). The 32-bit word at p - 4 holds size * 4 + flags (bit 0: freed by
// its own thread, bit 1: freed by another thread); the 32-bit word at p - 8
// holds the offset of the block below in the buffer (0: none).
class StackAllocator final : public BaseAllocator {
public:
    StackAllocator(size_t size, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, size_t align) override {
        if (align < kMinAlignment)
            align = kMinAlignment;
        char* top = m_Top.load(std::memory_order_relaxed);
        if (top != nullptr && (HeaderWord(top).load(std::memory_order_acquire) & kRemoteFreedFlag)) {
            ReleaseFreedTops();
            top = m_Top.load(std::memory_order_relaxed);
        }
        char* buffer = m_Buffer.load(std::memory_order_relaxed);
        size_t bufferSize = m_BufferSize.load(std::memory_order_relaxed);
        size_t headerRoom = align <= 8 ? 8 : align;
        if (buffer != nullptr && size <= kMaxBlockSize) {
            char* start = AlignUp(top != nullptr ? top + BlockSize(top) : buffer, align);
            size_t extent = static_cast<size_t>(start - buffer);
            if (bufferSize > extent && bufferSize - extent >= AlignUp(size + headerRoom, align)) {
                char* p = start + headerRoom;
                // Freed blocks' bytes are poisoned under AddressSanitizer: this block's header and bytes no longer.
                TAVRO_UNPOISON_BLOCK(p - kBlockOverhead, size + kBlockOverhead);
                HeaderWord(p).store(static_cast<uint32_t>(size << 2), std::memory_order_relaxed);
                PrevWord(p) = top != nullptr ? static_cast<uint32_t>(top - buffer) : 0;
                m_Top.store(p, std::memory_order_relaxed);
                OwnerAddBlock(size);
                return p;
            }
        }
        return AllocateOverflow(size, align);
    }

    void* Reallocate(void* p, size_t size, size_t align) override;

    void Deallocate(void* p) override {
        char* top = m_Top.load(std::memory_order_relaxed);
        if (p == top && p != nullptr) {
            OwnerRemoveBlock(BlockSize(p));
            TAVRO_POISON_BLOCK(p, BlockSize(p));
            uint32_t prev = PrevWord(p);
            top = prev != 0 ? m_Buffer.load(std::memory_order_relaxed) + prev : nullptr;
            m_Top.store(top, std::memory_order_relaxed);
            if (top != nullptr && (HeaderWord(top).load(std::memory_order_acquire) & kFlagMask) != 0)
                ReleaseFreedTops();
            return;
        }
        DeallocateBelowTop(p);
    }
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) const override;
    // Grows the buffer after a frame that overflowed, once it is empty.
    void FrameMaintenance(bool cleanup) override;

    // Gives the buffer a new size; refused (false) while it holds blocks, as
    // moving it would leave their pointers dangling.
    bool SetSize(size_t size);

    bool InBuffer(const void* p) const {
        const char* c = static_cast<const char*>(p);
        const char* buffer = m_Buffer.load(std::memory_order_relaxed);
        return c >= buffer && c < buffer + m_BufferSize.load(std::memory_order_relaxed);
    }
    // p is a live block in the buffer or a block this allocator may have placed in overflow.
    bool OwnsBlock(const void* p);
    const void* GetTop() const { return m_Top.load(std::memory_order_relaxed); }
    const void* GetBufferStart() const { return m_Buffer.load(std::memory_order_relaxed); }
    size_t GetBufferSize() const { return m_BufferSize.load(std::memory_order_relaxed); }
    uint64_t GetOverflowBytes() const { return m_OverflowBytes; }
    uint64_t GetPeakOverflowBytes() const { return m_PeakOverflowBytes; }

    static constexpr size_t kMaxBlockSize = (size_t(1) << 30) - 1;

private:
    static constexpr uint32_t kFreedFlag = 1;
    static constexpr uint32_t kRemoteFreedFlag = 2;
    static constexpr uint32_t kFlagMask = 3;
    static constexpr size_t kBlockOverhead = 8;
    // Header words must be 4-byte aligned: smaller alignments are served as 8.
    static constexpr size_t kMinAlignment = 8;

    static std::atomic_ref<uint32_t> HeaderWord(const void* p) {
        return std::atomic_ref<uint32_t>(
            *reinterpret_cast<uint32_t*>(const_cast<char*>(static_cast<const char*>(p)) - 4));
    }
    static uint32_t& PrevWord(const void* p) {
        return *reinterpret_cast<uint32_t*>(const_cast<char*>(static_cast<const char*>(p)) - 8);
    }
    static size_t BlockSize(const void* p) { return HeaderWord(p).load(std::memory_order_relaxed) >> 2; }
    static size_t AlignUp(size_t x, size_t align) { return (x + align - 1) & ~(align - 1); }
    static char* AlignUp(char* p, size_t align) {
        return reinterpret_cast<char*>(AlignUp(reinterpret_cast<uintptr_t>(p), align));
    }

    // Only the owning thread changes the statistics, so plain read-modify-write
    // of the atomics (no locked instructions) is enough.
    void OwnerAddBlock(size_t size) {
        size_t used = m_UsedBytes.load(std::memory_order_relaxed) + size;
        m_UsedBytes.store(used, std::memory_order_relaxed);
        m_OverheadBytes.store(m_OverheadBytes.load(std::memory_order_relaxed) + kBlockOverhead,
                              std::memory_order_relaxed);
        m_LiveBlocks.store(m_LiveBlocks.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        if (used > m_PeakUsedBytes.load(std::memory_order_relaxed))
            m_PeakUsedBytes.store(used, std::memory_order_relaxed);
    }
    void OwnerRemoveBlock(size_t size) {
        m_UsedBytes.store(m_UsedBytes.load(std::memory_order_relaxed) - size, std::memory_order_relaxed);
        m_OverheadBytes.store(m_OverheadBytes.load(std::memory_order_relaxed) - kBlockOverhead,
                              std::memory_order_relaxed);
        m_LiveBlocks.store(m_LiveBlocks.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
    }

    void* AllocateOverflow(size_t size, size_t align);
    void DeallocateBelowTop(void* p);
    friend class TLSAllocator<StackAllocator>;

    // Called from another thread while the owner lives: flags a live block as
    // freed. False when p is not a live block of the buffer.
    bool MarkFreedByOtherThread(void* p);
    void ReleaseFreedTops();
    BaseAllocator* GetOverflowAllocator() const;
    char* GetFreeStart(char* top) const;

    std::atomic<char*> m_Buffer;
    std::atomic<size_t> m_BufferSize;
    std::atomic<char*> m_Top;
    uint64_t m_OverflowBytes;
    uint64_t m_PeakOverflowBytes;

    // Registry links kept by the thread-local allocator.
    StackAllocator* m_NextRegistered;
    bool m_Orphaned;
};
