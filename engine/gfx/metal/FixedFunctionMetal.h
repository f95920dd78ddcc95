#pragma once

#include <cstdint>
#include <string>

class GfxDeviceMetal;
class GpuProgramMetal;
class GpuProgramParameters;
struct VertexChannelBindings;

// Draws whose material has no GPU program get a generated pair of Metal shading-language programs
// ("ffpMtlVProgMain", "ffpMtlFShaderMain") for the device's fixed-function state, condensed into this key. The
// pairs are kept for the life of the process, in two maps ordered so that keys differing only in what the other
// stage reads share a program. Their uniform blocks are ordinary built-in parameters, filled by the normal path.
struct FixedFunctionStateMetal {
    uint32_t colorCombiners[8];
    uint32_t alphaCombiners[8];
    uint32_t texGenModes[8];
    uint32_t lightTypes;  // 4 bits per light
    uint32_t texUnitBits; // per unit: bit 0 needs its matrix, bit 1 projected
    uint16_t flags;
    uint8_t texUnitCube;
    uint8_t texUnitCount;
    uint8_t lightCount;
    int8_t fogMode;
    uint8_t alphaTestFunc;
    uint8_t padding;
    enum : uint16_t {
        kLighting = 0x001,
        kSpecular = 0x002,
        kAllDirectional = 0x004,
        kNoVertexColor = 0x010,
        kColorMaterialAmbientDiffuse = 0x020,
        kColorMaterialEmission = 0x040,
        kHasNormal = 0x100,
    };
};
static_assert(sizeof(FixedFunctionStateMetal) == 112);

enum { kFixedFunctionBlockSize = 1424 };

void BuildFixedFunctionStateMetal(const GfxDeviceMetal& device, const VertexChannelBindings& channels,
                                  FixedFunctionStateMetal& key);
bool UnitSamplesTexture(const FixedFunctionStateMetal& key, int unit);
std::string GenerateFixedFunctionSource(const FixedFunctionStateMetal& key);
std::string GenerateVertexProgramSource(const FixedFunctionStateMetal& key);
std::string GenerateFragmentShaderSource(const FixedFunctionStateMetal& key);

struct FixedFunctionPrograms {
    GpuProgramMetal* vertex = nullptr;
    GpuProgramMetal* fragment = nullptr;
};
// Finds or makes the pair of a key (null members when compilation failed).
FixedFunctionPrograms GetFixedFunctionPrograms(const FixedFunctionStateMetal& key);
// The shared parameter sets of every generated program (built on first use).
const GpuProgramParameters& FixedFunctionVertexParams();
const GpuProgramParameters& FixedFunctionFragmentParams();
// Number of generated programs in each cache (tests).
int FixedFunctionVertexProgramCount();
int FixedFunctionFragmentProgramCount();
// Drops the cached programs (their functions belong to a stand-in device that is going away; tests).
void ClearFixedFunctionProgramsMetal();
