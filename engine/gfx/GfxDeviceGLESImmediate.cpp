// Immediate mode and readback of the GL ES device.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/GfxDeviceStats.h"
#include "engine/gfx/TextureFormats.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/DynamicGLES2VBO.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesVertexAttribs.h"
#include "engine/gfx/image/Blitter.h"

namespace {

// Lists are cut at 2044 vertices (ImmediateVertex), so a quad draw has at most 511 quads: the GL quad indices of
// 1024 quads (GL ES 2, the first half of the 2048 kept on the CPU) or 512 (GL ES 3) always suffice.
enum {
    kImmediateCpuQuads = 2048,
    kImmediateQuadsGLES20 = 1024,
    kImmediateQuadsGLES30 = 512,
    kImmediateCutVertices = 2044,
    // GL ES 3: smaller lists are drawn from client memory.
    kImmediatePooledListBytes = 2048,
};

uint8_t ColorByte(float v) {
    // NaN counts as 0: the conversion is defined for every input.
    return !(v > 0.0f) ? 0 : v > 1.0f ? 255 : uint8_t(v * 255.0f);
}

// Quad q (vertices 4q ... 4q + 3) as the triangles (4q + 1, 4q + 2, 4q) and (4q + 2, 4q + 3, 4q).
std::vector<uint16_t> QuadIndices(int quads) {
    std::vector<uint16_t> indices(size_t(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        const uint16_t b = uint16_t(4 * q);
        const uint16_t quad[6] = {uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3), b};
        std::copy(quad, quad + 6, indices.begin() + 6 * q);
    }
    return indices;
}

} // namespace

void GfxDeviceGLES::InitImmediateBuffer() {
    ImmediateBufferGLES& im = m_State->immediate;
    im.stride = m_Api >= 3 ? kImmediateStrideGLES30 : kImmediateStrideGLES20;
    if (m_Api < 3)
        im.quadIndices = QuadIndices(kImmediateCpuQuads);
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z) {
    ImmediateBufferGLES& im = m_State->immediate;
    const size_t n = im.VertexCount();
    if (n >= kImmediateCutVertices &&
        ((im.kind == kPrimitiveTriangles && n % 3 == 0) || (im.kind != kPrimitiveTriangles && n % 4 == 0))) {
        const int kind = im.kind;
        ImmediateEnd();
        ImmediateBegin(GfxPrimitiveType(kind));
    }
    im.current.position[0] = x, im.current.position[1] = y, im.current.position[2] = z;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&im.current);
    im.list.insert(im.list.end(), bytes, bytes + im.stride);
}

void GfxDeviceGLES::ImmediateNormal(float x, float y, float z) {
    float* normal = m_State->immediate.current.normal;
    normal[0] = x, normal[1] = y, normal[2] = z;
}

void GfxDeviceGLES::ImmediateColor(float r, float g, float b, float a) {
    m_State->immediate.current.color = uint32_t(ColorByte(r)) | (uint32_t(ColorByte(g)) << 8) |
                                       (uint32_t(ColorByte(b)) << 16) | (uint32_t(ColorByte(a)) << 24);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float x, float y, float z) {
    // The eight units ImmediateTexCoord can address; a GL ES 3 vertex's further units keep what they hold.
    for (int u = 0; u < 8; ++u) {
        float* uv = m_State->immediate.current.texCoords[u];
        uv[0] = x, uv[1] = y, uv[2] = z;
    }
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float x, float y, float z) {
    if (unit < 0 || unit >= 8) {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    float* uv = m_State->immediate.current.texCoords[unit];
    uv[0] = x, uv[1] = y, uv[2] = z;
}

void GfxDeviceGLES::ImmediateBegin(GfxPrimitiveType topology) {
    m_State->immediate.kind = topology;
    m_State->immediate.list.clear();
}

void GfxDeviceGLES::BindImmediateAttribs(const uint8_t* base, int stride, int units) {
    GlesFunctions& gl = GetGlesFunctions();
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(ImmediateVertexGLES, position));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(ImmediateVertexGLES, normal));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(ImmediateVertexGLES, color));
    const int attributes = GetDeviceCaps().maxVertexAttributes;
    for (int u = 0; u < units && 3 + u < attributes; ++u) {
        gl.EnableVertexAttribArray(GLuint(3 + u));
        gl.VertexAttribPointer(GLuint(3 + u), 3, GL_FLOAT, GL_FALSE, stride,
                               base + offsetof(ImmediateVertexGLES, texCoords) + 12 * u);
    }
}

