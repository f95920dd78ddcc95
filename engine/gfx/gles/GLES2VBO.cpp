/*
 * Holds a mesh's vertices and indices in GL buffers or in CPU memory and draws from whichever has
 * them. The uploads decide the place and record it in m_VerticesInGL and m_IndicesInGL, which the
 * draws read to choose between buffer offsets and client pointers. A dynamic mesh has a ring of
 * three vertex buffers: mapping a stream moves to the next one, while an upload fills all three
 * and goes back to the first. The index list also stays on the CPU, where the range check, the
 * quad conversion and Recreate read it. DrawVBO and DrawCustomIndexed settle where the indices
 * come from, and Draw does the rest.
 */
#include "engine/gfx/gles/GLES2VBO.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/gles/GlesBufferMemory.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"

namespace {

unsigned GlTypeOfChannelFormat(int format) {
    switch (format) {
    case 0:
        return GL_FLOAT;
    case 1:
        // The half-float token of the ES 2 extension differs from the one in ES 3, so it is taken
        // from the capabilities.
        return GetDeviceCaps().halfFloatType;
    case 2:
        return GL_UNSIGNED_BYTE;
    case 3:
        return GL_BYTE;
    default:
        // Not a GL type: Draw reports a channel that gets it.
        return 0;
    }
}

// The device is driven through the device client with a render thread.
bool ThreadedClientActive() {
    return GetGfxThreadingMode() == kGfxThreadingClientThreaded;
}

} // namespace

GLES2VBO::~GLES2VBO() {
    DeleteGLBuffers();
}

// Each name is zeroed once deleted, so a second call, such as the destructor's after an explicit
// one, deletes nothing twice.
void GLES2VBO::DeleteGLBuffers() {
    GlesFunctions& gl = GetGlesFunctions();
    for (unsigned& name : m_VertexBuffers)
        if (name != 0) {
            UnregisterGlesBufferMemory(name);
            DeleteGlesBuffers(1, &name);
            name = 0;
        }
    if (m_IndexBuffer != 0) {
        UnregisterGlesBufferMemory(m_IndexBuffer);
        DeleteGlesBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Makes no GL call on the buffers themselves: the names are taken out of the memory bookkeeping
// and dropped, as suits names whose context is gone.
void GLES2VBO::ForgetGLBuffers() {
    for (unsigned name : m_VertexBuffers)
        UnregisterGlesBufferMemory(name);
    UnregisterGlesBufferMemory(m_IndexBuffer);
    m_VertexBuffers[0] = m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    m_IndexBuffer = 0;
    if (!m_VerticesInGL) {
        UnbufferVertexData();
        m_VerticesInGL = true;
    }
    m_IndicesInGL = true;
}

void GLES2VBO::Recreate() {
    // Read before ForgetGLBuffers, which leaves the flag true whatever it was.
    const bool verticesInGL = m_VerticesInGL;
    ForgetGLBuffers();
    // Vertices written straight into GL have no CPU copy: their buffers get storage again (contents undefined until
    // the next write), so that a draw never reads through a buffer name 0 at offsets taken for addresses.
    if (m_DataSize > 0 && (m_Data != nullptr || verticesInGL))
        UploadVertices(true);
    if (!m_Indices.empty())
        UploadIndices();
}

void GLES2VBO::UpdateVertexData(const VertexDataRecord& record) {
    // Taken before BufferVertexData, which may change m_DataSize.
    const uint32_t oldSize = m_DataSize;
    BufferVertexData(record);
    // glBufferSubData cannot write past the existing storage, so growth asks for a new one: from
    // 800 to 1200 bytes the buffers are allocated again, from 1200 to 800 the front of the old
    // storage may be overwritten.
    UploadVertices(m_DataSize > oldSize);
}

// Also follows a change between static and dynamic: the mesh goes from one buffer to three or
// back. `full` asks for new storage and is forced when names are generated here.
void GLES2VBO::UploadVertices(bool full) {
    const DeviceCaps& caps = GetDeviceCaps();
    GlesFunctions& gl = GetGlesFunctions();
    const bool dynamic = HasDynamicStream();
    const int count = dynamic ? 3 : 1;
    if (m_VertexBuffers[0] == 0) {
        glGenBuffers(count, m_VertexBuffers);
        // A generated name has no storage yet, and glBufferSubData on it would fail.
        full = true;
    } else if (dynamic && m_VertexBuffers[1] == 0) {
        glGenBuffers(2, m_VertexBuffers + 1);
        full = true;
    } else if (!dynamic && m_VertexBuffers[1] != 0) {
        UnregisterGlesBufferMemory(m_VertexBuffers[1]);
        UnregisterGlesBufferMemory(m_VertexBuffers[2]);
        DeleteGlesBuffers(2, m_VertexBuffers + 1);
        m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    }
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // Behind a render thread dynamic geometry goes to GL buffers as well: client memory pays off only while the draw
    // follows the write on one thread.
    m_VerticesInGL = !dynamic || ThreadedClientActive() || !caps.clientArraysForDynamic || caps.forceBufferObjects ||
                     m_DataSize > 1024;
    // The vertices stay in m_Data and Draw points GL at it. With client arrays allowed, buffers
    // not forced and no render thread, a dynamic mesh of 1024 bytes stops here and one of 1025
    // goes on to GL.
    if (!m_VerticesInGL)
        return;
    GfxDeviceStats::Counters& counters = m_Device.GetFrameStats().GetWritableCounters();
    // Each ring buffer receives the complete data, so whichever one is current after a turn starts
    // with all streams filled.
    for (int i = 0; i < count; ++i) {
        gl.BindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
        if (full) {
            // m_Data may be null when Recreate calls: glBufferData then allocates the size with
            // undefined contents.
            gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_DataSize), m_Data, usage);
            RegisterGlesBufferMemory(m_VertexBuffers[i], m_DataSize);
        } else if (caps.avoidBufferSubData) {
            // Replaces the whole storage where the capabilities ask to avoid glBufferSubData.
            gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_DataSize), m_Data, usage);
        } else {
            gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_DataSize), m_Data);
        }
        counters.vertexBufferUploads += 1;
        counters.vertexBufferUploadBytes += int64_t(m_DataSize);
    }
    // GL has the data now, so the CPU copy goes, unless a stream has mode 1 or 2; a kept copy is
    // what UnmapVertexStream can upload from.
    if (!HasStreamWithMode(1) && !HasStreamWithMode(2))
        UnbufferVertexData();
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    // All buffers of the ring are alike at this point, so it restarts at the first.
    m_CurrentBuffer = 0;
}

