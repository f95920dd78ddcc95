// Draw preparation of the GL ES device: the built-in values, the program and the per-object parameters of a draw.
#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/log/Log.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/MaterialPropertyBlock.h"
#include "engine/gfx/TexEnv.h"
#include "engine/gfx/gles/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles/GlesCachedState.h"
#include "engine/gfx/gles/GlesFunctions.h"
#include "engine/gfx/gles/GlesUniforms.h"
#include "engine/gfx/gles/GlslGpuProgramGLES.h"

namespace {

void ScaleUpperLeft3x3(Matrix4x4f& m, float scale) {
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.Get(row, column) *= scale;
}

using UniformBlocks = std::vector<GpuProgramParameters::ConstantBuffer>;

// A per-object value inside a uniform block goes into the CPU copy of the block's shared buffer (uploaded once
// after the draw's writes); a block the program does not describe, or a buffer never configured, takes nothing.
void WriteBlockValue(UniformBufferSetGLES30& set, const UniformBlocks* blocks, const GlesObjectParam& param,
                     const void* data, uint32_t length) {
    if (blocks == nullptr)
        return;
    for (const GpuProgramParameters::ConstantBuffer& block : *blocks) {
        if (block.bindIndex != param.blockID)
            continue;
        const int index = set.Find(block.nameID, block.bindIndex, block.size);
        if (index >= 0)
            set.Write(index, uint32_t(param.location), data, length);
        return;
    }
}

} // namespace

// The GL ES 3 form of a built-in matrix upload: a plain uniform through glUniformMatrix4fv, a block member into its
// uniform buffer.
void SetBuiltinMatrixGLES30(const GlesObjectParam& param, const UniformBlocks* blocks, const float* data,
                            UniformBufferSetGLES30& set) {
    if (param.blockID == -1) {
        GetGlesFunctions().UniformMatrix4fv(param.location, 1, GL_FALSE, data);
        return;
    }
    WriteBlockValue(set, blocks, param, data, 64);
}

