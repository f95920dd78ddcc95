/*
 * Turns mesh data into pooled GL buffers and draws from them. Vertex and index updates first fill
 * CPU copies, and uploads, quad expansion and the rebuild after a context loss all read from those
 * copies. Mapping, skinning output and drawing meet in a stream's ring position: mapping or a
 * transform-feedback request may advance it, unmapping writes at it, and the draw reads from it.
 * Each draw ends by marking buffers used, and that mark is what later makes an update choose
 * another buffer instead of overwriting. Map and unmap calls must therefore pair up per stream,
 * with no ring movement in between.
 */
#include "engine/gfx/gles/GLES3VBO.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/core/log/Log.h"
#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"

namespace {

// Binding classes handed to AcquireDataBuffer. StreamBufferClass in the header returns 0 and 1 as
// plain numbers, so the two vertex values here must keep matching it.
enum : int {
    kPoolVertexStatic = 0,
    kPoolVertexDynamic = 1,
    kPoolTransformFeedback = 2,
    kPoolIndexStatic = 3,
    kPoolIndexDynamic = 4,
};

// Maps a channel's format number to the GL component type. 0 stands for a format not in the list,
// which Draw reports as an error.
unsigned Gles3TypeOfChannelFormat(int format) {
    switch (format) {
    case 0:
        return GL_FLOAT;
    case 1:
        return GL_HALF_FLOAT;
    case 2:
        return GL_UNSIGNED_BYTE;
    case 3:
        return GL_BYTE;
    default:
        return 0;
    }
}

// Primitive count for the frame statistics; the draw call itself does not depend on it. Quads
// arrive here already expanded, so 2 quads come in as 12 indices and count as 4 triangles. Strips
// are clamped because a strip of 1 index would otherwise give -1.
int Gles3PrimitiveCount(int topology, uint32_t indexCount) {
    switch (topology) {
    case kPrimitiveTriangles:
    case kPrimitiveQuads: // drawn as two triangles per quad
        return int(indexCount / 3);
    case kPrimitiveTriangleStrip:
        return std::max(int(indexCount) - 2, 0);
    case kPrimitiveLines:
        return int(indexCount / 2);
    case kPrimitiveLineStrip:
        return std::max(int(indexCount) - 1, 0);
    case kPrimitivePoints:
        return int(indexCount);
    default:
        return 0;
    }
}

// A pool buffer holding `bytes` from `data` (zero-filled storage when data is null), or null for 0 bytes.
DataBufferGLES30* Gles3PooledBufferWith(uint32_t bytes, int bindingClass, const void* data) {
    if (bytes == 0)
        return nullptr;
    // The pool can come back empty-handed, so callers have to cope with null for a non-zero size
    // too.
    DataBufferGLES30* buffer = AcquireDataBuffer(bytes, bindingClass);
    if (buffer == nullptr)
        return nullptr;
    buffer->Specify(bytes, data);
    buffer->MarkWritten();
    return buffer;
}

} // namespace

GLES3VBO::~GLES3VBO() {
    ReleaseBuffers();
}

// Pass false after a context loss: the old names mean nothing in the new context, and deleting
// them could hit new objects that were given the same numbers.
void GLES3VBO::EmptyVertexArrayCache(bool deleteArrays) {
    for (VertexArrayEntry& entry : m_VertexArrays) {
        if (deleteArrays && entry.vertexArray != 0)
            glDeleteVertexArrays(1, &entry.vertexArray);
        entry = VertexArrayEntry();
    }
    m_NextVertexArray = 0;
}

// The vertex arrays go first, so none still refers to a buffer that the pool may hand to another
// user. Pointers are cleared after release, which keeps a second call from returning the same
// buffer twice.
void GLES3VBO::ReleaseBuffers() {
    EmptyVertexArrayCache(true);
    ReleaseVertexBuffers();
    ReleaseDataBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
}

// Channel masks, strides and ring positions survive this. With its copy empty a stream can no
// longer be mapped until UpdateVertexData fills it again.
void GLES3VBO::ReleaseVertexBuffers() {
    for (StreamSlot& slot : m_Slots) {
        for (DataBufferGLES30*& buffer : slot.buffers) {
            ReleaseDataBuffer(buffer);
            buffer = nullptr;
        }
        // clear alone would keep the vector's capacity; shrink_to_fit asks for the memory back.
        slot.copy.clear();
        slot.copy.shrink_to_fit();
    }
}

