/*
 * Feeds geometry built on the CPU to GL ES 2: a caller takes write pointers from GetChunk, fills
 * them, reports the counts really written to ReleaseChunk, then calls DrawChunk. The bytes land
 * either in CPU blocks that GL reads as client memory or in rings of GL buffers; the device
 * capabilities decide in the constructor which of these exist. BeginTempBuffer and EndTempBuffer
 * borrow the same blocks and rings, so a chunk has to be drawn before a temporary write takes its
 * storage: the draw asks the ring for its latest commit. After a context loss the rings get new
 * names at once, while the shared quad indices wait for the next quad draw.
 */
#include "engine/gfx/gles/DynamicGLES2VBO.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/utility/SystemInfo.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/gles/GlesBufferMemory.h"
#include "engine/gfx/gles/GlesCaps.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"

namespace {

// At four vertices per quad this covers 65520 vertices, so the highest index is 65519 and still
// fits the 16-bit index type.
enum { kSharedQuadCount = 16380 };

// Integer division does the rounding, so the multiple need not be a power of two, but it must not
// be zero. For 1025 and 1024 it gives 2048 / 1024 * 1024 = 2048; an exact multiple and 0 come back
// unchanged.
uint32_t RoundUpTo(uint32_t value, uint32_t multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace

namespace {
using RingMapOESFn = void* (*)(GLenum, GLenum);
using RingUnmapFn = GLboolean (*)(GLenum);
constexpr GLenum kRingWriteOnlyOES = 0x88B9;

// The driver's whole-buffer mapping, when the device may use it.
bool RingCanMapBuffer() {
    const GlesEntryPoints* e = GetActiveGlesEntryPoints();
    return GetDeviceCaps().hasMapBuffer && e != nullptr && e->MapBufferOES != nullptr && e->UnmapBuffer != nullptr;
}
} // namespace

// A count below 1 becomes 1, so the ring has a buffer to rotate to and the modulo in Commit has a
// divisor. The size of m_Sizes is read from m_Names, which relies on m_Names being declared first
// in the class.
GlesBufferRing::GlesBufferRing(unsigned target, int count, uint32_t size, bool mapMode)
    : m_Target(target), m_Names(size_t(std::max(count, 1)), 0u), m_Sizes(m_Names.size(), 0u),
      m_InitialSize(RoundUpTo(size, 8)), m_MapMode(mapMode) {
    // A map-mode ring writes straight into its mapped buffer where the driver maps buffers: no staging then.
    if (!(m_MapMode && RingCanMapBuffer()))
        m_Staging.assign(m_InitialSize, 0);
    CreateNames();
}

GlesBufferRing::~GlesBufferRing() {
    DeleteNames();
}

// Outside map mode every buffer gets its full storage here, so that a later Commit can fill it
// with glBufferSubData. A map-mode buffer gets only a name, because Begin or Commit specifies its
// storage at each write.
void GlesBufferRing::CreateNames() {
    GlesFunctions& gl = GetGlesFunctions();
    glGenBuffers(GLsizei(m_Names.size()), m_Names.data());
    for (size_t i = 0; i < m_Names.size(); ++i) {
        // Recorded in map mode too: ChooseRing compares ring sizes through GetNextSize whatever
        // the mode.
        m_Sizes[i] = m_InitialSize;
        if (m_MapMode)
            continue;
        gl.BindBuffer(m_Target, m_Names[i]);
        // The staging buffer holds at least m_InitialSize bytes here, since the constructor fills
        // it to that size and Begin only enlarges it. The contents do not matter; the call is
        // there to allocate.
        gl.BufferData(m_Target, GLsizeiptr(m_InitialSize), m_Staging.data(), GL_STREAM_DRAW);
        RegisterGlesBufferMemory(m_Names[i], m_InitialSize);
    }
    gl.BindBuffer(m_Target, 0);
    m_Next = 0;
    m_Current = -1;
}

// Zeroing the names makes a second call harmless, and resetting m_Current makes GetCurrent return
// 0 instead of a deleted name.
void GlesBufferRing::DeleteNames() {
    for (unsigned& name : m_Names) {
        if (name != 0) {
            UnregisterGlesBufferMemory(name);
            DeleteGlesBuffers(1, &name);
        }
        name = 0;
    }
    m_Current = -1;
}

void GlesBufferRing::Recreate() {
    // The names went with the lost context.
    for (unsigned name : m_Names)
        UnregisterGlesBufferMemory(name);
    // The names are dropped without a GL delete: in the new context the same numbers may already
    // belong to other buffers.
    std::fill(m_Names.begin(), m_Names.end(), 0u);
    CreateNames();
}

// The returned pointer is good until the matching Commit. There is one pending count and one
// staging buffer per ring, so two writes on the same ring cannot overlap.
void* GlesBufferRing::Begin(uint32_t bytes) {
    m_Pending = bytes;
    m_Mapped = false;
    if (m_MapMode) {
        // The one buffer is re-specified for this write: mapped and written in place where the driver maps buffers
        // (the staging buffer is the fall-back when the map gives nothing), else written through the staging buffer.
        GlesFunctions& gl = GetGlesFunctions();
        gl.BindBuffer(m_Target, m_Names[0]);
        if (RingCanMapBuffer()) {
            // Specifying with null data gives the buffer new storage, so the driver can map it
            // without waiting for draws that still read the old contents.
            gl.BufferData(m_Target, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
            RegisterGlesBufferMemory(m_Names[0], bytes);
            void* mapped = reinterpret_cast<RingMapOESFn>(GetActiveGlesEntryPoints()->MapBufferOES)(
                m_Target, kRingWriteOnlyOES);
            if (mapped != nullptr) {
                m_Mapped = true;
                return mapped;
            }
        } else {
            gl.BufferData(m_Target, 0, nullptr, GL_STREAM_DRAW);
        }
    }
    // Reached in rotation mode, without driver mapping, and when the map returned null; in that
    // last case the staging buffer may still be empty and is allocated here. A request for 8100
    // bytes grows it to 8104.
    if (m_Staging.size() < bytes)
        m_Staging.resize(RoundUpTo(bytes, 8));
    return m_Staging.data();
}

void GlesBufferRing::Commit(uint32_t bytes) {
    // Never more than was begun: the staging buffer holds no more than that.
    bytes = bytes == 0 ? m_Pending : std::min(bytes, m_Pending);
    GlesFunctions& gl = GetGlesFunctions();
    if (m_MapMode) {
        gl.BindBuffer(m_Target, m_Names[0]);
        // The buffer must be unmapped before GL may draw from it. The data are already in place,
        // so nothing is uploaded on this path.
        if (m_Mapped) {
            reinterpret_cast<RingUnmapFn>(GetActiveGlesEntryPoints()->UnmapBuffer)(m_Target);
            m_Mapped = false;
        } else {
            gl.BufferData(m_Target, GLsizeiptr(bytes), m_Staging.data(), GL_STREAM_DRAW);
            RegisterGlesBufferMemory(m_Names[0], bytes);
        }
        gl.BindBuffer(m_Target, 0);
        m_Next = 0;
        m_Current = 0;
    } else {
        // The buffer written now becomes current and the next one moves on, wrapping at the end:
        // in a ring of 32, buffer 31 is followed by buffer 0. A buffer is thus rewritten 32
        // commits after its last write.
        m_Current = m_Next;
        m_Next = (m_Next + 1) % int(m_Names.size());
        const size_t i = size_t(m_Current);
        gl.BindBuffer(m_Target, m_Names[i]);
        // Storage that is large enough is reused; otherwise the buffer is specified anew at
        // exactly this size. If 8192 bytes meet a buffer of 8096, that one becomes 8192 while the
        // others in the ring keep their sizes.
        if (m_Sizes[i] >= bytes && !GetDeviceCaps().avoidBufferSubData) {
            gl.BufferSubData(m_Target, 0, GLsizeiptr(bytes), m_Staging.data());
        } else {
            gl.BufferData(m_Target, GLsizeiptr(bytes), m_Staging.data(), GL_STREAM_DRAW);
            RegisterGlesBufferMemory(m_Names[i], bytes);
            // Has to follow the real storage size, because both the test above and ChooseRing
            // decide by it.
            m_Sizes[i] = bytes;
        }
        gl.BindBuffer(m_Target, 0);
    }
    m_Pending = 0;
}

// Three set-ups come out of this. Client arrays with client indices need no rings at all; client
// arrays alone keep the CPU blocks for chunks and add rings, which forced temporary buffers use.
// Shared buffers mean one map-mode buffer per target and no large rings; otherwise there are small
// and large rotations for both targets.
DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES& device) : m_Device(device) {
    const DeviceCaps& caps = GetDeviceCaps();
    if (caps.clientArraysForDynamic) {
        GrowBlock(m_CpuVertices, m_CpuVertexCapacity, 8096);
        GrowBlock(m_CpuIndices, m_CpuIndexCapacity, 4096);
        if (caps.clientIndicesForCustomDraws)
            return;
    }
    if (caps.sharedDynamicBuffers) {
        m_SmallVertices = new GlesBufferRing(GL_ARRAY_BUFFER, 1, 32768, true);
        m_SmallIndices = new GlesBufferRing(GL_ELEMENT_ARRAY_BUFFER, 1, 8096, true);
        return;
    }
    m_SmallVertices = new GlesBufferRing(GL_ARRAY_BUFFER, 32, 8096, false);
    m_SmallIndices = new GlesBufferRing(GL_ELEMENT_ARRAY_BUFFER, 16, 4096, false);
    m_LargeVertices = new GlesBufferRing(GL_ARRAY_BUFFER, 32, 32768, false);
    m_LargeIndices = new GlesBufferRing(GL_ELEMENT_ARRAY_BUFFER, 32, 16384, false);
}

DynamicGLES2VBO::~DynamicGLES2VBO() {
    delete m_SmallVertices;
    delete m_LargeVertices;
    delete m_SmallIndices;
    delete m_LargeIndices;
    std::free(m_CpuVertices);
    std::free(m_CpuIndices);
    if (m_QuadIndexBuffer != 0) {
        UnregisterGlesBufferMemory(m_QuadIndexBuffer);
        DeleteGlesBuffers(1, &m_QuadIndexBuffer);
    }
}

// Growing discards the old contents and moves the block, so earlier pointers into it are dead. The
// capacity is a multiple of 32 because aligned_alloc expects a size that is a multiple of the
// alignment: 100 bytes become 128. A block left null by a failed allocation is tried again at the
// next call, whatever the capacity says.
uint8_t* DynamicGLES2VBO::GrowBlock(uint8_t*& block, uint32_t& capacity, uint32_t bytes) {
    if (block == nullptr || capacity < bytes) {
        std::free(block);
        capacity = RoundUpTo(std::max(bytes, 32u), 32);
        block = static_cast<uint8_t*>(std::aligned_alloc(32, capacity));
    }
    return block;
}

// With no large ring the small one is returned, which is null on a device without rings, so
// callers check the result. Otherwise large wins when the data exceed twice the small ring's next
// buffer, or when that buffer has grown to a quarter of the large one. With vertex buffers of 8096
// and 32768, up to 16192 bytes go to the small ring; once its next buffer reaches 8192, the large
// ring takes over.
GlesBufferRing* DynamicGLES2VBO::ChooseRing(GlesBufferRing* small, GlesBufferRing* large, uint32_t bytes) const {
    if (large == nullptr)
        return small;
    // 64-bit, so that doubling a large size cannot wrap.
    const uint64_t s = small->GetNextSize();
    const uint64_t g = large->GetNextSize();
    return (2 * s < bytes || 2 * s >= g / 2) ? large : small;
}

bool DynamicGLES2VBO::GetChunk(uint32_t channelMask, int maxVertices, int maxIndices, int renderMode,
                               void*& outVertices, void*& outIndices) {
    outVertices = nullptr;
    outIndices = nullptr;
    m_ChunkLocked = true;
    // Six channels exist here, matching the six entries of m_ChannelOffsets and of the tables in
    // DrawChunk.
    m_ChunkChannelMask = channelMask & 0x3Fu;
    m_ChunkRenderMode = renderMode;
    const uint32_t stride = GetDefaultVertexStride(m_ChunkChannelMask);
    m_ChunkStride = stride;
    // 65536 is the number of vertices that 16-bit indices can address.
    m_ReservedVertices = maxVertices > 0 ? std::min(maxVertices, 65536) : 8;
    const uint32_t vertexBytes = RoundUpTo(stride * uint32_t(m_ReservedVertices), 1024);
    if (m_CpuVertices != nullptr) {
        outVertices = GrowBlock(m_CpuVertices, m_CpuVertexCapacity, vertexBytes);
        // A null ring tells ReleaseChunk that there is nothing to commit and DrawChunk that the
        // vertices are in client memory.
        m_VertexRing = nullptr;
    } else {
        m_VertexRing = ChooseRing(m_SmallVertices, m_LargeVertices, vertexBytes);
        outVertices = m_VertexRing != nullptr ? m_VertexRing->Begin(vertexBytes) : nullptr;
    }
    m_IndexRing = nullptr;
    m_ReservedIndices = 0;
    if (outVertices == nullptr)
        return false;
    // Strips in mode 1 are drawn without indices and quads in mode 2 use the shared index buffer,
    // so both leave outIndices null even if the caller asked for indices.
    if (maxIndices > 0 && renderMode != 1 && renderMode != 2) {
        // The cap keeps the byte count within 32 bits: 1 << 24 indices take 32 MiB.
        m_ReservedIndices = std::min(maxIndices, 1 << 24);
        const uint32_t indexBytes = RoundUpTo(uint32_t(m_ReservedIndices) * 2, 1024);
        if (m_CpuIndices != nullptr) {
            outIndices = GrowBlock(m_CpuIndices, m_CpuIndexCapacity, indexBytes);
        } else {
            m_IndexRing = ChooseRing(m_SmallIndices, m_LargeIndices, indexBytes);
            outIndices = m_IndexRing != nullptr ? m_IndexRing->Begin(indexBytes) : nullptr;
        }
        if (outIndices == nullptr)
            return false;
    }
    return true;
}

void DynamicGLES2VBO::ReleaseChunk(int vertices, int indices) {
    m_ChunkLocked = false;
    vertices = std::clamp(vertices, 0, m_ReservedVertices);
    indices = std::clamp(indices, 0, m_ReservedIndices);
    m_ChunkVertexCount = vertices;
    m_ChunkIndexCount = indices;
    if (m_VertexRing != nullptr)
        m_VertexRing->Commit(uint32_t(vertices) * m_ChunkStride);
    if (m_IndexRing != nullptr)
        m_IndexRing->Commit(uint32_t(indices) * 2);
    // These two modes draw without caller indices, so an index count of zero does not make their
    // chunk empty.
    const bool arrays = m_ChunkRenderMode == 1 || m_ChunkRenderMode == 2;
    if (vertices > 0 && (indices > 0 || arrays)) {
        // Channels are interleaved in ascending order. In a ring the offsets count from the start
        // of the buffer, in client memory from the block's address; if channel 0 takes 12 bytes,
        // the next channel present starts at 12.
        uintptr_t offset = m_CpuVertices != nullptr ? reinterpret_cast<uintptr_t>(m_CpuVertices) : 0;
        for (int c = 0; c < kShaderChannelCount; ++c) {
            if ((m_ChunkChannelMask & (1u << c)) != 0) {
                m_ChannelOffsets[c] = offset;
                offset += uintptr_t(GetDefaultVertexChannelSize(c));
            } else {
                m_ChannelOffsets[c] = 0;
            }
        }
    } else {
        // An empty mask is the mark of a chunk with nothing to draw; DrawChunk returns on it at
        // once.
        m_ChunkChannelMask = 0;
    }
}

// Built at the first quad draw and kept, since the indices are the same for every chunk. Quad 1
// starts at vertex 4 and gets 5, 6, 4 and 6, 7, 4; the whole table is 98280 indices, or 196560
// bytes.
unsigned DynamicGLES2VBO::QuadIndexBuffer() {
    if (m_QuadIndexBuffer != 0)
        return m_QuadIndexBuffer;
    std::vector<uint16_t> indices(size_t(kSharedQuadCount) * 6);
    for (uint32_t q = 0; q < kSharedQuadCount; ++q) {
        const uint16_t b = uint16_t(q * 4);
        uint16_t* out = &indices[size_t(q) * 6];
        out[0] = uint16_t(b + 1), out[1] = uint16_t(b + 2), out[2] = b;
        out[3] = uint16_t(b + 2), out[4] = uint16_t(b + 3), out[5] = b;
    }
    GlesFunctions& gl = GetGlesFunctions();
    glGenBuffers(1, &m_QuadIndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    RegisterGlesBufferMemory(m_QuadIndexBuffer, indices.size() * 2);
    return m_QuadIndexBuffer;
}

void DynamicGLES2VBO::DrawChunk(const VertexChannelBindings& channels) {
    if (m_ChunkChannelMask == 0)
        return;
    GlesFunctions& gl = GetGlesFunctions();
    const int mode = m_ChunkRenderMode;
    const int v = m_ChunkVertexCount;
    const int i = m_ChunkIndexCount;
    const void* indices = nullptr;
    if (mode == 2) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, QuadIndexBuffer());
    } else if (m_IndexRing != nullptr) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexRing->GetCurrent());
    } else {
        // With no element buffer bound, GL reads the index argument as a memory address instead of
        // an offset into a buffer.
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indices = m_CpuIndices;
    }
    // The vertex buffer is bound by the attribute binding, when a location must be pointed into it.
    const unsigned vertexBuffer = m_VertexRing != nullptr ? m_VertexRing->GetCurrent() : 0;

    static const int kComponents[6] = {3, 3, 4, 2, 2, 4};
    static const unsigned kTypes[6] = {GL_FLOAT, GL_FLOAT, GL_UNSIGNED_BYTE, GL_FLOAT, GL_FLOAT, GL_FLOAT};
    // Entries outside the chunk's mask are not filled in, which is why the mask goes along with
    // the array in the calls below.
    VertexAttribSourceGLES sources[6];
    for (int c = 0; c < kShaderChannelCount; ++c) {
        if ((m_ChunkChannelMask & (1u << c)) == 0)
            continue;
        sources[c] = VertexAttribSourceGLES{reinterpret_cast<const void*>(m_ChannelOffsets[c]), int(m_ChunkStride),
                                            kComponents[c], kTypes[c]};
    }
    static const int kTopology[7] = {kPrimitiveTriangles, kPrimitiveTriangleStrip, kPrimitiveTriangles,
                                     kPrimitiveTriangleStrip, kPrimitiveLines, kPrimitivePoints,
                                     kPrimitiveTriangles};
    m_Device.SetPrimitiveTopologyGLES(mode >= 0 && mode < 7 ? kTopology[mode] : kPrimitiveTriangles);
    // Vertex colours count only when the pass feeds them to the colour location: a fixed-function pass that binds no
    // colour would otherwise read the disabled attribute's current value (black) instead of its constant colour.
    m_Device.SetVertexColorsPresentGLES(VertexColorFedGLES(channels, sources, m_ChunkChannelMask));
    // The draw state first, then the attributes.
    m_Device.PrepareDrawState(0);
    BindVertexAttribsGLES(m_Device, channels, sources, m_ChunkChannelMask, VertexAttribRulesGLES::kES2, vertexBuffer);
    // A frame nobody looks at leaves its back-buffer draws out; everything above still ran.
    const bool skipDraw = m_Device.SkipsScreenDraw();
    const auto drawElements = skipDraw ? &NoDrawElements : gl.DrawElements;
    const auto drawArrays = skipDraw ? &NoDrawArrays : gl.DrawArrays;

    int primitives = 0;
    // Timing starts after the state set-up, so drawTicks covers the draw call and not the binding
    // work.
    const int64_t start = GetMonotonicNanoseconds();
    switch (mode) {
    case 1:
        drawArrays(GL_TRIANGLE_STRIP, 0, v);
        primitives = std::max(v - 2, 0);
        break;
    case 2: {
        // Whole quads only: a trailing partial quad would index vertices the chunk does not hold.
        const int quads = std::min(v / 4, int(kSharedQuadCount));
        drawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        primitives = quads * 2;
        break;
    }
    case 3:
        drawElements(GL_TRIANGLE_STRIP, i, GL_UNSIGNED_SHORT, indices);
        primitives = std::max(i - 2, 0);
        break;
    case 4:
        drawElements(GL_LINES, i, GL_UNSIGNED_SHORT, indices);
        primitives = i / 2;
        break;
    case 5:
        drawElements(GL_POINTS, i, GL_UNSIGNED_SHORT, indices);
        primitives = i;
        break;
    case 0:
    case 6:
        drawElements(GL_TRIANGLES, i, GL_UNSIGNED_SHORT, indices);
        primitives = i / 3;
        break;
    default:
        // An unknown kind draws nothing; the call is still timed and counted, with no primitives.
        break;
    }
    GfxDeviceStats& stats = m_Device.GetFrameStats();
    stats.GetWritableCounters().drawTicks += GetMonotonicNanoseconds() - start;
    stats.AddDraw(primitives, primitives, v);
}

