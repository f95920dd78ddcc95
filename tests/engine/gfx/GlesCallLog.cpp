/*
 * Puts logging functions in front of chosen slots of the GL function table: each one appends its
 * slot's name to a list, then passes the same arguments on to a saved copy of the table. The
 * constructor resets the table, saves the copy, empties the list and only then patches the live
 * table; the destructor resets the table again. The list and the copy are file-level globals, so
 * they belong to no single object and the names stay in call order across all wrapped slots.
 */
#include "tests/engine/gfx/GlesCallLog.h"

#include <algorithm>

#include "engine/gfx/gles/GlesFunctions.h"

namespace {

// Not tied to an object's lifetime: the names stay here after a log is destroyed, until the next
// constructor or Clear() empties the list.
std::vector<std::string> g_Calls;
// A copy by value, not a reference. The wrappers call through it; if they went through the live
// table, each would find itself in its slot and recurse without end.
GlesFunctions g_Driver;

// LOGGED(Enable, (GLenum a), (a)) defines LoggedEnable, which records "Enable" and then calls
// g_Driver.Enable(a). The name goes in before the driver runs and carries no "gl" prefix. The body
// returns nothing, so the macro suits only slots that return void.
#define LOGGED(name, params, args)                                                                                     \
    void Logged##name params {                                                                                         \
        g_Calls.emplace_back(#name);                                                                                   \
        g_Driver.name args;                                                                                            \
    }
// Each parameter list has to match its slot's function type exactly, because the constructor
// stores the plain address without a cast. A new entry here logs nothing until the constructor
// also assigns it.
LOGGED(Enable, (GLenum a), (a))
LOGGED(Disable, (GLenum a), (a))
LOGGED(BlendFuncSeparate, (GLenum a, GLenum b, GLenum c, GLenum d), (a, b, c, d))
LOGGED(BlendEquationSeparate, (GLenum a, GLenum b), (a, b))
LOGGED(ColorMask, (GLboolean a, GLboolean b, GLboolean c, GLboolean d), (a, b, c, d))
LOGGED(DepthFunc, (GLenum a), (a))
LOGGED(DepthMask, (GLboolean a), (a))
LOGGED(CullFace, (GLenum a), (a))
LOGGED(FrontFace, (GLenum a), (a))
LOGGED(PolygonOffset, (GLfloat a, GLfloat b), (a, b))
LOGGED(StencilFuncSeparate, (GLenum a, GLenum b, GLint c, GLuint d), (a, b, c, d))
LOGGED(StencilOpSeparate, (GLenum a, GLenum b, GLenum c, GLenum d), (a, b, c, d))
LOGGED(StencilFunc, (GLenum a, GLint b, GLuint c), (a, b, c))
LOGGED(StencilOp, (GLenum a, GLenum b, GLenum c), (a, b, c))
LOGGED(StencilMask, (GLuint a), (a))
LOGGED(Scissor, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
LOGGED(Viewport, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
LOGGED(Uniform1fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
LOGGED(Uniform2fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
LOGGED(Uniform3fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
LOGGED(Uniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
LOGGED(Uniform1iv, (GLint a, GLsizei b, const GLint* c), (a, b, c))
LOGGED(Uniform2iv, (GLint a, GLsizei b, const GLint* c), (a, b, c))
LOGGED(Uniform3iv, (GLint a, GLsizei b, const GLint* c), (a, b, c))
LOGGED(Uniform4iv, (GLint a, GLsizei b, const GLint* c), (a, b, c))
LOGGED(UniformMatrix3fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d))
LOGGED(UniformMatrix4fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d))
LOGGED(BindBuffer, (GLenum a, GLuint b), (a, b))
LOGGED(BufferData, (GLenum a, GLsizeiptr b, const void* c, GLenum d), (a, b, c, d))
LOGGED(BufferSubData, (GLenum a, GLintptr b, GLsizeiptr c, const void* d), (a, b, c, d))
LOGGED(EnableVertexAttribArray, (GLuint a), (a))
LOGGED(DisableVertexAttribArray, (GLuint a), (a))
LOGGED(VertexAttribPointer, (GLuint a, GLint b, GLenum c, GLboolean d, GLsizei e, const void* f), (a, b, c, d, e, f))
LOGGED(DrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c))
LOGGED(DrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d))
#undef LOGGED

} // namespace

GlesCallLog::GlesCallLog() {
    // Comes before the copy so that g_Driver cannot pick up wrappers or replacements still sitting
    // in the table; a copied wrapper would call itself.
    ResetGlesFunctions();
    g_Driver = GetGlesFunctions();
    g_Calls.clear();
    // A reference this time: the assignments below must change the live table, while g_Driver
    // keeps the functions saved above.
    GlesFunctions& f = GetGlesFunctions();
    f.Enable = &LoggedEnable;
    f.Disable = &LoggedDisable;
    f.BlendFuncSeparate = &LoggedBlendFuncSeparate;
    f.BlendEquationSeparate = &LoggedBlendEquationSeparate;
    f.ColorMask = &LoggedColorMask;
    f.DepthFunc = &LoggedDepthFunc;
    f.DepthMask = &LoggedDepthMask;
    f.CullFace = &LoggedCullFace;
    f.FrontFace = &LoggedFrontFace;
    f.PolygonOffset = &LoggedPolygonOffset;
    f.StencilFuncSeparate = &LoggedStencilFuncSeparate;
    f.StencilOpSeparate = &LoggedStencilOpSeparate;
    f.StencilFunc = &LoggedStencilFunc;
    f.StencilOp = &LoggedStencilOp;
    f.StencilMask = &LoggedStencilMask;
    f.Scissor = &LoggedScissor;
    f.Viewport = &LoggedViewport;
    f.Uniform1fv = &LoggedUniform1fv;
    f.Uniform2fv = &LoggedUniform2fv;
    f.Uniform3fv = &LoggedUniform3fv;
    f.Uniform4fv = &LoggedUniform4fv;
    f.Uniform1iv = &LoggedUniform1iv;
    f.Uniform2iv = &LoggedUniform2iv;
    f.Uniform3iv = &LoggedUniform3iv;
    f.Uniform4iv = &LoggedUniform4iv;
    f.UniformMatrix3fv = &LoggedUniformMatrix3fv;
    f.UniformMatrix4fv = &LoggedUniformMatrix4fv;
    f.BindBuffer = &LoggedBindBuffer;
    f.BufferData = &LoggedBufferData;
    f.BufferSubData = &LoggedBufferSubData;
    f.EnableVertexAttribArray = &LoggedEnableVertexAttribArray;
    f.DisableVertexAttribArray = &LoggedDisableVertexAttribArray;
    f.VertexAttribPointer = &LoggedVertexAttribPointer;
    f.DrawArrays = &LoggedDrawArrays;
    f.DrawElements = &LoggedDrawElements;
}

GlesCallLog::~GlesCallLog() {
    ResetGlesFunctions();
}

// Hands out the live list, not a snapshot: later GL calls grow it and Clear() empties it for
// whoever holds the reference.
const std::vector<std::string>& GlesCallLog::Calls() const {
    return g_Calls;
}

// Leaves the wrappers in place, so a test can drop the calls of its setup and count from this
// point on.
void GlesCallLog::Clear() {
    g_Calls.clear();
}

// Compares whole names: after Enable, EnableVertexAttribArray, Enable the count for "Enable" is 2.
// A name that is not wrapped, or is written with its "gl" prefix, gives 0. The name must not be
// null, since it is compared with std::string.
int GlesCallLog::Count(const char* name) const {
    return int(std::count(g_Calls.begin(), g_Calls.end(), name));
}