void GLES3VBO::UpdateVertexData(const VertexDataRecord& record) {
    // The indices stay: a mesh sends new vertices alone when a draw asks for channels it had not uploaded yet.
    ReleaseVertexBuffers();
    EmptyVertexArrayCache(true);
    // Has to be set before the loop, since StreamBytes multiplies it by the stride. A negative
    // count becomes 0 vertices.
    m_VertexCount = uint32_t(std::max(record.vertexCount, 0));
    std::memcpy(m_Channels, record.channels, sizeof(m_Channels));
    for (int s = 0; s < 4; ++s) {
        StreamSlot& slot = m_Slots[s];
        const VertexStreamDesc& stream = record.streams[s];
        m_Streams[s] = stream;
        // Mask and stride are stored even for a stream without channels, so nothing of the
        // previous mesh's layout stays behind in the slot.
        slot.channelMask = stream.channelMask;
        slot.stride = stream.stride;
        if (stream.channelMask == 0)
            continue;
        // 100 vertices at stride 32 give 3200 bytes; at offset 6400 the record must then hold at
        // least 9600. The end is computed in 64 bits so that a large offset cannot wrap around and
        // pass the check.
        const uint32_t bytes = StreamBytes(slot);
        // A stream the record's data does not hold whole stays zero-filled rather than reading past the data.
        const bool hasData = record.data != nullptr && record.dataSize >= 0 &&
                             uint64_t(stream.offset) + bytes <= uint64_t(record.dataSize);
        if (record.data != nullptr && !hasData)
            ErrorString("GLES3VBO: a vertex stream passes the end of the mesh's data");
        // The copy gets its full size even without data, because mapping and Recreate both depend
        // on it being there.
        slot.copy.assign(bytes, 0);
        if (hasData && bytes != 0)
            std::memcpy(slot.copy.data(), record.data + stream.offset, bytes);
        // The ring position stays where the stream's last mapping left it.
        slot.buffers[slot.ring] =
            Gles3PooledBufferWith(bytes, StreamBufferClass(s), hasData ? slot.copy.data() : nullptr);
    }
}

// Replaces the indices, reusing the GL buffer when it is idle and of the right class. Null indices
// count as an empty list, which gives the buffer back.
void GLES3VBO::UpdateIndexData(const IndexDataRecord& record) {
    const uint32_t count = record.indices != nullptr ? uint32_t(std::max(record.count, 0)) : 0;
    // A copy: quads are expanded from it, and the caller's memory may change before the next draw.
    m_Indices.assign(record.indices, record.indices + count);
    const uint32_t bytes = count * 2;
    if (bytes == 0) {
        ReleaseDataBuffer(m_IndexBuffer);
        m_IndexBuffer = nullptr;
        return;
    }
    // The class follows the current dynamic flag, so a mesh whose flag changed since the last
    // upload trades its buffer for one of the other class.
    const int bindingClass = m_IndicesDynamic ? kPoolIndexDynamic : kPoolIndexStatic;
    if (m_IndexBuffer != nullptr &&
        (m_IndexBuffer->IsRecentlyUsed() || m_IndexBuffer->GetBindingClass() != bindingClass)) {
        ReleaseDataBuffer(m_IndexBuffer);
        m_IndexBuffer = nullptr;
    }
    if (m_IndexBuffer == nullptr) {
        m_IndexBuffer = Gles3PooledBufferWith(bytes, bindingClass, m_Indices.data());
        return;
    }
    // Reached with a buffer that is not recently used and whose class matches, so its contents can
    // be replaced directly.
    m_IndexBuffer->Specify(bytes, m_Indices.data());
    m_IndexBuffer->MarkWritten();
}

