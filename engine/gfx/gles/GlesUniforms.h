#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/memory/StlAllocator.h"
#include "engine/gfx/GpuProgram.h"

// Uniform reflection and the uniform value cache of the GL ES devices. After a GL program links, GatherUniforms
// describes its active uniforms as a GpuProgramParameters record (value, texture and block parameters by property
// ID); AllocateUniformCache sizes the program's value cache from that record. Per draw, ApplyValueParameters writes a
// record's values and draw preparation writes built-in vectors through SetUniform; both compare with the cache first,
// so a draw that repeats the previous values makes no uniform call. Matrices are always written. The GL context's
// thread only; nothing else may write a cached program's uniforms behind the cache's back.

class GpuProgramParameters;
class BuiltinShaderParamValues;
class GfxDevice;
class MaterialPropertyBlock;

// The last value written to each single-vector uniform location of one program. A fresh slot is all 0xFF bytes, so
// the first write reaches GL unless the new value's bytes are all 0xFF too.
class GlesUniformCache {
public:
    void Allocate(int count);
    void Free() { Slots().swap(m_Values); }
    int GetCount() const { return int(m_Values.size()); }
    const void* GetStorage() const { return m_Values.data(); }
    // Marks every slot unset (all 0xFF bytes, as when allocated): the next write of each location reaches GL.
    void Invalidate();
    // Writes `components` (1-4) values, type 0 as floats, any other type as integers truncated toward zero (NaN
    // gives 0, values past the int range the nearest int), unless the slot already holds the same bytes. A location
    // outside the cache is written through without caching.
    void SetUniform(int components, int type, int location, const float* values);

private:
    struct alignas(16) Slot {
        float v[4];
    };
    // Counted with the graphics device's memory.
    using Slots = std::vector<Slot, StlAllocator<Slot, kMemGfxDevice, 16>>;
    Slots m_Values;
};

// Float to int by truncation, defined for every input: NaN is 0, values outside the int range clamp.
int32_t TruncateFloatToInt(float value);

// Fills `params` from the linked `program`, which must be current. Fog uniforms ("_tavro_FogParams",
// "_tavro_FogColor") and "gl_" names are skipped; the fixed-function light uniforms register under the engine's
// built-in names; arrays register one parameter per element (base name + index, at most 99). Samplers become texture
// parameters on consecutive units only when `bindSamplers` (the unit is written to the sampler uniform, which needs
// the program current).
// The built-in names go into `builtins` when it is given.
void GatherUniforms(unsigned program, GpuProgramParameters& params, UsedPropertySet* used, bool bindSamplers);

// Sizes `cache` to cover every single-vector location of `params`, the per-object scale vector and two extra
// locations (negative ones are ignored).
// Registers each uniform block of a linked program with the device that draws (its buffer, created once per layout).
void ConfigureUniformBlocks(const GpuProgramParameters& params);
void AllocateUniformCache(GlesUniformCache& cache, const GpuProgramParameters& params, int extraA, int extraB);

// Writes every value parameter of `params`. With `cursor`, every value (built-ins too: as they were when the values
// were prepared) is read from the prepared-values buffer (a single vector 16 bytes, others a 32-bit count and that
// many floats) and the cursor advances. Without a cursor the built-in parameters take their values from `builtins`.
// `end` bounds the cursor: a buffer shorter than the parameters stops the writes.
void ApplyValueParameters(GlesUniformCache& cache, const GpuProgramParameters& params,
                          const BuiltinShaderParamValues* builtins, const uint8_t*& cursor, const uint8_t* end);

// Applies the device's per-renderer property block to the active GLSL program (when `program` is true) and empties
// it either way: the values are for one draw.
void ApplyPropertyBlock(MaterialPropertyBlock& block, bool programActive, const GpuProgramParameters* params,
                        GfxDevice& device, GlesUniformCache* cache);