void DynamicGLES2VBO::Recreate() {
    UnregisterGlesBufferMemory(m_QuadIndexBuffer);
    // Zero makes QuadIndexBuffer build the indices again at the next quad draw.
    m_QuadIndexBuffer = 0;
    for (GlesBufferRing* ring : {m_SmallVertices, m_LargeVertices, m_SmallIndices, m_LargeIndices})
        if (ring != nullptr)
            ring->Recreate();
}

// Shares the whole path of Recreate, so the rings have new names and storage on return and a GL
// context must be current.
void DynamicGLES2VBO::ForgetGLBuffers() {
    Recreate();
}

// The ring or block chosen here is remembered in m_TempRing until EndTempBuffer, so one temporary
// buffer can be open at a time.
void* DynamicGLES2VBO::BeginTempBuffer(unsigned target, uint32_t bytes, bool force) {
    m_TempRing = nullptr;
    if (!(GetDeviceCaps().clientArraysForDynamic && !force)) {
        if (target == GL_ELEMENT_ARRAY_BUFFER)
            m_TempRing = ChooseRing(m_SmallIndices, m_LargeIndices, bytes);
        else
            m_TempRing = ChooseRing(m_SmallVertices, m_LargeVertices, bytes);
        if (m_TempRing != nullptr)
            return m_TempRing->Begin(bytes);
        // A device that draws custom indices from client memory has no rings: client memory it is.
    }
    // The chunk's own CPU block, grown to the count: the last chunk's data are no longer there (and its addresses
    // may be freed), so it draws nothing any more.
    m_ChunkChannelMask = 0;
    return target == GL_ELEMENT_ARRAY_BUFFER ? GrowBlock(m_CpuIndices, m_CpuIndexCapacity, bytes)
                                             : GrowBlock(m_CpuVertices, m_CpuVertexCapacity, bytes);
}

// The name stays valid for reading until the ring comes round to that buffer again, which in a
// one-buffer ring is the very next write.
unsigned DynamicGLES2VBO::EndTempBuffer(uint32_t bytes, bool) {
    if (m_TempRing == nullptr)
        return 0;
    m_TempRing->Commit(bytes);
    const unsigned name = m_TempRing->GetCurrent();
    m_TempRing = nullptr;
    return name;
}
