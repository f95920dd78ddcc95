#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/gfx/DynamicVBO.h"

class GfxDeviceGLES;
class DataBufferGLES30;

// The GL ES 3 device's dynamic buffer. A chunk is written into a mapped pool buffer where the device maps buffers
// (see GetChunk), else in CPU arrays; at ReleaseChunk a mapped buffer is flushed and unmapped, CPU data of at least
// 1024 bytes goes into a fresh buffer from the data-buffer pool (never one the GPU may still read), and smaller data
// is drawn from client memory. Quads draw through a shared index buffer, rebuilt only when a larger one is needed (a
// new pool buffer when the old one may still be read). The GL context's thread only.
class DynamicGLES3VBO : public DynamicVBO {
public:
    explicit DynamicGLES3VBO(GfxDeviceGLES& device) : m_Device(device) {}
    ~DynamicGLES3VBO() override;

    // On a device that maps buffers (and does not refuse it for chunks), chunk data of at least 1024 bytes, or of
    // any size with DeviceCaps::dynamicBufferFlagA, is written straight into a mapped pool buffer; other data goes into
    // the CPU arrays and is copied into a pool buffer on unlock when it reaches 1024 bytes.
    bool GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode, void*& outVertices,
                  void*& outIndices) override;
    void ReleaseChunk(int actualVertices, int actualIndices) override;
    void DrawChunk(const VertexChannelBindings& channels) override;
    // After a context loss: the buffers' GL names are gone; they are dropped without deleting anything.
    void Recreate() override;
    // The device's state was invalidated: attribute arrays 0 to the attribute count - 1 are disabled and which ones
    // were enabled is forgotten.
    void ResetVertexAttribState();

    const DataBufferGLES30* GetChunkVertexBuffer() const { return m_VertexBuffer; }
    const DataBufferGLES30* GetChunkIndexBuffer() const { return m_IndexBuffer; }

private:
    void ReleaseChunkBuffers();

    GfxDeviceGLES& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    // The chunk is written straight into the mapped pool buffer (not the CPU array).
    bool m_VertexBufferMapped = false;
    bool m_IndexBufferMapped = false;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
    int m_ReservedVertices = 0;
    int m_ReservedIndices = 0;
};
