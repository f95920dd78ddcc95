/*
 * Keeps vertex data in one CPU allocation and answers pointers, strides and offsets into it.
 * Buffering selects streams by their mode, packs them into a new layout, zeroes the memory and
 * then copies what the source really holds; the mapping and pointer methods read that layout
 * afterwards. Stream modes therefore have to be set before the data is buffered, and a later
 * buffering may move the memory and leave earlier pointers dangling.
 */
#include "engine/gfx/BufferedVBO.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/log/Log.h"

bool VBO::MapVertexStream(VertexStreamMapping&, int) {
    return false;
}

void VBO::UnmapVertexStream(int stream) {
    if (stream >= 0 && stream < 4)
        m_StreamMapped[stream] = 0;
}

void VBO::SetVertexStreamMode(int stream, int mode) {
    if (stream >= 0 && stream < 4)
        m_StreamModes[stream] = uint8_t(mode);
}

// A mode set on a stream without channels does not count, since such a stream describes no vertex
// data.
bool VBO::HasStreamWithMode(int mode) const {
    for (int s = 0; s < 4; ++s)
        if (m_StreamModes[s] == mode && m_Streams[s].channelMask != 0)
            return true;
    return false;
}

BufferedVBO::~BufferedVBO() {
    UnbufferVertexData();
}

// Zeroing the allocated size makes the next buffering allocate again, as it needs at least 16
// bytes. The layout and vertex count stay, so the null pointer is what tells the mapping and
// pointer methods that the copy is gone.
void BufferedVBO::UnbufferVertexData() {
    std::free(m_Data);
    m_Data = nullptr;
    m_DataSize = 0;
    m_Allocated = 0;
}

void BufferedVBO::BufferVertexData(const VertexDataRecord& data) {
    const bool copy[3] = {true, true, true};
    BufferWithTable(data, copy);
}

void BufferedVBO::BufferDynamicVertexData(const VertexDataRecord& data) {
    // Entry 0 is false: streams of mode 0 get no room in this copy and their descriptions are
    // cleared.
    const bool copy[3] = {false, true, true};
    BufferWithTable(data, copy);
}

void BufferedVBO::BufferWithTable(const VertexDataRecord& data, const bool copy[3]) {
    std::copy(data.channels, data.channels + kShaderChannelCount, m_Channels);
    const uint64_t count = uint64_t(std::max(data.vertexCount, 0));
    uint64_t total = 0;
    uint32_t sourceOffsets[4] = {};
    for (int s = 0; s < 4; ++s) {
        const VertexStreamDesc& stream = data.streams[s];
        const uint8_t mode = m_StreamModes[s];
        // The mode is range-checked first because it indexes a table of three.
        if (mode > 2 || !copy[mode] || stream.channelMask == 0) {
            m_BufferedStreams[s] = VertexStreamDesc();
            continue;
        }
        m_BufferedStreams[s] = stream;
        sourceOffsets[s] = stream.offset;
        m_BufferedStreams[s].offset = uint32_t(total);
        // Rounds the end up to a multiple of 16: three vertices of stride 20 take 60 bytes, so the
        // next stream starts at 64. The 64-bit count widens the product, so the size test below
        // sees the true total.
        total = (total + stream.stride * count + 15u) & ~uint64_t(15u);
    }
    // The limit leaves room to add the 16 spare bytes and round up to 32 without wrapping 32 bits.
    if (total > 0x7FFFFFF0u) {
        ErrorString("Vertex data is too large for a vertex buffer");
        total = 0;
        for (VertexStreamDesc& stream : m_BufferedStreams)
            stream = VertexStreamDesc();
    }
    // Memory of the same size is reused, so buffering equal layouts again does not allocate.
    if (total + 16 != m_Allocated) {
        std::free(m_Data);
        m_Allocated = uint32_t(total + 16);
        // aligned_alloc wants a size that is a multiple of the alignment, so 80 bytes are
        // requested as 96.
        m_Data = static_cast<uint8_t*>(std::aligned_alloc(32, (m_Allocated + 31u) & ~31u));
    }
    // Zeroed so a stream the caller's data does not hold (and the spare bytes) are never uninitialised.
    std::memset(m_Data, 0, m_Allocated);
    m_DataSize = uint32_t(total);
    m_VertexCount = uint32_t(count);
    // The buffer's own streams are those of the copy, which is what the device's storage is filled from.
    std::copy(m_BufferedStreams, m_BufferedStreams + 4, m_Streams);
    // Without source data the new layout and the zeroed memory remain, and a mapping can fill
    // them.
    if (data.data == nullptr)
        return;
    for (int s = 0; s < 4; ++s) {
        if (m_BufferedStreams[s].channelMask == 0)
            continue;
        const uint64_t bytes = m_BufferedStreams[s].stride * count;
        if (uint64_t(sourceOffsets[s]) + bytes > uint64_t(std::max(data.dataSize, 0))) {
            ErrorString("Vertex data is shorter than its streams; the stream is left empty");
            continue;
        }
        std::memcpy(m_Data + m_BufferedStreams[s].offset, data.data + sourceOffsets[s], size_t(bytes));
    }
}

