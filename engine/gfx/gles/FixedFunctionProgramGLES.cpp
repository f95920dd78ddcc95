#include "engine/gfx/gles/FixedFunctionProgramGLES.h"

#include <GLES2/gl2.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

void UseProgramCached(unsigned& programInUse, unsigned program) {
    if (programInUse != program) {
        glUseProgram(program);
        programInUse = program;
    } else if (GetDeviceCaps().rebindSameProgram) {
        glUseProgram(0);
        glUseProgram(program);
    }
}

FixedFunctionProgramGLES::FixedFunctionProgramGLES(unsigned vertexShader, unsigned fragmentShader) {
    const GLuint program = glCreateProgram();
    GlslGpuProgramGLES::BindStandardAttributeLocations(program);
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        GlslGpuProgramGLES::DumpInfoLog(program, 2, nullptr);
        glDeleteProgram(program);
        return;
    }
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glUseProgram(program);
    m_Program = program;
    Reflect();
    // The previous program may have been deleted while current (a device that went): switching away from it freed
    // it, and naming it again would be an error.
    glUseProgram(current != 0 && glIsProgram(GLuint(current)) ? GLuint(current) : 0);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES() {
    if (m_Program != 0)
        glDeleteProgram(m_Program);
}

namespace {

// Uniform names of the generated text that name a built-in value of another name.
int FixedFunctionVectorIndex(const char* name) {
    if (std::strcmp(name, "_glesLightModel.ambient") == 0)
        return kShaderVecLightModelAmbient;
    if (std::strcmp(name, "_glesAlphaTestReference") == 0)
        return kShaderVecGlesAlphaTestReference;
    return FindBuiltinVectorParam(name);
}

int ComponentsOf(GLenum type) {
    switch (type) {
    case GL_FLOAT:
        return 1;
    case GL_FLOAT_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void FixedFunctionProgramGLES::Reflect() {
    // With uniform buffers the generated vertex text keeps its matrices in blocks: each block binds at its own
    // index (the device that made the program registers their buffers).
    const bool blocks = GetDeviceCaps().hasUniformBuffers;
    if (blocks) {
        GLint blockCount = 0;
        glGetProgramiv(m_Program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
        for (GLint c = 0; c < blockCount; ++c) {
            char name[1024] = {};
            glGetActiveUniformBlockName(m_Program, GLuint(c), sizeof(name), nullptr, name);
            GLint size = 0;
            glGetActiveUniformBlockiv(m_Program, GLuint(c), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            GpuProgramParameters::ConstantBuffer block;
            block.nameID = Tincture::PropertyName::Init(name).index;
            block.size = size;
            block.bindIndex = c;
            m_Blocks.push_back(std::move(block));
            glUniformBlockBinding(m_Program, GLuint(c), GLuint(c));
        }
    }
    GLint count = 0;
    glGetProgramiv(m_Program, GL_ACTIVE_UNIFORMS, &count);
    int maxLocation = -1;
    for (GLint j = 0; j < count; ++j) {
        char name[1024] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_Program, GLuint(j), sizeof(name), nullptr, &size, &type, name);
        if (std::strncmp(name, "gl_", 3) == 0)
            continue;
        GLint location = glGetUniformLocation(m_Program, name);
        if (location < 0 && blocks && (type == GL_FLOAT_MAT4 || type == GL_FLOAT_MAT3)) {
            const GLuint index = GLuint(j);
            GLint offset = -1, blockIndex = -1;
            glGetActiveUniformsiv(m_Program, 1, &index, GL_UNIFORM_OFFSET, &offset);
            glGetActiveUniformsiv(m_Program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
            const int builtin = FindBuiltinInstanceMatrixParam(name);
            if (builtin >= 0 && offset >= 0 && blockIndex >= 0)
                m_ObjectParams[builtin] = GlesObjectParam{offset, type == GL_FLOAT_MAT4 ? 16 : 9, blockIndex};
            continue;
        }
        if (location < 0)
            continue;
        if (type == GL_FLOAT_MAT4 || type == GL_FLOAT_MAT3) {
            const int index = FindBuiltinInstanceMatrixParam(name);
            if (index >= 0)
                m_ObjectParams[index] = GlesObjectParam{location, type == GL_FLOAT_MAT4 ? 16 : 9, -1};
            continue;
        }
        const int components = ComponentsOf(type);
        if (components == 0)
            continue;
        if (std::strcmp(name, "tavro_Scale") == 0) {
            m_ObjectParams[kObjectParamScale] = GlesObjectParam{location, components, -1};
            maxLocation = std::max<int>(maxLocation, location);
            continue;
        }
        const int index = FixedFunctionVectorIndex(name);
        if (index >= 0) {
            m_Uniforms.push_back({location, index, components});
            maxLocation = std::max<int>(maxLocation, location);
        }
    }
    // Sampler i reads texture unit i.
    for (int i = 0; i < kFixedFunctionMaxUnits; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "u_sampler%d", i);
        const GLint location = glGetUniformLocation(m_Program, name);
        if (location >= 0)
            glUniform1i(location, i);
    }
    m_Cache.Allocate(maxLocation + 1);
}

void FixedFunctionProgramGLES::Apply(unsigned& programInUse, const BuiltinShaderParamValues& values) {
    UseProgramCached(programInUse, m_Program);
    for (const FixedFunctionUniform& uniform : m_Uniforms)
        m_Cache.SetUniform(uniform.components, 0, uniform.location, &values.GetVector(uniform.index).x);
}

FixedFunctionProgramGLES& FixedFunctionCachesGLES::GetProgram(const FixedFunctionStateGLES& key, int version) {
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
    auto program = std::make_unique<FixedFunctionProgramGLES>(vertex->second, fragment->second);
    return *programs.emplace(key, std::move(program)).first->second;
}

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
    static FixedFunctionCachesGLES gles2, gles3;
    return api >= 3 ? gles3 : gles2;
}
