#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The system heap, with a 16-byte header in front of every block whose first
// word is the requested size; blocks keep the system heap's 16-byte alignment.
class LowLevelAllocator {
public:
    static constexpr size_t kHeaderSize = 16;

    static void* Malloc(size_t size) {
        if (size > SIZE_MAX - kHeaderSize)
            return nullptr;
        char* block = static_cast<char*>(std::malloc(size + kHeaderSize));
        if (block == nullptr)
            return nullptr;
        std::memcpy(block, &size, sizeof(size));
        return block + kHeaderSize;
    }
    // count * size bytes, zeroed; null on overflow or failure.
    static void* Calloc(size_t count, size_t size);
    static void* Realloc(void* p, size_t size);
    static void Free(void* p) {
        if (p != nullptr)
            std::free(static_cast<char*>(p) - kHeaderSize);
    }
    // The size that was requested for a block.
    static size_t GetSize(const void* p) {
        size_t size;
        std::memcpy(&size, static_cast<const char*>(p) - kHeaderSize, sizeof(size));
        return size;
    }
};
