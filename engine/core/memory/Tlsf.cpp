/*
 * Tiles one caller-supplied region with blocks and keeps the free ones in lists by size class,
 * with bitmaps that find a non-empty list without walking. A request is rounded by
 * AdjustRequestSize, mapped to a list by MappingSearch, taken out by BlockLocateFree and trimmed,
 * the tail going back to a list; freeing merges a block with its free neighbours before listing
 * it. The list follows from the block's size, so a block must leave its list before its size
 * changes. All state lives in the region and nothing here locks, so calls on one pool must not
 * overlap.
 */
#include "engine/core/memory/Tlsf.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kSecondLevelLog2 = 5;
constexpr int kAlignLog2 = 3;
constexpr size_t kAlignSize = size_t(1) << kAlignLog2;
constexpr int kFirstLevelMax = 30;
constexpr int kSecondLevelCount = 1 << kSecondLevelLog2;
constexpr int kFirstLevelShift = kSecondLevelLog2 + kAlignLog2;
// 30 - 8 + 1 = 23 first levels: level 0 takes all sizes below 256, level 1 starts at 256, level 2
// at 512, and so on by powers of two.
constexpr int kFirstLevelCount = kFirstLevelMax - kFirstLevelShift + 1;
// Below 256 bytes the 32 lists are 8 bytes apart, which is already the alignment; splitting
// smaller powers of two into 32 would give steps finer than any block size.
constexpr size_t kSmallBlockSize = size_t(1) << kFirstLevelShift;

// Neighbouring headers overlap the blocks' payloads: prevPhysical lies in the previous block's
// last word and the free links lie in this block's own payload. An allocated block therefore pays
// for the size word alone.
struct BlockHeader {
    // The previous physical block; valid only while that block is free (it
    // lives in that block's last word).
    BlockHeader* prevPhysical;
    // Size in bytes; bit 0: this block is free, bit 1: the previous one is.
    size_t size;
    // Free-list links, present only in free blocks.
    BlockHeader* nextFree;
    BlockHeader* prevFree;
};

// Block sizes are multiples of 8, which leaves the low bits of the size word spare for these
// flags.
constexpr size_t kFreeBit = 1;
constexpr size_t kPrevFreeBit = 2;
constexpr size_t kHeaderOverhead = sizeof(size_t);
constexpr size_t kStartOffset = offsetof(BlockHeader, size) + sizeof(size_t);
// With 8-byte pointers this is 32 - 8 = 24 bytes: room for the two free links plus the last word,
// which the next block uses as its prevPhysical once this one is free.
constexpr size_t kBlockSizeMin = sizeof(BlockHeader) - sizeof(BlockHeader*);
constexpr size_t kBlockSizeMax = size_t(1) << kFirstLevelMax;

// A bit in secondLevelBitmap is set exactly while its list has a block, and a bit in
// firstLevelBitmap while that level has any second-level bit set. Insertion and removal must
// update both.
struct Control {
    // Ends every list in place of a null pointer, so linking and unlinking can write to a
    // neighbour without testing for one. Its own links get overwritten that way and carry no
    // meaning.
    BlockHeader blockNull;
    uint32_t firstLevelBitmap;
    uint32_t secondLevelBitmap[kFirstLevelCount];
    BlockHeader* blocks[kFirstLevelCount][kSecondLevelCount];
};

static_assert(sizeof(Control) % kAlignSize == 0, "the pool must start aligned");
static_assert(kFirstLevelCount <= 32, "first-level bitmap is 32 bits");

constexpr size_t kPoolOverhead = sizeof(Control) + 2 * kHeaderOverhead;

inline int FindLastSet(size_t x) { return x == 0 ? -1 : 63 - __builtin_clzll(static_cast<unsigned long long>(x)); }
inline int FindFirstSet(uint32_t x) { return x == 0 ? -1 : __builtin_ctz(x); }

inline size_t BlockSize(const BlockHeader* b) { return b->size & ~(kFreeBit | kPrevFreeBit); }
// Keeps both flags; size must be a multiple of 8 or it would spill into them.
inline void SetBlockSize(BlockHeader* b, size_t size) { b->size = size | (b->size & (kFreeBit | kPrevFreeBit)); }
inline bool IsLast(const BlockHeader* b) { return BlockSize(b) == 0; }
inline bool IsFree(const BlockHeader* b) { return (b->size & kFreeBit) != 0; }
inline void SetFree(BlockHeader* b) { b->size |= kFreeBit; }
inline void SetUsed(BlockHeader* b) { b->size &= ~kFreeBit; }
inline bool IsPrevFree(const BlockHeader* b) { return (b->size & kPrevFreeBit) != 0; }
inline void SetPrevFree(BlockHeader* b) { b->size |= kPrevFreeBit; }
inline void SetPrevUsed(BlockHeader* b) { b->size &= ~kPrevFreeBit; }

