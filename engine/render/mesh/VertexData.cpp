/*
 * Lays vertex channels out in up to four streams of one heap buffer and moves vertices between
 * such layouts. UpdateStreams computes the channel and stream records and the total size; Resize
 * and SetFromStored run it first and allocate afterwards. CopyVertexChannels does the copying and
 * format conversion for both Resize and ReadChannelAsFloats. Each object owns its buffer alone and
 * releases it with free, so copying duplicates the bytes and Swap exchanges ownership.
 */
#include "engine/render/mesh/VertexData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/math/HalfConverter.h"

// Each entry is the channel mask of one stream. UpdateStreams intersects it with the channels
// wanted, so a layout may name channels that a mesh lacks.
const VertexStreamsLayout kVertexStreamsSingle = {kVertexChannelAll, 0, 0, 0};
const VertexStreamsLayout kVertexStreamsSplit = {kVertexChannelPosition | kVertexChannelNormal | kVertexChannelTangent,
                                                 kVertexChannelColor | kVertexChannelUV | kVertexChannelUV2, 0, 0};

VertexFormatLayout g_VertexFormatsFloat, g_VertexFormatsHalf, g_VertexFormatsByte;

namespace {

// Filled at static initialisation as well, so code that runs before start-up (tests, tools) sees the tables.
struct VertexFormatLayoutsInit {
    VertexFormatLayoutsInit() { InitVertexFormatLayouts(); }
} g_VertexFormatLayoutsInit;

// Rounds up to a multiple of 32 with the spare bytes included: 24 data bytes take 64, and 0 still
// takes 32, so an empty buffer is not a null one. Returns null when the allocation fails. Resize
// repeats this rounding for its realloc and must be changed along with it.
uint8_t* AllocateVertexBuffer(uint64_t dataSize) {
    // 16 spare bytes after the data let vector loads run over the last vertex; aligned_alloc needs a multiple of
    // its alignment. Zero-filled so that no channel the caller never writes is uninitialised memory.
    const size_t size = size_t((dataSize + 16 + 31) & ~uint64_t(31));
    auto* data = static_cast<uint8_t*>(std::aligned_alloc(32, size));
    if (data != nullptr)
        std::memset(data, 0, size);
    return data;
}

// The lower bound matters for one value only: -128 / 127 is just below -1, so -128 and -127 both
// read as -1.
float ByteComponentToFloat(int8_t value) {
    // The device's signed normalized reading: max(v / 127, -1).
    return std::max(float(value) / 127.0f, -1.0f);
}

} // namespace

void InitVertexFormatLayouts() {
    // Pairs of format and component count in channel order: position, normal, colour, uv, uv2,
    // tangent. Position stays float in all three tables. With every channel present a vertex takes
    // 60, 40 or 32 bytes. The compressed normals have four components, which keeps each channel a
    // multiple of 4 bytes wide.
    const VertexChannelFormat floats[6] = {{0, 3}, {0, 3}, {2, 1}, {0, 2}, {0, 2}, {0, 4}};
    const VertexChannelFormat halves[6] = {{0, 3}, {1, 4}, {2, 1}, {1, 2}, {1, 2}, {1, 4}};
    const VertexChannelFormat bytes[6] = {{0, 3}, {3, 4}, {2, 1}, {1, 2}, {1, 2}, {3, 4}};
    std::copy(floats, floats + 6, g_VertexFormatsFloat);
    std::copy(halves, halves + 6, g_VertexFormatsHalf);
    std::copy(bytes, bytes + 6, g_VertexFormatsByte);
}

// Gives the bytes of one component, not of a channel. A colour counts as a single 4-byte
// component, and an unknown format gives 0.
int GetVertexFormatSize(int format) {
    static const int kSizes[4] = {4, 2, 4, 1};
    return format >= 0 && format < 4 ? kSizes[format] : 0;
}

VertexData::~VertexData() {
    Deallocate();
}

// The member initialisers have already set m_Data to null, so the Deallocate inside the assignment
// has nothing to free.
VertexData::VertexData(const VertexData& other) {
    *this = other;
}

