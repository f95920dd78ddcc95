/*
 * Turns mesh data and CPU-built geometry into Metal draw calls. Mesh buffers are filled by the
 * update methods and stay until the next update, while dynamic chunks, immediate vertices and
 * transient indices are written into ring buffers. Ring writers share one protocol: reserve a
 * range, write through the returned pointer, bind or draw at its byte offset, and advance the
 * ring's used count so that the next reservation starts behind it. Draws first bind their vertex
 * streams, then choose a layout and set the draw state, and encode nothing when that setup fails.
 */
#include "engine/gfx/metal/MetalVBO.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "engine/gfx/metal/MetalContext.h"
#include "engine/gfx/metal/MetalVertexLayouts.h"

namespace {

// Returns the buffer to keep: the same one, rewritten in place, when its length already matches,
// otherwise a new one. Callers must store the result, since it can be a different buffer, or null
// when a new one is needed and there is no device. With null bytes a new buffer's content is not
// set and a reused one keeps what it held.
std::shared_ptr<metal::Buffer> UpdateMetalBuffer(std::shared_ptr<metal::Buffer> buffer, bool forceNew,
                                                 const void* bytes, size_t length) {
    metal::Device* device = GetMetalDevice();
    if (!buffer || forceNew || buffer->length() != length) {
        if (device == nullptr)
            return nullptr;
        return bytes != nullptr ? device->newBufferWithBytes(bytes, length, 0) : device->newBufferWithLength(length, 0);
    }
    if (bytes != nullptr)
        std::memcpy(buffer->contents(), bytes, length);
    return buffer;
}

void AddDrawStats(GfxDeviceMetal& device, int primitives, int vertices) {
    device.Stats().AddDraw(primitives, primitives, vertices);
}

} // namespace

// Rebuilds all that later draws need from the record: buffers, stream descriptions, channels and
// packed strides. The strides take one byte per stream, stream 0 lowest, so strides of 32 and 16
// in streams 0 and 1 give 0x1020. An empty stream leaves its byte 0.
void MetalVBO::UpdateVertexData(const VertexDataRecord& data) {
    m_StreamStrides = 0;
    for (int s = 0; s < 4; ++s) {
        m_Streams[s] = data.streams[s];
        // The length is computed in 64 bits so that a large vertex count times stride cannot wrap
        // and slip through the bounds test below.
        const int64_t length = int64_t(data.vertexCount) * data.streams[s].stride;
        // A stream the record's data does not hold is left empty rather than read past the caller's memory.
        const bool inside =
            data.data != nullptr && length > 0 && int64_t(data.streams[s].offset) + length <= data.dataSize;
        if (inside) {
            m_VertexBuffers[s] =
                UpdateMetalBuffer(m_VertexBuffers[s], false, data.data + data.streams[s].offset, size_t(length));
            m_StreamStrides |= uint32_t(data.streams[s].stride) << (8 * s);
        } else {
            m_VertexBuffers[s].reset();
        }
    }
    std::memcpy(m_Channels, data.channels, sizeof(m_Channels));
    m_VertexCount = data.vertexCount;
}

// Indices are 16-bit, so the byte length is twice the count. Empty input drops the buffer and sets
// m_IndexBytes to 0, which makes DrawVBO return without a message.
void MetalVBO::UpdateIndexData(const IndexDataRecord& data) {
    if (data.indices == nullptr || data.count <= 0) {
        m_IndexBuffer.reset();
        m_IndexBytes = 0;
        return;
    }
    m_IndexBuffer = UpdateMetalBuffer(m_IndexBuffer, false, data.indices, size_t(data.count) * 2);
    m_IndexBytes = m_IndexBuffer ? int(m_IndexBuffer->length()) : 0;
}

// Binds what the draw reads and reports whether it may be encoded; callers must skip the draw on
// false. Stream s goes to buffer index s, and empty streams are passed over. The layout depends on
// the mesh's channels and strides as well as the shader's bindings, so it is looked up for each
// draw.
bool MetalVBO::SetupStreams(const VertexChannelBindings& channels) {
    for (int s = 0; s < 4; ++s)
        if (m_VertexBuffers[s])
            m_Device.SetVertexStream(m_VertexBuffers[s], 0, s);
    const MetalVertexLayout* layout = m_Device.GetVertexLayoutMetal(channels, m_Channels, m_StreamStrides);
    if (layout != nullptr && layout->usesConstantColor)
        m_Device.BindConstantColorStream();
    return m_Device.SetupDrawState(layout, channels);
}