// Hands out write access to a whole stream, either as mapped GL memory or as the CPU copy. The
// pointer is meant for use until UnmapVertexStream, which uploads the copy if that was what the
// caller wrote to.
bool GLES3VBO::MapVertexStream(VertexStreamMapping& mapping, int stream) {
    if (!CanMapVertexStream(stream))
        return false;
    StreamSlot& slot = m_Slots[stream];
    DataBufferGLES30* current = slot.buffers[slot.ring];
    if (current != nullptr && current->IsRecentlyUsed()) {
        // Positions run 0, 1, 2 and back to 0. They are filled on first need, so a stream that is
        // never remapped while in use holds a single buffer.
        slot.ring = (slot.ring + 1) % 3;
        if (slot.buffers[slot.ring] == nullptr)
            slot.buffers[slot.ring] =
                Gles3PooledBufferWith(StreamBytes(slot), StreamBufferClass(stream), slot.copy.data());
    }
    void* data = nullptr;
    DataBufferGLES30*& buffer = slot.buffers[slot.ring];
    // The unsynchronized flag tells the driver not to wait for the GPU, which is why the step to
    // another ring position has to come before the mapping.
    if (GetDeviceCaps().mapBuffersForDynamic) {
        if (buffer == nullptr)
            buffer = Gles3PooledBufferWith(StreamBytes(slot), StreamBufferClass(stream), nullptr);
        if (buffer != nullptr)
            data = buffer->MapRange(0, StreamBytes(slot),
                                    GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT);
    }
    // A buffer that cannot be mapped is written through the copy, as on a device that does not map.
    slot.mappedInGL = data != nullptr;
    mapping.data = data != nullptr ? data : slot.copy.data();
    mapping.channelMask = slot.channelMask;
    mapping.stride = slot.stride;
    mapping.vertexCount = m_VertexCount;
    m_StreamMapped[stream] = 1;
    return true;
}

// Finishes what MapVertexStream began, at the same ring position. For a stream that is not mapped
// it uploads nothing and just clears the flags.
void GLES3VBO::UnmapVertexStream(int stream) {
    if (stream < 0 || stream >= 4)
        return;
    StreamSlot& slot = m_Slots[stream];
    if (m_StreamMapped[stream] != 0 && slot.buffers[slot.ring] != nullptr) {
        if (slot.mappedInGL) {
            slot.buffers[slot.ring]->Unmap();
        } else {
            slot.buffers[slot.ring]->Specify(uint32_t(slot.copy.size()), slot.copy.data());
            slot.buffers[slot.ring]->MarkWritten();
        }
    }
    slot.mappedInGL = false;
    m_StreamMapped[stream] = 0;
}

// Rebuilds the GL side from the CPU copies once a new context exists.
void GLES3VBO::Recreate() {
    // The context took the vertex arrays with it: their names are forgotten, not deleted.
    EmptyVertexArrayCache(false);
    // These objects are deleted instead of going back to the pool, which could otherwise hand them
    // out again although their GL storage is gone.
    for (StreamSlot& slot : m_Slots)
        for (DataBufferGLES30*& buffer : slot.buffers)
            if (buffer != nullptr) {
                buffer->ForgetName();
                delete buffer;
                buffer = nullptr;
            }
    if (m_IndexBuffer != nullptr) {
        m_IndexBuffer->ForgetName();
        delete m_IndexBuffer;
        m_IndexBuffer = nullptr;
    }
    // An empty index list asks for 0 bytes and so leaves the pointer null, which Draw treats as
    // nothing to draw.
    m_IndexBuffer = Gles3PooledBufferWith(uint32_t(m_Indices.size() * 2),
                                          m_IndicesDynamic ? kPoolIndexDynamic : kPoolIndexStatic, m_Indices.data());
    for (int s = 0; s < 4; ++s) {
        StreamSlot& slot = m_Slots[s];
        // One buffer per stream is enough to start again; positions 1 and 2 stay null until
        // mapping or skinning needs them. A stream whose copy was freed fails the size test below
        // and gets none.
        slot.ring = 0;
        if (slot.channelMask != 0 && StreamBytes(slot) > 0 && slot.copy.size() == StreamBytes(slot))
            slot.buffers[0] = Gles3PooledBufferWith(StreamBytes(slot), StreamBufferClass(s), slot.copy.data());
    }
}

