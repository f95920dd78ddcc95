#include "engine/gfx/gles/GLES2VBO.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"

namespace {

uint32_t RoundUp16(uint32_t value) {
    return (value + 15u) & ~15u;
}

// The attribute location of a shader vertex input (the standard attribute table): inputs 1-3 are locations 0-2,
// inputs 5-12 locations 3-10; input 4 has none.
int LocationOfInput(int input) {
    if (input >= 1 && input <= 3)
        return input - 1;
    if (input >= 5 && input <= 12)
        return input - 2;
    return -1;
}

GLenum GlTypeOfFormat(int format) {
    switch (format) {
    case 0:
        return GL_FLOAT;
    case 1:
        return GLenum(GetDeviceCaps().halfFloatType);
    case 2:
        return GL_UNSIGNED_BYTE;
    case 3:
        return GL_BYTE;
    default:
        return 0;
    }
}

} // namespace

GLES2VBO::~GLES2VBO() {
    DeleteGLBuffers();
}

void GLES2VBO::SetVertexStreamMode(int stream, int mode) {
    if (stream >= 0 && stream < 4)
        m_StreamModes[stream] = uint8_t(mode);
}

bool GLES2VBO::HasDynamicStream() const {
    for (int s = 0; s < 4; ++s)
        if (m_StreamModes[s] == 2 && m_Streams[s].channelMask != 0)
            return true;
    return false;
}

