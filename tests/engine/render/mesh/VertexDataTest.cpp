// Vertex data layouts, resizing with conversion, and the stored form's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/math/HalfConverter.h"
#include "engine/render/mesh/VertexData.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(VertexData, LayoutsGiveExactOffsetsStridesAndSizes) {
    struct Case {
        const char* name;
        const uint32_t* streams;
        uint32_t channels, count;
        uint32_t stride0, stride1, offset1, dataSize, vertexSize;
        uint8_t channelOffsets[6];
    };
    const Case cases[] = {
        {"split", kVertexStreamsSplit, 0x3F, 10, 40, 20, 400, 600, 60, {0, 12, 0, 4, 12, 24}},
        {"single", kVertexStreamsSingle, 0x3F, 10, 60, 0, 0, 600, 60, {0, 12, 24, 28, 36, 44}},
        {"empty channels", kVertexStreamsSingle, 0, 10, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0}},
        {"zero vertices", kVertexStreamsSplit, 0x3F, 0, 40, 20, 0, 0, 60, {0, 12, 0, 4, 12, 24}},
        // Stream 1 starts on a 16-byte boundary: 3 x 40 = 120 rounds to 128.
        {"aligned", kVertexStreamsSplit, 0x3F, 3, 40, 20, 128, 188, 60, {0, 12, 0, 4, 12, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexData data;
        VertexStreamsLayout streams = {c.streams[0], c.streams[1], c.streams[2], c.streams[3]};
        data.UpdateStreams(c.channels, c.count, streams, g_VertexFormatsFloat);
        EXPECT_EQ(data.GetStream(0).stride, c.stride0);
        EXPECT_EQ(data.GetStream(1).stride, c.stride1);
        EXPECT_EQ(data.GetStream(1).offset, c.offset1);
        EXPECT_EQ(data.GetDataSize(), c.dataSize);
        EXPECT_EQ(data.GetVertexSize(), c.vertexSize);
        for (int ch = 0; ch < 6; ++ch)
            EXPECT_EQ(data.GetChannel(ch).offset, c.channelOffsets[ch]) << "channel " << ch;
    }
}

TEST(VertexData, GrowingASplitLayoutMovesStreamOneAndKeepsValues) {
    VertexData data;
    data.Resize(10, 0x3F, kVertexStreamsSplit, g_VertexFormatsFloat);
    for (uint32_t v = 0; v < 10; ++v) {
        data.MakeChannelIterator<float>(kShaderChannelVertex)[v] = float(v);
        data.MakeChannelIterator<float>(kShaderChannelTexCoord0)[v] = float(100 + v);
    }
    data.Resize(20, 0x3F, kVertexStreamsSplit, g_VertexFormatsFloat);
    EXPECT_EQ(data.GetStream(1).offset, 800u);
    for (uint32_t v = 0; v < 10; ++v) {
        EXPECT_EQ(data.MakeChannelIterator<float>(kShaderChannelVertex)[v], float(v));
        EXPECT_EQ(data.MakeChannelIterator<float>(kShaderChannelTexCoord0)[v], float(100 + v));
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) % 32, 0u);
}

