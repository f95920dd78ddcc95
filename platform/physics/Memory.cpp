#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "platform/physics/PhysicsKitInternal.h"

namespace physkit {

namespace {

// Every block carries, just before it, the release function of the allocator that made it and the start of what that
// allocator gave: a block goes back where it came from whenever the allocator was changed.
struct BlockHeader {
    ReleaseFunction release;
    void* raw;
};
static_assert(sizeof(BlockHeader) <= 16);

void* HeapAllocate(size_t size) {
    return std::aligned_alloc(16, (size + 15) / 16 * 16);
}
void HeapRelease(void* block) {
    std::free(block);
}

struct Allocator {
    AllocateFunction allocate;
    ReleaseFunction release;
};
const Allocator kHeap{&HeapAllocate, &HeapRelease};
Allocator s_Installed = kHeap;
std::atomic<const Allocator*> s_Allocator{&kHeap};

void* AlignedAllocate(size_t size, int alignment) {
    return AllocateKitMemory(size, size_t(alignment));
}

// Bullet takes its memory through the kit from the start: nothing of Bullet's is made before this runs.
struct BulletAllocatorInstaller {
    BulletAllocatorInstaller() { btAlignedAllocSetCustomAligned(&AlignedAllocate, &ReleaseKitMemory); }
} s_BulletAllocatorInstaller;

} // namespace

void SetAllocator(AllocateFunction allocate, ReleaseFunction release) {
    // Set on the main thread before anything steps; blocks made before keep their own release function.
    if (allocate == nullptr || release == nullptr) {
        s_Allocator.store(&kHeap, std::memory_order_release);
        return;
    }
    s_Installed = {allocate, release};
    s_Allocator.store(&s_Installed, std::memory_order_release);
}

bool UsesDefaultAllocator() {
    return s_Allocator.load(std::memory_order_acquire) == &kHeap;
}

void* AllocateKitMemory(size_t size, size_t alignment) {
    if (alignment < 16)
        alignment = 16;
    const Allocator& allocator = *s_Allocator.load(std::memory_order_acquire);
    // Room for the header in front and for moving the block up to its alignment.
    void* raw = allocator.allocate(size + alignment + 16);
    if (raw == nullptr)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + sizeof(BlockHeader);
    const uintptr_t aligned = (start + alignment - 1) / alignment * alignment;
    auto* header = reinterpret_cast<BlockHeader*>(aligned) - 1;
    header->release = allocator.release;
    header->raw = raw;
    return reinterpret_cast<void*>(aligned);
}

void ReleaseKitMemory(void* block) {
    if (block == nullptr)
        return;
    const BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    header->release(header->raw);
}

} // namespace physkit
