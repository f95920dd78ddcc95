#pragma once

#include <cstdint>

#include "engine/gfx/VBO.h"

// A vertex buffer that keeps a CPU copy of its vertex data: the streams of the caller's vertex data one after the
// other, each on a 16-byte boundary, with 16 spare bytes (32-byte aligned). The GL ES 2 buffer derives from it and
// draws from the copy when small dynamic data stays in client memory. Mapping a stream gives a pointer into the copy.
class BufferedVBO : public VBO {
public:
    BufferedVBO() = default;
    ~BufferedVBO() override;

    bool MapVertexStream(VertexStreamMapping& mapping, int stream) override;
    void UnmapVertexStream(int stream) override;
    // The copy holds no static stream (mode 0) to map.
    bool CanMapVertexStream(int stream) const override;
    void UnloadSourceVertices() override { UnbufferVertexData(); }
    int GetRuntimeMemorySize() const override { return int(m_Allocated); }
    // Derived buffers drop the API storage of their dynamic streams.
    virtual void MarkDynamicStreamsLost() {}

    // Copies the channels and the streams whose mode the table allows (copy[mode]). A stream the caller's data does
    // not hold is left zeroed with an error rather than read past the data.
    void BufferVertexData(const VertexDataRecord& data);
    void BufferDynamicVertexData(const VertexDataRecord& data);
    void UnbufferVertexData();

    uint8_t* GetStreamPointer(int stream) const;
    // The channel's first element in the copy and the stream's stride; null and 0 for an absent channel.
    uint8_t* GetChannelPointer(int channel, int& stride) const;
    void GetChannelPointers(void* pointers[kShaderChannelCount], int strides[kShaderChannelCount]) const;
    void GetChannelOffsets(uintptr_t offsets[kShaderChannelCount], int strides[kShaderChannelCount]) const;
    // Copies vertex count x the channel's size bytes of a channel's stream, from the channel's offset on.
    void CopyChannelData(int channel, void* destination) const;

    uint8_t* GetCopy() const { return m_Data; }
    int GetDataSize() const { return int(m_DataSize); }
    int GetVertexCount() const { return int(m_VertexCount); }
    const VertexChannelDesc& GetChannel(int channel) const { return m_Channels[channel]; }
    const VertexStreamDesc& GetStream(int stream) const { return m_BufferedStreams[stream]; }

protected:
    void BufferWithTable(const VertexDataRecord& data, const bool copy[3]);

    // The channels and streams of the last buffered vertex data, stream offsets rewritten for the copy.
    VertexChannelDesc m_Channels[kShaderChannelCount];
    VertexStreamDesc m_BufferedStreams[4];
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_Allocated = 0;
};