void GLES2VBO::UpdateIndexData(const IndexDataRecord& record) {
    // A copy: the caller's index memory may change or go before the next draw.
    const size_t count = record.indices != nullptr ? size_t(std::max(record.count, 0)) : 0;
    // A null pointer or a negative count gives an empty range and empties the mesh's index list.
    m_Indices.assign(record.indices, record.indices + count);
    UploadIndices();
}

void GLES2VBO::UploadIndices() {
    GlesFunctions& gl = GetGlesFunctions();
    // Static indices go to GL in each case. Dynamic ones stay in client memory only without a
    // render thread, with client arrays allowed and up to 512 indices: 512 stay, 513 go to a
    // buffer.
    const bool inGL =
        !(m_IndicesDynamic && !ThreadedClientActive() && GetDeviceCaps().clientArraysForDynamic) || m_Indices.size() > 512;
    if (!inGL) {
        if (m_IndexBuffer != 0) {
            UnregisterGlesBufferMemory(m_IndexBuffer);
            DeleteGlesBuffers(1, &m_IndexBuffer);
        }
        m_IndexBuffer = 0;
        // DrawVBO now passes a pointer into m_Indices instead of a buffer offset.
        m_IndicesInGL = false;
        return;
    }
    if (m_IndexBuffer == 0)
        glGenBuffers(1, &m_IndexBuffer);
    // Two bytes per 16-bit index: 600 indices take 1200 bytes.
    m_IndexBufferBytes = uint32_t(m_Indices.size() * 2);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    // The storage is specified anew on each upload, so the index count may grow or shrink freely.
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_IndexBufferBytes), m_Indices.data(),
                  m_IndicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    RegisterGlesBufferMemory(m_IndexBuffer, m_IndexBufferBytes);
    GfxDeviceStats::Counters& counters = m_Device.GetFrameStats().GetWritableCounters();
    counters.indexBufferUploads += 1;
    counters.indexBufferUploadBytes += int64_t(m_IndexBufferBytes);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_IndicesInGL = true;
}