bool BufferedVBO::CanMapVertexStream(int stream) const {
    return stream >= 0 && stream < 4 && m_StreamModes[stream] != 0 && m_Data != nullptr;
}

bool BufferedVBO::MapVertexStream(VertexStreamMapping& mapping, int stream) {
    if (!CanMapVertexStream(stream))
        return false;
    mapping.data = m_Data + m_BufferedStreams[stream].offset;
    mapping.channelMask = m_BufferedStreams[stream].channelMask;
    mapping.stride = m_BufferedStreams[stream].stride;
    mapping.vertexCount = m_VertexCount;
    m_StreamMapped[stream] = 1;
    return true;
}

void BufferedVBO::UnmapVertexStream(int stream) {
    VBO::UnmapVertexStream(stream);
}

uint8_t* BufferedVBO::GetStreamPointer(int stream) const {
    if (m_Data == nullptr || stream < 0 || stream >= 4)
        return nullptr;
    return m_Data + m_BufferedStreams[stream].offset;
}

uint8_t* BufferedVBO::GetChannelPointer(int channel, int& stride) const {
    stride = 0;
    if (channel < 0 || channel >= kShaderChannelCount || m_Channels[channel].dimension == 0 || m_Data == nullptr)
        return nullptr;
    const VertexStreamDesc& stream = m_BufferedStreams[m_Channels[channel].stream & 3];
    stride = stream.stride;
    return m_Data + stream.offset + m_Channels[channel].offset;
}

void BufferedVBO::GetChannelPointers(void* pointers[kShaderChannelCount], int strides[kShaderChannelCount]) const {
    for (int c = 0; c < kShaderChannelCount; ++c)
        pointers[c] = GetChannelPointer(c, strides[c]);
}

// Works from the layout alone, so it still answers after the copy is freed. An absent channel gets
// offset 0, which a present one can have too; the channel's dimension tells them apart.
void BufferedVBO::GetChannelOffsets(uintptr_t offsets[kShaderChannelCount], int strides[kShaderChannelCount]) const {
    for (int c = 0; c < kShaderChannelCount; ++c) {
        strides[c] = 0;
        offsets[c] = 0;
        if (m_Channels[c].dimension == 0)
            continue;
        const VertexStreamDesc& stream = m_BufferedStreams[m_Channels[c].stream & 3];
        strides[c] = stream.stride;
        offsets[c] = stream.offset + m_Channels[c].offset;
    }
}

void BufferedVBO::CopyChannelData(int channel, void* destination) const {
    int stride = 0;
    const uint8_t* source = GetChannelPointer(channel, stride);
    if (source == nullptr || m_VertexCount == 0)
        return;
    const VertexChannelDesc& c = m_Channels[channel];
    static const int kFormatSize[4] = {4, 2, 1, 1};
    // Format 2 takes 4 bytes whatever its dimension; the others multiply, so format 0 with
    // dimension 3 takes 12.
    const int elementSize = c.format == 2 ? 4 : kFormatSize[c.format & 3] * c.dimension;
    // The channel's bytes run contiguously from its offset within the buffered data (stride x count in all).
    const size_t bytes = size_t(m_VertexCount) * size_t(elementSize);
    const size_t available = size_t(m_Data + m_DataSize - source);
    std::memcpy(destination, source, std::min(bytes, available));
}