// Draws a range of the mesh's own indices. The range start is in bytes but the length is in
// indices, and the bounds check works in 64 bits: a count of 0x80000000 would double to 0 in 32
// bits and pass, but here it is refused.
void MetalVBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t) {
    if (m_IndexBytes == 0)
        return;
    if (!m_VertexBuffers[0] || !m_IndexBuffer) {
        PrintfConsole("metal: VB or IB is null\n");
        return;
    }
    // A range past the mesh's indices is refused instead of handed to the GPU.
    if (uint64_t(firstIndexByte) + uint64_t(indexCount) * 2 > uint64_t(m_IndexBytes)) {
        ErrorString("metal: index range passes the mesh's indices; draw skipped");
        return;
    }
    if (!SetupStreams(channels))
        return;
    MetalFrameState& s = GetMetalFrameState();
    if (topology == kPrimitiveQuads) {
        // Quads become triangles in the transient index ring, in pieces of at most the ring's reservation.
        const uint16_t* quads = reinterpret_cast<const uint16_t*>(m_IndexBuffer->contents() + firstIndexByte);
        // One to three indices left over after the last whole quad are dropped.
        uint32_t quadsLeft = indexCount / 4;
        while (quadsLeft > 0) {
            int reserved = 0;
            uint8_t* out = m_Device.ReserveTransientIndices(
                int(std::min<uint32_t>(quadsLeft * 6, kMetalTransientIndexLimit)), reserved);
            if (out == nullptr)
                return;
            // The reservation comes back in bytes, and a quad needs six 2-byte indices, hence 12.
            // For 20000 quads the first pass is held to 64000 indices, or 128000 bytes, which fits
            // 10666 quads; the second pass draws the other 9334.
            const uint32_t quadsNow = std::min<uint32_t>(quadsLeft, uint32_t(reserved) / 12);
            uint16_t* end =
                ConvertQuadsToTriangles(reinterpret_cast<uint16_t*>(out), size_t(reserved), quads, quadsNow);
            // The offset is worked out from the pointer that was handed out, against the start of
            // the record's buffer, because the draw call takes a byte offset. The record is
            // fetched after the reservation, which may have just made its buffer.
            MetalRingBuffer& ring = m_Device.CurrentTransientIndexRecord();
            const int written = int(reinterpret_cast<uint8_t*>(end) - out);
            const size_t offset = size_t(out - ring.buffer->contents());
            // The reservation itself does not claim the space for the caller; without this step
            // the next piece would overwrite indices the GPU has yet to read.
            ring.used += written;
            s.encoder->drawIndexedPrimitives(MetalPrimitiveType(topology), written / 2, 0, ring.buffer, offset);
            quads += quadsNow * 4;
            quadsLeft -= quadsNow;
        }
    } else {
        s.encoder->drawIndexedPrimitives(MetalPrimitiveType(topology), int(indexCount), 0, m_IndexBuffer,
                                         firstIndexByte);
    }
    // The vertex figure is the whole mesh's count, even when the index range uses a part of it.
    AddDrawStats(m_Device, MetalPrimitiveCount(int(indexCount), topology), m_VertexCount);
}

// Draws the mesh's vertices with the caller's indices. These are copied into the transient ring,
// so the caller's array may be reused as soon as this returns.
void MetalVBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t) {
    if (!m_VertexBuffers[0]) {
        PrintfConsole("metal: VB is null\n");
        return;
    }
    if (indices == nullptr || indexCount == 0)
        return;
    // Counts above one reservation are drawn in pieces that keep whole primitives (lists only; strips cannot be
    // split and are refused beyond the limit rather than cut short).
    const uint32_t unit = topology == kPrimitiveTriangles || topology == kPrimitiveQuads ? 3
                          : topology == kPrimitiveLines                                  ? 2
                          : topology == kPrimitivePoints                                 ? 1
                                                                                         : 0;
    if (indexCount > kMetalTransientIndexLimit && unit == 0) {
        ErrorString("metal: custom indexed strip longer than 64000 indices; draw skipped");
        return;
    }
    uint32_t done = 0;
    while (done < indexCount) {
        uint32_t now = std::min<uint32_t>(indexCount - done, kMetalTransientIndexLimit);
        // Trims every piece but the last to a multiple of the unit. For 90000 triangle indices the
        // first piece is cut from 64000 to 63999 and the second holds the remaining 26001, so no
        // triangle is split between two draws.
        if (unit != 0 && now < indexCount - done)
            now -= now % unit;
        int reserved = 0;
        uint8_t* out = m_Device.ReserveTransientIndices(int(now), reserved);
        if (out == nullptr)
            return;
        std::memcpy(out, indices + done, size_t(now) * 2);
        if (!SetupStreams(channels))
            return;
        MetalRingBuffer& ring = m_Device.CurrentTransientIndexRecord();
        const size_t offset = size_t(out - ring.buffer->contents());
        GetMetalFrameState().encoder->drawIndexedPrimitives(MetalPrimitiveType(topology), int(now), 0, ring.buffer,
                                                            offset);
        // Advanced after the draw is encoded, so a piece whose setup failed leaves its space to
        // the next reservation.
        ring.used += RoundUp64(int(now) * 2);
        done += now;
    }
    AddDrawStats(m_Device, MetalPrimitiveCount(int(indexCount), topology), m_VertexCount);
}

