#pragma once

#include <cstdint>

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/VertexData.h"


// Where a mapped stream's vertices are written: its first vertex, its channels, stride and vertex count.
struct VertexStreamMapping {
    void* data = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

// A device vertex buffer: the vertex streams and 16-bit indices of one mesh. Every buffer sits in its device's
// buffer list from creation (CreateVBO) to deletion (DeleteVBO), so a context loss can recreate them all.
class VBO {
public:
    VBO() = default;
    virtual ~VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    virtual void UpdateVertexData(const VertexDataRecord& data) = 0;
    virtual void UpdateIndexData(const IndexDataRecord& data) = 0;
    virtual void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                         GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                   GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                   uint32_t drawVertexCount) = 0;
    virtual void Recreate() {}
    // Write access to one stream's vertices; UnmapVertexStream hands them to the device. False when the buffer
    // cannot map the stream (the base never can).
    virtual bool MapVertexStream(VertexStreamMapping& mapping, int stream);
    virtual void UnmapVertexStream(int stream);
    // A buffer that maps through another object (the threaded client's) may answer for it.
    virtual bool IsVertexStreamMapped(int stream) const {
        return stream >= 0 && stream < 4 && m_StreamMapped[stream] != 0;
    }
    // True when the vertex (index) data must be uploaded again.
    virtual bool IsVertexBufferLost() const = 0;
    virtual bool IsIndexBufferLost() const { return false; }
    // True when draws read vertices (indices) from CPU memory.
    virtual bool IsUsingSourceVertices() const { return false; }
    virtual bool IsUsingSourceIndices() const { return false; }
    virtual void UnloadSourceVertices() {}
    virtual void SetSkipVertexCopy(bool) {}
    // Mode of a stream: 0 static, 1 keeps its CPU copy after upload, 2 rewritten often (dynamic storage).
    virtual void SetVertexStreamMode(int stream, int mode);
    virtual void SetIndicesDynamic(bool dynamic) { m_IndicesDynamic = dynamic; }
    virtual int GetRuntimeMemorySize() const { return 0; }
    virtual void MarkBuffersLost() {}
    virtual void EmptyVBOHook() {}
    // Kept after the fixed operations above. Whether MapVertexStream would give the stream, asked without mapping
    // it (mapping may discard the contents): a static stream some buffers can map and others cannot.
    virtual bool CanMapVertexStream(int) const { return false; }

    // A byte the buffer's creator may set after CreateVBO (a mesh hands over its buffer flag); no device here
    // reads it.
    void SetFlag(uint8_t flag) { m_Flag = flag; }
    uint8_t GetFlag() const { return m_Flag; }

    int GetVertexStreamMode(int stream) const { return stream >= 0 && stream < 4 ? m_StreamModes[stream] : 0; }
    bool AreIndicesDynamic() const { return m_IndicesDynamic; }
    // Some stream with channels is in `mode`.
    bool HasStreamWithMode(int mode) const;

    // The list the buffer is linked into (its device's), null while unlisted.
    void* GetOwnerList() const { return m_List; }

private:
    // The buffer's place in its device's list comes first.
    friend class GfxDevice;
    VBO* m_Prev = nullptr;
    VBO* m_Next = nullptr;
    void* m_List = nullptr;

protected:
    VertexStreamDesc m_Streams[4];
    uint8_t m_StreamModes[4] = {0, 0, 0, 0};
    uint8_t m_StreamMapped[4] = {0, 0, 0, 0};
    uint8_t m_Flag = 0;
    bool m_IndicesDynamic = false;
};
