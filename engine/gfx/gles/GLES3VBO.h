#pragma once

#include <cstdint>
#include <vector>

#include "engine/gfx/VBO.h"

class GfxDeviceGLES;
class DataBufferGLES30;

// The GL ES 3 mesh buffer. Each of the four vertex streams keeps a CPU copy and a ring of up to three GL buffers taken
// from the data-buffer pool (DataBufferGLES30.h); the indices keep a CPU copy and one pooled index buffer. A buffer
// the GPU may still read (drawn this frame or the last) is never written in place: mapping a stream whose current
// buffer is in use moves to the next ring position, and new indices for an index buffer in use go into a fresh
// buffer. Quads and custom index lists are drawn from short-lived pool buffers. Every draw binds each channel to its
// stream's current buffer and marks the buffers it read as used. The GL context's thread only.
class GLES3VBO : public VBO {
public:
    explicit GLES3VBO(GfxDeviceGLES& device) : m_Device(device) {}
    ~GLES3VBO() override;

    void UpdateVertexData(const VertexDataRecord& data) override;
    void UpdateIndexData(const IndexDataRecord& data) override;
    void DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                 GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                           GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                           uint32_t drawVertexCount) override;
    // After a context loss: the GL names died with the context; buffers are made again from the CPU copies.
    void Recreate() override;
    // On a device that maps buffers (DeviceCaps::mapBuffersForDynamic) the stream's current ring buffer is mapped
    // whole, its old contents discarded, and the writer must write every vertex; otherwise the stream is written in
    // its CPU copy and uploaded whole into the current ring buffer when unmapped.
    bool MapVertexStream(VertexStreamMapping& mapping, int stream) override;
    // Every stream with channels keeps its copy, a static one too.
    bool CanMapVertexStream(int stream) const override {
        return stream >= 0 && stream < 4 && m_Slots[stream].channelMask != 0 && !m_Slots[stream].copy.empty();
    }
    void UnmapVertexStream(int stream) override;
    bool IsUsingSourceIndices() const override { return true; }
    // Never lost: after a context loss the device runs Recreate at once, which makes every buffer again from the
    // CPU copies.
    bool IsVertexBufferLost() const override { return false; }
    int GetRuntimeMemorySize() const override;

    // Returns every buffer to the pool and frees the CPU copies (also done by the destructor).
    void ReleaseBuffers();
    // The stream's current buffer as a transform-feedback target (binding class 2), marked written this frame: the
    // GPU skinning writes the skinned vertices there. 0 for a stream without vertices.
    unsigned GetTransformFeedbackBuffer(int stream);

    // For tests and the skinning: the stream's current ring position and its buffer there.
    int GetRingPosition(int stream) const { return m_Slots[stream & 3].ring; }
    const DataBufferGLES30* GetCurrentBuffer(int stream) const;
    const DataBufferGLES30* GetIndexBuffer() const { return m_IndexBuffer; }

private:
    struct StreamSlot {
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int ring = 0;
        DataBufferGLES30* buffers[3] = {nullptr, nullptr, nullptr};
        std::vector<uint8_t> copy;
        bool mappedInGL = false; // the current ring buffer is mapped (not the copy handed out)
    };
    // A vertex array object made for one set of channel bindings (key -1: the entry is empty).
    struct VertexArrayEntry {
        int key = -1;
        VertexChannelBindings bindings;
        unsigned vertexArray = 0;
    };
    // Returns the ring buffers to the pool and frees the stream copies; the index buffer stays.
    void ReleaseVertexBuffers();
    // Empties the vertex-array cache; the GL vertex arrays are deleted unless they died with the context.
    void EmptyVertexArrayCache(bool deleteArrays);
    uint32_t StreamBytes(const StreamSlot& slot) const { return m_VertexCount * slot.stride; }
    int StreamBufferClass(int stream) const { return GetVertexStreamMode(stream) == 2 ? 1 : 0; }
    void Draw(const VertexChannelBindings& channels, DataBufferGLES30* indexBuffer, uint32_t firstIndexByte,
              uint32_t indexCount, int topology, uint32_t vertexCount);

    GfxDeviceGLES& m_Device;
    StreamSlot m_Slots[4];
    VertexChannelDesc m_Channels[kShaderChannelCount] = {};
    uint32_t m_VertexCount = 0;
    std::vector<uint16_t> m_Indices;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    // Vertex arrays over this buffer's streams, emptied whenever its data or buffers change (a vertex array keeps
    // the buffers it was made over).
    VertexArrayEntry m_VertexArrays[8];
    int m_NextVertexArray = 0;
};