void GfxDeviceGLES::PrepareDrawState(int) {
    ApplyRenderTargets(); // a pending render-target change reaches GL with the first draw
    CachedState& s = *m_State;
    BuiltinShaderParamValues& values = m_BuiltinParams;

    Matrix4x4f worldView;
    GetWorldViewMatrix(worldView);

    if (s.lighting) {
        values.SetVector(kShaderVecGlesFrontMaterialEmission, s.materialEmissive);
        values.SetVector(kShaderVecGlesFrontMaterialAmbient, s.materialAmbient);
        values.SetVector(kShaderVecGlesFrontMaterialDiffuse, s.materialDiffuse);
        values.SetVector(kShaderVecGlesFrontMaterialSpecular, s.materialSpecular);
        values.SetVector(kShaderVecGlesFrontMaterialShininess, s.shininess, s.shininess, s.shininess, s.shininess);
    }
    if (m_FogParams.mode > kFogDisabled) {
        values.SetVector(kShaderVecGlesFogColor, m_FogParams.color);
        float a = 0.0f, b = 0.0f;
        if (m_FogParams.mode == kFogLinear) {
            const float d = m_FogParams.end - m_FogParams.start;
            if (std::fabs(d) > 0.0001f) {
                a = -1.0f / d;
                b = m_FogParams.end / d;
            }
        }
        values.SetVector(kShaderVecGlesFogParams, m_FogParams.density * 1.2011224f, m_FogParams.density * 1.442695f, a,
                         b);
    }
    values.SetVector(kShaderVecGlesAlphaTestReference, s.alphaRef, s.alphaRef, s.alphaRef, s.alphaRef);

    // The drawn program's per-object entries, read in place (GL ES 2 leaves block members out: it has no blocks).
    const GpuProgramParameters* objectEntries = nullptr;
    bool blockMembers = true;
    const UniformBlocks* blocks = nullptr; // GL ES 3: the drawn program's uniform blocks
    GlesUniformCache* cache = nullptr;
    GlslGpuProgramGLES* glsl = nullptr;
    const GpuProgramParameters* params = nullptr; // the active parameters at the drawn variant's locations
    if (s.activeProgram != nullptr) {
        glsl = static_cast<GlslGpuProgramGLES*>(s.activeProgram);
        // A program without a GL program (an empty text) draws nothing of its own: GL is not touched.
        if (glsl->GetGLProgram(0) != 0) {
            // The pass handed the parameter record of the fog mode it draws with (CreateShaderParameters built
            // that mode's variant into it): the variant of that record is drawn, so that the prepared values fit
            // the program; the fog-free record draws the program without fog. Value parameters, built-ins too,
            // come as they were prepared with the shaders; the per-object values below are the draw's own.
            const int fog = glsl->FogModeOfParameters(s.activeParameters);
            params = s.activeParameters;
            const unsigned previousProgram = s.programInUse;
            UseProgramCached(s.programInUse, glsl->GetGLProgram(fog));
            cache = &glsl->GetUniformCache(fog);
            if (s.programInUse != previousProgram && GetDeviceCaps().resetProgramRecordsOnBind)
                cache->Invalidate();
            if (params != nullptr) {
                const uint8_t* cursor = s.pendingValues.data();
                const uint8_t* end = s.pendingValues.data() + s.pendingValues.size();
                ApplyValueParameters(*cache, *params, nullptr, cursor, end);
                // The texture bindings follow every value unit (the uniform blocks' too, which the blocks' own
                // writers fill), one prepared binding per sampler, each on the sampler's unit.
                if (size_t(params->PreparedTexturesOffset()) <= s.pendingValues.size())
                    cursor = s.pendingValues.data() + params->PreparedTexturesOffset();
                else
                    cursor = end;
                for (const GpuProgramParameters::TextureParam& texture : params->GetTextureParams()) {
                    if (cursor == nullptr || size_t(end - cursor) < sizeof(TexEnvData))
                        break;
                    TexEnvData data;
                    std::memcpy(&data, cursor, sizeof(data));
                    cursor += sizeof(data);
                    ApplyTexEnvData(texture.unit, texture.unit, data);
                }
                // Block members exist only where uniform buffers do (the GL ES 3 device).
                objectEntries = params;
                blockMembers = m_Api >= 3;
                blocks = &params->GetConstantBuffers();
            }
            if (fog > 0)
                glsl->ApplyFogUniforms(fog, m_FogParams.color, m_FogParams.start, m_FogParams.end,
                                       m_FogParams.density);
        }
    } else {
        // An unknown colour (after the state was forgotten) keeps the built-in value instead of writing the marker.
        if (s.color[0] >= 0.0f || s.color[1] >= 0.0f || s.color[2] >= 0.0f || s.color[3] >= 0.0f)
            values.SetVector(kShaderVecGlesFFColor, s.color);
        // Only 8 units have an environment colour among the built-in values (and in the generated text).
        for (int unit = 0; unit < std::min(s.unitsInUse, int(kFixedFunctionMaxUnits)); ++unit)
            values.SetVector(kShaderVecGlesTextureEnvColor0 + unit, s.textureUnits[unit].envColor);

        FixedFunctionStateGLES key;
        BuildFixedFunctionState(s, m_FogParams.mode, key);
        FixedFunctionCachesGLES& caches = GetFixedFunctionCachesGLES(m_Api);
        const size_t cachedPrograms = caches.programs.size();
        FixedFunctionProgramGLES& program = caches.GetProgram(key, m_Api >= 3 ? 300 : 200, s.programInUse);
        // A program registers its blocks with the real device; one made for a draw on another device (the real one
        // is a device client, or none) registers them here too, whose set the draw writes.
        if (caches.programs.size() != cachedPrograms && GetRealGfxDevicePtr() != this)
            for (const GpuProgramParameters::ConstantBuffer& block : program.GetParameters().GetConstantBuffers())
                ConfigureConstantBuffers(block.nameID, block.size);
        program.Apply(s.programInUse, values, m_Api >= 3 ? &s.uniformBuffers : nullptr);
        cache = &program.GetUniformCache();
        blocks = &program.GetParameters().GetConstantBuffers();
        objectEntries = &program.GetParameters();
    }

    // The drawn program (a generated fixed-function one too) serves both stages: its slot table is the applied one.
    if (objectEntries != nullptr)
        m_BuiltinSlotTables[kShaderVertex] = m_BuiltinSlotTables[kShaderFragment] =
            &objectEntries->GetBuiltinObjectParam(0);

    UniformBufferSetGLES30& uniformBuffers = s.uniformBuffers;
    auto UploadMatrix = [&](const GlesObjectParam& entry, const Matrix4x4f& m) {
        if (m_Api >= 3)
            SetBuiltinMatrixGLES30(entry, blocks, m.GetPtr(), uniformBuffers);
        else
            GetGlesFunctions().UniformMatrix4fv(entry.location, 1, GL_FALSE, m.GetPtr());
    };

    const bool rescale = s.normalization == 1;
    const float invScale = values.GetInstanceVector().w;
    const Matrix4x4f& world = s.world;
    auto param = [&](int index) {
        if (objectEntries == nullptr)
            return GlesObjectParam{};
        // An unused entry reads as unused whatever its other fields hold (every reader looks at the location first).
        const GpuProgramParameters::BuiltinObjectParam& p = objectEntries->GetBuiltinObjectParam(index);
        if (p.location < 0 || (p.blockID >= 0 && !blockMembers))
            return GlesObjectParam{};
        return GlesObjectParam{p.location, p.Components(), p.blockID};
    };

    if (param(kShaderInstanceMatMVP).location >= 0)
        UploadMatrix(param(kShaderInstanceMatMVP), values.GetMatrix(kShaderMatProj) * worldView);
    if (param(kShaderInstanceMatMV).location >= 0)
        UploadMatrix(param(kShaderInstanceMatMV), worldView);
    if (param(4).location >= 0) {
        Matrix4x4f transposed = worldView;
        UploadMatrix(param(4), transposed.Transpose());
    }
    if (param(kShaderInstanceMatInvTransMV).location >= 0) {
        Matrix4x4f m = worldView;
        if (rescale)
            ScaleUpperLeft3x3(m, invScale);
        InvertAffineMatrix(m, m);
        UploadMatrix(param(kShaderInstanceMatInvTransMV), m.Transpose());
    }
    if (param(2).location >= 0)
        UploadMatrix(param(2), world);
    if (param(3).location >= 0) {
        Matrix4x4f m = world;
        if (rescale)
            ScaleUpperLeft3x3(m, invScale);
        InvertAffineMatrix(m, m);
        UploadMatrix(param(3), m);
    }
    if (param(kShaderInstanceMatNormal).location >= 0) {
        Matrix4x4f m = worldView;
        m.SetPosition(Vector3f(0, 0, 0));
        if (rescale)
            ScaleUpperLeft3x3(m, invScale);
        const GlesObjectParam& normal = param(kShaderInstanceMatNormal);
        if (m_Api >= 3 && normal.blockID >= 0) {
            // A mat3 inside a block keeps each column at a 16-byte stride; the last column's padding is not written
            // so a matrix that ends its block stays inside it.
            const float columns[11] = {m[0], m[1], m[2], 0, m[4], m[5], m[6], 0, m[8], m[9], m[10]};
            WriteBlockValue(uniformBuffers, blocks, normal, columns, sizeof(columns));
        } else {
            const float m3[9] = {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]};
            GetGlesFunctions().UniformMatrix3fv(normal.location, 1, GL_FALSE, m3);
        }
    }
    const GlesObjectParam& scale = param(kObjectParamScale);
    if (scale.location >= 0) {
        if (m_Api >= 3 && scale.blockID >= 0) {
            if (scale.components >= 1 && scale.components <= 4)
                WriteBlockValue(uniformBuffers, blocks, scale, &values.GetInstanceVector().x,
                                uint32_t(scale.components) * 4);
        } else {
            cache->SetUniform(scale.components, 0, scale.location, &values.GetInstanceVector().x);
        }
    }
    for (int unit = 0; unit < kFixedFunctionMaxUnits; ++unit) {
        const GlesObjectParam& entry = param(kShaderInstanceMatTexture0 + unit);
        if (entry.location < 0)
            continue;
        const GlesTextureUnit& u = s.textureUnits[unit];
        Matrix4x4f m;
        if (unit < s.unitsInUse) {
            switch (u.texGen) {
            case 3:
                m = u.matrix * worldView;
                break;
            case 4:
            case 5: {
                const float x = world[0], y = world[1], z = world[2];
                const float inverseLength = 1.0f / std::sqrt(x * x + y * y + z * z);
                m = worldView;
                for (int i = 0; i < 12; ++i)
                    m[i] *= inverseLength;
                m.SetPosition(Vector3f(0, 0, 0));
                break;
            }
            case 0:
            case 1:
            case 2:
                if (!u.identity)
                    m = u.matrix;
                break;
            default: {
                char message[48];
                std::snprintf(message, sizeof(message), "Unknown TexGen mode %d", u.texGen);
                ErrorString(message);
                break;
            }
            }
        }
        UploadMatrix(entry, m);
    }
    // A fixed-function draw takes the block's textures on the units that sample them; its values are dropped.
    if (glsl == nullptr)
        ApplyPropertyBlockTexturesToUnits();
    ApplyPropertyBlock(*m_MaterialProperties, glsl != nullptr, params, *this, cache);
    // The block values this draw wrote reach GL once, and only when they changed.
    if (m_Api >= 3)
        uniformBuffers.Upload();
}

