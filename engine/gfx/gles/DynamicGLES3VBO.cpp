/*
 * Streams chunks of geometry to GL ES 3 through buffers taken from a pool, with CPU arrays as the
 * fall-back. GetChunk gives back the previous chunk's buffers and offers either mapped memory or
 * the arrays, ReleaseChunk fixes the final counts and finishes or fills the buffers, and DrawChunk
 * reads what is left in place. A null buffer pointer is the signal shared by these steps: it means
 * that the data are in the CPU array and are drawn from client memory. A released chunk can be
 * drawn until the next GetChunk or Recreate.
 */
#include "engine/gfx/gles/DynamicGLES3VBO.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"

namespace {

constexpr uint32_t kChunkBufferThreshold = 1024; // smaller chunk data is drawn from client memory

// Returns null when the pool gives no buffer. The caller stores that as it is, and DrawChunk then
// draws the same data from the CPU array.
DataBufferGLES30* ChunkBufferWith(const void* data, uint32_t bytes, int bindingClass) {
    DataBufferGLES30* buffer = AcquireDataBuffer(bytes, bindingClass);
    if (buffer != nullptr) {
        buffer->Specify(bytes, data);
        buffer->MarkWritten();
    }
    return buffer;
}

// A pool buffer of `bytes` mapped whole for writing; null (nothing held) when it cannot be mapped.
DataBufferGLES30* MappedChunkBuffer(uint32_t bytes, int bindingClass, void*& out) {
    DataBufferGLES30* buffer = AcquireDataBuffer(bytes, bindingClass);
    if (buffer == nullptr)
        return nullptr;
    buffer->EnsureSize(bytes);
    // Unsynchronized mapping means the driver does not wait for the GPU, so the buffer must not be
    // one that pending draws still read. Invalidation lets the old contents go, and explicit
    // flushing means that written bytes count only once FlushRange has named them.
    out = buffer->MapRange(0, bytes,
                           GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_INVALIDATE_BUFFER_BIT |
                               GL_MAP_WRITE_BIT);
    if (out == nullptr) {
        ReleaseDataBuffer(buffer);
        return nullptr;
    }
    return buffer;
}

// Flushes what was written (rounded up to 64 bytes, within the buffer) and unmaps.
void FinishMappedChunkBuffer(DataBufferGLES30& buffer, uint32_t written) {
    // 100 bytes written flush 128; the minimum keeps the range inside a buffer whose size is not a
    // multiple of 64. With nothing written there is no flush, but the unmap still has to happen.
    const uint32_t flushed = std::min((written + 63u) & ~63u, buffer.GetSize());
    if (flushed > 0)
        buffer.FlushRange(0, flushed);
    buffer.Unmap();
}

} // namespace

DynamicGLES3VBO::~DynamicGLES3VBO() {
    ReleaseChunkBuffers();
    ReleaseDataBuffer(m_QuadIndexBuffer);
}

// Runs before each new chunk and at destruction. Clearing the pointers matters as much as the
// release: DrawChunk and ReleaseChunk take a non-null pointer as a buffer this chunk holds.
void DynamicGLES3VBO::ReleaseChunkBuffers() {
    // A chunk left locked still has its buffers mapped: they go back unmapped.
    if (m_VertexBufferMapped && m_VertexBuffer != nullptr)
        m_VertexBuffer->Unmap();
    if (m_IndexBufferMapped && m_IndexBuffer != nullptr)
        m_IndexBuffer->Unmap();
    m_VertexBufferMapped = m_IndexBufferMapped = false;
    ReleaseDataBuffer(m_VertexBuffer);
    ReleaseDataBuffer(m_IndexBuffer);
    m_VertexBuffer = m_IndexBuffer = nullptr;
}

bool DynamicGLES3VBO::GetChunk(uint32_t channelMask, int vertexCount, int indexCount, int renderMode,
                               void*& outVertices, void*& outIndices) {
    // From here on the previous chunk can no longer be drawn, and its counts are cleared to match.
    ReleaseChunkBuffers();
    m_ChunkVertexCount = m_ChunkIndexCount = 0;
    const uint32_t stride = GetDefaultVertexStride(channelMask);
    m_ReservedVertices = std::max(vertexCount, 0);
    m_ReservedIndices = std::max(indexCount, 0);
    // Rounding to 64 bytes agrees with the rounding of the flush, so a flush of a full chunk stays
    // within what was reserved. Ten vertices of 24 bytes take 240 bytes and reserve 256.
    const size_t vertexBytes = (size_t(m_ReservedVertices) * stride + 63) & ~size_t(63);
    const size_t indexBytes = (size_t(m_ReservedIndices) * 2 + 63) & ~size_t(63);
    // The arrays are sized even when mapping is going to be tried, so a failed map leaves the
    // caller with a usable pointer. They do not shrink between chunks.
    if (m_Vertices.size() < vertexBytes)
        m_Vertices.resize(vertexBytes);
    if (m_Indices.size() < indexBytes / 2)
        m_Indices.resize(indexBytes / 2);
    outVertices = m_Vertices.data();
    outIndices = m_ReservedIndices > 0 ? m_Indices.data() : nullptr;
    const DeviceCaps& caps = GetDeviceCaps();
    if (caps.mapBuffersForDynamic && !caps.dynamicBufferFlagB) {
        void* mapped = nullptr;
        // Vertices and indices are decided separately, so one can be mapped while the other stays
        // in its array: 24000 bytes of vertices qualify, 128 bytes of indices do not unless
        // dynamicBufferFlagA is set. A failed map leaves the buffer pointer null and the output on
        // the CPU array.
        if (vertexBytes > 0 && (vertexBytes >= kChunkBufferThreshold || caps.dynamicBufferFlagA) &&
            (m_VertexBuffer = MappedChunkBuffer(uint32_t(vertexBytes), 1, mapped)) != nullptr) {
            outVertices = mapped;
            m_VertexBufferMapped = true;
        }
        if (indexBytes > 0 && m_ReservedIndices > 0 && (indexBytes >= kChunkBufferThreshold || caps.dynamicBufferFlagA) &&
            (m_IndexBuffer = MappedChunkBuffer(uint32_t(indexBytes), 4, mapped)) != nullptr) {
            outIndices = mapped;
            m_IndexBufferMapped = true;
        }
    }
    m_ChunkRenderMode = renderMode;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = stride;
    m_ChunkLocked = true;
    return true;
}

