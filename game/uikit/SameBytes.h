#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <emmintrin.h>

// memcmp(&a, &b, sizeof(T)) == 0 for a record whose size is a multiple of 16 bytes, as 16-byte compares folded
// into one test. The kit's kept answers (a sprite's drawn rectangle, a label's printed glyphs, a widget's matrix
// into its panel) compare their inputs at every refill, where the library call cost more than the compare itself.
// Every byte counts, so a record compared this way has no padding it leaves unwritten.
template <class T> inline bool SameBytes(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 16 == 0);
    const auto* pa = reinterpret_cast<const __m128i*>(&a);
    const auto* pb = reinterpret_cast<const __m128i*>(&b);
    __m128i same = _mm_cmpeq_epi8(_mm_loadu_si128(pa), _mm_loadu_si128(pb));
#pragma GCC unroll 16
    for (size_t i = 1; i < sizeof(T) / 16; ++i)
        same = _mm_and_si128(same, _mm_cmpeq_epi8(_mm_loadu_si128(pa + i), _mm_loadu_si128(pb + i)));
    return _mm_movemask_epi8(same) == 0xFFFF;
}

// The same answer for a record just built field by field on the stack: its 4-byte words compared one by one. A
// 16-byte load of such a record spans several of the stores that wrote it and waits for them to reach the cache
// (a store-forwarding stall, a dozen cycles each); a word lies within one store and is forwarded. Words compared
// in turn, leaving at the first that differs, so the compiler makes no wide loads of them.
template <class T> inline bool SameWords(const T& built, const T& kept) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0);
    const auto* pa = reinterpret_cast<const unsigned char*>(&built);
    const auto* pb = reinterpret_cast<const unsigned char*>(&kept);
    for (size_t i = 0; i < sizeof(T); i += 4) {
        uint32_t a, b;
        std::memcpy(&a, pa + i, 4);
        std::memcpy(&b, pb + i, 4);
        if (a != b)
            return false;
    }
    return true;
}
