#include "engine/gfx/gles/GlesFunctions.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

namespace {

GlesFunctions MakeDriverFunctions() {
    GlesFunctions f;
    f.ActiveTexture = &glActiveTexture;
    f.BindFramebuffer = &glBindFramebuffer;
    f.BindRenderbuffer = &glBindRenderbuffer;
    f.BindTexture = &glBindTexture;
    f.BlendEquationSeparate = &glBlendEquationSeparate;
    f.BlendFuncSeparate = &glBlendFuncSeparate;
    f.CheckFramebufferStatus = &glCheckFramebufferStatus;
    f.Clear = &glClear;
    f.ClearColor = &glClearColor;
    f.ClearDepthf = &glClearDepthf;
    f.ClearStencil = &glClearStencil;
    f.ColorMask = &glColorMask;
    f.CullFace = &glCullFace;
    f.DeleteFramebuffers = &glDeleteFramebuffers;
    f.DeleteRenderbuffers = &glDeleteRenderbuffers;
    f.DeleteTextures = &glDeleteTextures;
    f.DepthFunc = &glDepthFunc;
    f.DepthMask = &glDepthMask;
    f.Disable = &glDisable;
    f.DisableVertexAttribArray = &glDisableVertexAttribArray;
    f.Enable = &glEnable;
    f.Finish = &glFinish;
    f.Flush = &glFlush;
    f.FramebufferRenderbuffer = &glFramebufferRenderbuffer;
    f.FramebufferTexture2D = &glFramebufferTexture2D;
    f.FrontFace = &glFrontFace;
    f.GenFramebuffers = &glGenFramebuffers;
    f.GenRenderbuffers = &glGenRenderbuffers;
    f.GenTextures = &glGenTextures;
    f.GetIntegerv = &glGetIntegerv;
    f.GetString = &glGetString;
    f.DrawBuffers = &glDrawBuffers;
    f.InvalidateFramebuffer = &glInvalidateFramebuffer;
    f.PolygonOffset = &glPolygonOffset;
    f.RenderbufferStorage = &glRenderbufferStorage;
    f.Scissor = &glScissor;
    f.StencilFunc = &glStencilFunc;
    f.StencilFuncSeparate = &glStencilFuncSeparate;
    f.StencilMask = &glStencilMask;
    f.StencilOp = &glStencilOp;
    f.StencilOpSeparate = &glStencilOpSeparate;
    f.TexImage2D = &glTexImage2D;
    f.TexParameteri = &glTexParameteri;
    f.UseProgram = &glUseProgram;
    f.Viewport = &glViewport;
    f.Uniform1fv = &glUniform1fv;
    f.Uniform2fv = &glUniform2fv;
    f.Uniform3fv = &glUniform3fv;
    f.Uniform4fv = &glUniform4fv;
    f.Uniform1iv = &glUniform1iv;
    f.Uniform2iv = &glUniform2iv;
    f.Uniform3iv = &glUniform3iv;
    f.Uniform4iv = &glUniform4iv;
    f.UniformMatrix3fv = &glUniformMatrix3fv;
    f.UniformMatrix4fv = &glUniformMatrix4fv;
    f.BindBuffer = &glBindBuffer;
    f.BufferData = &glBufferData;
    f.BufferSubData = &glBufferSubData;
    f.EnableVertexAttribArray = &glEnableVertexAttribArray;
    f.VertexAttribPointer = &glVertexAttribPointer;
    f.DrawArrays = &glDrawArrays;
    f.DrawElements = &glDrawElements;
    return f;
}

void* EglLookup(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

GlesProcLookup g_Lookup = &EglLookup;

uint64_t g_BufferDeletions = 0;

} // namespace

GlesFunctions& GetGlesFunctions() {
    static GlesFunctions functions = MakeDriverFunctions();
    return functions;
}

void DeleteGlesBuffers(GLsizei count, const GLuint* names) {
    if (count <= 0 || names == nullptr)
        return;
    glDeleteBuffers(count, names);
    ++g_BufferDeletions;
}

uint64_t GlesBufferDeletionCount() {
    return g_BufferDeletions;
}

void ResetGlesFunctions() {
    GetGlesFunctions() = MakeDriverFunctions();
}

void SetGlesProcLookup(GlesProcLookup lookup) {
    g_Lookup = lookup != nullptr ? lookup : &EglLookup;
}

void* FindGLEntryPoint(const char* name) {
    return name != nullptr ? g_Lookup(name) : nullptr;
}