// Counts GL buffers but not the CPU copies. The sum is kept in 64 bits and capped at the largest
// int, so a huge mesh cannot report a negative size.
int GLES3VBO::GetRuntimeMemorySize() const {
    uint64_t total = m_IndexBuffer != nullptr ? m_IndexBuffer->GetSize() : 0;
    for (const StreamSlot& slot : m_Slots)
        for (const DataBufferGLES30* buffer : slot.buffers)
            if (buffer != nullptr)
                total += buffer->GetSize();
    return int(std::min<uint64_t>(total, 0x7FFFFFFF));
}

// The mask wraps the index into 0 to 3, so 5 reads slot 1. The result is null while that ring
// position is empty.
const DataBufferGLES30* GLES3VBO::GetCurrentBuffer(int stream) const {
    const StreamSlot& slot = m_Slots[stream & 3];
    return slot.buffers[slot.ring];
}

// Makes the returned buffer the stream's current one, so later draws read the skinned vertices
// without further calls. The first request swaps a plain vertex buffer for one of the
// transform-feedback class; later ones step along the ring if the current buffer is in use.
unsigned GLES3VBO::GetTransformFeedbackBuffer(int stream) {
    if (stream < 0 || stream >= 4 || m_Slots[stream].channelMask == 0)
        return 0;
    StreamSlot& slot = m_Slots[stream];
    const uint32_t bytes = StreamBytes(slot);
    DataBufferGLES30*& current = slot.buffers[slot.ring];
    if (current == nullptr || current->GetBindingClass() != kPoolTransformFeedback) {
        ReleaseDataBuffer(current);
        current = Gles3PooledBufferWith(bytes, kPoolTransformFeedback, slot.copy.empty() ? nullptr : slot.copy.data());
    } else if (current->IsRecentlyUsed()) {
        slot.ring = (slot.ring + 1) % 3;
        DataBufferGLES30*& next = slot.buffers[slot.ring];
        if (next == nullptr || next->GetBindingClass() != kPoolTransformFeedback) {
            ReleaseDataBuffer(next);
            // No initial data is passed, since the contents are to come from the GPU.
            next = Gles3PooledBufferWith(bytes, kPoolTransformFeedback, nullptr);
        }
    }
    DataBufferGLES30* target = slot.buffers[slot.ring];
    if (target == nullptr)
        return 0;
    target->MarkWritten();
    return target->GetName();
}

// Offsets are in bytes and must be even, as indices are 16-bit. With 36 indices, a start at byte
// 24 is index 12 and leaves room for 24 more; asking for 25 is refused.
void GLES3VBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount) {
    // A range past the mesh's indices would read beyond them (in GL or in the CPU copy).
    if ((firstIndexByte & 1u) != 0 || uint64_t(firstIndexByte / 2) + indexCount > m_Indices.size()) {
        ErrorString("DrawVBO: the index range passes the mesh's indices");
        return;
    }
    if (topology == kPrimitiveQuads) {
        // Two triangles per whole quad into a short-lived index buffer; a trailing partial quad is not drawn.
        const uint32_t quads = indexCount / 4;
        if (quads == 0)
            return;
        std::vector<uint16_t> triangles(size_t(quads) * 6);
        ConvertQuadsToTriangles(triangles.data(), triangles.size() * 2, m_Indices.data() + firstIndexByte / 2, quads);
        DataBufferGLES30* temporary =
            Gles3PooledBufferWith(uint32_t(triangles.size() * 2), kPoolIndexDynamic, triangles.data());
        if (temporary == nullptr)
            return;
        // The topology stays quads so that the device is told what was asked for, while Draw
        // issues GL_TRIANGLES for the expanded indices.
        Draw(channels, temporary, 0, quads * 6, kPrimitiveQuads, vertexCount);
        ReleaseDataBuffer(temporary);
        return;
    }
    Draw(channels, m_IndexBuffer, firstIndexByte, indexCount, topology, vertexCount);
}

