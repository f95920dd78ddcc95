/*
 * Holds the less frequent paths of the per-thread stack: overflow, out-of-order frees, resizing of
 * blocks and growth of the buffer. A block freed below the top is only flagged; its space returns
 * when ReleaseFreedTops walks down to it. Blocks that do not fit live in the overflow allocator,
 * and their total and peak are tracked here. FrameMaintenance uses that peak to enlarge the buffer
 * once nothing is live. The owner thread runs all of this except MarkFreedByOtherThread, which
 * sets a flag and leaves the accounting to the owner.
 */
#include "engine/core/memory/StackAllocator.h"

#include <atomic>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/core/memory/LowLevelAllocator.h"
#include "engine/core/memory/MemoryManager.h"

namespace {
// Rounds up to at least 16: 8 gives (7 | 15) + 1 = 16, while 64 stays 64.
inline size_t RoundAlignment16(size_t align) { return ((align - 1) | 15) + 1; }
} // namespace

StackAllocator::StackAllocator(size_t size, const char* name)
    : BaseAllocator(name), m_Buffer(nullptr), m_BufferSize(0), m_Top(nullptr), m_OverflowBytes(0),
      m_PeakOverflowBytes(0), m_NextRegistered(nullptr), m_Orphaned(false) {
    // The header word keeps the size in 30 bits, so no block could use more than this.
    if (size > kMaxBlockSize)
        size = kMaxBlockSize;
    char* buffer = static_cast<char*>(LowLevelAllocator::Malloc(size));
    m_Buffer.store(buffer, std::memory_order_relaxed);
    // A failed allocation leaves size 0, and requests then go to overflow.
    m_BufferSize.store(buffer != nullptr ? size : 0, std::memory_order_relaxed);
    m_ReservedBytes.store(buffer != nullptr ? size : 0, std::memory_order_relaxed);
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Buffer.load(std::memory_order_relaxed)); }

BaseAllocator* StackAllocator::GetOverflowAllocator() const {
    return GetMemoryManager().GetAllocator(kMemTempOverflow);
}

char* StackAllocator::GetFreeStart(char* top) const {
    return top != nullptr ? top + BlockSize(top) : m_Buffer.load(std::memory_order_relaxed);
}

// Pops flagged blocks until it meets a live one or the buffer is empty. With A live, B flagged and
// C just popped, it removes B and stops at A.
void StackAllocator::ReleaseFreedTops() {
    char* buffer = m_Buffer.load(std::memory_order_relaxed);
    char* top = m_Top.load(std::memory_order_relaxed);
    while (top != nullptr) {
        uint32_t word = HeaderWord(top).load(std::memory_order_acquire);
        // A remote free has not touched the statistics, so the block is charged off here; an own
        // free was already charged off in DeallocateBelowTop.
        if (word & kRemoteFreedFlag)
            OwnerRemoveBlock(word >> 2);
        else if (!(word & kFreedFlag))
            break;
        // Offset 0 can mean "none" because a user pointer lies at least 8 bytes above the buffer
        // start.
        uint32_t prev = PrevWord(top);
        top = prev != 0 ? buffer + prev : nullptr;
    }
    m_Top.store(top, std::memory_order_relaxed);
}

void* StackAllocator::AllocateOverflow(size_t size, size_t align) {
    BaseAllocator* overflow = GetOverflowAllocator();
    void* p = overflow->Allocate(size, RoundAlignment16(align));
    if (p == nullptr)
        return nullptr;
    // Counts the size the overflow allocator reports, not the requested one, because the free path
    // subtracts that same figure.
    m_OverflowBytes += overflow->GetPtrSize(p);
    if (m_OverflowBytes > m_PeakOverflowBytes)
        m_PeakOverflowBytes = m_OverflowBytes;
    return p;
}

// Takes what Deallocate cannot simply pop: null, overflow blocks and blocks under the top. A
// pointer that neither the buffer nor the overflow allocator knows is ignored.
void StackAllocator::DeallocateBelowTop(void* p) {
    if (p == nullptr)
        return;
    char* top = m_Top.load(std::memory_order_relaxed);
    if (!InBuffer(p)) {
        BaseAllocator* overflow = GetOverflowAllocator();
        if (!overflow->Contains(p))
            return;
        uint64_t size = overflow->GetPtrSize(p);
        // Blocks placed by another thread's stack may come back here: never wrap below 0.
        m_OverflowBytes = m_OverflowBytes > size ? m_OverflowBytes - size : 0;
        overflow->Deallocate(p);
        return;
    }
    if (top == nullptr || static_cast<char*>(p) > top) {
        ErrorString("A temporary block was freed that is not allocated");
        return;
    }
    // The bytes leave the statistics now, although their space cannot be reused until the blocks
    // above are gone.
    OwnerRemoveBlock(BlockSize(p));
    TAVRO_POISON_BLOCK(p, BlockSize(p));
    HeaderWord(p).fetch_or(kFreedFlag, std::memory_order_relaxed);
}

bool StackAllocator::MarkFreedByOtherThread(void* p) {
    char* top = m_Top.load(std::memory_order_acquire);
    if (!InBuffer(p) || top == nullptr || static_cast<char*>(p) > top)
        return false;
    // Must come before the flag: once that is visible the owner may hand the bytes to a new block,
    // which would then be poisoned while in use.
    TAVRO_POISON_BLOCK(p, BlockSize(p));
    HeaderWord(p).fetch_or(kRemoteFreedFlag, std::memory_order_release);
    return true;
}