VertexData& VertexData::operator=(const VertexData& other) {
    // Without this test, assigning an object to itself would free the buffer it is about to copy.
    if (this == &other)
        return *this;
    Deallocate();
    std::copy(other.m_Channels, other.m_Channels + 6, m_Channels);
    std::copy(other.m_Streams, other.m_Streams + 4, m_Streams);
    m_VertexSize = other.m_VertexSize;
    m_CurrentChannels = other.m_CurrentChannels;
    m_VertexCount = other.m_VertexCount;
    m_DataSize = other.m_DataSize;
    // A source without a buffer still passes on its layout, count and size, and m_Data stays null
    // from Deallocate.
    if (other.m_Data != nullptr) {
        m_Data = AllocateVertexBuffer(m_DataSize);
        std::memcpy(m_Data, other.m_Data, m_DataSize);
    }
    return *this;
}

// Only the buffer goes. The records, vertex count and data size keep their values, so a nonzero
// count does not prove that there is data; test the pointer.
void VertexData::Deallocate() {
    std::free(m_Data);
    m_Data = nullptr;
}

// No bytes move, so pointers taken from either object stay valid but now belong to the other one.
void VertexData::Swap(VertexData& other) {
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// Packs the wanted channels of each stream one behind the other and starts each stream at a
// multiple of 16. For 3 vertices with position, normal and uv as floats in the split layout,
// stream 0 has stride 24 and ends at 72, stream 1 starts at 80 with stride 8, and the data size is
// 80 + 24 = 104. Callers that need the old records or buffer must save them first, because the
// records are overwritten.
void VertexData::UpdateStreams(uint32_t channels, uint32_t vertexCount, const uint32_t* streams,
                               const VertexChannelFormat* formats) {
    m_CurrentChannels = 0;
    m_VertexSize = 0;
    m_VertexCount = vertexCount;
    uint64_t running = 0;
    for (int s = 0; s < 4; ++s) {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo();
        const uint32_t mask = streams[s] & channels & kVertexChannelAll;
        if (mask == 0)
            continue;
        m_CurrentChannels |= mask;
        stream.channelMask = mask;
        // Channels are placed in ascending channel number, each at the stride reached so far. Six
        // channels of at most four 4-byte components make 96 bytes, so the 8-bit offset and stride
        // suffice as long as no dimension exceeds 4.
        for (int c = 0; c < kShaderChannelCount; ++c) {
            if ((mask & (1u << c)) == 0)
                continue;
            ChannelInfo& info = m_Channels[c];
            info.stream = uint8_t(s);
            info.offset = stream.stride;
            info.format = formats[c].format;
            info.dimension = formats[c].dimension;
            stream.stride = uint8_t(stream.stride + GetVertexFormatSize(info.format) * info.dimension);
        }
        // Offsets and sizes in 64 bits: a count read from a file may be anything.
        running = (running + 15) & ~uint64_t(15);
        stream.offset = uint32_t(std::min<uint64_t>(running, UINT32_MAX));
        running += uint64_t(stream.stride) * vertexCount;
        m_VertexSize += stream.stride;
    }
    // A dimension of 0 is how the other methods recognise an absent channel, so records left from
    // an earlier layout must be cleared.
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo();
    // A total too large for 32 bits is clamped, not wrapped, so it cannot pass for a small one.
    m_DataSize = uint32_t(std::min<uint64_t>(running, UINT32_MAX));
}

void VertexData::Resize(uint32_t vertexCount, uint32_t channels, const uint32_t* streams,
                        const VertexChannelFormat* formats) {
    // The old records are needed after UpdateStreams has replaced them, both to compare the
    // layouts and to find the old vertices when copying.
    ChannelInfo oldChannels[6];
    StreamInfo oldStreams[4];
    std::copy(m_Channels, m_Channels + 6, oldChannels);
    std::copy(m_Streams, m_Streams + 4, oldStreams);
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    const uint32_t oldSize = m_DataSize;
    uint8_t* oldData = m_Data;

    UpdateStreams(channels, vertexCount, streams, formats);
    // Stream offsets take part in the comparison. With a single stream the offset stays 0 whatever
    // the count, while with several a new count tends to move the later streams, and then the
    // channels have to be copied one by one.
    const bool sameLayout =
        std::equal(m_Channels, m_Channels + 6, oldChannels) && std::equal(m_Streams, m_Streams + 4, oldStreams);
    if (oldData != nullptr && sameLayout) {
        // One stream in an unchanged layout: the vertices keep their place, so the buffer is reallocated where it
        // stands. realloc keeps no alignment promise, so a block it moves off the 32-byte grid is replaced.
        const size_t oldCapacity = size_t((uint64_t(oldSize) + 16 + 31) & ~uint64_t(31));
        const size_t capacity = size_t((uint64_t(m_DataSize) + 16 + 31) & ~uint64_t(31));
        auto* grown = static_cast<uint8_t*>(std::realloc(oldData, capacity));
        if (grown != nullptr && (reinterpret_cast<uintptr_t>(grown) & 31) == 0) {
            if (capacity > oldCapacity)
                std::memset(grown + oldCapacity, 0, capacity - oldCapacity);
            m_Data = grown;
            return;
        }
        // A successful realloc has already released the old block, so the moved one takes its
        // place as the source to copy and free. After a failed realloc the old block is still
        // valid and still owned here.
        if (grown != nullptr)
            oldData = grown;
        m_Data = AllocateVertexBuffer(m_DataSize);
        if (m_Data != nullptr)
            std::memcpy(m_Data, oldData, std::min(oldSize, m_DataSize));
        std::free(oldData);
        return;
    }
    m_Data = AllocateVertexBuffer(m_DataSize);
    // With no earlier buffer there is nothing to keep, and the vertices start as zeros.
    if (oldData == nullptr)
        return;
    {
        // The mask is limited to channels present both before and after, because an absent channel
        // has no meaningful record to copy through. Channels that are new in this layout stay
        // zero.
        CopyVertexChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldChannels, oldStreams,
                           oldData, m_Channels, m_Streams, m_Data);
    }
    std::free(oldData);
}