// Hands out the shared buffer's own memory, so writes through it need no upload and unmapping has
// nothing to do. The pointer must not be kept past an UpdateVertexData call, which can replace or
// drop the buffer. Mask and stride are those of the last update.
bool MetalVBO::MapVertexStream(VertexStreamMapping& mapping, int stream) {
    if (stream < 0 || stream >= 4 || !m_VertexBuffers[stream]) {
        PrintfConsole("metal: attempt to map null vertex buffer\n");
        return false;
    }
    mapping.data = m_VertexBuffers[stream]->contents();
    mapping.channelMask = m_Streams[stream].channelMask;
    mapping.stride = m_Streams[stream].stride;
    mapping.vertexCount = uint32_t(m_VertexCount);
    return true;
}

// Unpacks the stride bytes and charges every vertex their sum. With 1000 vertices, strides of 32
// and 16 and 3000 indices this gives 6000 + 48000 = 54000 bytes.
int MetalVBO::GetRuntimeMemorySize() const {
    int strides = 0;
    for (int s = 0; s < 4; ++s)
        strides += int((m_StreamStrides >> (8 * s)) & 0xFFu);
    return m_IndexBytes + m_VertexCount * strides;
}

// --- Dynamic buffer -----------------------------------------------------------------------------------------------
DynamicMetalVBO::DynamicMetalVBO(GfxDeviceMetal& device) : m_Device(device) {
    metal::Device* api = GetMetalDevice();
    for (int i = 0; i < 3; ++i) {
        if (api == nullptr)
            break;
        m_VertexRing[i].buffer = api->newBufferWithLength(1048576, 0);
        m_VertexRing[i].capacity = 1048576;
        m_IndexRing[i].buffer = api->newBufferWithLength(65536, 0);
        m_IndexRing[i].capacity = 65536;
    }
    // The second remainder keeps the index within 0 to 2 for a negative frame number too: frame 7
    // uses record 1, and frame -1 goes from -1 to 2.
    const int frame = GetMetalFrameState().currentFrame.load();
    m_CurrentVertexRing = &m_VertexRing[((frame % 3) + 3) % 3];
    m_CurrentIndexRing = &m_IndexRing[((frame % 3) + 3) % 3];
    // Made in the middle of a frame: the records in use are that frame's, so they are not written again before
    // it completes.
    m_CurrentVertexRing->frame = m_CurrentIndexRing->frame = frame;
}

// Both rings get the same frame number. A chunk's offsets count from the start of the current
// records, so a chunk has to be drawn before those records change.
void DynamicMetalVBO::BeginFrame(int frame) {
    BeginRingFrame(m_VertexRing, m_CurrentVertexRing, frame);
    BeginRingFrame(m_IndexRing, m_CurrentIndexRing, frame);
}

bool GfxDeviceMetal::DynamicVBOGivesChunks() {
    return GetMetalDevice() != nullptr;
}

// Starts a chunk: the caller writes through the returned pointers, then calls ReleaseChunk with
// the real counts, then DrawChunk. The ring's used count does not move here, so no other
// reservation may be made from these rings before the release. The pointers must not be used when
// this returns false.
bool DynamicMetalVBO::GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, int renderMode,
                               void*& outVertices, void*& outIndices) {
    m_ChunkLocked = true;
    m_ChunkRenderMode = renderMode;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = GetDefaultVertexStride(channelMask);
    // A request for 0 vertices reserves 8, and a negative one counts as none. The result is also
    // the limit that ReleaseChunk cuts to.
    m_ReservedVertices = maxVertices == 0 ? 8 : std::max(0, maxVertices);
    uint8_t* vertices = ReserveRing(*m_CurrentVertexRing, int(m_ChunkStride) * m_ReservedVertices);
    if (vertices == nullptr)
        return false;
    m_ChunkVertexOffset = m_CurrentVertexRing->used;
    outVertices = vertices;
    outIndices = nullptr;
    m_ReservedIndices = 0;
    // Modes 1 and 2 draw without indices from the caller: a plain strip, and quads through the
    // device's shared index buffer. They get a null index pointer even when indices were asked
    // for.
    if (maxIndices > 0 && renderMode != 1 && renderMode != 2) {
        uint8_t* indices = ReserveRing(*m_CurrentIndexRing, maxIndices * 2);
        if (indices == nullptr)
            return false;
        m_ChunkIndexOffset = m_CurrentIndexRing->used;
        m_ReservedIndices = maxIndices;
        outIndices = indices;
    }
    return true;
}

