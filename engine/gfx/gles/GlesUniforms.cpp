#include "engine/gfx/gles/GlesUniforms.h"

#include <GLES2/gl2.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/gfx/ShaderPropertyNames.h"
#include "engine/core/log/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlslFogPatching.h"

int32_t TruncateFloatToInt(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

void GlesUniformCache::Allocate(int count) {
    m_Values.assign(size_t(std::max(count, 0)), Slot());
    if (!m_Values.empty())
        std::memset(m_Values.data(), 0xFF, m_Values.size() * sizeof(Slot));
}

void GlesUniformCache::Invalidate() {
    if (!m_Values.empty())
        std::memset(m_Values.data(), 0xFF, m_Values.size() * sizeof(Slot));
}

void GlesUniformCache::SetUniform(int components, int type, int location, const float* values) {
    if (components < 1 || components > 4 || location < 0)
        return;
    if (location < GetCount()) {
        Slot& slot = m_Values[size_t(location)];
        if (std::memcmp(slot.v, values, size_t(components) * 4) == 0)
            return;
        std::memcpy(slot.v, values, size_t(components) * 4);
    }
    GlesFunctions& gl = GetGlesFunctions();
    if (type == 0) {
        switch (components) {
        case 1:
            gl.Uniform1fv(location, 1, values);
            break;
        case 2:
            gl.Uniform2fv(location, 1, values);
            break;
        case 3:
            gl.Uniform3fv(location, 1, values);
            break;
        default:
            gl.Uniform4fv(location, 1, values);
            break;
        }
        return;
    }
    GLint ints[4] = {0, 0, 0, 0};
    for (int i = 0; i < components; ++i)
        ints[i] = TruncateFloatToInt(values[i]);
    switch (components) {
    case 1:
        gl.Uniform1iv(location, 1, ints);
        break;
    case 2:
        gl.Uniform2iv(location, 1, ints);
        break;
    case 3:
        gl.Uniform3iv(location, 1, ints);
        break;
    default:
        gl.Uniform4iv(location, 1, ints);
        break;
    }
}

namespace {

// The fixed-function light and light-model uniforms register under the engine's built-in vector names.
const char* UniformAlias(const char* name) {
    static const char* const kFields[4] = {"diffuse", "position", "spotDirection", "atten"};
    static const int kFirst[4] = {kShaderVecLightColor0, kShaderVecLightPosition0, kShaderVecSpotDirection0,
                                  kShaderVecLightAtten0};
    if (std::strcmp(name, "_glesLightModel.ambient") == 0)
        return GetBuiltinVectorParamName(kShaderVecLightModelAmbient);
    int light = -1;
    char field[32] = {};
    if (std::sscanf(name, "_glesLightSource[%d].%31s", &light, field) != 2 || light < 0 || light > 3)
        return name;
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(field, kFields[i]) == 0)
            return GetBuiltinVectorParamName(kFirst[i] + light);
    return name;
}

struct UniformKind {
    enum { kNone, kVector, kMatrix, kTexture } kind = kNone;
    int type = 0;       // 0 float, 1 int, 2 bool
    int columns = 0;    // vectors; matrices rows = columns
    int dimension = 0;  // textures
};

UniformKind UniformKindOf(GLenum type) {
    UniformKind k;
    switch (type) {
    case GL_FLOAT: return {UniformKind::kVector, 0, 1, 0};
    case GL_FLOAT_VEC2: return {UniformKind::kVector, 0, 2, 0};
    case GL_FLOAT_VEC3: return {UniformKind::kVector, 0, 3, 0};
    case GL_FLOAT_VEC4: return {UniformKind::kVector, 0, 4, 0};
    case GL_INT: return {UniformKind::kVector, 1, 1, 0};
    case GL_INT_VEC2: return {UniformKind::kVector, 1, 2, 0};
    case GL_INT_VEC3: return {UniformKind::kVector, 1, 3, 0};
    case GL_INT_VEC4: return {UniformKind::kVector, 1, 4, 0};
    case GL_BOOL: return {UniformKind::kVector, 2, 1, 0};
    case GL_BOOL_VEC2: return {UniformKind::kVector, 2, 2, 0};
    case GL_BOOL_VEC3: return {UniformKind::kVector, 2, 3, 0};
    case GL_BOOL_VEC4: return {UniformKind::kVector, 2, 4, 0};
    case GL_FLOAT_MAT3: return {UniformKind::kMatrix, 0, 3, 0};
    case GL_FLOAT_MAT4: return {UniformKind::kMatrix, 0, 4, 0};
    case GL_SAMPLER_2D: return {UniformKind::kTexture, 0, 0, 2};
    case GL_SAMPLER_3D: return {UniformKind::kTexture, 0, 0, 3};
    case GL_SAMPLER_CUBE: return {UniformKind::kTexture, 0, 0, 4};
    case GL_SAMPLER_2D_SHADOW: return {UniformKind::kTexture, 0, 0, 2};
    case GL_SAMPLER_CUBE_SHADOW: return {UniformKind::kTexture, 0, 0, 4};
    default: return k;
    }
}

} // namespace