// Tests for a subset, not equality: each stream may hold fewer channels than the layout allows,
// and an object without channels matches any layout.
bool VertexData::HasStreamLayout(const uint32_t* streams) const {
    for (int s = 0; s < 4; ++s)
        if ((m_Streams[s].channelMask & ~streams[s]) != 0)
            return false;
    return true;
}

// Absent channels are skipped, so the wanted formats may name channels this object does not have.
bool VertexData::HasChannelFormats(const VertexChannelFormat* formats) const {
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if (m_Channels[c].dimension == 0)
            continue;
        if (m_Channels[c].format != formats[c].format || m_Channels[c].dimension != formats[c].dimension)
            return false;
    }
    return true;
}

// Absent channels come out with dimension 0, and UpdateStreams then gives them no bytes.
void VertexData::GetChannelFormats(VertexFormatLayout& out) const {
    for (int c = 0; c < kShaderChannelCount; ++c)
        out[c] = {m_Channels[c].format, m_Channels[c].dimension};
}

bool VertexData::IsConsistent() const {
    uint64_t previousEnd = 0;
    for (int s = 0; s < 4; ++s) {
        const StreamInfo& stream = m_Streams[s];
        if (stream.channelMask == 0)
            continue;
        // Streams must come in ascending order without overlap, though gaps are allowed. A stream
        // that ends at byte 72 lets the next one start at 80, the first multiple of 16 after it.
        if (stream.offset < previousEnd || (stream.offset & 15u) != 0) {
            ErrorString("Vertex data: streams overlap or are misaligned");
            return false;
        }
        // Computed in 64 bits so that a large count cannot wrap to an end that seems to fit.
        previousEnd = uint64_t(stream.offset) + uint64_t(stream.stride) * m_VertexCount;
        if (previousEnd > m_DataSize) {
            ErrorString("Vertex data: a stream passes the end of the data");
            return false;
        }
    }
    for (int c = 0; c < kShaderChannelCount; ++c) {
        const ChannelInfo& info = m_Channels[c];
        if (info.dimension == 0)
            continue;
        // The stream number is tested first because the later conditions index m_Streams with it.
        // The last condition checks the channel's end: three floats at offset 12 need a stride of
        // at least 24.
        if (info.stream >= 4 || info.format > kVertexFormatByte || info.dimension > 4 ||
            (m_Streams[info.stream].channelMask & (1u << c)) == 0 ||
            info.offset + GetVertexFormatSize(info.format) * info.dimension > m_Streams[info.stream].stride) {
            ErrorString("Vertex data: a channel lies outside its stream");
            return false;
        }
    }
    return true;
}

