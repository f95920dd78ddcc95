#pragma once

#include <cstdint>

struct VertexChannelBindings;

// The dynamic vertex buffer of a graphics device: geometry built on the CPU for one draw is written into a chunk
// and drawn from it. Each back end provides its own; this base fixes the order of the operations, which ones every
// back end must implement, and the chunk state they all share.
//
// A chunk is used in this order: GetChunk reserves room and hands out writable memory, the caller writes,
// ReleaseChunk says how much was actually written, DrawChunk draws it.
class DynamicVBO {
public:
    DynamicVBO() = default;
    virtual ~DynamicVBO() {}

    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Reserves room for at most vertexCount vertices (layout: bit i of channelMask for each present vertex channel
    // 0 to 5) and indexCount indices of the given primitive kind. False when no room could be obtained.
    virtual bool GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode, void*& outVertices,
                          void*& outIndices) = 0;
    // The numbers of vertices and indices actually written.
    virtual void ReleaseChunk(int actualVertices, int actualIndices) = 0;
    virtual void DrawChunk(const VertexChannelBindings& channels) = 0;
    // Called after the GL context was recreated: API buffers are made again. Must be safe on every back end whether
    // or not it holds GPU storage; back ends without GPU buffers keep this default.
    virtual void Recreate() {}

    uint32_t GetChunkChannelMask() const { return m_ChunkChannelMask; }
    uint32_t GetChunkStride() const { return m_ChunkStride; }
    int GetChunkVertexCount() const { return m_ChunkVertexCount; }
    int GetChunkIndexCount() const { return m_ChunkIndexCount; }
    int GetChunkRenderMode() const { return m_ChunkRenderMode; }
    bool IsChunkLocked() const { return m_ChunkLocked; }

protected:
    // The chunk state shared by the back ends; each fills and reads it in its own way.
    uint32_t m_ChunkChannelMask = 0;
    uint32_t m_ChunkStride = 0; // bytes per vertex
    int m_ChunkVertexCount = 0;
    int m_ChunkIndexCount = 0;
    int m_ChunkRenderMode = 0;
    bool m_ChunkLocked = false; // set between GetChunk and ReleaseChunk
};
