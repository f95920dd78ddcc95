#pragma once

#include <cstdint>

#include "engine/gfx/VertexData.h"

// Records of the vertex-buffer commands, shared by the client's buffers and the worker. `cell` is the address of the
// heap cell holding the real buffer.
struct VBODrawRecord {
    uint64_t cell;
    VertexChannelBindings channels;
    uint32_t firstIndexByte;
    uint32_t indexCount;
    int32_t topology;
    uint32_t firstVertex;
    uint32_t vertexCount;
};
struct VBODrawCustomRecord {
    uint64_t cell;
    VertexChannelBindings channels;
    uint32_t indexCount;
    int32_t topology;
    uint32_t vertexRangeBegin;
    uint32_t vertexRangeEnd;
    uint32_t vertexCount;
};
struct VBOStreamRecord {
    uint64_t cell;
    int32_t stream;
    int32_t value; // the mode (SetStreamMode) or the byte count (UnmapVertexStream)
};
// Set index mode: the cell and the value travel as one unit, so near the ring's end they move to offset 0 together.
struct VBOIndexModeRecord {
    uint64_t cell;
    int32_t value;
};
struct DynamicChunkRecord {
    uint32_t channelMask;
    uint32_t stride;
    int32_t vertexCount;
    int32_t indexCount;
    int32_t renderMode;
};

// Batch records: the worker builds the batch in the real device. Mesh and sprite data stay where the caller keeps
// them (behind its CPU fence), so the records carry their addresses.
struct StaticBatchBeginRecord {
    VertexChannelBindings channels;
    int32_t topology;
};
struct StaticBatchMeshRecord {
    uint32_t firstVertex, vertexCount;
    SubMeshRecord subMesh;
    IndexDataRecord indices;
    int32_t indexCount;
};
struct StaticBatchEndRecord {
    uint64_t cell;
    float matrix[16];
    int32_t transformType;
    uint32_t channels;
};
struct DynamicBatchBeginRecord {
    VertexChannelBindings channels;
    uint32_t channelMask, maxVertices, maxIndices;
    int32_t topology;
};
struct DynamicBatchMeshRecord {
    float matrix[16];
    VertexDataRecord vertices;
    uint32_t firstVertex, vertexCount;
    SubMeshRecord subMesh;
    IndexDataRecord indices;
    int32_t indexCount;
};
struct DynamicBatchSpriteRecord {
    float matrix[16];
    uint64_t sprite; // SpriteRenderData
    uint64_t indices;
    int32_t vertexCount, indexCount;
    uint32_t color;
};
struct BatchingStatsRecord {
    int32_t triangles, vertices, calls;
};