// Of the stored streams only the channel masks are used; offsets and strides are recomputed from
// the masks and the channel formats. The object is emptied before the checks, so each refusal
// leaves it empty.
bool VertexData::SetFromStored(uint32_t currentChannels, uint32_t vertexCount, const ChannelInfo* channels,
                               size_t channelCount, const StreamInfo* streams, size_t streamCount, const uint8_t* data,
                               uint64_t dataSize) {
    // A channel list of another length leaves the records as they were (a reload into a live object keeps its
    // channel formats for the recomputed layout); only the buffer and the streams start again.
    ChannelInfo keptChannels[kShaderChannelCount];
    std::copy(m_Channels, m_Channels + 6, keptChannels);
    Deallocate();
    *this = VertexData();
    // Indices are 16 bits, so no mesh has more vertices than they can name. The count is checked before anything
    // else: channels stored without components give a stream no stride, so the data's size alone would not bound a
    // count that preparing the mesh for rendering then lays out in full (gigabytes from a few hundred bytes).
    if (vertexCount > kMaxVertexCount) {
        ErrorString("Vertex data: the vertex count is larger than a mesh may hold");
        return false;
    }
    if (channelCount == 6)
        std::copy(channels, channels + 6, m_Channels);
    else
        std::copy(keptChannels, keptChannels + 6, m_Channels);
    VertexStreamsLayout layout = {0, 0, 0, 0};
    uint32_t unionMask = 0;
    if (streamCount == 4) {
        for (int s = 0; s < 4; ++s) {
            layout[s] = streams[s].channelMask;
            unionMask |= layout[s];
        }
    }
    // Channels whose stored format or dimension is impossible would make strides and reads go wrong.
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if (m_Channels[c].format > kVertexFormatByte || m_Channels[c].dimension > 4) {
            ErrorString("Vertex data: unknown vertex format or dimension");
            *this = VertexData();
            return false;
        }
    }
    // Stream masks, when present, decide the channels, and currentChannels is then ignored.
    // Without them the data is taken as one stream of plain floats holding currentChannels, and
    // the stored channel formats are not consulted.
    if (unionMask != 0) {
        VertexFormatLayout formats;
        GetChannelFormats(formats);
        UpdateStreams(unionMask, vertexCount, layout, formats);
    } else {
        UpdateStreams(currentChannels, vertexCount, kVertexStreamsSingle, g_VertexFormatsFloat);
    }
    uint64_t needed = 0;
    // Streams lie in ascending order, so the value kept from the last present one is the end of
    // the whole layout, gaps included.
    for (int s = 0; s < 4; ++s)
        if (m_Streams[s].channelMask != 0)
            needed = uint64_t(m_Streams[s].offset) + uint64_t(m_Streams[s].stride) * vertexCount;
    // The stored bytes are used as they are, so they must hold every stream of the recomputed layout.
    if (dataSize < needed || dataSize > UINT32_MAX || (dataSize > 0 && data == nullptr)) {
        ErrorString("Vertex data: the stored data is smaller than its layout");
        *this = VertexData();
        return false;
    }
    // Replaces the size UpdateStreams computed, so stored bytes beyond the layout are kept and
    // counted.
    m_DataSize = uint32_t(dataSize);
    m_Data = AllocateVertexBuffer(dataSize);
    if (dataSize > 0)
        std::memcpy(m_Data, data, size_t(dataSize));
    return true;
}

