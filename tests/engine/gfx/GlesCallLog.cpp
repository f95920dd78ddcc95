#include "tests/engine/gfx/GlesCallLog.h"

#include <algorithm>

#include "engine/gfx/gles/GlesFunctions.h"

namespace {

std::vector<std::string> g_Calls;
GlesFunctions g_Driver;

#define LOGGED(name, params, args)                                                                                     \
    void Logged##name params {                                                                                         \
        g_Calls.emplace_back(#name);                                                                                   \
        g_Driver.name args;                                                                                            \
    }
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
#undef LOGGED

} // namespace

GlesCallLog::GlesCallLog() {
    ResetGlesFunctions();
    g_Driver = GetGlesFunctions();
    g_Calls.clear();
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
}

GlesCallLog::~GlesCallLog() {
    ResetGlesFunctions();
}

const std::vector<std::string>& GlesCallLog::Calls() const {
    return g_Calls;
}

void GlesCallLog::Clear() {
    g_Calls.clear();
}

int GlesCallLog::Count(const char* name) const {
    return int(std::count(g_Calls.begin(), g_Calls.end(), name));
}
