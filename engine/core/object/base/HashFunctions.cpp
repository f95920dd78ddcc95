/*
 * Hashes a byte range by mixing four-byte blocks into a running state, then the tail, the length
 * and a final scramble.
 */
#include "engine/core/object/base/HashFunctions.h"

namespace {
constexpr uint32_t kM = 0x5bd1e995u;
constexpr int kR = 24;

inline void Mix(uint32_t& h, uint32_t k) {
    k *= kM;
    k ^= k >> kR;
    k *= kM;
    h *= kM;
    h ^= k;
}
} // namespace

uint32_t MurmurHash2A(const void* key, size_t length, uint32_t seed) {
    const unsigned char* data = static_cast<const unsigned char*>(key);
    uint32_t h = seed;
    size_t remaining = length;
    while (remaining >= 4) {
        const uint32_t k =
            uint32_t(data[0]) | (uint32_t(data[1]) << 8) | (uint32_t(data[2]) << 16) | (uint32_t(data[3]) << 24);
        Mix(h, k);
        data += 4;
        remaining -= 4;
    }
    // With length 7, one block is consumed and 3 bytes remain, so the cases fall through to gather
    // bytes 6, 5 and 4. A multiple of 4 leaves t at 0, which is still mixed in.
    uint32_t t = 0;
    switch (remaining) {
    case 3:
        t ^= uint32_t(data[2]) << 16;
        [[fallthrough]];
    case 2:
        t ^= uint32_t(data[1]) << 8;
        [[fallthrough]];
    case 1:
        t ^= data[0];
        break;
    default:
        break;
    }
    Mix(h, t);
    // Separates inputs whose blocks and tail agree: one zero byte and two zero bytes both give t =
    // 0.
    Mix(h, uint32_t(length));
    h ^= h >> 13;
    h *= kM;
    h ^= h >> 15;
    return h;
}
