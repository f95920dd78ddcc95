#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/BufferedVBO.h"

class GfxDeviceGLES;

// The GL ES 2 mesh buffer: a CPU copy of the vertex streams (BufferedVBO), uploaded into GL buffers (three in
// rotation for a dynamic stream) unless small dynamic data is drawn from client memory. A stream whose data is in GL
// is mapped straight into the GL buffer when the driver maps buffers (its range; the CPU copy is then freed), else
// into the CPU copy, uploaded whole at unmap. The mesh's 16-bit
// indices, copied (never kept as the caller's pointer) and uploaded into a GL buffer unless small dynamic indices are
// drawn from client memory.
class GLES2VBO : public BufferedVBO {
public:
    explicit GLES2VBO(GfxDeviceGLES& device) : m_Device(device) {}
    ~GLES2VBO() override;

    void UpdateVertexData(const VertexDataRecord& data) override;
    void UpdateIndexData(const IndexDataRecord& data) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    void Recreate() override;
    bool MapVertexStream(VertexStreamMapping& mapping, int stream) override;
    // A stream in a GL buffer maps where the driver maps buffers; otherwise only a copied stream does.
    bool CanMapVertexStream(int stream) const override;
    void UnmapVertexStream(int stream) override;
    bool IsVertexBufferLost() const override { return m_VerticesInGL && m_VertexBuffers[m_CurrentBuffer] == 0; }
    bool IsIndexBufferLost() const override { return m_IndicesInGL && m_IndexBuffer == 0; }
    // No GL buffer behind the data (never made, or forgotten with the context). A small dynamic mesh drawn from
    // client memory has its names all the same: it draws from this buffer's own CPU copy, never the mesh's.
    bool IsUsingSourceVertices() const override { return m_VertexBuffers[0] == 0; }
    bool IsUsingSourceIndices() const override { return m_IndexBuffer == 0; }
    int GetRuntimeMemorySize() const override { return 0; }
    void MarkBuffersLost() override { ForgetGLBuffers(); }
    void MarkDynamicStreamsLost() override { DeleteGLBuffers(); }

    bool AreVerticesInGL() const { return m_VerticesInGL; }
    bool AreIndicesInGL() const { return m_IndicesInGL; }
    unsigned GetVertexBuffer(int index) const { return m_VertexBuffers[index]; }
    unsigned GetIndexBuffer() const { return m_IndexBuffer; }
    int GetCurrentVertexBuffer() const { return m_CurrentBuffer; }
    // The GL names are gone with the context: forget them; the CPU data is uploaded again by Recreate.
    void ForgetGLBuffers();
    void DeleteGLBuffers();

private:
    bool HasDynamicStream() const { return HasStreamWithMode(2); }
    void UploadVertices(bool full);
    void UploadIndices();
    void Draw(const VertexChannelBindings& channels, unsigned indexBuffer, const void* indices, uint32_t indexCount,
              int topology, uint32_t vertexCount);

    GfxDeviceGLES& m_Device;
    std::vector<uint16_t> m_Indices;
    unsigned m_VertexBuffers[3] = {0, 0, 0};
    int m_CurrentBuffer = 0;
    unsigned m_IndexBuffer = 0;
    uint32_t m_IndexBufferBytes = 0;
    bool m_VerticesInGL = false;
    bool m_IndicesInGL = false;
    // The current vertex buffer was mapped whole with glMapBufferOES (unmapped with UnmapBuffer).
    bool m_MappedWhole = false;
};
