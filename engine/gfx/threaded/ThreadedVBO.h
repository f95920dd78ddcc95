#pragma once

#include <atomic>

#include <cstdint>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"
#include "engine/gfx/BufferedVBO.h"
#include "engine/gfx/GPUSkinningInfo.h"

class GfxDeviceClient;

// The heap cell in which the worker keeps a client buffer's real buffer: written by the worker, read by both.
using RealBufferCell = std::atomic<VBO*>;

// The client's vertex buffers. A ThreadedVBO stands on the main thread for a real buffer that the render worker
// creates, fills, draws and deletes: every call becomes a command carrying the address of a heap cell in which the
// worker keeps the real buffer, so commands written before the worker made the buffer still reach it. The main
// thread keeps the stream descriptions and a CPU copy of the dynamic streams (mapping writes the copy, unmapping
// ships it). When the client does not serialize (no worker thread, no recording) calls go straight to the real
// buffer. Main thread only; the cell is freed by the worker with the real buffer (by this side when the worker is
// in another process).
class ThreadedVBO : public BufferedVBO {
public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

    void UpdateVertexData(const VertexDataRecord& data) override;
    void UpdateIndexData(const IndexDataRecord& data) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamMapping& mapping, int stream) override;
    // While serializing, the main thread's copy answers (it holds no static stream); otherwise the real buffer.
    bool CanMapVertexStream(int stream) const override;
    void UnmapVertexStream(int stream) override;
    bool IsVertexBufferLost() const override;
    bool IsIndexBufferLost() const override;
    bool IsUsingSourceVertices() const override { return false; }
    bool IsUsingSourceIndices() const override { return false; }
    void SetSkipVertexCopy(bool skip) override { m_SkipVertexCopy = skip; }
    void SetVertexStreamMode(int stream, int mode) override;
    void SetIndicesDynamic(bool dynamic) override;
    int GetRuntimeMemorySize() const override;
    void MarkBuffersLost() override { m_VertexDataLost = m_IndexDataLost = true; }
    void EmptyVBOHook() override;
    void MarkDynamicStreamsLost() override;

    // The real buffer as far as the main thread knows it: null while the worker has not made it.
    VBO* GetRealBuffer() const;
    RealBufferCell* GetRealBufferCell() const { return m_RealBufferCell; }
    // What the buffer's commands name it by: the cell's address, or for a worker in another process the handle
    // under which that worker keeps its own cell.
    uint64_t Unit() const;

private:
    bool Serializing() const;

    GfxDeviceClient& m_Client;
    RealBufferCell* m_RealBufferCell = nullptr;
    uint64_t m_Handle = 0;
    VBO* m_RealBuffer = nullptr;
    bool m_SkipVertexCopy = false;
    bool m_VertexDataLost = false;
    bool m_IndexDataLost = false;
};

// The client's dynamic buffer while it serializes: a chunk is filled in main-thread scratch memory and shipped whole
// to the real device's dynamic buffer when released; drawing it is a command.
class ThreadedDynamicVBO : public DynamicVBO {
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode, void*& outVertices,
                  void*& outIndices) override;
    void ReleaseChunk(int actualVertices, int actualIndices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;

private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_VertexScratch;
    std::vector<uint16_t> m_IndexScratch;
    bool m_HasChunk = false;
};

// The client's GPU-skinning record: wraps the real device's record. The values are the real record's (set on it
// directly); the destination is the client's vertex buffer, which the client turns into its real buffer when it
// skins. The skinning operations themselves are the client's device calls, not the record's.
class ClientGPUSkinningInfo : public GPUSkinningInfo {
public:
    explicit ClientGPUSkinningInfo(GPUSkinningInfo* real) : realInfo(real) {}

    int GetVertexCount() const override { return realInfo->GetVertexCount(); }
    uint32_t GetChannelMask() const override { return realInfo->GetChannelMask(); }
    int GetStride() const override { return realInfo->GetStride(); }
    int GetBonesPerVertex() const override { return realInfo->GetBonesPerVertex(); }
    void SetVertexCount(int count) override { realInfo->SetVertexCount(count); }
    void SetChannelMask(uint32_t mask) override { realInfo->SetChannelMask(mask); }
    void SetStride(int stride) override { realInfo->SetStride(stride); }
    void SetBonesPerVertex(int bones) override { realInfo->SetBonesPerVertex(bones); }
    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateBonePoses(int, const Matrix4x4f*) override {}
    void SkinOnGPU(bool) override {}

    GPUSkinningInfo* realInfo;
};