TEST(VertexData, FloatConvertsToAndFromHalfAndByteOtherConversionsAreRefused) {
    VertexData data;
    data.Resize(2, kVertexChannelNormal | kVertexChannelUV | kVertexChannelTangent, kVertexStreamsSingle,
                g_VertexFormatsHalf);
    StrideIterator<uint16_t> normals = data.MakeChannelIterator<uint16_t>(kShaderChannelNormal);
    const uint16_t halfValues[4] = {GetHalfConverter().ConvertFloatToHalf(0.5f),
                                    GetHalfConverter().ConvertFloatToHalf(-2.0f), 0x8000, 0x3C00};
    std::memcpy(&normals[1], halfValues, 8);
    data.Resize(2, kVertexChannelNormal | kVertexChannelUV | kVertexChannelTangent, kVertexStreamsSingle,
                g_VertexFormatsFloat);
    const float* n = &data.MakeChannelIterator<float>(kShaderChannelNormal)[1];
    EXPECT_EQ(n[0], 0.5f);
    EXPECT_EQ(n[1], -2.0f);
    EXPECT_TRUE(std::signbit(n[2])) << "negative zero keeps its sign; only 3 of 4 components are copied";

    VertexData bytes;
    bytes.Resize(1, kVertexChannelNormal, kVertexStreamsSingle, g_VertexFormatsByte);
    int8_t raw[4] = {127, -128, 0, 64};
    std::memcpy(&bytes.MakeChannelIterator(kShaderChannelNormal)[0], raw, 4);
    bytes.Resize(1, kVertexChannelNormal, kVertexStreamsSingle, g_VertexFormatsFloat);
    const float* b = &bytes.MakeChannelIterator<float>(kShaderChannelNormal)[0];
    EXPECT_EQ(b[0], 1.0f);
    EXPECT_EQ(b[1], -1.0f);
    EXPECT_EQ(b[2], 0.0f);

    // Floats into the half and byte layouts (a frozen mesh's): halves exactly where they can be, bytes rounded from
    // the value clamped to -1..1; a component the float channel lacks is 0.
    const float normal[3] = {0.5f, -2.0f, 0.25f};
    for (const VertexChannelFormat* layout : {g_VertexFormatsHalf, g_VertexFormatsByte}) {
        VertexData floats;
        floats.Resize(1, kVertexChannelNormal, kVertexStreamsSingle, g_VertexFormatsFloat);
        std::memcpy(&floats.MakeChannelIterator(kShaderChannelNormal)[0], normal, 12);
        floats.Resize(1, kVertexChannelNormal, kVertexStreamsSingle, layout);
        float back[3] = {9, 9, 9};
        ReadChannelAsFloats(floats, kShaderChannelNormal, 3, back);
        if (layout == g_VertexFormatsHalf) {
            EXPECT_EQ(back[0], 0.5f);
            EXPECT_EQ(back[1], -2.0f);
            EXPECT_EQ(back[2], 0.25f);
        } else {
            const int8_t* stored =
                reinterpret_cast<const int8_t*>(&floats.MakeChannelIterator(kShaderChannelNormal)[0]);
            EXPECT_EQ(stored[0], 64);   // 0.5 * 127 = 63.5, rounded away from zero
            EXPECT_EQ(stored[1], -127); // -2 clamped to -1
            EXPECT_EQ(stored[2], 32);   // 31.75
            EXPECT_EQ(stored[3], 0);
            EXPECT_NEAR(back[0], 0.5f, 0.5f / 127.0f);
        }
    }

    // Between the two compressed layouts there is no conversion: the normal and the tangent (half to byte) are
    // refused, the uv (half in both) is copied.
    LogCapture log;
    VertexData halves;
    halves.Resize(1, kVertexChannelNormal | kVertexChannelUV | kVertexChannelTangent, kVertexStreamsSingle,
                  g_VertexFormatsHalf);
    halves.Resize(1, kVertexChannelNormal | kVertexChannelUV | kVertexChannelTangent, kVertexStreamsSingle,
                  g_VertexFormatsByte);
    const std::string text = log.Text();
    size_t found = 0;
    for (size_t at = text.find("Unsupported conversion"); at != std::string::npos;
         at = text.find("Unsupported conversion", at + 1))
        ++found;
    EXPECT_EQ(found, 2u);
}

