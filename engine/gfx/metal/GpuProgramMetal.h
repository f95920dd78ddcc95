#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/GpuProgram.h"
#include "platform/metal/MetalStandIn.h"

class BuiltinShaderParamValues;
class GfxDeviceMetal;
class MaterialPropertyBlock;

// One shader stage of the Metal device, compiled from Metal shading-language text. Texts from the asset pipeline
// start with a 9-character header ("metal_vs\n" or "metal_fs\n") and have one entry function "xlatMtlMain"; the
// fog variants (modes 1-3) are built on first use by patching the text and compiling it again. A variant that
// cannot be patched or compiled is remembered and the fog-free function is used for it from then on.
class GpuProgramMetal : public GpuProgram {
public:
    enum { kImplMetal = 3 };
    explicit GpuProgramMetal(int stage);
    ~GpuProgramMetal() override;

    // Writes the program's constants and binds its textures before a draw (SetShadersThreadable).
    void ApplyGpuProgram(const GpuProgramParameters* params, const uint8_t* values) override;
    // The function of a fog mode: entry 0 for mode 0 and for variants that failed.
    std::shared_ptr<metal::Function> GetFunction(int fogMode);
    bool LoadFunction(metal::Library& library, const char* entry, int variant);

    int GetStage() const { return m_Stage; }
    const std::string& GetSource() const { return m_Source; }
    uint32_t GetFailedFogVariants() const { return m_FailedFogVariants; }
    void MarkNotSupported() { m_NotSupported = true; }

    std::string name;

private:
    friend GpuProgramMetal* CreateGpuProgramMetal(const std::string& text);
    std::shared_ptr<metal::Function> BuildFogVariant(int fogMode);
    std::shared_ptr<metal::Function> m_Functions[4];
    int m_Stage;
    std::string m_Source;
    uint32_t m_FailedFogVariants = 0;
};

// From a program text with its header; the program is returned even when it fails (then it is not supported).
GpuProgramMetal* CreateGpuProgramMetal(const std::string& text);
// From plain source or a compiled library (the fixed-function programs); null on failure.
GpuProgramMetal* CreateGpuProgramMetalFromSource(int stage, const std::string& source, const char* entry);
GpuProgramMetal* CreateGpuProgramMetalFromLibrary(int stage, metal::Library& library, const char* entry);
// Compiles on the process-wide Metal device; prints the compiler's messages and the source on failure.
std::shared_ptr<metal::Library> CompileMetalLibrary(const std::string& source);

// Fog patches of program texts; false when a text the patch needs is missing (the text is then unusable).
bool PatchVertexFog(std::string& text, int fogMode);
bool PatchFragmentFog(std::string& text);

// Writes the values of the first constant buffer of `params` at `base`. With `builtins` (the fixed-function
// programs) only the built-in parameters are written, from those values; without, every parameter is read from the
// prepared values at `cursor` (advanced past them; reads never pass `end`), so a patched or shipped value wins.
void WriteConstantBufferMetal(const GpuProgramParameters& params, uint8_t* base,
                              const BuiltinShaderParamValues* builtins, const uint8_t*& cursor, const uint8_t* end);
// Applies a renderer's property block to one stage's program before a draw (PrepareDrawState): its textures bind
// to the program's units, its values go into the stage's part of the current constant block.
void ApplyMaterialPropertiesMetal(const MaterialPropertyBlock& block, const GpuProgramParameters& params, int stage,
                                  GfxDeviceMetal& device);
// Stores `count` values of a parameter's data type: 0 float, 1 int, 2 bool (bytes), 3 half, 4 short.
void WriteConstantValue(uint8_t* destination, int type, int count, const float* values);
