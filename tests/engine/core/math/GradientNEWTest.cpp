/*
 * Exercises a gradient that keeps up to eight colour keys and eight alpha keys in one key array,
 * colour in the r, g and b bytes and alpha in the a byte, with separate 16-bit times and counts
 * for the two kinds. The tests set those fields directly, then compare EvaluateFixed with packed
 * colours, BuildLookup with the merged key times and RepairKeyCounts with the restored counts. The
 * transfer tests write a gradient to bytes and read it back, and reading also repairs the counts.
 */
#include "engine/core/math/GradientNEW.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math/ColorRGBAf.h"
#include "engine/core/utility/DynamicArray.h"
#include "engine/serialize/TransferUtility.h"
#include "engine/serialize/TypeTreeTransfer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TypeTreeRows.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Red lands in the lowest byte and alpha in the highest, so the tests can pick red with & 0xff and
// alpha with >> 24.
uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return ColorRGBA32(r, g, b, a).GetUInt32();
}

// Red at 0 to blue at 1, alpha 255 to 0.
GradientNEW RedToBlue() {
    // Only the two keys are set; the counts of 2 and the end times 0 and 65535 come from the
    // default constructor.
    GradientNEW gradient;
    gradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    gradient.m_Keys[1] = ColorRGBA32(0, 0, 255, 0);
    return gradient;
}

} // namespace

TEST(ColorRGBA32, PacksRedInTheLowestByte) {
    const ColorRGBA32 c(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(c.GetUInt32(), 0x44332211u);
    EXPECT_EQ(ColorRGBA32(0x44332211u), c);
    // Channels are clamped and rounded to nearest: 0.5 * 255 = 127.5 becomes 128, while -1 and NaN
    // both become 0.
    EXPECT_EQ(ToColorRGBA32(ColorRGBAf(1.0f, 0.5f, -1.0f, kNaN)), ColorRGBA32(255, 128, 0, 0));
    EXPECT_EQ(ToColorRGBA32(ColorRGBAf(ColorRGBA32(0, 7, 128, 255))), ColorRGBA32(0, 7, 128, 255));
}

TEST(GradientNEW, DefaultIsOpaqueWhiteEverywhere) {
    const GradientNEW gradient;
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    // Times are 16-bit fractions of the range, so 65535 stands for time 1.0.
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);
    EXPECT_EQ(gradient.m_Keys[2], ColorRGBA32(0, 0, 0, 0));
    // Times outside 0 to 1 and NaN must be handled before the conversion to an integer, which C++
    // leaves undefined for NaN.
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f, kNaN})
        EXPECT_EQ(gradient.EvaluateFixed(t), 0xffffffffu) << t;
}