// Walks one channel at a time through all vertices. The mask must name only channels present in
// both layouts, and the two buffers must not overlap, since the bytes are moved with memcpy.
void CopyVertexChannels(uint32_t vertexCount, uint32_t channels, const ChannelInfo* srcChannels,
                        const StreamInfo* srcStreams, const uint8_t* srcData, const ChannelInfo* dstChannels,
                        const StreamInfo* dstStreams, uint8_t* dstData) {
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if ((channels & (1u << c)) == 0)
            continue;
        const ChannelInfo& si = srcChannels[c];
        const ChannelInfo& di = dstChannels[c];
        const size_t srcStride = srcStreams[si.stream].stride;
        const size_t dstStride = dstStreams[di.stream].stride;
        const uint8_t* src = srcData + srcStreams[si.stream].offset + si.offset;
        uint8_t* dst = dstData + dstStreams[di.stream].offset + di.offset;
        // Only components that both sides have are read. A half normal of four components going to
        // three floats uses the first three and drops the fourth.
        const int common = std::min(si.dimension, di.dimension);
        // Equal formats are copied as raw bytes. Where the destination has more components than
        // the source, the extra ones keep what the buffer already held.
        if (si.format == di.format) {
            const size_t bytes = size_t(GetVertexFormatSize(si.format)) * size_t(common);
            for (uint32_t v = 0; v < vertexCount; ++v)
                std::memcpy(dst + v * dstStride, src + v * srcStride, bytes);
        } else if (di.format == kVertexFormatFloat &&
                   (si.format == kVertexFormatHalf || si.format == kVertexFormatByte)) {
            for (uint32_t v = 0; v < vertexCount; ++v) {
                float out[4] = {0, 0, 0, 0};
                for (int k = 0; k < common; ++k) {
                    if (si.format == kVertexFormatHalf) {
                        uint16_t half;
                        std::memcpy(&half, src + v * srcStride + size_t(k) * 2, 2);
                        out[k] = HalfToFloat(half);
                    } else {
                        out[k] = ByteComponentToFloat(int8_t(src[v * srcStride + size_t(k)]));
                    }
                }
                // Writes the destination's full width, so components the source lacks become 0
                // here.
                std::memcpy(dst + v * dstStride, out, size_t(di.dimension) * 4);
            }
        } else if (si.format == kVertexFormatFloat &&
                   (di.format == kVertexFormatHalf || di.format == kVertexFormatByte)) {
            // Kept though a strict reading logs and drops these: frozen meshes are relaid from floats into this layout.
            // Into a compressed layout: halves, or signed bytes normalized to -1..1 (rounded, clamped); components
            // the source lacks are 0.
            HalfConverter& halves = GetHalfConverter();
            for (uint32_t v = 0; v < vertexCount; ++v) {
                float in[4] = {0, 0, 0, 0};
                std::memcpy(in, src + v * srcStride, size_t(common) * 4);
                uint8_t* out = dst + v * dstStride;
                for (int k = 0; k < di.dimension; ++k) {
                    if (di.format == kVertexFormatHalf) {
                        const uint16_t half = halves.ConvertFloatToHalf(in[k]);
                        std::memcpy(out + size_t(k) * 2, &half, 2);
                    } else {
                        // NaN passes through clamp unchanged and has no integer value, so it
                        // becomes 0 first. Rounding goes away from zero at the half: 0.5 * 127 =
                        // 63.5 gives 64. The lowest value written is -127, for -1.
                        const float clamped = std::isnan(in[k]) ? 0.0f : std::clamp(in[k], -1.0f, 1.0f);
                        out[k] = uint8_t(int8_t(std::lround(clamped * 127.0f)));
                    }
                }
            }
        } else {
            // Reached once per channel, not per vertex, and the loop goes on with the remaining
            // channels.
            ErrorString("Unsupported conversion of vertex formats");
        }
    }
}

// The out array needs room for vertex count times dimension floats, and dimension may be at most
// 4. If more components are asked for than are stored, a compressed channel fills the extra ones
// with 0 while a float channel leaves them untouched. The colour format has no conversion to
// float, so it is logged and out stays as it was.
void ReadChannelAsFloats(const VertexData& data, int channel, int dimension, float* out) {
    const ChannelInfo& info = data.GetChannel(channel);
    if (info.dimension == 0 || data.GetDataPtr() == nullptr)
        return;
    // Describes the caller's array as a layout of one stream holding this one channel, so that
    // CopyVertexChannels can write straight into it. A dimension of 3 gives a stride of 12 bytes.
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[4];
    channels[channel] = ChannelInfo{0, 0, kVertexFormatFloat, uint8_t(dimension)};
    streams[0].channelMask = 1u << channel;
    streams[0].stride = uint8_t(dimension * 4);
    CopyVertexChannels(data.GetVertexCount(), 1u << channel, data.GetChannelsInfo(), data.GetStreamsInfo(),
                       data.GetDataPtr(), channels, streams, reinterpret_cast<uint8_t*>(out));
}