void GfxDeviceGLES::ImmediateEnd() {
    ImmediateBufferGLES& im = m_State->immediate;
    const int n = int(im.VertexCount());
    if (n == 0)
        return;
    GlesFunctions& gl = GetGlesFunctions();
    const uint32_t bytes = uint32_t(im.list.size());
    const bool quads = im.kind == kPrimitiveQuads;
    DataBufferGLES30* pooled = nullptr;
    if (m_Api >= 3) {
        // Larger lists go through a pooled buffer, smaller ones are drawn from the list itself.
        if (bytes >= kImmediatePooledListBytes && (pooled = AcquireDataBuffer(bytes, 1)) != nullptr)
            pooled->Update(0, bytes, im.list.data());
        if (quads && im.quadIndexData == nullptr) {
            const std::vector<uint16_t> indices = QuadIndices(kImmediateQuadsGLES30);
            if ((im.quadIndexData = AcquireDataBuffer(uint32_t(indices.size() * 2), 3)) != nullptr)
                im.quadIndexData->Specify(uint32_t(indices.size() * 2), indices.data());
        }
        SetPrimitiveTopologyGLES(im.kind);
        PrepareDrawState(1); // 1: the immediate-mode draw (the GL ES devices ignore it)
        DisableAllVertexAttribsGLES(*this);
        gl.BindBuffer(GL_ARRAY_BUFFER, pooled != nullptr ? pooled->GetName() : 0);
        BindImmediateAttribs(pooled != nullptr ? nullptr : im.list.data(), int(im.stride), 8);
        if (quads)
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.quadIndexData != nullptr ? im.quadIndexData->GetName() : 0);
    } else {
        DisableAllVertexAttribsGLES(*this);
        DynamicGLES2VBO& dynamic = GetDynamicVBOGLES();
        uint8_t* block = static_cast<uint8_t*>(dynamic.BeginTempBuffer(GL_ARRAY_BUFFER, bytes, false));
        std::memcpy(block, im.list.data(), bytes);
        if (quads && im.quadIndexBuffer == 0) {
            glGenBuffers(1, &im.quadIndexBuffer);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.quadIndexBuffer);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(kImmediateQuadsGLES20 * 12), im.quadIndices.data(),
                          GL_STATIC_DRAW);
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        }
        // Client memory (name 0): the attribute pointers are addresses in the block just written.
        const unsigned vertexBuffer = dynamic.EndTempBuffer(0, false);
        gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads ? im.quadIndexBuffer : 0);
        BindImmediateAttribs(vertexBuffer != 0 ? nullptr : block, int(im.stride),
                             std::min(GetDeviceCaps().maxTextureUnits, 8));
        SetPrimitiveTopologyGLES(im.kind);
        PrepareDrawState(1); // 1: the immediate-mode draw (the GL ES devices ignore it)
    }

    int primitives = -1;
    const bool skip = SkipsScreenDraw();
    switch (im.kind) {
    case kPrimitiveTriangles:
        if (!skip)
            gl.DrawArrays(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    case kPrimitiveTriangleStrip:
        if (!skip)
            gl.DrawArrays(GL_TRIANGLE_STRIP, 0, n);
        primitives = std::max(n - 2, 0);
        break;
    case kPrimitiveQuads:
        // Whole quads only: a trailing partial quad would index vertices the list does not hold.
        if (!skip)
            gl.DrawElements(GL_TRIANGLES, (n / 4) * 6, GL_UNSIGNED_SHORT, nullptr);
        primitives = (n / 4) * 2;
        if (im.quadIndexData != nullptr)
            im.quadIndexData->MarkUsed();
        break;
    case kPrimitiveLines:
        if (!skip)
            gl.DrawArrays(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default:
        break;
    }
    if (primitives >= 0)
        m_Stats->AddDraw(primitives, primitives, n);
    if (pooled != nullptr) {
        pooled->MarkUsed();
        ReleaseDataBuffer(pooled);
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexAttribsGLES(*this);
    im.list.clear();
}

bool GfxDeviceGLES::CurrentTargetReadable() {
    const RenderSurfaceGLES* current = static_cast<RenderSurfaceGLES*>(GetActiveRenderColorSurface(0).object);
    if (current == nullptr || current->backBuffer || ReadableAsRGBA8(*current))
        return true;
    // Reading 8-bit pixels from a wider target is a GL error that leaves the destination as it was.
    ErrorString("Active FBO is not compatible with screenshots");
    return false;
}

bool GfxDeviceGLES::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    if (rgba32 == nullptr || width <= 0 || height <= 0)
        return false;
    ApplyRenderTargets(); // the pixels of the target requested last, not of one still bound from before
    if (!CurrentTargetReadable())
        return false;
    NoteScreenRead();
    // A multisampled target cannot be read directly (the APPLE multisampled framebuffer gives no pixels, and true
    // would be reported over unread memory): through a resolved copy.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    RenderSurfaceGLES* current = static_cast<RenderSurfaceGLES*>(GetActiveRenderColorSurface(0).object);
    RenderSurfaceGLES* temporary = nullptr;
    if (current != nullptr && current->samples >= 2 && CanResolveMultisample())
        temporary = MakeResolvedCopy(current);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    if (temporary != nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        ReleaseSurfaceRecord(temporary);
    }
    return true;
}

bool GfxDeviceGLES::ReadbackFitsImage(const ImageReference& image, int width, int height, int destX, int destY) {
    const int bpp = GetBytesPerPixel(image.format);
    if (image.data == nullptr || bpp <= 0 || width <= 0 || height <= 0 || destX < 0 || destY < 0 ||
        int64_t(destX) + width > image.width || int64_t(destY) + height > image.height ||
        int64_t(image.rowBytes) < int64_t(image.width) * bpp) {
        ErrorString("ReadbackImage: the rectangle does not fit the destination image");
        return false;
    }
    return true;
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                  int destY) {
    MakeFramebufferNamesGLES20();
    GLenum format = 0, type = 0;
    switch (image.format) {
    case kTexFormatAlpha8:
        format = GL_ALPHA, type = GL_UNSIGNED_BYTE;
        break;
    case kTexFormatRGB24:
        format = GL_RGB, type = GL_UNSIGNED_BYTE;
        break;
    case kTexFormatRGBA32:
        format = GL_RGBA, type = GL_UNSIGNED_BYTE;
        break;
    case kTexFormatARGB32:
        break; // GL has no such order: always converted
    case kTexFormatRGB565:
        format = GL_RGB, type = GL_UNSIGNED_SHORT_5_6_5;
        break;
    default:
        return false;
    }
    if (!ReadbackFitsImage(image, width, height, destX, destY))
        return false;
    const int bpp = GetBytesPerPixel(image.format);
    uint8_t* destination = image.data + int64_t(destY) * image.rowBytes + int64_t(destX) * bpp;
    ApplyRenderTargets();
    if (!CurrentTargetReadable())
        return false;
    NoteScreenRead();
    // A multisampled target is read through a resolved copy.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    RenderSurfaceGLES* temporary = nullptr;
    RenderSurfaceGLES* current = static_cast<RenderSurfaceGLES*>(GetActiveRenderColorSurface(0).object);
    if (current != nullptr && current->samples >= 2 && CanResolveMultisample())
        temporary = MakeResolvedCopy(current);
    ReadPixelsInto(image, destination, left, bottom, width, height, format, type);
    if (temporary != nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        ReleaseSurfaceRecord(temporary);
    }
    return true;
}

void GfxDeviceGLES::ReadPixelsInto(const ImageReference& image, uint8_t* destination, int left, int bottom, int width,
                                   int height, unsigned format, unsigned type) {
    const int bpp = GetBytesPerPixel(image.format);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint readFormat = 0, readType = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    // Reading straight into the image needs GL's row layout to match it: same format, tight rows of this width.
    if (format != 0 && GLenum(readFormat) == format && GLenum(readType) == type && width == image.width &&
        image.rowBytes == width * bpp) {
        glReadPixels(left, bottom, width, height, format, type, destination);
        return;
    }
    std::vector<uint8_t> rgba(size_t(CalculateImageSize(width, height, kTexFormatRGBA32)));
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ImageReference source(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    ImageReference target(width, height, image.rowBytes, image.format, destination);
    target.BlitImage(source, kBlitCopy);
}
