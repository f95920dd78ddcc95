#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

// The GL ES functions the GLES device calls, reached through one table. The device normally calls the driver's
// functions (ResetGlesFunctions); tests put their own in a slot to count calls or to force what the driver answers
// (renderer strings, extension lists, limits), which is the capability layer the device probes through.
struct GlesFunctions {
    void (*ActiveTexture)(GLenum) = nullptr;
    void (*BindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*BindRenderbuffer)(GLenum, GLuint) = nullptr;
    void (*BindTexture)(GLenum, GLuint) = nullptr;
    void (*BlendEquationSeparate)(GLenum, GLenum) = nullptr;
    void (*BlendFuncSeparate)(GLenum, GLenum, GLenum, GLenum) = nullptr;
    GLenum (*CheckFramebufferStatus)(GLenum) = nullptr;
    void (*Clear)(GLbitfield) = nullptr;
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*ClearDepthf)(GLfloat) = nullptr;
    void (*ClearStencil)(GLint) = nullptr;
    void (*ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean) = nullptr;
    void (*CullFace)(GLenum) = nullptr;
    void (*DeleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*DeleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
    void (*DeleteTextures)(GLsizei, const GLuint*) = nullptr;
    void (*DepthFunc)(GLenum) = nullptr;
    void (*DepthMask)(GLboolean) = nullptr;
    void (*Disable)(GLenum) = nullptr;
    void (*DisableVertexAttribArray)(GLuint) = nullptr;
    void (*Enable)(GLenum) = nullptr;
    void (*Finish)(void) = nullptr;
    void (*Flush)(void) = nullptr;
    void (*FramebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
    void (*FramebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    void (*FrontFace)(GLenum) = nullptr;
    void (*GenFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*GenRenderbuffers)(GLsizei, GLuint*) = nullptr;
    void (*GenTextures)(GLsizei, GLuint*) = nullptr;
    void (*GetIntegerv)(GLenum, GLint*) = nullptr;
    const GLubyte* (*GetString)(GLenum) = nullptr;
    void (*PolygonOffset)(GLfloat, GLfloat) = nullptr;
    void (*RenderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;
    void (*Scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void (*StencilFunc)(GLenum, GLint, GLuint) = nullptr;
    void (*StencilFuncSeparate)(GLenum, GLenum, GLint, GLuint) = nullptr;
    void (*StencilMask)(GLuint) = nullptr;
    void (*StencilOp)(GLenum, GLenum, GLenum) = nullptr;
    void (*StencilOpSeparate)(GLenum, GLenum, GLenum, GLenum) = nullptr;
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void (*TexParameteri)(GLenum, GLenum, GLint) = nullptr;
    void (*UseProgram)(GLuint) = nullptr;
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;

    // Uniforms, buffers, attributes and draws (counted by the tests of the value cache and the buffer draws).
    void (*Uniform1fv)(GLint, GLsizei, const GLfloat*) = nullptr;
    void (*Uniform2fv)(GLint, GLsizei, const GLfloat*) = nullptr;
    void (*Uniform3fv)(GLint, GLsizei, const GLfloat*) = nullptr;
    void (*Uniform4fv)(GLint, GLsizei, const GLfloat*) = nullptr;
    void (*Uniform1iv)(GLint, GLsizei, const GLint*) = nullptr;
    void (*Uniform2iv)(GLint, GLsizei, const GLint*) = nullptr;
    void (*Uniform3iv)(GLint, GLsizei, const GLint*) = nullptr;
    void (*Uniform4iv)(GLint, GLsizei, const GLint*) = nullptr;
    void (*UniformMatrix3fv)(GLint, GLsizei, GLboolean, const GLfloat*) = nullptr;
    void (*UniformMatrix4fv)(GLint, GLsizei, GLboolean, const GLfloat*) = nullptr;
    void (*BindBuffer)(GLenum, GLuint) = nullptr;
    void (*BufferData)(GLenum, GLsizeiptr, const void*, GLenum) = nullptr;
    void (*BufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*) = nullptr;
    void (*EnableVertexAttribArray)(GLuint) = nullptr;
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) = nullptr;
    void (*DrawArrays)(GLenum, GLint, GLsizei) = nullptr;
    void (*DrawElements)(GLenum, GLsizei, GLenum, const void*) = nullptr;

    // GL ES 3 framebuffer calls (counted by the framebuffer-cache tests).
    void (*DrawBuffers)(GLsizei, const GLenum*) = nullptr;
    void (*InvalidateFramebuffer)(GLenum, GLsizei, const GLenum*) = nullptr;
};

// Draws that reach nothing, standing in for the table's on a frame whose back-buffer draws are left out.
inline void NoDrawArrays(GLenum, GLint, GLsizei) {}
inline void NoDrawElements(GLenum, GLsizei, GLenum, const void*) {}

// Deletes GL buffers and counts the deletion. GL points every attribute array that read a deleted buffer back at
// client memory, and a later buffer may take the same name, so the attribute binding (GlesVertexAttribs.h) forgets
// what its locations point at whenever this count moves. Every buffer deletion of the GL ES devices goes through it.
void DeleteGlesBuffers(GLsizei count, const GLuint* names);
uint64_t GlesBufferDeletionCount();

// The active table (process-wide; the GL context's thread only).
GlesFunctions& GetGlesFunctions();
// Points every slot at the driver's own function.
void ResetGlesFunctions();

// Extension entry points are looked up by name through EGL; tests install their own lookup (null restores EGL's).
using GlesProcLookup = void* (*)(const char* name);
void SetGlesProcLookup(GlesProcLookup lookup);
void* FindGLEntryPoint(const char* name);