void DynamicGLES3VBO::ReleaseChunk(int actualVertices, int actualIndices) {
    // Counts beyond the reservation are cut to it: nothing past the written memory is uploaded or drawn.
    actualVertices = std::clamp(actualVertices, 0, m_ReservedVertices);
    actualIndices = std::clamp(actualIndices, 0, m_ReservedIndices);
    const uint32_t vertexBytes = uint32_t(actualVertices) * m_ChunkStride;
    const uint32_t indexBytes = uint32_t(actualIndices) * 2;
    // A mapped buffer is finished whatever the count, since it must be unmapped before drawing.
    // For array data the test uses the bytes really written: 1000 bytes stay in client memory,
    // although a reservation of that size rounds to 1024 and qualifies for mapping.
    if (m_VertexBufferMapped)
        FinishMappedChunkBuffer(*m_VertexBuffer, vertexBytes);
    else if (vertexBytes >= kChunkBufferThreshold)
        m_VertexBuffer = ChunkBufferWith(m_Vertices.data(), vertexBytes, 1);
    if (m_IndexBufferMapped)
        FinishMappedChunkBuffer(*m_IndexBuffer, indexBytes);
    else if (indexBytes >= kChunkBufferThreshold)
        m_IndexBuffer = ChunkBufferWith(m_Indices.data(), indexBytes, 4);
    m_VertexBufferMapped = m_IndexBufferMapped = false;
    m_ChunkVertexCount = actualVertices;
    m_ChunkIndexCount = actualIndices;
    m_ChunkLocked = false;
}