// Overflow blocks are resized by their own allocator; buffer blocks are resized in place when
// possible and otherwise moved. On failure null is returned and a buffer block stays valid.
void* StackAllocator::Reallocate(void* p, size_t size, size_t align) {
    if (p == nullptr)
        return Allocate(size, align);
    if (align < kMinAlignment)
        align = kMinAlignment;

    if (!InBuffer(p)) {
        BaseAllocator* overflow = GetOverflowAllocator();
        if (!overflow->Contains(p))
            return nullptr;
        // Read before the call, since p may no longer exist afterwards.
        uint64_t oldSize = overflow->GetPtrSize(p);
        void* moved = overflow->Reallocate(p, size, RoundAlignment16(align));
        if (moved == nullptr)
            return nullptr;
        uint64_t newSize = overflow->GetPtrSize(moved);
        // Adds before subtracting so the unsigned sum cannot dip below 0: 100 held, 60 resized to
        // 90 gives 190 - 60 = 130.
        m_OverflowBytes = m_OverflowBytes + newSize > oldSize ? m_OverflowBytes + newSize - oldSize : 0;
        if (m_OverflowBytes > m_PeakOverflowBytes)
            m_PeakOverflowBytes = m_OverflowBytes;
        return moved;
    }

    size_t oldSize = BlockSize(p);
    char* top = m_Top.load(std::memory_order_relaxed);
    char* buffer = m_Buffer.load(std::memory_order_relaxed);
    size_t bufferSize = m_BufferSize.load(std::memory_order_relaxed);
    size_t extent = static_cast<size_t>(GetFreeStart(top) - buffer);
    size_t freeBytes = bufferSize > extent ? bufferSize - extent : 0;
    // Only the top block can grow, as others have a neighbour above; any block may shrink. With
    // 724 bytes free, a top block of 100 can grow to 823. A stricter alignment that p does not
    // meet forces a move.
    if ((p == top || oldSize >= size) && reinterpret_cast<uintptr_t>(p) % align == 0 && freeBytes + oldSize > size &&
        size <= kMaxBlockSize) {
        uint32_t flags = HeaderWord(p).load(std::memory_order_relaxed) & kFlagMask;
        // Grown in place over bytes a freed block left poisoned, or shrunk: the bytes past the new end are free.
        TAVRO_UNPOISON_BLOCK(p, size);
        if (size < oldSize)
            TAVRO_POISON_BLOCK(static_cast<char*>(p) + size, oldSize - size);
        HeaderWord(p).store(static_cast<uint32_t>(size << 2) | flags, std::memory_order_relaxed);
        size_t used = m_UsedBytes.load(std::memory_order_relaxed) + size - oldSize;
        m_UsedBytes.store(used, std::memory_order_relaxed);
        if (used > m_PeakUsedBytes.load(std::memory_order_relaxed))
            m_PeakUsedBytes.store(used, std::memory_order_relaxed);
        return p;
    }

    void* moved = Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    // Copies the smaller of both sizes. The old block is freed only afterwards, so its bytes are
    // still intact here.
    std::memcpy(moved, p, oldSize < size ? oldSize : size);
    Deallocate(p);
    return moved;
}

// In a non-empty buffer this is a range check, so addresses inside a block or in free space also
// count. An empty buffer owns nothing.
bool StackAllocator::Contains(const void* p) {
    const char* top = m_Top.load(std::memory_order_relaxed);
    if (p == top && p != nullptr)
        return true;
    if (top != nullptr && InBuffer(p))
        return true;
    return GetOverflowAllocator()->Contains(p);
}

bool StackAllocator::OwnsBlock(const void* p) { return Contains(p); }

// For a buffer address p must be the exact user pointer, as the size is read from the word just
// before it.
size_t StackAllocator::GetPtrSize(const void* p) const {
    if (InBuffer(p))
        return BlockSize(p);
    return GetOverflowAllocator()->GetPtrSize(p);
}

// Waits until neither buffer nor overflow holds blocks. A 4 MiB buffer with a 300 KiB peak grows
// to 5 MiB: sizes double up to 2 MiB, then rise in 1 MiB steps.
void StackAllocator::FrameMaintenance(bool) {
    if (m_Top.load(std::memory_order_relaxed) != nullptr || m_OverflowBytes != 0 || m_PeakOverflowBytes == 0)
        return;
    uint64_t wanted = m_BufferSize.load(std::memory_order_relaxed) + m_PeakOverflowBytes;
    uint64_t size = 1;
    while (size < wanted)
        size = size <= 1048576 ? size * 2 : size + 1048576;
    m_OverflowBytes = 0;
    // Cleared even if SetSize then fails, so another overflow is needed before the next attempt.
    m_PeakOverflowBytes = 0;
    SetSize(static_cast<size_t>(size));
}

bool StackAllocator::SetSize(size_t size) {
    if (m_Top.load(std::memory_order_relaxed) != nullptr) {
        ErrorString("The temporary allocator cannot change its size while it holds blocks");
        return false;
    }
    if (size > kMaxBlockSize)
        size = kMaxBlockSize;
    // The new buffer is obtained before the old one is given up, so a failure leaves the allocator
    // as it was.
    char* buffer = static_cast<char*>(LowLevelAllocator::Malloc(size));
    if (buffer == nullptr)
        return false;
    char* old = m_Buffer.load(std::memory_order_relaxed);
    // Another thread looking for the owner of a pointer may read the range
    // while it changes; an empty buffer has no block it could be looking for.
    m_BufferSize.store(0, std::memory_order_relaxed);
    m_Buffer.store(buffer, std::memory_order_relaxed);
    m_BufferSize.store(size, std::memory_order_relaxed);
    m_ReservedBytes.store(size, std::memory_order_relaxed);
    LowLevelAllocator::Free(old);
    return true;
}
