#include <gtest/gtest.h>

#include <vector>

#include "engine/core/utility/PackedBits.h"

namespace {

// Least significant bit first, carried into the next byte.
TEST(PackedBits, ItemsFillBytesFromTheLowBitAndCarryOver) {
    struct Case {
        uint64_t bit;
        uint32_t value;
        int bits;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {0, 0x5, 3, {0x05, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {6, 0x5, 3, {0x40, 0x01, 0x00, 0x00, 0x00, 0x00}},
        {6, 0xFF, 3, {0xC0, 0x01, 0x00, 0x00, 0x00, 0x00}}, // bits above the item's size are not written
        {8, 0x3FF, 10, {0x00, 0xFF, 0x03, 0x00, 0x00, 0x00}},
        {5, 0xFFFFFFFFu, 32, {0xE0, 0xFF, 0xFF, 0xFF, 0x1F, 0x00}},
        {12, 0, 0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data(6, 0);
        OrPackedBits(data.data(), c.bit, c.value, c.bits);
        EXPECT_EQ(data, c.bytes) << c.bit << " " << c.bits;
        const uint32_t mask = c.bits == 32 ? 0xFFFFFFFFu : (1u << c.bits) - 1u;
        EXPECT_EQ(ReadPackedBitsAt(data.data(), c.bit, c.bits), c.value & mask) << c.bit << " " << c.bits;
    }
}

// Items of every size at every offset inside a byte, written back to back, read back as written, and each read
// leaves its neighbours' bits alone.
TEST(PackedBits, BackToBackItemsOfEverySizeReadBackAsWritten) {
    for (int bits = 1; bits <= 32; ++bits) {
        std::vector<uint8_t> data(size_t(bits) * 5 + 8, 0);
        std::vector<uint32_t> values;
        uint64_t bit = 3;
        for (int i = 0; i < 9; ++i) {
            const uint32_t value = (0x9E3779B9u * uint32_t(i + bits)) & (bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u);
            values.push_back(value);
            OrPackedBits(data.data(), bit, value, bits);
            bit += uint64_t(bits);
        }
        bit = 3;
        for (uint32_t value : values) {
            ASSERT_EQ(ReadPackedBitsAt(data.data(), bit, bits), value) << bits;
            bit += uint64_t(bits);
        }
    }
}

} // namespace
