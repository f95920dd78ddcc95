#pragma once

#include <cstddef>
#include <cstdint>

// Bit streams of packed values, least significant bit first: item bits fill a byte from its low bit up and carry
// into the next byte. Compressed meshes (their packed vectors) and compressed rotation curves store their items this
// way. Both work a byte at a time with shifts, so an item of b bits touches at most ceil(b / 8) + 1 bytes. The
// caller keeps `bit + bits` within the buffer; writing ORs into bytes that start at zero.
inline void OrPackedBits(uint8_t* data, uint64_t bit, uint32_t value, int bits) {
    if (bits < 32)
        value &= (uint32_t(1) << bits) - 1u;
    size_t byte = size_t(bit >> 3);
    int shift = int(bit & 7);
    while (bits > 0) {
        const int take = bits < 8 - shift ? bits : 8 - shift;
        data[byte] = uint8_t(data[byte] | ((value & ((1u << take) - 1u)) << shift));
        value = take < 32 ? value >> take : 0;
        bits -= take;
        shift = 0;
        ++byte;
    }
}

inline uint32_t ReadPackedBitsAt(const uint8_t* data, uint64_t bit, int bits) {
    uint32_t value = 0;
    size_t byte = size_t(bit >> 3);
    int shift = int(bit & 7);
    for (int got = 0; got < bits;) {
        const int take = bits - got < 8 - shift ? bits - got : 8 - shift;
        value |= uint32_t((data[byte] >> shift) & ((1u << take) - 1u)) << got;
        got += take;
        shift = 0;
        ++byte;
    }
    return value;
}