inline BlockHeader* FromPtr(const void* p) {
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(p)) - kStartOffset);
}
inline void* ToPtr(const BlockHeader* b) {
    return const_cast<char*>(reinterpret_cast<const char*>(b)) + kStartOffset;
}
inline BlockHeader* OffsetToBlock(const void* p, ptrdiff_t offset) {
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(p)) + offset);
}
// Steps back one word from the end of the payload because the next header starts with
// prevPhysical, inside this block's last word. Needs a correct size in b.
inline BlockHeader* NextBlock(const BlockHeader* b) {
    return OffsetToBlock(ToPtr(b), static_cast<ptrdiff_t>(BlockSize(b) - kHeaderOverhead));
}
// Writes into the last word of b's payload, so b must not hold user data there when this is
// called.
inline BlockHeader* LinkNext(BlockHeader* b) {
    BlockHeader* next = NextBlock(b);
    next->prevPhysical = b;
    return next;
}
// A block's state is stored twice, in its own free bit and in the next block's previous-free bit;
// this and MarkAsUsed change both together. The back link is written first, so that it is valid
// once the flag announces it.
inline void MarkAsFree(BlockHeader* b) {
    BlockHeader* next = LinkNext(b);
    SetPrevFree(next);
    SetFree(b);
}
// Leaves next->prevPhysical alone: from here on that word belongs to the user of b.
inline void MarkAsUsed(BlockHeader* b) {
    BlockHeader* next = NextBlock(b);
    SetPrevUsed(next);
    SetUsed(b);
}

// Both rounding helpers need align to be a power of two.
inline size_t AlignUp(size_t x, size_t align) { return (x + (align - 1)) & ~(align - 1); }
inline size_t AlignDown(size_t x, size_t align) { return x - (x & (align - 1)); }

// 0 when the request cannot be served (0 bytes, or too large).
inline size_t AdjustRequestSize(size_t size) {
    if (size == 0 || size >= kBlockSizeMax)
        return 0;
    size_t aligned = AlignUp(size, kAlignSize);
    // A request of 1 byte is aligned to 8 and then raised to 24, since the block must be able to
    // hold its free links later.
    return aligned < kBlockSizeMin ? kBlockSizeMin : aligned;
}

// Gives the list a block of this size belongs to. For 1000 the highest set bit is 9, so fl = 9 - 7
// = 2; 1000 >> 4 = 62, and clearing the leading bit (32) leaves sl = 30, the list for 992 to 1007
// bytes.
void MappingInsert(size_t size, int& fl, int& sl) {
    if (size < kSmallBlockSize) {
        fl = 0;
        sl = static_cast<int>(size / (kSmallBlockSize / kSecondLevelCount));
    } else {
        int last = FindLastSet(size);
        sl = static_cast<int>(size >> (last - kSecondLevelLog2)) ^ (1 << kSecondLevelLog2);
        fl = last - (kFirstLevelShift - 1);
    }
}

// Rounds up to the next list so that any block found there is large enough.
void MappingSearch(size_t size, int& fl, int& sl) {
    // A search for 1000 adds 15 and lands in list 31 of level 2, which starts at 1008; list 30
    // could hold a block of just 992. Small sizes need no rounding, as each of their lists holds a
    // single size.
    if (size >= kSmallBlockSize)
        size += (size_t(1) << (FindLastSet(size) - kSecondLevelLog2)) - 1;
    MappingInsert(size, fl, sl);
}

// Looks for a list at or above sl in the same level, then takes the lowest list of the next
// non-empty level. fl and sl are updated to the list found, which RemoveFreeBlock needs.
BlockHeader* SearchSuitableBlock(Control* control, int& fl, int& sl) {
    // Rounding up in MappingSearch can carry a request just under 1 GiB into a level past the last
    // one.
    if (fl >= kFirstLevelCount)
        return nullptr;
    uint32_t secondMap = control->secondLevelBitmap[fl] & (~0u << sl);
    if (secondMap == 0) {
        // Shifting a 32-bit value by 32 is undefined, hence the test on fl + 1.
        uint32_t firstMap = fl + 1 < 32 ? control->firstLevelBitmap & (~0u << (fl + 1)) : 0;
        if (firstMap == 0)
            return nullptr;
        fl = FindFirstSet(firstMap);
        secondMap = control->secondLevelBitmap[fl];
    }
    sl = FindFirstSet(secondMap);
    return control->blocks[fl][sl];
}

