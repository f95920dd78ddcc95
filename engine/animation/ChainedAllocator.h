#pragma once

#include <cstddef>
#include <cstdint>

// Allocators for compiled animation data. Records made from them are never freed one by one: the owner drops them
// all at once with Reset. An AnimationClip keeps its muscle clip in one (block size 4096); the animator's objects
// keep theirs with their own block sizes. One owner, one thread at a time; no locks.
namespace kinetra::memory {

// The two operations every record builder takes. Allocators are value members of their owners or live on the
// stack, never deleted through this interface: it has no virtual destructor.
class Allocator {
public:
    // At least size bytes aligned to alignment (a power of two), or null.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;

protected:
    ~Allocator() = default;
};

// A bump allocator over a chain of blocks taken from the memory manager under the Animation label. Space left at
// the end of a block that did not fit a request is never used again.
class ChainedAllocator final : public Allocator {
public:
    explicit ChainedAllocator(uint32_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    void* Allocate(size_t size, size_t alignment) override;
    // Memory comes back only through Reset.
    void Deallocate(void*) override {}
    // Frees every block; the allocator is empty again.
    void Reset();
    // Makes room for size bytes ahead of a series of allocations: the first block gets exactly size bytes, a later
    // one max(block size, size), abandoning the rest of the current block. 0 does nothing.
    void Reserve(size_t size);

    uint32_t GetBlockSize() const { return m_BlockSize; }
    int GetBlockCount() const;
    // Data area of the current block (null without blocks); for tests and diagnostics.
    uint8_t* GetCurrentBlockData() const;
    size_t GetCurrentBlockSize() const;

private:
    struct Block {
        Block* next;
        uint8_t* dataStart;
        size_t dataSize;
    };
    Block* NewBlock(size_t dataSize);

    Block* m_First = nullptr;
    Block* m_Current = nullptr;
    uint8_t* m_Cursor = nullptr;
    uint32_t m_BlockSize;
};

} // namespace kinetra::memory
