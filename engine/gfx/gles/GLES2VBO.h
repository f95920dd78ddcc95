#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/VBO.h"
#include "engine/gfx/VertexData.h"

class GfxDeviceGLES;

// The GL ES 2 mesh buffer: a CPU copy of the vertex streams (each stream on a 16-byte boundary), uploaded into GL
// buffers (three in rotation for a dynamic stream) unless small dynamic data is drawn from client memory, and the
// caller's 16-bit indices, in a GL buffer or read from the caller's memory.
class GLES2VBO : public VBO {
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

    void SetVertexStreamMode(int stream, int mode);
    void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    bool AreVerticesInGL() const { return m_VerticesInGL; }
    bool AreIndicesInGL() const { return m_IndicesInGL; }
    unsigned GetVertexBuffer(int index) const { return m_VertexBuffers[index]; }
    int GetDataSize() const { return m_DataSize; }
    void DeleteGLBuffers();

private:
    bool HasDynamicStream() const;
    void UploadVertices(bool full);
    void Draw(const VertexChannelBindings& channels, const void* indices, uint32_t indexCount, int topology,
              uint32_t vertexCount);

    GfxDeviceGLES& m_Device;
    VertexChannelDesc m_Channels[kShaderChannelCount];
    VertexStreamDesc m_Streams[4];
    uint8_t m_StreamModes[4] = {0, 0, 0, 0};
    std::vector<uint8_t> m_Copy;
    int m_DataSize = 0;
    int m_VertexCount = 0;
    const uint16_t* m_Indices = nullptr;
    uint32_t m_IndexCount = 0;
    unsigned m_VertexBuffers[3] = {0, 0, 0};
    int m_CurrentBuffer = 0;
    unsigned m_IndexBuffer = 0;
    bool m_VerticesInGL = false;
    bool m_IndicesInGL = false;
    bool m_IndicesDynamic = false;
};