void DynamicMetalVBO::ReleaseChunk(int actualVertices, int actualIndices) {
    m_ChunkLocked = false;
    // Counts beyond the reservation are cut to it: nothing past what was reserved is ever drawn.
    actualVertices = std::clamp(actualVertices, 0, m_ReservedVertices);
    actualIndices = std::clamp(actualIndices, 0, m_ReservedIndices);
    m_ChunkVertexCount = actualVertices;
    m_ChunkIndexCount = actualIndices;
    const int mode = m_ChunkRenderMode;
    // A chunk with nothing to draw claims no ring space, and its channel mask is cleared, which is
    // the sign DrawChunk tests. Indices may be missing in modes 1 and 2 alone.
    if (actualVertices > 0 && (actualIndices > 0 || mode == 1 || mode == 2)) {
        // Claims what was really written rather than what was reserved, so generous reservations
        // cost no ring space once released.
        m_CurrentVertexRing->used += RoundUp64(actualVertices * int(m_ChunkStride));
        m_CurrentIndexRing->used += RoundUp64(actualIndices * 2);
    } else {
        m_ChunkChannelMask = 0;
    }
}

// Draws the last released chunk. Released counts and offsets are left as they are, so it can be
// drawn again with other bindings while the current ring records stay the same.
void DynamicMetalVBO::DrawChunk(const VertexChannelBindings& channels) {
    if (m_ChunkChannelMask == 0)
        return;
    m_Device.SetVertexStream(m_CurrentVertexRing->buffer, m_ChunkVertexOffset, 0);
    const MetalVertexLayout* layout = m_Device.GetVertexLayoutForChannelsMetal(channels, m_ChunkChannelMask);
    if (layout != nullptr && layout->usesConstantColor)
        m_Device.BindConstantColorStream();
    if (!m_Device.SetupDrawState(layout, channels))
        return;
    metal::RenderCommandEncoder& encoder = *GetMetalFrameState().encoder;
    const int vertices = m_ChunkVertexCount, indices = m_ChunkIndexCount;
    const std::shared_ptr<metal::Buffer>& indexBuffer = m_CurrentIndexRing->buffer;
    int primitives = 0;
    switch (m_ChunkRenderMode) {
    case 1:
        // In the draw calls, primitive type 0 is points, 1 lines, 3 triangles and 4 a triangle
        // strip. A strip of 10 vertices makes 8 triangles.
        encoder.drawPrimitives(4, 0, vertices);
        primitives = vertices - 2;
        break;
    case 2:
        // Four vertices make one quad, drawn as two triangles with six indices. The count is
        // capped at 16380 because the shared index buffer holds no more quads.
        encoder.drawIndexedPrimitives(3, std::min(vertices / 4, 16380) * 6, 0, m_Device.QuadIndexBuffer(), 0);
        primitives = vertices / 2;
        break;
    case 0:
    case 6:
        encoder.drawIndexedPrimitives(3, indices, 0, indexBuffer, size_t(m_ChunkIndexOffset));
        primitives = indices / 3;
        break;
    case 3:
        encoder.drawIndexedPrimitives(4, indices, 0, indexBuffer, size_t(m_ChunkIndexOffset));
        primitives = indices - 2;
        break;
    case 4:
        encoder.drawIndexedPrimitives(1, indices, 0, indexBuffer, size_t(m_ChunkIndexOffset));
        primitives = indices / 2;
        break;
    case 5:
        encoder.drawIndexedPrimitives(0, indices, 0, indexBuffer, size_t(m_ChunkIndexOffset));
        primitives = indices;
        break;
    default:
        encoder.drawIndexedPrimitives(3, indices, 0, indexBuffer, size_t(m_ChunkIndexOffset));
        break;
    }
    AddDrawStats(m_Device, primitives, vertices);
}