// fl and sl must name the list the block is in; otherwise the head and the bitmaps would not
// follow when the block is the first one.
void RemoveFreeBlock(Control* control, BlockHeader* block, int fl, int sl) {
    BlockHeader* prev = block->prevFree;
    BlockHeader* next = block->nextFree;
    next->prevFree = prev;
    prev->nextFree = next;
    if (control->blocks[fl][sl] == block) {
        control->blocks[fl][sl] = next;
        if (next == &control->blockNull) {
            control->secondLevelBitmap[fl] &= ~(1u << sl);
            if (control->secondLevelBitmap[fl] == 0)
                control->firstLevelBitmap &= ~(1u << fl);
        }
    }
}

// New blocks go to the front, so the block freed last in a list is the first to be reused.
void InsertFreeBlock(Control* control, BlockHeader* block, int fl, int sl) {
    BlockHeader* current = control->blocks[fl][sl];
    block->nextFree = current;
    block->prevFree = &control->blockNull;
    current->prevFree = block;
    control->blocks[fl][sl] = block;
    control->firstLevelBitmap |= 1u << fl;
    control->secondLevelBitmap[fl] |= 1u << sl;
}

void BlockRemove(Control* control, BlockHeader* block) {
    int fl, sl;
    MappingInsert(BlockSize(block), fl, sl);
    RemoveFreeBlock(control, block, fl, sl);
}

void BlockInsert(Control* control, BlockHeader* block) {
    int fl, sl;
    MappingInsert(BlockSize(block), fl, sl);
    InsertFreeBlock(control, block, fl, sl);
}

// The rest must be a valid block itself: a block of 32 + size bytes leaves 24 after the new size
// word, the smallest allowed.
bool BlockCanSplit(const BlockHeader* block, size_t size) { return BlockSize(block) >= sizeof(BlockHeader) + size; }

// Cuts block down to size; the rest becomes a new block (flags set by the caller).
BlockHeader* BlockSplit(BlockHeader* block, size_t size) {
    // The new size word sits right behind the kept payload. Splitting 128 bytes at 40 leaves 128 -
    // (40 + 8) = 80 for the rest.
    BlockHeader* remaining = OffsetToBlock(ToPtr(block), static_cast<ptrdiff_t>(size - kHeaderOverhead));
    size_t remainingSize = BlockSize(block) - (size + kHeaderOverhead);
    // Plain assignment, because this word was payload until now and its low bits are not flags
    // yet.
    remaining->size = remainingSize;
    SetBlockSize(block, size);
    MarkAsFree(remaining);
    return remaining;
}

// Also regains the absorbed block's size word: 40 and 80 become 128. The addition leaves prev's
// flags intact, and LinkNext points the following block back at prev. That block's previous-free
// flag is not touched here.
BlockHeader* BlockAbsorb(BlockHeader* prev, BlockHeader* block) {
    prev->size += BlockSize(block) + kHeaderOverhead;
    LinkNext(prev);
    return prev;
}

BlockHeader* BlockMergePrev(Control* control, BlockHeader* block) {
    if (IsPrevFree(block)) {
        // prevPhysical may be read only behind the IsPrevFree test; otherwise the word is the
        // previous block's user data.
        BlockHeader* prev = block->prevPhysical;
        BlockRemove(control, prev);
        block = BlockAbsorb(prev, block);
    }
    return block;
}

BlockHeader* BlockMergeNext(Control* control, BlockHeader* block) {
    BlockHeader* next = NextBlock(block);
    if (IsFree(next)) {
        BlockRemove(control, next);
        block = BlockAbsorb(block, next);
    }
    return block;
}

// For a block just taken from its list and still marked free. The rest needs no merge, because
// free neighbours are always joined and so the block after it is in use. MarkAsUsed later clears
// the previous-free flag set here.
void BlockTrimFree(Control* control, BlockHeader* block, size_t size) {
    if (BlockCanSplit(block, size)) {
        BlockHeader* remaining = BlockSplit(block, size);
        LinkNext(block);
        SetPrevFree(remaining);
        BlockInsert(control, remaining);
    }
}

