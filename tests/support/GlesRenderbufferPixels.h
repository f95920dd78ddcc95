#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

// The RGBA8 pixels of a colour renderbuffer, rows from the bottom, read through a framebuffer of its own; the
// framebuffer bound before is bound again. Pixels that cannot be read stay 7.
inline std::vector<uint8_t> ReadRenderbufferPixels(GLuint renderbuffer, int width, int height) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 7);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}
