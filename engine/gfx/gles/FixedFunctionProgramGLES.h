#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles/FixedFunctionGLES.h"
#include "engine/gfx/gles/GlesUniforms.h"

// Makes `program` current unless it already is (the device's cached program), rebinding on GPUs that need it.
void UseProgramCached(unsigned& programInUse, unsigned program);

// The per-object built-in parameters a program may read, computed per draw: the 15 instance matrices (by their
// BuiltinShaderInstanceMatrixParam index) and, last, the inverse-scale vector "tavro_Scale".
enum { kObjectParamScale = kShaderInstanceMatCount, kObjectParamCount = kShaderInstanceMatCount + 1 };
struct GlesObjectParam {
    int location = -1; // negative: the program does not use it; inside a uniform block, the byte offset
    int components = 0;
    int blockID = -1; // the uniform block's index (its binding point), -1 for a plain uniform
};

// A uniform of a fixed-function program read from the device's built-in vectors.
struct FixedFunctionUniform {
    int location;
    int index;      // built-in vector index
    int components; // 1-4
};

// A linked program of generated fixed-function shaders. The shaders belong to the shader caches; a program that
// fails to link keeps GL program 0 and stays cached so the key is not rebuilt.
class FixedFunctionProgramGLES {
public:
    FixedFunctionProgramGLES(unsigned vertexShader, unsigned fragmentShader);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    unsigned GetGLProgram() const { return m_Program; }
    const std::vector<FixedFunctionUniform>& GetUniforms() const { return m_Uniforms; }
    const GlesObjectParam& GetObjectParam(int index) const { return m_ObjectParams[index]; }
    GlesUniformCache& GetUniformCache() { return m_Cache; }
    // The program's uniform blocks (GL ES 3: the vertex stage's "_ffTransform" and "_ffUVTransform").
    const std::vector<GpuProgramParameters::ConstantBuffer>& GetUniformBlocks() const { return m_Blocks; }
    // Makes the program current and writes every built-in vector it reads (through the value cache).
    void Apply(unsigned& programInUse, const BuiltinShaderParamValues& values);

private:
    void Reflect();

    GlesUniformCache m_Cache;
    unsigned m_Program = 0;
    std::vector<FixedFunctionUniform> m_Uniforms;
    std::vector<GpuProgramParameters::ConstantBuffer> m_Blocks;
    GlesObjectParam m_ObjectParams[kObjectParamCount];
};

// The three caches of one device kind (GL ES 2 or GL ES 3), process-wide, keyed by the fixed-function key.
struct FixedFunctionCachesGLES {
    std::map<FixedFunctionStateGLES, std::unique_ptr<FixedFunctionProgramGLES>, FixedFunctionKeyLess> programs;
    std::map<FixedFunctionStateGLES, unsigned, FixedFunctionVertexKeyLess> vertexShaders;
    std::map<FixedFunctionStateGLES, unsigned, FixedFunctionFragmentKeyLess> fragmentShaders;

    // The program for `key`, generating and compiling only the shaders no earlier key shares (version 200 or 300).
    FixedFunctionProgramGLES& GetProgram(const FixedFunctionStateGLES& key, int version);
    // Deletes every program and shader (the device's resources are reset).
    void Clear();
};
FixedFunctionCachesGLES& GetFixedFunctionCachesGLES(int api);