TEST(VertexData, StoredFormIsCheckedAgainstItsData) {
    VertexData source;
    source.Resize(4, 0x0B, kVertexStreamsSingle, g_VertexFormatsFloat); // position, normal, uv: stride 32
    std::vector<uint8_t> bytes(source.GetDataPtr(), source.GetDataPtr() + source.GetDataSize());
    const StreamInfo* streams = &source.GetStream(0);
    const ChannelInfo* channels = &source.GetChannel(0);
    LogCapture log;
    VertexData read;
    EXPECT_TRUE(read.SetFromStored(0x0B, 4, channels, 6, streams, 4, bytes.data(), bytes.size()));
    EXPECT_EQ(read.GetStream(0).stride, 32);
    // A vertex count the data cannot hold is refused before anything is read.
    EXPECT_FALSE(read.SetFromStored(0x0B, 0xFFFFFFFFu, channels, 6, streams, 4, bytes.data(), bytes.size()));
    EXPECT_EQ(read.GetDataPtr(), nullptr);
    EXPECT_EQ(read.GetVertexCount(), 0u);
    // Channels stored without components give the streams no stride, so no data size bounds the count: a count
    // past what a mesh may hold is refused all the same, before the layout is laid out at its full size.
    ChannelInfo hollow[6];
    std::copy(channels, channels + 6, hollow);
    for (ChannelInfo& channel : hollow)
        channel.dimension = 0;
    EXPECT_FALSE(read.SetFromStored(0x0B, 0xFFFFFFFFu, hollow, 6, streams, 4, nullptr, 0));
    EXPECT_FALSE(read.SetFromStored(0x0B, VertexData::kMaxVertexCount + 1, nullptr, 0, streams, 4, nullptr, 0));
    EXPECT_EQ(read.GetVertexCount(), 0u);
    EXPECT_TRUE(read.SetFromStored(0x0B, 4, hollow, 6, streams, 4, nullptr, 0)) << "a few vertices without data";
    // Unknown formats are refused.
    ChannelInfo bad[6];
    std::copy(channels, channels + 6, bad);
    bad[1].format = 9;
    EXPECT_FALSE(read.SetFromStored(0x0B, 4, bad, 6, streams, 4, bytes.data(), bytes.size()));
    // No stream records: the single-stream float layout of the channel mask.
    EXPECT_TRUE(read.SetFromStored(0x01, 4, nullptr, 0, nullptr, 0, bytes.data(), 48));
    EXPECT_EQ(read.GetStream(0).stride, 12);
    // Channel records missing beside stream records: the records keep what they held, none for a new object and
    // the last read's (position as three floats) for a live one.
    VertexData fresh;
    EXPECT_TRUE(fresh.SetFromStored(0x0B, 4, nullptr, 0, streams, 4, bytes.data(), bytes.size()));
    EXPECT_FALSE(fresh.HasChannel(kShaderChannelVertex));
    EXPECT_TRUE(read.SetFromStored(0x0B, 4, nullptr, 0, streams, 4, bytes.data(), bytes.size()));
    EXPECT_TRUE(read.HasChannel(kShaderChannelVertex));
    EXPECT_FALSE(read.HasChannel(kShaderChannelNormal));
    EXPECT_EQ(read.GetStream(0).stride, 12);
}

// Resizing one stream in the same layout keeps the buffer where it is (a shrink needs no new block) and the
// vertices in place; what a growth adds past the old block reads as zero.
TEST(VertexData, ResizeInTheSameLayoutKeepsTheBuffer) {
    VertexData data;
    data.Resize(64, kVertexChannelPosition, kVertexStreamsSingle, g_VertexFormatsFloat);
    auto* positions = reinterpret_cast<float*>(data.GetDataPtr());
    for (int i = 0; i < 64 * 3; ++i)
        positions[i] = float(i);
    const uint8_t* before = data.GetDataPtr();
    data.Resize(32, kVertexChannelPosition, kVertexStreamsSingle, g_VertexFormatsFloat);
    EXPECT_EQ(data.GetDataPtr(), before);
    data.Resize(256, kVertexChannelPosition, kVertexStreamsSingle, g_VertexFormatsFloat);
    ASSERT_EQ(reinterpret_cast<uintptr_t>(data.GetDataPtr()) & 31, 0u);
    positions = reinterpret_cast<float*>(data.GetDataPtr());
    for (int i = 0; i < 32 * 3; ++i)
        ASSERT_EQ(positions[i], float(i)) << i;
    for (int i = 40 * 3; i < 256 * 3; ++i)
        ASSERT_EQ(positions[i], 0.0f) << i;
}

} // namespace
