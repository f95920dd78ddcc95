#pragma once

#include <cstdint>
#include <string>

#include "engine/gfx/GfxDeviceGLES.h"

// The fixed-function state of one draw, condensed into a flat key from which the GL ES devices generate GLSL
// (the pipeline has no fixed function of its own). Built with every byte 0xFF first, so padding never differs.
enum { kFixedFunctionMaxUnits = 8, kFixedFunctionMaxLights = 4 };

enum FixedFunctionFlags : uint16_t {
    kFFLighting = 0x01,
    kFFSpecular = 0x02,
    kFFAllDirectional = 0x04,
    kFFPoints = 0x08,
    kFFNoVertexColor = 0x10,
    kFFColorMaterialAmbientDiffuse = 0x20,
    kFFColorMaterialEmission = 0x40,
};

struct FixedFunctionStateGLES {
    uint32_t colorCombiners[kFixedFunctionMaxUnits];
    uint32_t alphaCombiners[kFixedFunctionMaxUnits];
    int32_t texGen[kFixedFunctionMaxUnits];
    uint32_t lightTypes;
    uint32_t textureMatrixFlags;
    uint16_t flags;
    uint8_t cubeUnits;
    uint8_t unitCount;
    uint8_t lightCount;
    int8_t fogMode;
    int8_t alphaTest;
    uint8_t padding;

    bool UnitUsesMatrix(int unit) const { return (textureMatrixFlags >> (2 * unit)) & 1; }
    bool UnitProjected(int unit) const { return (textureMatrixFlags >> (2 * unit + 1)) & 1; }
    bool UnitIsCube(int unit) const { return (cubeUnits >> unit) & 1; }
};

void BuildFixedFunctionState(const GfxDeviceGLES::CachedState& state, int fogMode, FixedFunctionStateGLES& key);

// GLSL ES 1.00 text below version 300, GLSL ES 3.00 text from 300 on. `uniformBuffers` writes the vertex shader's
// matrices inside uniform blocks (devices with uniform buffers).
std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES& key, int version, bool uniformBuffers);
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionStateGLES& key, int version);
std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES& key, int version);

// Strict-weak orders of the three caches: the whole key, the fields the vertex text depends on, and those the
// fragment text depends on. Bytes of units past the unit count never take part.
struct FixedFunctionKeyLess {
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FixedFunctionVertexKeyLess {
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FixedFunctionFragmentKeyLess {
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