TEST(GradientNEW, EvaluatesInFixedPoint) {
    // Worked case for 0.25: the time becomes 16384 and the blend weight 64 of 256. Red is 255 +
    // floor(-255 * 64 / 256) = 255 - 64 = 191, and blue is floor(63.75) = 63. The two channels
    // therefore need not add up to 255.
    const GradientNEW gradient = RedToBlue();
    const struct {
        float time;
        uint32_t color;
    } cases[] = {
        {0.5f, Pack(127, 0, 127, 127)}, // t = 32768, f = 128, floor rounds the falling channels down
        {0.0f, Pack(255, 0, 0, 255)},   {1.0f, Pack(0, 0, 255, 0)},   {-3.0f, Pack(255, 0, 0, 255)},
        {1.5f, Pack(0, 0, 255, 0)},     {kNaN, Pack(255, 0, 0, 255)}, {0.25f, Pack(191, 0, 63, 191)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gradient.EvaluateFixed(c.time), c.color) << c.time;
}

TEST(GradientNEW, ColourAndAlphaKeysAreIndependent) {
    GradientNEW gradient;
    // Three colour keys (black, white at 0.25, black), two alpha keys at other times.
    gradient.m_NumColorKeys = 3;
    // The a bytes of these three keys belong to the alpha keys by index, not to the colour beside
    // them: alpha key 0 is 0 at 32768 and alpha key 1 is 200 at 49152. The 77 in key 2 is ignored
    // while the alpha count is 2.
    gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    gradient.m_Keys[1] = ColorRGBA32(255, 255, 255, 200);
    gradient.m_Keys[2] = ColorRGBA32(0, 0, 0, 77);
    gradient.m_ColorTimes[0] = 0;
    gradient.m_ColorTimes[1] = 16384;
    gradient.m_ColorTimes[2] = 65535;
    gradient.m_AlphaTimes[0] = 32768;
    gradient.m_AlphaTimes[1] = 49152;
    // At 40960 both kinds are halfway. Colour is 24576 into a span of 49151, giving 127, and alpha
    // is 8192 into a span of 16384, giving 100.
    const struct {
        float time;
        uint32_t color;
    } cases[] = {
        {16384.0f / 65535.0f, Pack(255, 255, 255, 0)}, // on the middle colour key; alpha held before its first key
        {0.0f, Pack(0, 0, 0, 0)},
        {1.0f, Pack(0, 0, 0, 200)}, // alpha held after its last key
        {40960.0f / 65535.0f, Pack(127, 127, 127, 100)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gradient.EvaluateFixed(c.time), c.color) << c.time;

    // Without alpha keys the alpha follows the colour keys' a bytes.
    gradient.m_NumAlphaKeys = 0;
    // Time 16384 is exactly on colour key 1, so its a byte of 200 comes back unblended.
    EXPECT_EQ(gradient.EvaluateFixed(16384.0f / 65535.0f) >> 24, 200u);
    gradient.m_NumColorKeys = 1;
    // One colour key is too few to blend, and the result is opaque white rather than the black of
    // key 0.
    EXPECT_EQ(gradient.EvaluateFixed(0.5f), 0xffffffffu);
}

TEST(GradientNEW, KeysAtOneTimeStepWithoutDividingByZero) {
    GradientNEW gradient;
    gradient.m_NumColorKeys = 3;
    // Three different greys let the red byte alone tell which key was used.
    gradient.m_Keys[0] = ColorRGBA32(10, 10, 10, 255);
    gradient.m_Keys[1] = ColorRGBA32(20, 20, 20, 255);
    gradient.m_Keys[2] = ColorRGBA32(30, 30, 30, 255);
    gradient.m_ColorTimes[0] = 32768;
    gradient.m_ColorTimes[1] = 32768;
    gradient.m_ColorTimes[2] = 65535;
    // A zero span counts as 1 with a zero distance: the first of the two keys holds up to their time.
    EXPECT_EQ(gradient.EvaluateFixed(0.0f) & 0xff, 10u);
    // 0.5 converts to 32768, the time shared by keys 0 and 1, so this hits the zero span itself.
    EXPECT_EQ(gradient.EvaluateFixed(0.5f) & 0xff, 10u);
    EXPECT_EQ(gradient.EvaluateFixed(1.0f) & 0xff, 30u);
}

TEST(GradientNEW, LookupTableOfDistinctTimes) {
    GradientNEW gradient = RedToBlue();
    // Alpha gets a time of its own at 30000, while 0 and 65535 are shared with the colour keys.
    // The merged table therefore has three entries, not five.
    gradient.m_NumAlphaKeys = 3;
    gradient.m_AlphaTimes[1] = 30000;
    gradient.m_AlphaTimes[2] = 65535;
    gradient.m_Keys[2].a = 99;
    GradientLookup lookup;
    // A marker value: the first time has no span before it, and BuildLookup must leave this entry
    // untouched.
    lookup.inverseSpans[0] = 12345;
    gradient.BuildLookup(lookup);
    ASSERT_EQ(lookup.count, 3u);
    EXPECT_EQ(lookup.times[0], 0u);
    EXPECT_EQ(lookup.times[1], 30000u);
    EXPECT_EQ(lookup.times[2], 65535u);
    EXPECT_EQ(lookup.inverseSpans[0], 12345u);
    // Both figures match 2^24 divided by the gap to the previous time, rounded up: 16777216 /
    // 30000 = 559.2 gives 560, and 16777216 / 35535 = 472.1 gives 473.
    EXPECT_EQ(lookup.inverseSpans[1], 560u);
    EXPECT_EQ(lookup.inverseSpans[2], 473u);
    // Each stored colour must equal a direct evaluation at its time, so the table and
    // EvaluateFixed cannot drift apart.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lookup.colors[k], gradient.EvaluateFixed(lookup.times[k] / 65535.0f)) << k;
    EXPECT_EQ(lookup.colors[1] >> 24, 0u); // alpha key 1 (keys[1].a) is 0
    EXPECT_EQ(lookup.colors[2] >> 24, 99u);

    // Eight colour and eight alpha keys with shared and repeated times.
    GradientNEW full;
    full.m_NumColorKeys = 8;
    full.m_NumAlphaKeys = 8;
    const uint16_t colorTimes[8] = {0, 100, 100, 5000, 9000, 9000, 40000, 65535};
    const uint16_t alphaTimes[8] = {0, 50, 5000, 7000, 9000, 60000, 65535, 65535};
    for (int i = 0; i < 8; ++i) {
        full.m_ColorTimes[i] = colorTimes[i];
        full.m_AlphaTimes[i] = alphaTimes[i];
    }
    // The same lookup object is reused, so the count must be set afresh and not added to the
    // earlier 3. The sixteen input times collapse to nine because repeats within a kind and across
    // kinds are merged.
    full.BuildLookup(lookup);
    const uint32_t expected[] = {0, 50, 100, 5000, 7000, 9000, 40000, 60000, 65535};
    ASSERT_EQ(lookup.count, 9u);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(lookup.times[k], expected[k]) << k;
}

TEST(GradientNEW, TableTimesAreReproducedExactly) {
    // A white spike on exactly one time: hit only if the time survives the float round trip.
    for (uint16_t spike : {uint16_t(1), uint16_t(12345), uint16_t(32767), uint16_t(32768), uint16_t(65534)}) {
        GradientNEW gradient;
        gradient.m_NumColorKeys = 3;
        gradient.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
        gradient.m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
        gradient.m_Keys[2] = ColorRGBA32(0, 0, 0, 255);
        // The neighbours are black and one unit away, so a time that came back off by one would
        // give 0xff000000 instead of white. The spikes run from 1 to 65534 so that both neighbours
        // still fit in 16 bits.
        gradient.m_ColorTimes[0] = spike - 1;
        gradient.m_ColorTimes[1] = spike;
        gradient.m_ColorTimes[2] = spike + 1;
        EXPECT_EQ(gradient.EvaluateFixed(spike / 65535.0f), 0xffffffffu) << spike;
    }
}

TEST(GradientNEW, RepairKeyCounts) {
    GradientNEW gradient;
    gradient.m_NumColorKeys = 1;
    gradient.m_NumAlphaKeys = 0;
    gradient.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    gradient.m_Keys[1] = ColorRGBA32(1, 2, 3, 4);
    gradient.m_ColorTimes[0] = 500;
    gradient.m_AlphaTimes[1] = 7;
    gradient.RepairKeyCounts();
    EXPECT_EQ(gradient.m_NumColorKeys, 2);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 2);
    // Key 1 takes its colour from key 0 through the colour repair and its alpha of 40 through the
    // alpha repair, which makes the gradient constant.
    EXPECT_EQ(gradient.m_Keys[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(gradient.m_ColorTimes[0], 0);
    EXPECT_EQ(gradient.m_ColorTimes[1], 65535);
    EXPECT_EQ(gradient.m_AlphaTimes[1], 65535);
    for (float t : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(gradient.EvaluateFixed(t), Pack(10, 20, 30, 40)) << t;

    // Only the repaired kind changes.
    GradientNEW alphaOnly = RedToBlue();
    alphaOnly.m_NumAlphaKeys = 1;
    alphaOnly.RepairKeyCounts();
    // Only the a byte is copied from key 0, so the blue of key 1 survives and its alpha goes from
    // 0 to 255.
    EXPECT_EQ(alphaOnly.m_Keys[1], ColorRGBA32(0, 0, 255, 255));
}

TEST(GradientNEW, CorruptCountsAndTimesStayInsideTheKeys) {
    GradientNEW gradient = RedToBlue();
    // Both counts exceed the eight slots, so evaluation and the lookup have to limit them on their
    // own, before any repair has run. The evaluated colours are not compared.
    gradient.m_NumColorKeys = 200;
    gradient.m_NumAlphaKeys = 9;
    gradient.m_ColorTimes[2] = 10; // unordered after the first two
    for (float t : {0.0f, 0.2f, 0.7f, 1.0f})
        gradient.EvaluateFixed(t);
    GradientLookup lookup;
    gradient.BuildLookup(lookup);
    // Eight colour times plus eight alpha times is the most the table can receive.
    EXPECT_LE(lookup.count, 16u);

    LogCapture log;
    gradient.RepairKeyCounts();
    EXPECT_TRUE(log.Contains("more than 8"));
    EXPECT_EQ(gradient.m_NumColorKeys, 8);
    EXPECT_EQ(gradient.m_NumAlphaKeys, 8);
}

TEST(GradientNEWTransfer, TypeTreeOfTheStoredForm) {
    GradientNEW gradient;
    TypeTree tree;
    GenerateTypeTree(gradient, tree);
    // The size of 66 is 8 keys of 4 bytes, 16 times of 2 bytes and 2 counts of 1 byte. Padding
    // from the final alignment is not included.
    std::vector<TypeTreeRow> rows = {{0, "Base", "GradientNEW", 66, 0x8000}};
    static const char* const kKeys[] = {"key0", "key1", "key2", "key3", "key4", "key5", "key6", "key7"};
    static const char* const kColorTimes[] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                              "ctime4", "ctime5", "ctime6", "ctime7"};
    static const char* const kAlphaTimes[] = {"atime0", "atime1", "atime2", "atime3",
                                              "atime4", "atime5", "atime6", "atime7"};
    // Rows must follow the transfer order, with each key directly followed by its nested rgba
    // value.
    for (const char* name : kKeys) {
        rows.push_back({1, name, "ColorRGBA", 4, 1});
        rows.push_back({2, "rgba", "unsigned int", 4, 1});
    }
    for (const char* name : kColorTimes)
        rows.push_back({1, name, "UInt16", 2, 1});
    for (const char* name : kAlphaTimes)
        rows.push_back({1, name, "UInt16", 2, 1});
    rows.push_back({1, "m_NumColorKeys", "UInt8", 1, 1});
    rows.push_back({1, "m_NumAlphaKeys", "UInt8", 1, 0x4001}); // aligned after
    ExpectTypeTreeRows(tree, rows);

    // Offsets add up the fields before them: key3 is at 3 * 4 = 12, ctime0 at 8 * 4 = 32 and
    // atime7 at 32 + 16 + 14 = 62.
    const struct {
        const char* path;
        int32_t offset;
    } offsets[] = {{"key3", 12}, {"key3.rgba", 12}, {"ctime0", 32}, {"atime7", 62}, {"m_NumAlphaKeys", 65}};
    for (const auto& o : offsets) {
        const TypeTree* node = tree.FindChildByPath(o.path);
        ASSERT_NE(node, nullptr) << o.path;
        EXPECT_EQ(node->m_ByteOffset, o.offset) << o.path;
    }
}

TEST(GradientNEWTransfer, BinaryLayoutAndRoundTrip) {
    GradientNEW gradient = RedToBlue();
    gradient.m_NumColorKeys = 3;
    gradient.m_Keys[2] = ColorRGBA32(1, 2, 3, 4);
    gradient.m_ColorTimes[1] = 0x1234;
    gradient.m_ColorTimes[2] = 65535;
    gradient.m_AlphaTimes[7] = 0xabcd; // unused times are stored as they are
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteValueToBuffer(gradient, buffer));
    // The 66 bytes of fields are padded to a multiple of 4. This has to be an ASSERT because the
    // checks below index up to byte 67.
    ASSERT_EQ(buffer.size(), 68u);
    const uint8_t* bytes = buffer.data();
    const std::vector<uint8_t> keys(bytes, bytes + 12);
    EXPECT_EQ(keys, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 0, 1, 2, 3, 4}));
    // ctime1 starts at 32 + 2 = 34 and is stored low byte first, so 0x1234 appears as 0x34, 0x12.
    EXPECT_EQ(bytes[34], 0x34);
    EXPECT_EQ(bytes[35], 0x12);
    EXPECT_EQ(bytes[62], 0xcd);
    EXPECT_EQ(bytes[63], 0xab);
    EXPECT_EQ(bytes[64], 3);
    EXPECT_EQ(bytes[65], 2);
    EXPECT_EQ(bytes[66], 0);
    EXPECT_EQ(bytes[67], 0);

    GradientNEW copy;
    ASSERT_TRUE(ReadValueFromBuffer(copy, buffer));
    // Whole arrays are compared, so slots beyond the counts must survive the round trip too.
    EXPECT_EQ(std::memcmp(copy.m_Keys, gradient.m_Keys, sizeof(copy.m_Keys)), 0);
    EXPECT_EQ(std::memcmp(copy.m_ColorTimes, gradient.m_ColorTimes, sizeof(copy.m_ColorTimes)), 0);
    EXPECT_EQ(std::memcmp(copy.m_AlphaTimes, gradient.m_AlphaTimes, sizeof(copy.m_AlphaTimes)), 0);
    EXPECT_EQ(copy.m_NumColorKeys, 3);
    EXPECT_EQ(copy.m_NumAlphaKeys, 2);
    for (float t : {0.0f, 0.1f, 0.5f, 1.0f})
        EXPECT_EQ(copy.EvaluateFixed(t), gradient.EvaluateFixed(t)) << t;
}

