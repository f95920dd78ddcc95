#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gfx/VertexData.h"

// The per-vertex attributes a mesh owns: up to six channels (position, normal, colour, uv, uv2, tangent) in up to
// four streams inside one 32-byte-aligned buffer with 16 spare bytes. The mesh decides which stream layout and which
// format layout it wants; this class only lays channels out, resizes with preservation and format conversion, and
// hands out (pointer, stride) iterators. One thread at a time; the owning mesh waits for the render thread first.

enum VertexFormat : uint8_t {
    kVertexFormatFloat = 0,
    kVertexFormatHalf = 1,
    kVertexFormatColor = 2,
    kVertexFormatByte = 3,
};

enum VertexChannelMask : uint32_t {
    kVertexChannelPosition = 0x01,
    kVertexChannelNormal = 0x02,
    kVertexChannelColor = 0x04,
    kVertexChannelUV = 0x08,
    kVertexChannelUV2 = 0x10,
    kVertexChannelTangent = 0x20,
    kVertexChannelAll = 0x3F,
};

struct ChannelInfo {
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0; // 0 = absent
    bool operator==(const ChannelInfo&) const = default;
};

struct StreamInfo {
    uint32_t channelMask = 0;
    uint32_t offset = 0; // bytes from the buffer start, a multiple of 16
    uint16_t frequency = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
    bool operator==(const StreamInfo&) const = default;
};
// The device's records have the same bytes, so the mesh hands its records over by copy.
static_assert(sizeof(ChannelInfo) == sizeof(VertexChannelDesc) && sizeof(StreamInfo) == sizeof(VertexStreamDesc));

struct VertexChannelFormat {
    uint8_t format = 0;
    uint8_t dimension = 0;
    bool operator==(const VertexChannelFormat&) const = default;
};
using VertexFormatLayout = VertexChannelFormat[kShaderChannelCount];
using VertexStreamsLayout = uint32_t[4];

extern const VertexStreamsLayout kVertexStreamsSingle;
extern const VertexStreamsLayout kVertexStreamsSplit;
// The float, half and byte format layouts.
extern VertexFormatLayout g_VertexFormatsFloat, g_VertexFormatsHalf, g_VertexFormatsByte;
void InitVertexFormatLayouts();

int GetVertexFormatSize(int format);

// (pointer, stride) of one channel; pointer null when the channel is absent.
template <class T> struct StrideIterator {
    T* pointer = nullptr;
    size_t stride = 0;
    T& operator[](size_t i) const { return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(pointer) + i * stride); }
    explicit operator bool() const { return pointer != nullptr; }
};

class VertexData {
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData& other);
    VertexData& operator=(const VertexData& other);

    void Deallocate();
    void Swap(VertexData& other);

    // Layout computation only; the buffer is not touched.
    void UpdateStreams(uint32_t channels, uint32_t vertexCount, const uint32_t* streams,
                       const VertexChannelFormat* formats);
    // Relayout and reallocate, keeping min(old, new) vertices of the channels present before and after.
    void Resize(uint32_t vertexCount, uint32_t channels, const uint32_t* streams, const VertexChannelFormat* formats);
    bool HasStreamLayout(const uint32_t* streams) const;
    bool HasChannelFormats(const VertexChannelFormat* formats) const;
    void GetChannelFormats(VertexFormatLayout& out) const;

    template <class T = uint8_t> StrideIterator<T> MakeChannelIterator(int channel) const {
        const ChannelInfo& info = m_Channels[channel];
        if (info.dimension == 0 || m_Data == nullptr)
            return {};
        const StreamInfo& stream = m_Streams[info.stream];
        return {reinterpret_cast<T*>(m_Data + stream.offset + info.offset), stream.stride};
    }

    // Checks a layout read from outside against itself and its data: every present channel lies inside its
    // stream's stride with a known format, the streams are in order, and the data holds every stream. Logs and
    // answers false otherwise.
    bool IsConsistent() const;

    // The most vertices a mesh holds: its indices are 16 bits.
    static constexpr uint32_t kMaxVertexCount = 65535;

    // Reads the stored form (see the transfer body in MeshTransfer.h) from already-decoded fields. A vertex count
    // over kMaxVertexCount is refused first; the stored layout is recomputed and must match the stored size; a
    // mismatch is refused (logged, object left empty).
    bool SetFromStored(uint32_t currentChannels, uint32_t vertexCount, const ChannelInfo* channels, size_t channelCount,
                       const StreamInfo* streams, size_t streamCount, const uint8_t* data, uint64_t dataSize);

    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() const { return m_Data; }
    const ChannelInfo& GetChannel(int c) const { return m_Channels[c]; }
    const ChannelInfo* GetChannelsInfo() const { return m_Channels; }
    const StreamInfo* GetStreamsInfo() const { return m_Streams; }
    const StreamInfo& GetStream(int s) const { return m_Streams[s]; }
    ChannelInfo* GetChannels() { return m_Channels; }
    StreamInfo* GetStreams() { return m_Streams; }
    bool HasChannel(int c) const { return m_Channels[c].dimension != 0; }

private:
    ChannelInfo m_Channels[kShaderChannelCount];
    StreamInfo m_Streams[4];
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

// Copies `vertexCount` vertices of the channels in `channels` between two layouts, converting half and byte to
// float and float to half and byte; other format changes log "Unsupported conversion of vertex formats" and leave
// that channel unwritten.
void CopyVertexChannels(uint32_t vertexCount, uint32_t channels, const ChannelInfo* srcChannels,
                        const StreamInfo* srcStreams, const uint8_t* srcData, const ChannelInfo* dstChannels,
                        const StreamInfo* dstStreams, uint8_t* dstData);
// Reads one channel of every vertex as `dimension` floats a vertex, whatever its stored format (a compressed
// layout's half or byte components are converted); an absent channel leaves `out` as it is.
void ReadChannelAsFloats(const VertexData& data, int channel, int dimension, float* out);