void GatherUniforms(unsigned program, GpuProgramParameters& params, UsedPropertySet* used, bool bindSamplers) {
    const DeviceCaps& caps = GetDeviceCaps();
    if (caps.hasUniformBuffers) {
        GLint blocks = 0;
        glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
        params.ClearConstantBuffers();
        for (GLint c = 0; c < blocks; ++c) {
            char name[1024] = {};
            glGetActiveUniformBlockName(program, GLuint(c), sizeof(name), nullptr, name);
            GLint size = 0;
            glGetActiveUniformBlockiv(program, GLuint(c), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            params.AddConstantBuffer(Tincture::PropertyName::Init(name).index, size, c);
            glUniformBlockBinding(program, GLuint(c), GLuint(c));
        }
    }
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int textureCount = 0;
    for (GLint j = 0; j < count; ++j) {
        char name[1024] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum glType = 0;
        glGetActiveUniform(program, GLuint(j), sizeof(name), &length, &size, &glType, name);
        if (std::strcmp(name, "_tavro_FogParams") == 0 || std::strcmp(name, "_tavro_FogColor") == 0)
            continue;
        if (std::strncmp(name, "gl_", 3) == 0)
            continue;
        length = GLsizei(std::min<size_t>(size_t(std::max(length, 0)), std::strlen(name)));
        GLint location = glGetUniformLocation(program, name);
        int block = -1;
        if (location == -1 && caps.hasUniformBuffers) {
            const GLuint index = GLuint(j);
            GLint offset = 0, blockIndex = -1;
            glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
            glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
            location = offset;
            block = blockIndex;
        }
        bool endsWithIndex = false;
        const bool isArray = IsUniformArrayName(name, size_t(length), size, &endsWithIndex);
        int baseLength = length;
        if (isArray) {
            if (size > 99) {
                ErrorString("GLSL: array sizes larger than 99 not supported");
                size = 99;
            }
            if (endsWithIndex) {
                baseLength = length - 3;
                // A one-element array registers as base name + "0".
                name[baseLength] = '0';
                name[baseLength + 1] = '\0';
            }
        }
        const UniformKind kind = UniformKindOf(glType);
        if (kind.kind == UniformKind::kNone)
            continue;
        if (kind.kind == UniformKind::kTexture) {
            if (!bindSamplers)
                continue;
            const int unit = textureCount++;
            params.AddTextureParam(unit, -1, UniformAlias(name), kind.dimension, used);
            glUniform1i(location, unit);
            continue;
        }
        auto add = [&](const char* paramName, int paramLocation) {
            if (kind.kind == UniformKind::kVector)
                params.AddVectorParam(paramLocation, kind.type, kind.columns, UniformAlias(paramName), block,
                                      used);
            else
                params.AddMatrixParam(paramLocation, kind.type, UniformAlias(paramName), kind.columns, kind.columns,
                                      block, used);
        };
        if (size <= 1) {
            add(name, location);
            continue;
        }
        for (int i = 0; i < size; ++i) {
            std::snprintf(name + baseLength, sizeof(name) - size_t(baseLength), "[%d]", i);
            const GLint elementLocation = glGetUniformLocation(program, name);
            std::snprintf(name + baseLength, sizeof(name) - size_t(baseLength), "%d", i);
            add(name, elementLocation);
        }
    }
}

void ConfigureUniformBlocks(const GpuProgramParameters& params) {
    GfxDevice* device = GetRealGfxDevicePtr();
    if (device == nullptr)
        return;
    for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
        device->ConfigureConstantBuffers(buffer.nameID, buffer.size);
}

void AllocateUniformCache(GlesUniformCache& cache, const GpuProgramParameters& params, int extraA, int extraB) {
    int highest = -1;
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams())
        if (param.rows == 1 && param.arraySize == 1)
            highest = std::max(highest, param.location);
    const GpuProgramParameters::BuiltinObjectParam& scale =
        params.GetBuiltinObjectParam(GpuProgramParameters::kBuiltinObjectScale);
    if (scale.blockID < 0)
        highest = std::max(highest, scale.location);
    highest = std::max({highest, extraA, extraB});
    cache.Allocate(highest + 1);
}

