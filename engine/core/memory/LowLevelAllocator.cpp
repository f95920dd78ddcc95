/*
 * The calloc and realloc paths for blocks with a size header: both return the address 16 bytes
 * past the system block and store the requested size in front of it, which Free and GetSize rely
 * on.
 */
#include "engine/core/memory/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

void* LowLevelAllocator::Calloc(size_t count, size_t size) {
    // Dividing keeps the check itself from overflowing, and testing size first avoids a division
    // by zero.
    if (size != 0 && count > (SIZE_MAX - kHeaderSize) / size)
        return nullptr;
    size_t total = count * size;
    char* block = static_cast<char*>(std::calloc(1, total + kHeaderSize));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, &total, sizeof(total));
    return block + kHeaderSize;
}

void* LowLevelAllocator::Realloc(void* p, size_t size) {
    if (p == nullptr)
        return Malloc(size);
    if (size > SIZE_MAX - kHeaderSize)
        return nullptr;
    // On failure the old block and its header are untouched, so p stays valid.
    char* block = static_cast<char*>(std::realloc(static_cast<char*>(p) - kHeaderSize, size + kHeaderSize));
    if (block == nullptr)
        return nullptr;
    // realloc carried the old size over with the contents; the header must be brought up to date.
    std::memcpy(block, &size, sizeof(size));
    return block + kHeaderSize;
}
