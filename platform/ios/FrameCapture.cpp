/*
 * Reads pixels back from the framebuffer of the current GL context and can write them to a PNG
 * file. The PNG path goes through the same read, and a failed read writes no file.
 */
#include "platform/ios/FrameCapture.h"

#include <GLES3/gl3.h>

#include <cstdio>

#include "engine/core/log/Log.h"
#include "platform/ios/GLContext.h"
#include "platform/ios/PngFile.h"

namespace ios {

bool ReadFramebufferRGBA(int x, int y, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    GLContext* context = GLContext::Current();
    if (context == nullptr) {
        ErrorString("ReadFramebufferRGBA: no GL context is current");
        return false;
    }
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || x < 0 || y < 0) {
        ErrorString("ReadFramebufferRGBA: bad rectangle");
        return false;
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char message[128];
        std::snprintf(message, sizeof(message), "ReadFramebufferRGBA: framebuffer incomplete (0x%04X)", status);
        ErrorString(message);
        return false;
    }
    // Drops errors left by earlier calls, so that the check after the read reports on the read
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // Rows must be packed without padding to fit `out`: at an alignment of 8, a row of 3 pixels
    // would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (context->Api() >= kGLApiGLES3) {
        // With a pack buffer bound, GL would take the pointer as an offset into that buffer. This
        // binding and the row length are not put back here; GLContext wraps its calls in a
        // BindingScope for that.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }
    out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        char message[128];
        std::snprintf(message, sizeof(message), "ReadFramebufferRGBA: read failed (GL error 0x%04X)", error);
        ErrorString(message);
        out.clear();
        return false;
    }
    return true;
}

bool CaptureFramebufferToPng(const std::string& path, int x, int y, int width, int height) {
    std::vector<uint8_t> pixels;
    return ReadFramebufferRGBA(x, y, width, height, pixels) && WritePngRGBA(path, width, height, pixels, true);
}

} // namespace ios