// For a block that stays allocated while it shrinks. Unlike in BlockTrimFree, the block behind it
// may be free, so the rest is merged with it before being listed.
void BlockTrimUsed(Control* control, BlockHeader* block, size_t size) {
    if (BlockCanSplit(block, size)) {
        BlockHeader* remaining = BlockSplit(block, size);
        SetPrevUsed(remaining);
        remaining = BlockMergeNext(control, remaining);
        BlockInsert(control, remaining);
    }
}

BlockHeader* BlockLocateFree(Control* control, size_t size) {
    int fl = 0, sl = 0;
    MappingSearch(size, fl, sl);
    BlockHeader* block = SearchSuitableBlock(control, fl, sl);
    if (block == nullptr || block == &control->blockNull)
        return nullptr;
    RemoveFreeBlock(control, block, fl, sl);
    return block;
}

// Passes on the null of a failed search. When the surplus is too small to split off, the caller
// gets the whole block.
void* BlockPrepareUsed(Control* control, BlockHeader* block, size_t size) {
    if (block == nullptr)
        return nullptr;
    BlockTrimFree(control, block, size);
    MarkAsUsed(block);
    return ToPtr(block);
}

inline Control* ToControl(tlsf_pool pool) { return static_cast<Control*>(pool); }
inline BlockHeader* FirstBlock(tlsf_pool pool) {
    return OffsetToBlock(static_cast<char*>(pool) + sizeof(Control), -static_cast<ptrdiff_t>(kHeaderOverhead));
}

void PrintBlock(void* ptr, size_t size, int used, void*) {
    std::printf("\t%p %s size: %x (%p)\n", ptr, used ? "used" : "free", static_cast<unsigned>(size),
                static_cast<void*>(FromPtr(ptr)));
}
} // namespace

size_t tlsf_pool_overhead() { return kPoolOverhead; }
size_t tlsf_block_size_min() { return kBlockSizeMin; }
size_t tlsf_block_size_max() { return kBlockSizeMax; }

tlsf_pool tlsf_create(void* memory, size_t bytes) {
    // The comparison comes first so that a region smaller than the overhead gives 0, and is then
    // refused, instead of wrapping round to a huge size.
    size_t poolBytes = bytes >= kPoolOverhead ? AlignDown(bytes - kPoolOverhead, kAlignSize) : 0;
    if (memory == nullptr || poolBytes < kBlockSizeMin || poolBytes > kBlockSizeMax) {
        std::printf("tlsf_create: Pool size must be between %u and %u bytes.\n",
                    static_cast<unsigned>(kPoolOverhead + kBlockSizeMin),
                    static_cast<unsigned>(kPoolOverhead + kBlockSizeMax));
        return nullptr;
    }
    Control* control = static_cast<Control*>(memory);
    control->blockNull.prevPhysical = nullptr;
    control->blockNull.size = 0;
    control->blockNull.nextFree = &control->blockNull;
    control->blockNull.prevFree = &control->blockNull;
    control->firstLevelBitmap = 0;
    for (int i = 0; i < kFirstLevelCount; ++i) {
        control->secondLevelBitmap[i] = 0;
        for (int j = 0; j < kSecondLevelCount; ++j)
            control->blocks[i][j] = &control->blockNull;
    }

    // The first block's previous-physical field overlaps the control
    // structure's last word; it is never read, as no block precedes it.
    BlockHeader* block = FirstBlock(memory);
    // The size must be stored before LinkNext below, which finds the sentinel through it.
    block->size = poolBytes;
    SetFree(block);
    SetPrevUsed(block);
    BlockInsert(control, block);

    BlockHeader* sentinel = LinkNext(block);
    // Size 0 ends heap walks, and the used mark keeps BlockMergeNext from reaching past the
    // region.
    sentinel->size = 0;
    SetUsed(sentinel);
    SetPrevFree(sentinel);
    return memory;
}

// Nothing to release: the pool holds no resource outside the region, which stays the caller's.
void tlsf_destroy(tlsf_pool) {}

void* tlsf_malloc(tlsf_pool pool, size_t size) {
    Control* control = ToControl(pool);
    size_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    return BlockPrepareUsed(control, BlockLocateFree(control, adjusted), adjusted);
}

void tlsf_free(tlsf_pool pool, void* ptr) {
    if (ptr == nullptr)
        return;
    Control* control = ToControl(pool);
    BlockHeader* block = FromPtr(ptr);
    // Must come before the merges: it sets the previous-free flag in the following block, which
    // BlockAbsorb relies on, and marks this block free in case neither neighbour is.
    MarkAsFree(block);
    block = BlockMergePrev(control, block);
    block = BlockMergeNext(control, block);
    BlockInsert(control, block);
}