void GLES2VBO::DeleteGLBuffers() {
    for (unsigned& name : m_VertexBuffers)
        if (name != 0) {
            glDeleteBuffers(1, &name);
            name = 0;
        }
    if (m_IndexBuffer != 0) {
        glDeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES2VBO::UpdateVertexData(const VertexDataRecord& record) {
    const int oldSize = m_DataSize;
    std::copy(record.channels, record.channels + kShaderChannelCount, m_Channels);
    const int64_t count = std::max(record.vertexCount, 0);
    uint32_t total = 0;
    uint32_t sourceOffsets[4] = {};
    for (int s = 0; s < 4; ++s) {
        const VertexStreamDesc& stream = record.streams[s];
        if (stream.channelMask == 0) {
            m_Streams[s] = VertexStreamDesc();
            continue;
        }
        m_Streams[s] = stream;
        sourceOffsets[s] = stream.offset;
        m_Streams[s].offset = total;
        total = RoundUp16(uint32_t(total + stream.stride * count));
    }
    m_Copy.assign(total + 16, 0);
    m_DataSize = int(total);
    m_VertexCount = int(count);
    if (record.data != nullptr) {
        for (int s = 0; s < 4; ++s) {
            if (m_Streams[s].channelMask == 0)
                continue;
            const int64_t bytes = m_Streams[s].stride * count;
            // A stream the caller's data does not hold is left zeroed rather than read past the data.
            if (int64_t(sourceOffsets[s]) + bytes > record.dataSize) {
                ErrorString("Vertex data is shorter than its streams; the stream is left empty");
                continue;
            }
            std::memcpy(m_Copy.data() + m_Streams[s].offset, record.data + sourceOffsets[s], size_t(bytes));
        }
    }
    UploadVertices(m_DataSize > oldSize);
}

void GLES2VBO::UploadVertices(bool full) {
    const DeviceCaps& caps = GetDeviceCaps();
    const bool dynamic = HasDynamicStream();
    const int count = dynamic ? 3 : 1;
    if (m_VertexBuffers[0] == 0) {
        glGenBuffers(count, m_VertexBuffers);
        full = true;
    } else if (dynamic && m_VertexBuffers[1] == 0) {
        glGenBuffers(2, m_VertexBuffers + 1);
        full = true;
    } else if (!dynamic && m_VertexBuffers[1] != 0) {
        glDeleteBuffers(2, m_VertexBuffers + 1);
        m_VertexBuffers[1] = m_VertexBuffers[2] = 0;
    }
    const GLenum usage = dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    m_VerticesInGL = !dynamic || !caps.clientArraysForDynamic || caps.forceBufferObjects || m_DataSize > 1024;
    if (!m_VerticesInGL)
        return;
    for (int i = 0; i < count; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
        if (full || caps.avoidBufferSubData)
            glBufferData(GL_ARRAY_BUFFER, m_DataSize, m_Copy.data(), usage);
        else
            glBufferSubData(GL_ARRAY_BUFFER, 0, m_DataSize, m_Copy.data());
    }
    bool keepCopy = false;
    for (int s = 0; s < 4; ++s)
        keepCopy = keepCopy || m_StreamModes[s] == 1 || m_StreamModes[s] == 2;
    if (!keepCopy)
        std::vector<uint8_t>().swap(m_Copy);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_CurrentBuffer = 0;
}

void GLES2VBO::UpdateIndexData(const IndexDataRecord& record) {
    m_Indices = record.indices;
    m_IndexCount = uint32_t(std::max(record.count, 0));
    const bool inGL = !(m_IndicesDynamic && GetDeviceCaps().clientArraysForDynamic) || m_IndexCount > 512;
    if (!inGL) {
        if (m_IndexBuffer != 0)
            glDeleteBuffers(1, &m_IndexBuffer);
        m_IndexBuffer = 0;
        m_IndicesInGL = false;
        return;
    }
    if (m_IndexBuffer == 0)
        glGenBuffers(1, &m_IndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_IndexCount) * 2, m_Indices,
                 m_IndicesDynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_IndicesInGL = true;
}

void GLES2VBO::DrawVBO(const VertexChannelBindings& channels, uint32_t firstIndexByte, uint32_t indexCount,
                       GfxPrimitiveType topology, uint32_t, uint32_t vertexCount) {
    // A range past the mesh's indices would read beyond them (the caller's memory or the GL buffer).
    if ((firstIndexByte & 1u) != 0 || uint64_t(firstIndexByte / 2) + indexCount > m_IndexCount) {
        ErrorString("DrawVBO: the index range passes the mesh's indices");
        return;
    }
    if (topology == kPrimitiveQuads) {
        if (m_Indices == nullptr)
            return;
        const uint32_t quads = indexCount / 4;
        std::vector<uint16_t> triangles(size_t(quads) * 6);
        ConvertQuadsToTriangles(triangles.data(), triangles.size() * 2, m_Indices + firstIndexByte / 2, quads);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        Draw(channels, triangles.data(), quads * 6, kPrimitiveQuads, vertexCount);
        return;
    }
    if (m_IndicesInGL) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
        Draw(channels, reinterpret_cast<const void*>(uintptr_t(firstIndexByte)), indexCount, topology, vertexCount);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        if (m_Indices != nullptr)
            Draw(channels, m_Indices + firstIndexByte / 2, indexCount, topology, vertexCount);
    }
}

void GLES2VBO::DrawCustomIndexed(const VertexChannelBindings& channels, const uint16_t* indices, uint32_t indexCount,
                                 GfxPrimitiveType topology, uint32_t, uint32_t, uint32_t drawVertexCount) {
    if (indices == nullptr)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    Draw(channels, indices, indexCount, topology, drawVertexCount);
}

void GLES2VBO::Draw(const VertexChannelBindings& channels, const void* indices, uint32_t indexCount, int topology,
                    uint32_t vertexCount) {
    const DeviceCaps& caps = GetDeviceCaps();
    glBindBuffer(GL_ARRAY_BUFFER, m_VerticesInGL ? m_VertexBuffers[m_CurrentBuffer] : 0);
    const uint8_t* base = m_VerticesInGL ? nullptr : m_Copy.data();
    if (!m_VerticesInGL && m_Copy.empty())
        return;
    auto channelPointer = [&](int channel) {
        const VertexChannelDesc& c = m_Channels[channel];
        return base + m_Streams[c.stream & 3].offset + c.offset;
    };
    auto present = [&](int channel) {
        const VertexChannelDesc& c = m_Channels[channel];
        return c.dimension != 0 && (m_Streams[c.stream & 3].channelMask & (1u << channel)) != 0;
    };
    const int maxLocations = std::min(caps.maxVertexAttributes, 16);
    for (int location = 0; location < maxLocations; ++location)
        glDisableVertexAttribArray(GLuint(location));
    bool colorFromMesh = false;
    for (int input = 1; input <= 12; ++input) {
        const int location = LocationOfInput(input);
        const int channel = channels.sources[input];
        if (location < 0 || location >= maxLocations || channel >= kShaderChannelCount || !present(channel))
            continue;
        const VertexChannelDesc& c = m_Channels[channel];
        const GLenum type = GlTypeOfFormat(c.format);
        if (type == 0) {
            ErrorString("Vertex channel has invalid type for GLES");
            continue;
        }
        const bool normalized = location == 1 || (location >= 2 && type == GL_BYTE);
        glEnableVertexAttribArray(GLuint(location));
        glVertexAttribPointer(GLuint(location), channel == kShaderChannelColor ? 4 : c.dimension, type,
                              normalized ? GL_TRUE : GL_FALSE, m_Streams[c.stream & 3].stride, channelPointer(channel));
        colorFromMesh = colorFromMesh || (location == 1 && channel == kShaderChannelColor);
    }
    // Texture-coordinate generation that reads the position or the normal gets that channel as its coordinates.
    for (int source : {kShaderChannelVertex, kShaderChannelNormal}) {
        const bool position = source == kShaderChannelVertex;
        if (!present(source) || !(position ? m_Device.TexGenQueryAnyA() : m_Device.TexGenQueryAnyB()))
            continue;
        for (int unit = 0; unit < std::min(8, caps.maxTextureImageUnits); ++unit) {
            if (3 + unit >= maxLocations ||
                !(position ? m_Device.TexGenQueryUnitA(unit) : m_Device.TexGenQueryUnitB(unit)))
                continue;
            const VertexChannelDesc& c = m_Channels[source];
            glEnableVertexAttribArray(GLuint(3 + unit));
            glVertexAttribPointer(GLuint(3 + unit), c.dimension, GL_FLOAT, GL_FALSE, m_Streams[c.stream & 3].stride,
                                  channelPointer(source));
        }
    }
    m_Device.SetVertexColorsPresentGLES(colorFromMesh);
    m_Device.SetPrimitiveTopologyGLES(topology);
    m_Device.PrepareDrawState(0);
    static const GLenum kModes[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES, GL_LINES, GL_LINE_STRIP, GL_POINTS};
    const GLenum mode = topology >= 0 && topology < 6 ? kModes[topology] : GL_TRIANGLES;
    glDrawElements(mode, GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
    int primitives = 0;
    switch (topology) {
    case kPrimitiveTriangles:
        primitives = int(indexCount / 3);
        break;
    case kPrimitiveTriangleStrip:
        primitives = std::max(int(indexCount) - 2, 0);
        break;
    case kPrimitiveQuads:
        primitives = int(indexCount / 3);
        break; // already two triangles per quad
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
    m_Device.GetFrameStats().AddDraw(primitives, primitives, int(vertexCount));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (int location = 0; location < maxLocations; ++location)
        glDisableVertexAttribArray(GLuint(location));
}
