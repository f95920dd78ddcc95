#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The size header that the heap allocators put in front of each block. A
// request of size bytes with alignment a takes a raw block of size + a + 7
// bytes; the user pointer is the first multiple of a that leaves 8 bytes in
// front of it. The 64-bit word just before the user pointer holds size * 2 +
// (1 when there is padding); with padding, the 32-bit word before that holds
// the pad. The size word is 64 bits wide so that blocks of 2 GiB and more
// keep their size.
namespace SizeHeader {
constexpr size_t kWordSize = 8;
// Bookkeeping bytes charged per block (the header and padding of a 16-byte-aligned block).
constexpr size_t kOverheadPerBlock = 23;

// The raw size for a request; false when it does not fit in a size_t.
inline bool GetRawSize(size_t size, size_t align, size_t& rawSize) {
    if (size > SIZE_MAX - align - (kWordSize - 1))
        return false;
    rawSize = size + align + (kWordSize - 1);
    return true;
}

inline size_t GetPadFor(const void* raw, size_t align) {
    return static_cast<size_t>(-(reinterpret_cast<uintptr_t>(raw) + kWordSize)) & (align - 1);
}

// Writes the header into a raw block (at least 4-byte aligned) and returns the user pointer.
inline void* Write(void* raw, size_t size, size_t align) {
    size_t pad = GetPadFor(raw, align);
    char* p = static_cast<char*>(raw) + pad + kWordSize;
    uint64_t word = static_cast<uint64_t>(size) * 2 + (pad != 0 ? 1 : 0);
    std::memcpy(p - kWordSize, &word, sizeof(word));
    if (pad != 0) {
        uint32_t padWord = static_cast<uint32_t>(pad);
        std::memcpy(p - kWordSize - sizeof(padWord), &padWord, sizeof(padWord));
    }
    return p;
}

inline uint64_t ReadWord(const void* p) {
    uint64_t word;
    std::memcpy(&word, static_cast<const char*>(p) - kWordSize, sizeof(word));
    return word;
}

inline size_t GetSize(const void* p) { return static_cast<size_t>(ReadWord(p) / 2); }

inline size_t GetPad(const void* p) {
    if ((ReadWord(p) & 1) == 0)
        return 0;
    uint32_t padWord;
    std::memcpy(&padWord, static_cast<const char*>(p) - kWordSize - sizeof(padWord), sizeof(padWord));
    return padWord;
}

inline void* GetRaw(const void* p) {
    return const_cast<char*>(static_cast<const char*>(p)) - kWordSize - GetPad(p);
}
} // namespace SizeHeader
