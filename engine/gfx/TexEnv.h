#pragma once

#include <cstdint>

#include "engine/gfx/GfxDeviceTypes.h"

class GfxDevice;
namespace Tincture {
class PropertySheet;
}

// One texture stage of a shader pass without GPU programs, as the shader language describes it, field for field as
// the parser writes it. The device keeps a pointer to the caller's array (TextureCombinersHandle), never a copy.
struct TextureCombinerStage {
    struct ColorComponent {
        float value = 0.0f;
        // A float property that gives the component, -1 = the value itself. A whole 32-bit ID: built-in IDs start
        // at 0x40000000, beyond what a float holds exactly.
        int32_t nameID = -1;
    };
    int32_t textureNameID = -1;
    int32_t matrixNameID = -1;
    uint32_t colorCombiner = 0x01010000u; // texture * primary
    uint32_t alphaCombiner = 0x01050004u; // the same for alpha
    ColorComponent constantColor[4];
    int32_t colorNameID = -1; // a vector property that gives the whole constant colour, -1 = the components
    bool hasConstantColor = false;
};

struct TextureCombinersHandle {
    int count = 0;
    const TextureCombinerStage* stages = nullptr;
};

// A texture binding prepared for a unit: texture, the texture property it was prepared for (-1 none), mip bias,
// 16-bit flags (bits 0-3 dimension, bits 4-7 generation mode, bit 8 the matrix is the identity) and the texture
// matrix (column-major). 80 bytes.
struct alignas(16) TexEnvData {
    static constexpr uint16_t kIdentityFlag = 0x100;
    TextureID texture;
    int32_t propertyID = -1;
    float mipBias = 0.0f;
    uint16_t flags = uint16_t(kTexDim2D) | kIdentityFlag;
    uint16_t reserved = 0; // named so that copies and comparisons of whole records see no stray bytes
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    int GetDimension() const { return int(flags & 15u); }
    int GetTexGen() const { return int((flags >> 4) & 15u); }
    bool IsIdentity() const { return (flags & kIdentityFlag) != 0; }
};
static_assert(sizeof(TexEnvData) == 80, "prepared texture bindings are 80 bytes");

// Binds a prepared binding on the device that talks to the graphics API (`GetRealGfxDevice`): the texture
// (fragment stage) and, for units 0-7, the texture transform. It runs on the thread that owns that device.
void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data);

// Prepares what a device needs to set up `combiners` from `sheet`: one binding per stage for the first
// `bindingCount` stages, and one constant colour per stage for all of them (from the colour property when the stage
// names one, else component by component).
void PrepareTextureCombiners(const TextureCombinersHandle& combiners, const Tincture::PropertySheet* sheet,
                             TexEnvData* bindings, int bindingCount, float (*colors)[4]);
// One stage's part of it: its texture binding, and its constant colour.
void PrepareCombinerBinding(const TextureCombinerStage& stage, const Tincture::PropertySheet* sheet,
                            TexEnvData& binding);
void PrepareCombinerColor(const TextureCombinerStage& stage, const Tincture::PropertySheet* sheet, float color[4]);

// What combiner set-up needs of the shader system's property sheets and texture bindings. The shader system is not
// built yet: until it installs these, every lookup finds nothing (no texture, 0, a zero vector) and a prepared
// binding is texture 0 with an identity matrix.
namespace Tincture {
struct TexEnvHooks {
    void (*prepareData)(const void* texture, int textureNameID, int matrixNameID, const PropertySheet* sheet,
                        TexEnvData& out) = nullptr;
    const void* (*findTextureAnyDimension)(int nameID, const PropertySheet* sheet) = nullptr;
    // The dimension and texture-coordinate generation mode of the texture property `sheet` (none: the global sheet)
    // or the global sheet holds; both -1 when neither holds it. Unlike the finds, it never answers a default binding,
    // so a caller can tell a missing texture from one without generation.
    void (*getTextureInfo)(int nameID, const PropertySheet* sheet, int* dimension, int* texGenMode) = nullptr;
    // The binding `sheet` (none: the global sheet) gives a texture property of a dimension (kTexDimAny: any), never
    // null, with where it came from (the source codes of Tincture::DisplayListValueHooks).
    const void* (*findTexture)(int nameID, int dimension, const PropertySheet* sheet, int* source) = nullptr;
    // Where the matrix a prepared binding reads comes from: property `matrixNameID`, or with -1 the binding's own
    // matrix property; -1 when it reads none (the binding's own fixed matrix).
    int (*matrixSource)(const void* texture, int matrixNameID, const PropertySheet* sheet) = nullptr;
    float (*findFloat)(int nameID, const PropertySheet* sheet) = nullptr;
    void (*findVector)(int nameID, const PropertySheet* sheet, float out[4]) = nullptr;
};
TexEnvHooks& GetTexEnvHooks();
} // namespace Tincture