namespace {
using Gles2VboMapRangeFn = void* (*)(GLenum, GLintptr, GLsizeiptr, GLbitfield);
using Gles2VboMapOESFn = void* (*)(GLenum, GLenum);
using Gles2VboUnmapFn = GLboolean (*)(GLenum);
// The ES 2 core header has no mapping tokens; they belong to an extension and to ES 3.
constexpr GLenum kGles2VboWriteOnlyOES = 0x88B9;
constexpr GLbitfield kGles2VboMapWrite = 0x0002, kGles2VboMapInvalidateRange = 0x0004,
                     kGles2VboMapInvalidateBuffer = 0x0008;

// The driver's buffer mapping as the device may use it: the capability and its entry points.
bool CanMapRange() {
    const GlesEntryPoints* e = GetActiveGlesEntryPoints();
    return GetDeviceCaps().hasMapBufferRange && e != nullptr && e->MapBufferRange != nullptr &&
           e->UnmapBuffer != nullptr;
}
// The OES call has no range and maps the entire buffer, so callers accept it only for a stream
// that covers all the vertex data.
bool CanMapWhole() {
    const GlesEntryPoints* e = GetActiveGlesEntryPoints();
    return GetDeviceCaps().hasMapBuffer && e != nullptr && e->MapBufferOES != nullptr && e->UnmapBuffer != nullptr;
}
} // namespace

bool GLES2VBO::CanMapVertexStream(int stream) const {
    if (stream < 0 || stream >= 4)
        return false;
    // Mapping turns the ring first; every ring buffer is made alike, so the current one answers for the next.
    const VertexStreamDesc& desc = m_BufferedStreams[stream];
    // A stride of 32 and 100 vertices make 3200 bytes; the stream is the whole buffer if it starts
    // at 0 and m_DataSize is 3200 too.
    const uint32_t length = uint32_t(desc.stride) * m_VertexCount;
    const bool whole = desc.offset == 0 && length == m_DataSize;
    if (m_VerticesInGL && m_VertexBuffers[m_CurrentBuffer] != 0 && length != 0 &&
        (CanMapRange() || (whole && CanMapWhole())))
        return true;
    // Without a direct mapping the answer depends on the CPU copy, which the base class knows.
    return BufferedVBO::CanMapVertexStream(stream);
}

bool GLES2VBO::MapVertexStream(VertexStreamMapping& mapping, int stream) {
    // Moves on 0, 1, 2, 0, so that the write goes to a buffer the latest draws did not use and the
    // driver need not wait for them. It comes before the name is read below, and Draw then uses
    // the same buffer.
    if (HasDynamicStream())
        m_CurrentBuffer = (m_CurrentBuffer + 1) % 3;
    if (stream < 0 || stream >= 4)
        return false;
    const VertexStreamDesc& desc = m_BufferedStreams[stream];
    const uint32_t offset = desc.offset;
    const uint32_t length = uint32_t(desc.stride) * m_VertexCount;
    const bool whole = offset == 0 && length == m_DataSize;
    const unsigned name = m_VertexBuffers[m_CurrentBuffer];
    if (!m_VerticesInGL || name == 0 || length == 0 || !(CanMapRange() || (whole && CanMapWhole())))
        return BufferedVBO::MapVertexStream(mapping, stream); // into the CPU copy
    // Straight into the GL buffer: the range of the stream (the whole buffer when it is all of it).
    const GlesEntryPoints* e = GetActiveGlesEntryPoints();
    GlesFunctions& gl = GetGlesFunctions();
    gl.BindBuffer(GL_ARRAY_BUFFER, name);
    uint8_t* data = nullptr;
    // The invalidate flags let the driver drop the old contents instead of waiting for the GPU, so
    // the caller must write everything it maps. The whole buffer is invalidated only when the
    // stream fills it; otherwise the other streams in it would be lost.
    if (CanMapRange()) {
        data = static_cast<uint8_t*>(reinterpret_cast<Gles2VboMapRangeFn>(e->MapBufferRange)(
            GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(length),
            kGles2VboMapWrite | (whole ? kGles2VboMapInvalidateBuffer : kGles2VboMapInvalidateRange)));
    } else {
        data = static_cast<uint8_t*>(
            reinterpret_cast<Gles2VboMapOESFn>(e->MapBufferOES)(GL_ARRAY_BUFFER, kGles2VboWriteOnlyOES));
        if (data != nullptr)
            data += offset;
    }
    // The driver refused: nothing is mapped and `mapping` is left untouched.
    if (data == nullptr) {
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        return false;
    }
    mapping.data = data;
    mapping.channelMask = desc.channelMask;
    mapping.stride = desc.stride;
    mapping.vertexCount = m_VertexCount;
    // The data now lives in GL only.
    UnbufferVertexData();
    m_StreamMapped[stream] = 1;
    // Lets UnmapVertexStream recognise a mapping made through the OES call when ranges cannot be
    // mapped.
    m_MappedWhole = whole && GetDeviceCaps().hasMapBuffer;
    return true;
}

