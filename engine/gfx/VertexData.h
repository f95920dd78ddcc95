#pragma once

#include <cstddef>
#include <cstdint>

// Records through which meshes hand geometry to the device (and which the threaded client copies byte for byte).

enum ShaderChannel : int {
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6,
};
enum { kVertexInputCount = 29 };

// The mesh channel a shader names ("Vertex", "Normal", "Color", "TexCoord", "TexCoord1", "Tangent", any ASCII
// case), or kShaderChannelNone.
int ShaderChannelFromName(const char* name);

// The map from shader vertex inputs (0-28) to mesh channels (0 position, 1 normal, 2 colour, 3 uv0, 4 uv1,
// 5 tangent); 255 = no source. isDirect stays true while every binding is the standard pairing (position -> 1,
// colour -> 2, normal -> 3, uv0 -> 5, uv1 -> 6, tangent -> 7).
struct VertexChannelBindings {
    void Bind(int channel, int input);
    void Unbind(int input);

    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;
    uint8_t sources[29] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                           255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    uint8_t isDirect = 1;
    uint8_t padding[2] = {0, 0};
};
static_assert(sizeof(VertexChannelBindings) == 40);

// A mesh's description of its vertex data: six channels (stream, byte offset in the stream's vertex, format,
// dimension; dimension 0 = absent), four streams (channel mask, byte offset in the data, stride), the data itself
// (null when the record only describes a layout), its size and the vertex count.
struct VertexChannelDesc {
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;
};
struct VertexStreamDesc {
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t reserved[2] = {0, 0};
    uint8_t stride = 0;
    uint8_t reserved2 = 0;
};
struct VertexDataRecord {
    VertexChannelDesc channels[kShaderChannelCount];
    VertexStreamDesc streams[4];
    const uint8_t* data = nullptr;
    int32_t dataSize = 0;
    int32_t vertexCount = 0;
};

// Indices of a mesh: 16-bit, `count` of them; `extra` is passed through unchanged.
struct IndexDataRecord {
    const uint16_t* indices = nullptr;
    int32_t count = 0;
    uint32_t extra = 0;
};

// The part of a sub-mesh record the device reads: where its indices start, in bytes from the index data.
struct SubMeshRecord {
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// Default layout of a channel when a layout is built from a channel mask: size in bytes, format (0 float, 1 half,
// 2 byte colour, 3 signed byte) and dimension.
int GetDefaultVertexChannelSize(int channel);
int GetDefaultVertexChannelFormat(int channel);
int GetDefaultVertexChannelDimension(int channel);
// The vertex size of the default layout of the channels in `channelMask` (the six mesh channels' default sizes).
uint32_t GetDefaultVertexStride(uint32_t channelMask);

// Turns quads (four indices each) into triangles (a, b, c, a, c, d): min(capacity / 12, quadCount) quads, so the
// output never passes `capacityBytes`. Returns the position after the last index written.
uint16_t* ConvertQuadsToTriangles(uint16_t* output, size_t capacityBytes, const uint16_t* quads, size_t quadCount);