TEST(GradientNEWTransfer, ReadingRepairsCountsButWritingDoesNot) {
    GradientNEW stored = RedToBlue();
    stored.m_NumColorKeys = 1;
    stored.m_NumAlphaKeys = 200;
    DynamicArray<uint8_t> buffer;
    ASSERT_TRUE(WriteValueToBuffer(stored, buffer));
    // Bytes 64 and 65 hold the two counts exactly as set, since writing leaves bad values alone.
    EXPECT_EQ(buffer.data()[64], 1);
    EXPECT_EQ(buffer.data()[65], 200);

    GradientNEW read;
    LogCapture log;
    ASSERT_TRUE(ReadValueFromBuffer(read, buffer));
    EXPECT_TRUE(log.Contains("more than 8"));
    EXPECT_EQ(read.m_NumColorKeys, 2);
    EXPECT_EQ(read.m_NumAlphaKeys, 8);
    // One colour key: red over the whole range.
    EXPECT_EQ(read.m_Keys[1].r, 255);
    EXPECT_EQ(read.m_Keys[1].b, 0);
    EXPECT_EQ(read.m_ColorTimes[1], 65535);
    EXPECT_EQ(read.EvaluateFixed(0.7f) & 0xffffffu, 0x0000ffu);

    // A stream too short for the fields fails instead of inventing them.
    DynamicArray<uint8_t> truncated;
    // 40 bytes cover the eight keys and four colour times, so the data ends well before the counts
    // at 64 and 65.
    truncated.resize(40);
    ASSERT_EQ(truncated.size(), 40u);
    std::memcpy(truncated.data(), buffer.data(), 40);
    GradientNEW partial;
    LogCapture quiet;
    EXPECT_FALSE(ReadValueFromBuffer(partial, truncated));
    // Even after a failed read the object must hold a colour count that can be evaluated.
    EXPECT_GE(partial.m_NumColorKeys, 2);
    EXPECT_LE(partial.m_NumColorKeys, 8);
}