// Draws the mesh's vertices with the caller's indices, which are uploaded for this call and not
// kept. The vertex range feeds just the statistics: 10 to 110 counts as 100 vertices, and an
// inverted range as 0 instead of a wrapped unsigned number.
void GLES3VBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                 uint32_t) {
    if (indices == nullptr || indexCount == 0)
        return;
    DataBufferGLES30* temporary = Gles3PooledBufferWith(indexCount * 2, kPoolIndexDynamic, indices);
    if (temporary == nullptr)
        return;
    Draw(channels, temporary, 0, indexCount, topology,
         vertexRangeEnd > vertexRangeBegin ? vertexRangeEnd - vertexRangeBegin : 0);
    ReleaseDataBuffer(temporary);
}

void GLES3VBO::Draw(const VertexChannelBindings& channels, DataBufferGLES30* indexBuffer, uint32_t firstIndexByte,
                    uint32_t indexCount, int topology, uint32_t vertexCount) {
    if (indexBuffer == nullptr || indexCount == 0)
        return;
    VertexAttribSourceGLES sources[kShaderChannelCount];
    uint32_t present = 0;
    for (int c = 0; c < kShaderChannelCount; ++c) {
        const VertexChannelDesc& channel = m_Channels[c];
        const StreamSlot& slot = m_Slots[channel.stream & 3];
        const DataBufferGLES30* buffer = slot.buffers[slot.ring];
        // A channel takes part if it has components, its stream lists it and that stream has a
        // buffer. Others stay out of the present mask, which tells the binding code which sources
        // are filled in.
        if (channel.dimension == 0 || (slot.channelMask & (1u << c)) == 0 || buffer == nullptr)
            continue;
        const unsigned type = Gles3TypeOfChannelFormat(channel.format);
        if (type == 0)
            ErrorString("Vertex channel has invalid type for GLES");
        // The offset travels as a pointer because GL reads an attribute pointer as a byte offset
        // while a buffer is bound. Colours stored as unsigned bytes are passed as 4 components
        // whatever dimension the channel states.
        sources[c] = VertexAttribSourceGLES{reinterpret_cast<const void*>(uintptr_t(channel.offset)), int(slot.stride),
                                            c == kShaderChannelColor && channel.format == 2 ? 4 : channel.dimension,
                                            type, int64_t(buffer->GetName())};
        present |= 1u << c;
    }
    GlesFunctions& gl = GetGlesFunctions();
    // The device hears the colour flag and the topology and prepares its state before the attributes are applied.
    m_Device.SetVertexColorsPresentGLES(VertexColorFedGLES(channels, sources, present));
    m_Device.SetPrimitiveTopologyGLES(topology);
    m_Device.PrepareDrawState(0);
    BindVertexAttribsGLES(m_Device, channels, sources, present, VertexAttribRulesGLES::kES3);
    // A frame nobody looks at leaves its back-buffer draws out; everything above still ran.
    const bool skipDraw = m_Device.SkipsScreenDraw();
    // Swapping the function instead of returning early keeps the binding, statistics and use marks
    // the same for a skipped draw.
    const auto drawElements = skipDraw ? &NoDrawElements : gl.DrawElements;
    static const GLenum kModes[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES, GL_LINES, GL_LINE_STRIP, GL_POINTS};
    const GLenum mode = topology >= 0 && topology < 6 ? kModes[topology] : GL_TRIANGLES;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->GetName());
    // Measures the CPU time spent inside the draw call, not the time the GPU takes.
    const int64_t start = GetMonotonicNanoseconds();
    drawElements(mode, GLsizei(indexCount), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(uintptr_t(firstIndexByte)));
    const int64_t elapsed = GetMonotonicNanoseconds() - start;
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const int primitives = Gles3PrimitiveCount(topology, indexCount);
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    stats.GetWritableCounters().drawTicks += elapsed;
    stats.AddDraw(primitives, primitives, int(vertexCount));
    // Marks the current buffer of every stream, even one that fed no channel to this draw.
    // MapVertexStream, GetTransformFeedbackBuffer and UpdateIndexData test this mark before they
    // write, so omitting it would let them overwrite data the GPU is still reading.
    for (StreamSlot& slot : m_Slots)
        if (slot.buffers[slot.ring] != nullptr)
            slot.buffers[slot.ring]->MarkUsed();
    indexBuffer->MarkUsed();
}