void GfxDeviceGLES::ApplyPropertyBlockTexturesToUnits() {
    const MaterialPropertyBlock& block = *m_MaterialProperties;
    const DynamicArray<float>& values = block.GetValues();
    const int units = std::min(m_State->unitsInUse, int(kCombinerNameSlots));
    for (const MaterialPropertyBlock::Property& entry : block.GetProperties()) {
        if (entry.textureDimension == 0 || entry.offset < 0 || size_t(entry.offset) >= values.size())
            continue;
        int32_t id = 0;
        std::memcpy(&id, values.data() + entry.offset, 4);
        for (int unit = 0; unit < units; ++unit)
            if (m_CombinerTextureNames[unit] == entry.nameID)
                SetTexture(kShaderFragment, unit, unit, TextureID(id), entry.textureDimension,
                           std::numeric_limits<float>::infinity());
    }
}

bool GfxDeviceGLES::TexGenQueryUnitA(int unit) const {
    const CachedState& s = *m_State;
    return unit >= 0 && unit < s.unitsInUse && s.activeProgram == nullptr && s.textureUnits[unit].needsPosition;
}

bool GfxDeviceGLES::TexGenQueryUnitB(int unit) const {
    const CachedState& s = *m_State;
    return unit >= 0 && unit < s.unitsInUse && s.activeProgram == nullptr && s.textureUnits[unit].needsNormal;
}

bool GfxDeviceGLES::TexGenQueryAnyA() const {
    return m_State->texGenPositionMask != 0 && m_State->activeProgram == nullptr;
}

bool GfxDeviceGLES::TexGenQueryAnyB() const {
    return m_State->texGenNormalMask != 0 && m_State->activeProgram == nullptr;
}
