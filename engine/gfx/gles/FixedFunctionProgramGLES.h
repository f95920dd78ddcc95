#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/gles/FixedFunctionGLES.h"

// The last value written to each single-vector uniform location of one program, so unchanged values cost no GL
// call. A fresh slot is all 0xFF bytes.
class GlesUniformCache {
public:
    void Allocate(int count);
    int GetCount() const { return int(m_Values.size()); }
    // Writes `components` values (type 0 floats, else integers truncated toward zero) unless the slot holds them.
    // A location outside the cache is written through without caching.
    void SetUniform(int components, int type, int location, const float* values);

private:
    struct alignas(16) Slot {
        float v[4];
    };
    std::vector<Slot> m_Values;
};

// Makes `program` current unless it already is (the device's cached program), rebinding on GPUs that need it.
void UseProgramCached(unsigned& programInUse, unsigned program);

// The uniforms a fixed-function program reads, resolved once after linking to where their values come from.
struct FixedFunctionUniform {
    enum Source { kVector, kInstanceMatrix, kNormalMatrix };
    int location;
    int source;
    int index;     // built-in vector or instance-matrix index
    int components; // vectors: 1-4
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
    // Uses the program and writes every uniform it reads from the built-in values and the draw's instance matrices
    // (indexed by BuiltinShaderInstanceMatrixParam names: MVP, modelview, ..., texture 0-7).
    void Apply(unsigned& programInUse, const BuiltinShaderParamValues& values,
               const Matrix4x4f instanceMatrices[kShaderInstanceMatCount]);

private:
    void Reflect();

    GlesUniformCache m_Cache;
    unsigned m_Program = 0;
    unsigned m_VertexShader;
    unsigned m_FragmentShader;
    std::vector<FixedFunctionUniform> m_Uniforms;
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
