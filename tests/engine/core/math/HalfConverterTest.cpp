#include "engine/core/math/HalfConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

float FromBits(uint32_t bits) {
    float f;
    memcpy(&f, &bits, sizeof(f));
    return f;
}

uint32_t ToBits(float f) {
    uint32_t bits;
    memcpy(&bits, &f, sizeof(bits));
    return bits;
}

} // namespace

TEST(HalfConverter, KnownConversions) {
    struct Case {
        uint32_t floatBits;
        uint16_t half;
    };
    const Case cases[] = {
        {0x3F800000u, 0x3C00},                    // 1
        {ToBits(-2.0f), 0xC000},                  // -2
        {ToBits(65504.0f), 0x7BFF},               // largest half
        {ToBits(65536.0f), 0x7C00},               // overflow to infinity
        {ToBits(65535.0f), 0x7BFF},               // truncated, not rounded up to infinity
        {ToBits(1e30f), 0x7C00},                  //
        {ToBits(std::ldexp(1.0f, -24)), 0x0001},  // smallest denormal
        {ToBits(std::ldexp(1.0f, -25)), 0x0000},  // below it: zero
        {ToBits(std::ldexp(1.0f, -15)), 0x0200},  // largest exponent that is denormal in half
        {ToBits(std::ldexp(1.0f, -14)), 0x0400},  // smallest normal half
        {ToBits(std::ldexp(3.0f, -20)), 0x0030},  // denormal with two bits
        {0x00000001u, 0x0000},                    // float denormal
        {0x80000000u, 0x8000},                    // negative zero keeps its sign
        {ToBits(-std::ldexp(1.0f, -30)), 0x8000}, //
        {ToBits(INFINITY), 0x7C00},               //
        {ToBits(-INFINITY), 0xFC00},              //
        {0x7FC00000u, 0x7E00},                    // quiet NaN keeps its top mantissa bit
        {0xFFC00000u, 0xFE00},                    //
        {ToBits(1.0009765625f), 0x3C01},          // one half-ulp above 1
        {ToBits(1.00048828125f), 0x3C00},         // half of that truncates
        {ToBits(0.333333343f), 0x3555},           //
    };
    HalfConverter& converter = GetHalfConverter();
    ASSERT_TRUE(converter.ready);
    for (const Case& c : cases)
        EXPECT_EQ(converter.ConvertFloatToHalf(FromBits(c.floatBits)), c.half) << std::hex << c.floatBits;
}

TEST(HalfConverter, NaNWithOnlyLowPayloadBitsStaysNaN) {
    // Bits below the thirteen that are dropped would otherwise read as infinity.
    HalfConverter& converter = GetHalfConverter();
    for (uint32_t bits : {0x7F800001u, 0x7F801FFFu, 0xFF800001u}) {
        const uint16_t half = converter.ConvertFloatToHalf(FromBits(bits));
        EXPECT_EQ(half & 0x7C00, 0x7C00) << std::hex << bits;
        EXPECT_NE(half & 0x03FF, 0) << std::hex << bits;
        EXPECT_EQ(half & 0x8000, bits >> 31 ? 0x8000 : 0) << std::hex << bits;
    }
    // Payload bits that fit are kept as they are.
    EXPECT_EQ(converter.ConvertFloatToHalf(FromBits(0x7F802000u)), 0x7C01);
}

TEST(HalfConverter, OwnConverterBuildsItsTablesOnFirstUse) {
    HalfConverter own;
    EXPECT_FALSE(own.ready);
    EXPECT_EQ(own.ConvertFloatToHalf(1.0f), 0x3C00);
    EXPECT_TRUE(own.ready);

    const float in[4] = {0.5f, -0.25f, 2048.0f, 0.0f};
    uint16_t out[4];
    own.ConvertFloatsToHalves(in, out, 4);
    EXPECT_EQ(out[0], 0x3800);
    EXPECT_EQ(out[1], 0xB400);
    EXPECT_EQ(out[2], 0x6800);
    EXPECT_EQ(out[3], 0x0000);
}

TEST(HalfConverter, EveryHalfRoundTrips) {
    // Widening is exact and the table conversion of an exact half is exact, so all 65536
    // patterns (denormals, infinities, NaN payloads, signed zeros) come back unchanged.
    HalfConverter& converter = GetHalfConverter();
    int mismatches = 0;
    for (uint32_t h = 0; h <= 0xFFFF; ++h) {
        const float f = HalfToFloat(static_cast<uint16_t>(h));
        if (converter.ConvertFloatToHalf(f) != h && ++mismatches < 5)
            ADD_FAILURE() << std::hex << "half " << h << " came back as " << converter.ConvertFloatToHalf(f);
    }
    EXPECT_EQ(mismatches, 0);

    EXPECT_EQ(HalfToFloat(0x3C00), 1.0f);
    EXPECT_EQ(HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(HalfToFloat(0x7BFF), 65504.0f);
    EXPECT_TRUE(std::isinf(HalfToFloat(0xFC00)));
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7E00)));
    EXPECT_TRUE(std::signbit(HalfToFloat(0x8000)));
}
