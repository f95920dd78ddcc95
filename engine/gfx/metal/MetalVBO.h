#pragma once

#include <memory>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/metal/MetalContext.h"

class GfxDeviceMetal;

// A mesh's buffers on Metal: one shared buffer per vertex stream and one of 16-bit indices. Shared memory is written
// directly; a buffer is replaced only when its length changes (the GPU keeps its reference to the old one).
class MetalVBO : public VBO {
public:
    explicit MetalVBO(GfxDeviceMetal& device) : m_Device(device) {}
    void UpdateVertexData(const VertexDataRecord& data) override;
    void UpdateIndexData(const IndexDataRecord& data) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    bool MapVertexStream(VertexStreamMapping& mapping, int stream) override;
    // Every stream lives in shared memory, a static one too.
    bool CanMapVertexStream(int stream) const override {
        return stream >= 0 && stream < 4 && m_VertexBuffers[stream] != nullptr;
    }
    void UnmapVertexStream(int) override {}
    // Shared memory outlives any context: nothing is ever uploaded again.
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override;
    const std::shared_ptr<metal::Buffer>& GetVertexBuffer(int stream) const { return m_VertexBuffers[stream]; }
    const std::shared_ptr<metal::Buffer>& GetIndexBuffer() const { return m_IndexBuffer; }

private:
    bool SetupStreams(const VertexChannelBindings& channels);
    GfxDeviceMetal& m_Device;
    std::shared_ptr<metal::Buffer> m_VertexBuffers[4];
    std::shared_ptr<metal::Buffer> m_IndexBuffer;
    VertexChannelDesc m_Channels[kShaderChannelCount];
    int m_IndexBytes = 0;
    int m_VertexCount = 0;
    uint32_t m_StreamStrides = 0;
};

// The device's dynamic buffer: per-frame rings of vertices and indices that CPU-built geometry is written into.
class DynamicMetalVBO : public DynamicVBO {
public:
    explicit DynamicMetalVBO(GfxDeviceMetal& device);
    bool GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, int renderMode, void*& outVertices,
                  void*& outIndices) override;
    void ReleaseChunk(int actualVertices, int actualIndices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;
    void BeginFrame(int frame);
    // Draws 76-byte immediate-mode vertices (mode: 0 triangles, 1 strip, 2 quads, 3 lines).
    void DrawImmediateVertices(int mode, int texUnitCount, uint32_t layoutFlags, const VertexChannelBindings& channels,
                               int count, const void* vertices);
    const MetalRingBuffer& CurrentVertexRing() const { return *m_CurrentVertexRing; }

private:
    GfxDeviceMetal& m_Device;
    MetalRingBuffer m_VertexRing[3];
    MetalRingBuffer m_IndexRing[3];
    MetalRingBuffer* m_CurrentVertexRing = &m_VertexRing[0];
    MetalRingBuffer* m_CurrentIndexRing = &m_IndexRing[0];
    int m_ChunkVertexOffset = 0;
    int m_ChunkIndexOffset = 0;
    int m_ReservedVertices = 0;
    int m_ReservedIndices = 0;
};

// Index counts a transient reservation holds at most; longer custom or quad draws are drawn in pieces.
enum { kMetalTransientIndexLimit = 64000 };
