/*
 * Translates between mesh channels, shader vertex inputs and the default vertex layout, and
 * expands quad indices into triangle indices. A shader's semantic name becomes a channel, and Bind
 * then ties that channel to an input while tracking whether the pairings are still the standard
 * ones. The size, format and dimension tables share the channel index, and an unknown channel
 * yields 0 from their getters.
 */
#include "engine/gfx/VertexData.h"

#include <algorithm>

namespace {

// The standard shader vertex input of each mesh channel.
const int kStandardInput[kShaderChannelCount] = {1, 3, 2, 5, 6, 7};

bool IsStandardPair(int channel, int input) {
    return channel >= 0 && channel < kShaderChannelCount && kStandardInput[channel] == input;
}

} // namespace

int ShaderChannelFromName(const char* name) {
    static const char* const kNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                            "TEXCOORD", "TEXCOORD1", "TANGENT"};
    if (name == nullptr)
        return kShaderChannelNone;
    for (int channel = 0; channel < kShaderChannelCount; ++channel) {
        const char* a = name;
        const char* b = kNames[channel];
        // Only the caller's text is upper-cased, as the table already is. Both strings must end
        // together: "TexCoord1" leaves its "1" over against "TEXCOORD", fails there and matches
        // channel 4 next.
        while (*a != '\0' && *b != '\0' && (*a >= 'a' && *a <= 'z' ? *a - 'a' + 'A' : *a) == *b)
            ++a, ++b;
        if (*a == '\0' && *b == '\0')
            return channel;
    }
    return kShaderChannelNone;
}

void VertexChannelBindings::Bind(int channel, int input) {
    if (channel < 0 || channel >= kShaderChannelCount || input < 0 || input >= kVertexInputCount)
        return;
    // Input 0 is accepted but gets no source or target bit. It still marks the channel as read and
    // clears isDirect, since no standard pair uses input 0.
    if (input != 0) {
        sources[input] = uint8_t(channel);
        targetMask |= 1u << input;
    }
    sourceMask |= 1u << channel;
    // Binding can only clear the flag; one standard pair can't make up for an earlier odd one.
    if (isDirect != 0)
        isDirect = IsStandardPair(channel, input) ? 1 : 0;
}

void VertexChannelBindings::Unbind(int input) {
    if (input < 0 || input >= kVertexInputCount)
        return;
    targetMask &= ~(1u << input);
    sources[input] = 255;
    // Removing the odd binding may make the rest standard again, so the flag is worked out afresh
    // from the remaining sources.
    isDirect = 1;
    for (int i = 0; i < kVertexInputCount; ++i)
        if (sources[i] != 255 && !IsStandardPair(sources[i], i))
            isDirect = 0;
}

namespace {
const int kDefaultChannelSize[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
const int kDefaultChannelFormat[kShaderChannelCount] = {0, 0, 2, 0, 0, 0};
// Colour has dimension 1 although it takes 4 bytes: the packed colour counts as one element.
const int kDefaultChannelDimension[kShaderChannelCount] = {3, 3, 1, 2, 2, 4};
bool IsChannel(int channel) {
    return channel >= 0 && channel < kShaderChannelCount;
}
} // namespace

int GetDefaultVertexChannelSize(int channel) {
    return IsChannel(channel) ? kDefaultChannelSize[channel] : 0;
}

int GetDefaultVertexChannelFormat(int channel) {
    return IsChannel(channel) ? kDefaultChannelFormat[channel] : 0;
}

// Mask 0xD (position, colour, uv0) gives 12 + 4 + 8 = 24 bytes; bits above the six channels add
// nothing.
uint32_t GetDefaultVertexStride(uint32_t channelMask) {
    uint32_t stride = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((channelMask & (1u << c)) != 0)
            stride += uint32_t(GetDefaultVertexChannelSize(c));
    return stride;
}

int GetDefaultVertexChannelDimension(int channel) {
    return IsChannel(channel) ? kDefaultChannelDimension[channel] : 0;
}

uint16_t* ConvertQuadsToTriangles(uint16_t* output, size_t capacityBytes, const uint16_t* quads, size_t quadCount) {
    // One quad becomes six 2-byte indices, 12 bytes. A capacity of 30 bytes therefore takes two
    // quads and leaves 6 bytes unused. The output must not overlap the input, because it grows
    // faster than the quads are read.
    const size_t count = std::min(capacityBytes / 12, quadCount);
    for (size_t q = 0; q < count; ++q, quads += 4) {
        *output++ = quads[0];
        *output++ = quads[1];
        *output++ = quads[2];
        *output++ = quads[0];
        *output++ = quads[2];
        *output++ = quads[3];
    }
    return output;
}