void GLES2VBO::UnmapVertexStream(int stream) {
    BufferedVBO::UnmapVertexStream(stream);
    // Must still be the buffer MapVertexStream chose, so no other mapping that turns the ring and
    // no vertex upload may come between map and unmap.
    const unsigned name = m_VertexBuffers[m_CurrentBuffer];
    if (m_VerticesInGL && name != 0) {
        GlesFunctions& gl = GetGlesFunctions();
        // Bound again, since glUnmapBuffer works on the bound buffer and other code may have bound
        // another since the mapping.
        gl.BindBuffer(GL_ARRAY_BUFFER, name);
        if (CanMapRange() || (m_MappedWhole && CanMapWhole())) {
            reinterpret_cast<Gles2VboUnmapFn>(GetActiveGlesEntryPoints()->UnmapBuffer)(GL_ARRAY_BUFFER);
        } else if (m_Data != nullptr) {
            // The stream was written into the CPU copy, which is sent complete: the ring may have
            // turned, and this buffer needs the other streams as well.
            if (GetDeviceCaps().avoidBufferSubData)
                gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_DataSize), m_Data,
                              HasDynamicStream() ? GL_STREAM_DRAW : GL_STATIC_DRAW);
            else
                gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_DataSize), m_Data);
        }
        gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    }
    m_MappedWhole = false;
}

// The offset counts bytes, two per index: 12 starts at index 6, and 30 indices from there need at
// least 36 in the mesh. An odd offset would split an index. The sum is formed in 64 bits, so large
// values cannot wrap round and pass the check.
void GLES2VBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount) {
    // A range past the mesh's indices would read beyond them.
    if ((firstIndexByte & 1u) != 0 || uint64_t(firstIndexByte / 2) + indexCount > m_Indices.size()) {
        ErrorString("DrawVBO: the index range passes the mesh's indices");
        return;
    }
    // Read from the CPU list even when the indices are in GL, because the quad conversion needs
    // their values.
    const uint16_t* first = m_Indices.data() + firstIndexByte / 2;
    if (topology == kPrimitiveQuads) {
        // Two triangles per whole quad: drawn from client memory, a temporary block freed after the draw; else
        // written into a buffer the dynamic buffer's rings lend.
        const uint32_t quads = indexCount / 4;
        // Leftover indices that make no whole quad are dropped: 10 indices give 2 quads, written
        // as 12 indices in 24 bytes.
        if (GetDeviceCaps().clientArraysForDynamic) {
            // Twelve bytes per quad are six 16-bit indices; at least one quad is allocated, so the
            // size is never zero.
            auto* triangles = static_cast<uint16_t*>(TAVRO_MALLOC(kMemTempAlloc, size_t(std::max(quads, 1u)) * 12));
            if (triangles == nullptr)
                return;
            ConvertQuadsToTriangles(triangles, size_t(quads) * 12, first, quads);
            Draw(channels, 0, triangles, quads * 6, kPrimitiveQuads, vertexCount);
            // Only after the draw, as GL reads client indices during glDrawElements.
            TAVRO_FREE(kMemTempAlloc, triangles);
            return;
        }
        DynamicGLES2VBO& dynamic = m_Device.GetDynamicVBOGLES();
        auto* triangles = static_cast<uint16_t*>(dynamic.BeginTempBuffer(GL_ELEMENT_ARRAY_BUFFER, quads * 12, false));
        ConvertQuadsToTriangles(triangles, size_t(quads) * 12, first, quads);
        // Ended before the draw, once the indices are written. A non-zero name is drawn from
        // offset 0; with name 0 the memory itself is passed.
        const unsigned name = dynamic.EndTempBuffer(0, false);
        Draw(channels, name, name != 0 ? nullptr : triangles, quads * 6, kPrimitiveQuads, vertexCount);
        return;
    }
    // With an index buffer bound, the pointer argument of glDrawElements is a byte offset, so
    // firstIndexByte goes in unchanged.
    if (m_IndicesInGL)
        Draw(channels, m_IndexBuffer, reinterpret_cast<const void*>(uintptr_t(firstIndexByte)), indexCount, topology,
             vertexCount);
    else
        Draw(channels, 0, first, indexCount, topology, vertexCount);
}

// The caller's indices replace the mesh's own and reach GL as given: quads are not converted here,
// so they must already be triangles.
void GLES2VBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t drawVertexCount) {
    if (indices == nullptr)
        return;
    if (GetDeviceCaps().clientIndicesForCustomDraws) {
        Draw(channels, 0, indices, indexCount, topology, drawVertexCount);
        return;
    }
    DynamicGLES2VBO& dynamic = m_Device.GetDynamicVBOGLES();
    void* copy = dynamic.BeginTempBuffer(GL_ELEMENT_ARRAY_BUFFER, indexCount * 2, true);
    // The copy must be complete before EndTempBuffer, which hands the memory over for drawing.
    std::memcpy(copy, indices, size_t(indexCount) * 2);
    const unsigned name = dynamic.EndTempBuffer(0, true);
    Draw(channels, name, name != 0 ? nullptr : copy, indexCount, topology, drawVertexCount);
}