void DynamicGLES3VBO::DrawChunk(const VertexChannelBindings& channels) {
    const int v = m_ChunkVertexCount;
    const int i = m_ChunkIndexCount;
    if (v == 0)
        return;
    GlesFunctions& gl = GetGlesFunctions();
    const int64_t vertexBuffer = m_VertexBuffer != nullptr ? int64_t(m_VertexBuffer->GetName()) : 0;
    // With a buffer the attribute pointers are offsets from zero; without one they are addresses
    // inside the CPU array.
    const uint8_t* base = m_VertexBuffer != nullptr ? nullptr : m_Vertices.data();
    VertexAttribSourceGLES sources[kShaderChannelCount];
    uintptr_t offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if ((m_ChunkChannelMask & (1u << c)) == 0)
            continue;
        // Colour is stored as four unsigned bytes; the other channels are floats with their
        // default number of components.
        const bool color = c == kShaderChannelColor;
        sources[c] = VertexAttribSourceGLES{base != nullptr ? static_cast<const void*>(base + offset)
                                                            : reinterpret_cast<const void*>(offset),
                                            int(m_ChunkStride), color ? 4 : GetDefaultVertexChannelDimension(c),
                                            color ? unsigned(GL_UNSIGNED_BYTE) : unsigned(GL_FLOAT), vertexBuffer};
        // Channels lie interleaved in ascending order, so absent ones take no room and the next
        // one present follows directly.
        offset += uintptr_t(GetDefaultVertexChannelSize(c));
    }
    static const int kChunkTopology[6] = {kPrimitiveTriangles,     kPrimitiveTriangleStrip, kPrimitiveTriangles,
                                          kPrimitiveTriangleStrip, kPrimitiveLines,         kPrimitivePoints};
    const int mode = m_ChunkRenderMode;
    // The device hears the colour flag and the topology and prepares its state before the attributes are applied.
    m_Device.SetVertexColorsPresentGLES(VertexColorFedGLES(channels, sources, m_ChunkChannelMask));
    m_Device.SetPrimitiveTopologyGLES(mode >= 0 && mode < 6 ? kChunkTopology[mode] : kPrimitiveTriangles);
    m_Device.PrepareDrawState(0);
    BindVertexAttribsGLES(m_Device, channels, sources, m_ChunkChannelMask, VertexAttribRulesGLES::kES3);
    // A frame nobody looks at leaves its back-buffer draws out; everything above still ran.
    const bool skipDraw = m_Device.SkipsScreenDraw();
    const auto drawElements = skipDraw ? &NoDrawElements : gl.DrawElements;
    const auto drawArrays = skipDraw ? &NoDrawArrays : gl.DrawArrays;

    if (mode == 2) {
        // The shared quad indices: (b+1, b+2, b), (b+2, b+3, b) per quad, made again only when too small.
        const uint32_t needed = uint32_t(v / 4) * 12;
        // A larger buffer also serves smaller chunks, because the indices of the first quads do
        // not depend on how many follow.
        if (m_QuadIndexBuffer == nullptr || m_QuadIndexBuffer->GetSize() < needed) {
            // A buffer in recent use goes back to the pool and another is acquired below; one that
            // is not is kept and specified again at the larger size.
            if (m_QuadIndexBuffer != nullptr && m_QuadIndexBuffer->IsRecentlyUsed()) {
                ReleaseDataBuffer(m_QuadIndexBuffer);
                m_QuadIndexBuffer = nullptr;
            }
            std::vector<uint16_t> quads(size_t(v / 4) * 6);
            for (int q = 0; q < v / 4; ++q) {
                const uint16_t b = uint16_t(q * 4);
                const uint16_t six[6] = {uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3), b};
                std::memcpy(quads.data() + q * 6, six, sizeof(six));
            }
            if (m_QuadIndexBuffer == nullptr)
                m_QuadIndexBuffer = AcquireDataBuffer(needed, 3);
            if (m_QuadIndexBuffer != nullptr && needed > 0) {
                m_QuadIndexBuffer->Specify(needed, quads.data());
                m_QuadIndexBuffer->MarkWritten();
            }
        }
    }
    const void* indices = nullptr;
    if (mode == 2)
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer != nullptr ? m_QuadIndexBuffer->GetName() : 0);
    else if (m_IndexBuffer != nullptr)
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer->GetName());
    else {
        // Without a bound element buffer GL takes the index argument as a client address, which is
        // what the CPU array needs.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indices = i > 0 ? m_Indices.data() : nullptr;
    }

    int primitives = 0;
    const int64_t start = GetMonotonicNanoseconds();
    switch (mode) {
    case 1:
        drawArrays(GL_TRIANGLE_STRIP, 0, v);
        primitives = std::max(v - 2, 0);
        break;
    case 2:
        // Fewer than four vertices make no whole quad, and without an index buffer the null
        // argument would be read as a client address, so the draw is left out in both cases.
        if (m_QuadIndexBuffer != nullptr && v >= 4)
            drawElements(GL_TRIANGLES, v / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
        primitives = v / 2;
        break;
    case 3:
        if (i > 0)
            drawElements(GL_TRIANGLE_STRIP, i, GL_UNSIGNED_SHORT, indices);
        // Each index after the second adds a triangle: 5 indices give 3, and fewer than 3 give
        // none.
        primitives = i < 3 ? 0 : i - 2;
        break;
    case 4:
        if (i > 0)
            drawElements(GL_LINES, i, GL_UNSIGNED_SHORT, indices);
        primitives = i;
        break;
    case 5:
        if (i > 0)
            drawElements(GL_POINTS, i, GL_UNSIGNED_SHORT, indices);
        primitives = i * 2;
        break;
    // Modes 0 and 6 end here, and so does an unknown mode, which is drawn as indexed triangles in
    // line with the topology chosen above.
    default:
        if (i > 0)
            drawElements(GL_TRIANGLES, i, GL_UNSIGNED_SHORT, indices);
        primitives = i / 3;
        break;
    }
    // Taken before the unbinding and marking below, so that drawTicks holds the time of the draw
    // call.
    const int64_t elapsed = GetMonotonicNanoseconds() - start;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Marked after the draw, so that later reuse decisions such as IsRecentlyUsed can take it into
    // account. The quad buffer is marked for quad chunks alone, as other modes do not read it.
    for (DataBufferGLES30* buffer : {m_VertexBuffer, m_IndexBuffer, mode == 2 ? m_QuadIndexBuffer : nullptr})
        if (buffer != nullptr)
            buffer->MarkUsed();
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    stats.GetWritableCounters().drawTicks += elapsed;
    stats.AddDraw(primitives, primitives, v);
}

void DynamicGLES3VBO::ResetVertexAttribState() {
    DisableAllVertexAttribsGLES(m_Device);
}

// Loops over the addresses of the members so that each pointer can be cleared; the next chunk and
// the next quad draw then acquire new buffers.
void DynamicGLES3VBO::Recreate() {
    for (DataBufferGLES30** buffer : {&m_VertexBuffer, &m_IndexBuffer, &m_QuadIndexBuffer})
        if (*buffer != nullptr) {
            (*buffer)->ForgetName();
            delete *buffer;
            *buffer = nullptr;
        }
    // A zero vertex count makes DrawChunk return early, so a chunk from before the loss is not
    // drawn.
    m_ChunkVertexCount = m_ChunkIndexCount = 0;
}