// Copies the vertices into the ring and draws them at once, without the reserve and release steps
// of a chunk. It must not run between GetChunk and ReleaseChunk: it overwrites the chunk stride
// and would write over the vertices reserved there.
void DynamicMetalVBO::DrawImmediateVertices(int mode, int texUnitCount, uint32_t layoutFlags,
                                            const VertexChannelBindings& channels, int count, const void* vertices) {
    m_ChunkStride = 76;
    uint8_t* out = ReserveRing(*m_CurrentVertexRing, count * 76);
    if (out == nullptr)
        return;
    std::memcpy(out, vertices, size_t(count) * 76);
    // Taken before the used count moves on, since it must point at the start of the copied
    // vertices.
    const int offset = m_CurrentVertexRing->used;
    m_CurrentVertexRing->used += RoundUp64(count * 76);
    m_Device.SetVertexStream(m_CurrentVertexRing->buffer, offset, 0);
    const MetalVertexLayout* layout = m_Device.GetImmediateVertexLayoutMetal(texUnitCount, layoutFlags);
    if (layout != nullptr && layout->usesConstantColor)
        m_Device.BindConstantColorStream();
    if (!m_Device.SetupDrawState(layout, channels))
        return;
    metal::RenderCommandEncoder& encoder = *GetMetalFrameState().encoder;
    int primitives = 0;
    switch (mode) {
    case kPrimitiveTriangles:
        encoder.drawPrimitives(3, 0, count);
        primitives = count / 3;
        break;
    case kPrimitiveTriangleStrip:
        encoder.drawPrimitives(4, 0, count);
        primitives = count - 2;
        break;
    case kPrimitiveQuads:
        encoder.drawIndexedPrimitives(3, std::min(count / 4, 16380) * 6, 0, m_Device.QuadIndexBuffer(), 0);
        primitives = count / 2;
        break;
    case kPrimitiveLines:
        encoder.drawPrimitives(1, 0, count);
        primitives = count / 2;
        break;
    }
    AddDrawStats(m_Device, primitives, count);
}

// --- Device side ---------------------------------------------------------------------------------------------------
VBO* GfxDeviceMetal::CreateVBO() {
    auto* vbo = new MetalVBO(*this);
    AddBuffer(vbo);
    return vbo;
}

void GfxDeviceMetal::DeleteVBO(VBO* vbo) {
    if (vbo == nullptr)
        return;
    RemoveBuffer(vbo);
    delete vbo;
}

// Made at first use, which can fall in the middle of a frame; the constructor therefore picks the
// ring records by the current frame number.
DynamicVBO& GfxDeviceMetal::GetDynamicVBO() {
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicMetalVBO>(*this);
    return *m_DynamicVBO;
}

// Takes a count of indices but reports bytes, at most 128000, so the caller must check how much it
// got and loop for the rest. The caller also has to advance the record's used count after writing.
// The byte figure is set even when null is returned, so the pointer is what tells success.
uint8_t* GfxDeviceMetal::ReserveTransientIndices(int count, int& reservedBytes) {
    reservedBytes = std::min(count * 2, kMetalTransientIndexLimit * 2);
    MetalRingBuffer& record = *m_TransientIndexCurrent;
    if (!record.buffer) {
        metal::Device* api = GetMetalDevice();
        if (api == nullptr)
            return nullptr;
        // The request is already capped at 128000 bytes, so the first buffer is made with 131072
        // and has room for the largest single reservation.
        record.buffer = api->newBufferWithLength(size_t(std::max(reservedBytes, 131072)), 0);
        record.capacity = int(record.buffer->length());
        record.used = 0;
    }
    return ReserveRing(record, reservedBytes);
}

// Built once and shared by chunk and immediate quads. The indices are 16-bit: 16380 quads use
// vertices 0 to 65519, which still fits.
const std::shared_ptr<metal::Buffer>& GfxDeviceMetal::QuadIndexBuffer() {
    if (!m_QuadIndexBuffer) {
        std::vector<uint16_t> indices(16380 * 6);
        for (int q = 0; q < 16380; ++q) {
            const uint16_t b = uint16_t(4 * q);
            // Splits each quad into two triangles that both end at its first vertex. Quad 1 has b
            // = 4 and gives 5, 6, 4 and 6, 7, 4.
            const uint16_t tri[6] = {uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3), b};
            std::copy(tri, tri + 6, indices.begin() + 6 * q);
        }
        m_QuadIndexBuffer = m_MetalDevice.newBufferWithBytes(indices.data(), indices.size() * 2, 0);
    }
    return m_QuadIndexBuffer;
}
