#pragma once

#include <cstddef>
#include <cstdint>

// Robert Jenkins' 32-bit integer mix: the hash of the integer-keyed maps.
inline uint32_t JenkinsIntHash(uint32_t a) {
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

// Seeds in use: renderer custom properties and shader property sheets, and the script class cache's name keys.
inline constexpr uint32_t kMurmurSeedRendering = 0x9747b28cu;
inline constexpr uint32_t kMurmurSeedScriptClassCache = 0xd00dd00du;

// The incremental variant of MurmurHash2: the length is mixed in at the end, not into the start value.
// Blocks are read little-endian, so the result does not depend on the host's byte order.
uint32_t MurmurHash2A(const void* key, size_t length, uint32_t seed);