void GLES2VBO::Draw(const VertexChannelBindings& channels, unsigned indexBuffer, const void* indices,
                    uint32_t indexCount, int topology, uint32_t vertexCount) {
    // Neither GL nor the CPU holds vertices, so there is nothing to point the attributes at.
    if (!m_VerticesInGL && m_Data == nullptr)
        return;
    GlesFunctions& gl = GetGlesFunctions();
    // Buffer 0 matters for client indices: with any other buffer bound, GL would take their
    // address for an offset.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The vertex buffer is bound by the attribute binding, when a location must be pointed into it.
    const unsigned vertexBuffer = m_VerticesInGL ? m_VertexBuffers[m_CurrentBuffer] : 0;
    // A null base turns the sums below into buffer offsets. With a stream offset of 1200 and a
    // channel offset of 12 the attribute starts at byte 1212 of the GL buffer, or at m_Data +
    // 1212.
    const uint8_t* base = m_VerticesInGL ? nullptr : m_Data;
    VertexAttribSourceGLES sources[kShaderChannelCount];
    uint32_t present = 0;
    for (int c = 0; c < kShaderChannelCount; ++c) {
        const VertexChannelDesc& channel = m_Channels[c];
        // The mask keeps the index within the four streams.
        const VertexStreamDesc& stream = m_BufferedStreams[channel.stream & 3];
        // A channel without components, or one its stream does not carry, stays out of `present`,
        // and its entry in `sources` is not filled.
        if (channel.dimension == 0 || (stream.channelMask & (1u << c)) == 0)
            continue;
        const unsigned type = GlTypeOfChannelFormat(channel.format);
        if (type == 0)
            ErrorString("Vertex channel has invalid type for GLES");
        // Colour is described with four components whatever its dimension says.
        sources[c] = VertexAttribSourceGLES{base + stream.offset + channel.offset, stream.stride,
                                            c == kShaderChannelColor ? 4 : channel.dimension, type};
        present |= 1u << c;
    }
    const bool color =
        BindVertexAttribsGLES(m_Device, channels, sources, present, VertexAttribRulesGLES::kES2, vertexBuffer);
    // Colour presence and topology are handed over before PrepareDrawState, so that the state it
    // prepares can depend on them.
    m_Device.SetVertexColorsPresentGLES(color);
    m_Device.SetPrimitiveTopologyGLES(topology);
    m_Device.PrepareDrawState(0);
    // A frame nobody looks at leaves its back-buffer draws out; everything above still ran.
    const bool skipDraw = m_Device.SkipsScreenDraw();
    // Swapping the function rather than returning keeps the timing and the statistics below the
    // same for a skipped draw.
    const auto drawElements = skipDraw ? &NoDrawElements : gl.DrawElements;
    static const GLenum kModes[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES, GL_LINES, GL_LINE_STRIP, GL_POINTS};
    // A topology outside the table is drawn as triangles.
    const GLenum mode = topology >= 0 && topology < 6 ? kModes[topology] : GL_TRIANGLES;
    // Measures the CPU time spent inside the call, not the GPU's work.
    const int64_t start = GetMonotonicNanoseconds();
    drawElements(mode, GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
    const int64_t elapsed = GetMonotonicNanoseconds() - start;
    int primitives = 0;
    // Counted from the indices: 36 make 12 triangles, a strip of 10 makes 8 and a line strip of 10
    // makes 9. The clamps keep strips with too few indices at 0 instead of a negative count.
    switch (topology) {
    case kPrimitiveTriangles:
    case kPrimitiveQuads: // already two triangles per quad
        primitives = int(indexCount / 3);
        break;
    case kPrimitiveTriangleStrip:
        primitives = std::max(int(indexCount) - 2, 0);
        break;
    case kPrimitiveLines:
        primitives = int(indexCount / 2);
        break;
    case kPrimitiveLineStrip:
        primitives = std::max(int(indexCount) - 1, 0);
        break;
    case kPrimitivePoints:
        primitives = int(indexCount);
        break;
    default:
        break;
    }
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    stats.GetWritableCounters().drawTicks += elapsed;
    stats.AddDraw(primitives, primitives, int(vertexCount));
}