namespace {

void UploadValueMatrix(const GpuProgramParameters::ValueParameter& param, const float* m) {
    GlesFunctions& gl = GetGlesFunctions();
    if (param.rows == 3 && param.columns == 3) {
        const float m3[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
        gl.UniformMatrix3fv(param.location, 1, GL_FALSE, m3);
    } else {
        gl.UniformMatrix4fv(param.location, 1, GL_FALSE, m);
    }
}

const float* BuiltinValue(const BuiltinShaderParamValues& builtins, int32_t nameID) {
    const int index = nameID & ~GpuProgramParameters::kBuiltinFlagMask;
    if ((nameID & GpuProgramParameters::kBuiltinFlagMask) == GpuProgramParameters::kBuiltinVectorFlag)
        return index < kShaderVecCount ? &builtins.GetVector(index).x : nullptr;
    if ((nameID & GpuProgramParameters::kBuiltinFlagMask) == GpuProgramParameters::kBuiltinMatrixFlag)
        return index < kShaderMatCount ? builtins.GetMatrix(index).GetPtr() : nullptr;
    return nullptr;
}

} // namespace

void ApplyValueParameters(GlesUniformCache& cache, const GpuProgramParameters& params,
                          const BuiltinShaderParamValues* builtins, const uint8_t*& cursor, const uint8_t* end) {
    for (const GpuProgramParameters::ValueParameter& param : params.GetValueParams()) {
        const bool vector = param.rows == 1 && param.arraySize <= 1;
        const float* value = nullptr;
        alignas(16) float staged[16];
        if (cursor != nullptr) {
            const size_t need = vector ? 16 : 4;
            if (size_t(end - cursor) < need)
                return;
            if (vector) {
                std::memcpy(staged, cursor, 16);
                cursor += 16;
            } else {
                // The count of floats found, then the unit's room (the floats and zeros behind them).
                const size_t room = size_t(GpuProgramParameters::PreparedUnitBytes(param)) - 4;
                int32_t n = 0;
                std::memcpy(&n, cursor, 4);
                cursor += 4;
                if (n < 0 || size_t(n) * 4 > room || size_t(end - cursor) < room)
                    return;
                std::memcpy(staged, cursor, size_t(std::min(n, 16)) * 4);
                for (int i = n; i < 16; ++i)
                    staged[i] = 0.0f;
                cursor += room;
            }
            value = staged;
        } else if (builtins != nullptr && (param.nameID & GpuProgramParameters::kBuiltinFlagMask) != 0) {
            value = BuiltinValue(*builtins, param.nameID);
        }
        if (value == nullptr)
            continue;
        if (vector)
            cache.SetUniform(param.columns, param.type, param.location, value);
        else
            UploadValueMatrix(param, value);
    }
}

void ApplyPropertyBlock(MaterialPropertyBlock& block, bool programActive, const GpuProgramParameters* params,
                        GfxDevice& device, GlesUniformCache* cache) {
    if (programActive && params != nullptr) {
        const size_t valueCount = block.GetValues().size();
        for (const MaterialPropertyBlock::Property& entry : block.GetProperties()) {
            if (entry.offset < 0 || size_t(entry.offset) >= valueCount)
                continue;
            const float* values = block.GetValues().data() + entry.offset;
            if (entry.textureDimension != 0) {
                const GpuProgramParameters::TextureParam* texture =
                    params->FindTextureParam(entry.nameID, entry.textureDimension);
                if (texture == nullptr)
                    continue;
                uint32_t id = 0;
                std::memcpy(&id, values, 4);
                device.SetTexture(kShaderFragment, texture->unit, texture->samplerUnit, TextureID(int32_t(id)),
                                  texture->dimension, std::numeric_limits<float>::infinity());
                continue;
            }
            // Plain uniforms only: a uniform block's member is written with its block.
            int buffer = -1;
            const GpuProgramParameters::ValueParameter* param = params->FindParam(entry.nameID, &buffer);
            if (param == nullptr || buffer != -1 || param->rows != entry.rows)
                continue;
            const size_t need = param->rows == 1 ? size_t(param->columns) : 16;
            if (valueCount - size_t(entry.offset) < need)
                continue;
            if (param->rows == 4)
                GetGlesFunctions().UniformMatrix4fv(param->location, 1, GL_FALSE, values);
            else if (param->rows == 1 && cache != nullptr)
                cache->SetUniform(param->columns, param->type, param->location, values);
        }
    }
    block.Clear();
}
