/*
 * Turns a fixed-function key into a linked GL program and keeps programs and shaders for reuse.
 * The caches own the shader objects, while each program object owns just its GL program.
 * Current-program tracking runs through a reference the caller passes in, so every bind here goes
 * through UseProgramCached to keep that value true.
 */
#include "engine/gfx/gles/FixedFunctionProgramGLES.h"

#include <GLES2/gl2.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/DataBufferGLES30.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

// Skips the GL call if the program is already current. Devices flagged rebindSameProgram get a
// detour through program 0, so that the second call is a real change of program.
void UseProgramCached(unsigned& programInUse, unsigned program) {
    if (programInUse != program) {
        glUseProgram(program);
        programInUse = program;
    } else if (GetDeviceCaps().rebindSameProgram) {
        glUseProgram(0);
        glUseProgram(program);
    }
}

FixedFunctionProgramGLES::FixedFunctionProgramGLES(unsigned vertexShader, unsigned fragmentShader,
                                                   unsigned& programInUse)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader) {
    const GLuint program = glCreateProgram();
    // Attribute locations take effect only at link time, so they must be bound before
    // glLinkProgram.
    GlslGpuProgramGLES::BindStandardAttributeLocations(program);
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // On failure the constructor returns before m_Program is assigned, and the deleted name is not
    // kept.
    if (!linked) {
        GlslGpuProgramGLES::DumpInfoLog(program, 2, nullptr);
        glDeleteProgram(program);
        return;
    }
    // glUniform1i writes to the current program, so the program has to be bound before the
    // samplers are set.
    UseProgramCached(programInUse, program);
    GatherUniforms(program, m_Parameters, nullptr, false);
    // Sampler i reads texture unit i.
    for (int i = 0; i < kFixedFunctionMaxUnits; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "u_sampler%d", i);
        const GLint location = glGetUniformLocation(program, name);
        // Units the shader does not sample give location -1 and are skipped.
        if (location >= 0)
            glUniform1i(location, i);
    }
    ConfigureUniformBlocks(m_Parameters);
    AllocateUniformCache(m_Cache, m_Parameters, -1, -1);
    m_Program = program;
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES() {
    if (m_Program != 0)
        glDeleteProgram(m_Program);
}

// The bind comes first because the parameter upload below targets the current program.
void FixedFunctionProgramGLES::Apply(unsigned& programInUse, const BuiltinShaderParamValues& values,
                                     UniformBufferSetGLES30* uniformBuffers) {
    UseProgramCached(programInUse, m_Program);
    // The generated blocks take their binding points again when the draw writes them; no other program's binding
    // stays claimed.
    if (uniformBuffers != nullptr && GetDeviceCaps().hasUniformBuffers)
        uniformBuffers->ResetBindings();
    const uint8_t* none = nullptr;
    ApplyValueParameters(m_Cache, m_Parameters, &values, none, nullptr);
}

// Looks up the same key in three maps with different orders, so a new program can often reuse a
// compiled shader. If only alphaTest is new, the vertex shader is found and just the fragment
// shader is compiled. The key does not hold the version, so one cache object must serve a single
// version.
FixedFunctionProgramGLES& FixedFunctionCachesGLES::GetProgram(const FixedFunctionStateGLES& key, int version,
                                                              unsigned& programInUse) {
    auto found = programs.find(key);
    if (found != programs.end())
        return *found->second;
    auto vertex = vertexShaders.find(key);
    if (vertex == vertexShaders.end()) {
        const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
        // Matrices in the "_ffTransform" / "_ffUVTransform" blocks where the device has uniform buffers.
        GlslGpuProgramGLES::CompileShader(shader, 0, GenerateFixedFunctionVertexShader(key, version));
        vertex = vertexShaders.emplace(key, shader).first;
    }
    auto fragment = fragmentShaders.find(key);
    if (fragment == fragmentShaders.end()) {
        const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
        GlslGpuProgramGLES::CompileShader(shader, 1, GenerateFixedFunctionFragmentShader(key, version));
        fragment = fragmentShaders.emplace(key, shader).first;
    }
    auto program = std::make_unique<FixedFunctionProgramGLES>(vertex->second, fragment->second, programInUse);
    return *programs.emplace(key, std::move(program)).first->second;
}

// Programs go first: GL keeps a deleted shader alive while it is attached to a program. References
// handed out by GetProgram end here.
void FixedFunctionCachesGLES::Clear() {
    programs.clear();
    for (const auto& entry : vertexShaders)
        glDeleteShader(entry.second);
    for (const auto& entry : fragmentShaders)
        glDeleteShader(entry.second);
    vertexShaders.clear();
    fragmentShaders.clear();
}

FixedFunctionCachesGLES& GetFixedFunctionCachesGLES(int api) {
    // Never destroyed: they are made at the first fixed-function draw, after the device that draws, so exit would
    // destroy them before a device still alive then, whose destruction clears them.
    static FixedFunctionCachesGLES& gles2 = *new FixedFunctionCachesGLES();
    static FixedFunctionCachesGLES& gles3 = *new FixedFunctionCachesGLES();
    // Separate sets keep shader text of the two language versions apart.
    return api >= 3 ? gles3 : gles2;
}
