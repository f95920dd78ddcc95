#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles/FixedFunctionGLES.h"
#include "engine/gfx/gles/GlesUniforms.h"

struct UniformBufferSetGLES30;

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

// A linked program of generated fixed-function shaders, with the uniforms it reads as a parameter record
// (GatherUniforms: built-in vectors as flagged value parameters, the per-object matrices and "tavro_Scale" as
// built-in object parameters, GL ES 3's "_ffTransform" / "_ffUVTransform" as constant buffers). The shaders belong to
// the shader caches; a program that fails to link keeps GL program 0 and stays cached so the key is not rebuilt.
class FixedFunctionProgramGLES {
public:
    // Links the two shaders; a linked program becomes current through `programInUse` (the device's shadow of the
    // program in use), is reflected and registers its blocks with the real device.
    FixedFunctionProgramGLES(unsigned vertexShader, unsigned fragmentShader, unsigned& programInUse);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    unsigned GetGLProgram() const { return m_Program; }
    unsigned GetVertexShader() const { return m_VertexShader; }
    unsigned GetFragmentShader() const { return m_FragmentShader; }
    const GpuProgramParameters& GetParameters() const { return m_Parameters; }
    GlesUniformCache& GetUniformCache() { return m_Cache; }
    // The per-object built-in `index` (kObjectParam*) as the draw writes it.
    GlesObjectParam GetObjectParam(int index) const {
        const GpuProgramParameters::BuiltinObjectParam& p = m_Parameters.GetBuiltinObjectParam(index);
        return GlesObjectParam{p.location, p.Components(), p.blockID};
    }
    // Makes the program current, marks the device's uniform buffers unbound (where there are uniform buffers) and
    // writes every value the program reads from the built-in values (through the value cache).
    void Apply(unsigned& programInUse, const BuiltinShaderParamValues& values, UniformBufferSetGLES30* uniformBuffers);

private:
    GlesUniformCache m_Cache;
    unsigned m_Program = 0;
    unsigned m_VertexShader;
    unsigned m_FragmentShader;
    GpuProgramParameters m_Parameters;
};

// The three caches of one device kind (GL ES 2 or GL ES 3), process-wide, keyed by the fixed-function key.
struct FixedFunctionCachesGLES {
    std::map<FixedFunctionStateGLES, std::unique_ptr<FixedFunctionProgramGLES>, FixedFunctionKeyLess> programs;
    std::map<FixedFunctionStateGLES, unsigned, FixedFunctionVertexKeyLess> vertexShaders;
    std::map<FixedFunctionStateGLES, unsigned, FixedFunctionFragmentKeyLess> fragmentShaders;

    // The program for `key`, generating and compiling only the shaders no earlier key shares (version 200 or 300);
    // a program made now becomes current through `programInUse`.
    FixedFunctionProgramGLES& GetProgram(const FixedFunctionStateGLES& key, int version, unsigned& programInUse);
    // Deletes every program and shader (the device's resources are reset).
    void Clear();
};
FixedFunctionCachesGLES& GetFixedFunctionCachesGLES(int api);