// When a larger size cannot be served the result is null and the old block stays allocated with
// its contents.
void* tlsf_realloc(tlsf_pool pool, void* ptr, size_t size) {
    if (ptr != nullptr && size == 0) {
        tlsf_free(pool, ptr);
        return nullptr;
    }
    if (ptr == nullptr)
        return tlsf_malloc(pool, size);

    Control* control = ToControl(pool);
    size_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    BlockHeader* block = FromPtr(ptr);
    BlockHeader* next = NextBlock(block);
    size_t currentSize = BlockSize(block);
    // What the block would hold with its neighbour and that neighbour's size word: 64 and a free
    // 40 give 112, so a request for 100 (rounded to 104) grows in place.
    size_t combined = currentSize + BlockSize(next) + kHeaderOverhead;

    if (adjusted > currentSize && (!IsFree(next) || adjusted > combined)) {
        void* moved = tlsf_malloc(pool, size);
        if (moved != nullptr) {
            std::memcpy(moved, ptr, currentSize < size ? currentSize : size);
            tlsf_free(pool, ptr);
        }
        return moved;
    }
    if (adjusted > currentSize) {
        BlockMergeNext(control, block);
        // The absorbed neighbour was free, so the block after it still has its previous-free flag
        // set; this clears it.
        MarkAsUsed(block);
    }
    // Reached for shrinking, for unchanged sizes and after growing in place; the surplus goes back
    // to the free lists if it can form a block.
    BlockTrimUsed(control, block, adjusted);
    return ptr;
}

void tlsf_walk_heap(tlsf_pool pool, tlsf_walker walker, void* user) {
    if (walker == nullptr)
        walker = &PrintBlock;
    BlockHeader* block = FirstBlock(pool);
    // The size is read again after the walker returns, so a walker must not allocate or free in
    // this pool.
    while (block != nullptr && !IsLast(block)) {
        walker(ToPtr(block), BlockSize(block), !IsFree(block), user);
        block = NextBlock(block);
    }
}

namespace {
// Carries the free state from one block to the next; it starts as false because the first block
// has nothing before it.
struct IntegrityState {
    bool prevFree;
    int violations;
};

void IntegrityWalker(void* ptr, size_t size, int, void* user) {
    IntegrityState* state = static_cast<IntegrityState*>(user);
    BlockHeader* block = FromPtr(ptr);
    if (IsPrevFree(block) != state->prevFree)
        --state->violations;
    if (size != BlockSize(block))
        --state->violations;
    state->prevFree = IsFree(block);
}
} // namespace

// Checks first the flags along the physical blocks, then that bitmaps, list heads and listed
// blocks agree.
int tlsf_check_heap(tlsf_pool pool) {
    IntegrityState state{false, 0};
    tlsf_walk_heap(pool, &IntegrityWalker, &state);
    int status = state.violations;

    Control* control = ToControl(pool);
    for (int i = 0; i < kFirstLevelCount; ++i) {
        for (int j = 0; j < kSecondLevelCount; ++j) {
            bool firstBit = (control->firstLevelBitmap & (1u << i)) != 0;
            uint32_t secondList = control->secondLevelBitmap[i];
            bool secondBit = (secondList & (1u << j)) != 0;
            BlockHeader* block = control->blocks[i][j];
            if (!firstBit && secondBit)
                --status;
            if (!secondBit) {
                if (block != &control->blockNull)
                    --status;
                continue;
            }
            if (secondList == 0 || block == &control->blockNull) {
                --status;
                continue;
            }
            while (block != &control->blockNull) {
                if (!IsFree(block))
                    --status;
                // A free block next to another free one means a merge was missed; both sides are
                // tested.
                if (IsPrevFree(block))
                    --status;
                if (IsFree(NextBlock(block)))
                    --status;
                if (!IsPrevFree(NextBlock(block)))
                    --status;
                if (BlockSize(block) < kBlockSizeMin)
                    --status;
                int fl, sl;
                MappingInsert(BlockSize(block), fl, sl);
                if (fl != i || sl != j)
                    --status;
                block = block->nextFree;
            }
        }
    }
    return status;
}

// May exceed the size asked for: a 1-byte allocation reports at least 24.
size_t tlsf_block_size(const void* ptr) { return ptr == nullptr ? 0 : BlockSize(FromPtr(ptr)); }
