#pragma once

#include <cstdint>

// Records through which meshes hand geometry to the device (and which the threaded client copies byte for byte).

// The map from shader vertex inputs (0-28) to mesh channels (0 position, 1 normal, 2 colour, 3 uv0, 4 uv1,
// 5 tangent); 255 = no source.
struct VertexChannelBindings {
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;
    uint8_t sources[29] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                           255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    uint8_t isDirect = 1;
    uint8_t padding[2] = {0, 0};
};
static_assert(sizeof(VertexChannelBindings) == 40);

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
