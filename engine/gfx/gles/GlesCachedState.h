#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math/Matrix4x4.h"
#include "engine/gfx/GfxDeviceGLES.h"
#include "engine/gfx/gles/DataBufferGLES30.h"

// The GL ES device's shadow of GL and fixed-function state (the device's sources and tests only). Values outside
// what requests carry (-1, -1.0, 255, -1000.0) mean "unknown": the next request reaches GL.

struct GlesDepthState : DeviceDepthState {
    GLenum glFunc = GL_ALWAYS;
};
struct GlesStencilState : DeviceStencilState {
    GLenum glFuncFront = 0, glFailFront = 0, glZFailFront = 0, glPassFront = 0;
    GLenum glFuncBack = 0, glFailBack = 0, glZFailBack = 0, glPassBack = 0;
};

template <class Desc>
// State descriptions are looked up by their exact bytes.
using GlesStateKey = std::array<unsigned char, sizeof(Desc)>;

// One texture unit's shadowed state (32 units; the fixed-function key reads the first 8).
struct GlesTextureUnit {
    Matrix4x4f matrix;
    float envColor[4] = {-1, -1, -1, -1};
    float mipBias = 1000000.0f;
    GLuint texture = GLuint(-1);
    uint32_t colorCombiner = uint32_t(-1);
    uint32_t alphaCombiner = uint32_t(-1);
    int dimension = 0;
    int texGen = -1;
    bool identity = true;
    bool projected = false;
    bool needsPosition = false;
    bool needsNormal = false;
};
enum { kGlesTextureUnitCount = 32 };

// One vertex of immediate mode as the GL ES 3 device draws it: position, normal, colour bytes R, G, B, A and the
// coordinates of 32 units, 412 bytes. The GL ES 2 device keeps the first 124 bytes of each (8 units), its draw's
// stride: the layout up to there is the same.
enum { kImmediateTexCoordUnitsGLES = 32, kImmediateStrideGLES20 = 124, kImmediateStrideGLES30 = 412 };
struct ImmediateVertexGLES {
    float position[3] = {};
    float normal[3] = {};
    uint32_t color = 0;
    float texCoords[kImmediateTexCoordUnitsGLES][3] = {};
};
static_assert(sizeof(ImmediateVertexGLES) == kImmediateStrideGLES30, "the GL ES 3 immediate vertex is 412 bytes");
static_assert(offsetof(ImmediateVertexGLES, texCoords) + 8 * 12 == kImmediateStrideGLES20,
              "the GL ES 2 immediate vertex is the first 124 bytes");

struct ImmediateBufferGLES {
    // The vertices as drawn: `stride` bytes each (124 on GL ES 2, 412 on GL ES 3).
    std::vector<uint8_t> list;
    uint32_t stride = kImmediateStrideGLES20;
    ImmediateVertexGLES current;
    int kind = 0;
    // GL ES 2: the CPU quad indices (2048 quads, filled at creation) and the GL buffer of the first 1024 of them,
    // made at the first quad draw.
    std::vector<uint16_t> quadIndices;
    GLuint quadIndexBuffer = 0;
    // GL ES 3: the pooled buffer of 512 quads' indices, made at the first quad draw.
    DataBufferGLES30* quadIndexData = nullptr;

    size_t VertexCount() const { return list.size() / stride; }
    // A copy of vertex i (the units past the stride read 0).
    ImmediateVertexGLES Vertex(size_t i) const {
        ImmediateVertexGLES v;
        std::memcpy(&v, list.data() + i * stride, stride);
        return v;
    }
};

struct GfxDeviceGLES::CachedState {
    GpuProgram* activeProgram = nullptr;
    const GpuProgramParameters* activeParameters = nullptr;
    std::vector<uint8_t> pendingValues;
    Matrix4x4f world;
    Matrix4x4f projection;
    mutable Matrix4x4f worldView;
    int lightTypes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int activeLightCount = 0;
    float alphaRef = -1.0f;
    uint8_t colorMaterial = 255;
    bool lighting = false;
    bool separateSpecular = false;
    uint8_t alphaFunc = 255;
    int blending = -1;
    GLenum blendFactors[4] = {GLenum(-1), GLenum(-1), GLenum(-1), GLenum(-1)};
    GLenum blendEquations[2] = {GLenum(-1), GLenum(-1)};
    int cullMode = -1;
    bool backface = false;
    bool frontFaceFlip = false;
    int normalization = -1;
    int scissorEnabled = -1;
    float materialDiffuse[4] = {-1, -1, -1, -1};
    float materialAmbient[4] = {-1, -1, -1, -1};
    float materialSpecular[4] = {-1, -1, -1, -1};
    float materialEmissive[4] = {-1, -1, -1, -1};
    float ambient[4] = {-1, -1, -1, -1};
    float shininess = -1.0f;
    float polygonOffset[2] = {-1000.0f, -1000.0f};
    int colorWriteMask = -1;
    float color[4] = {-1, -1, -1, -1};
    int viewport[4] = {};
    int scissor[4] = {};
    std::map<GlesStateKey<GfxBlendStateDesc>, std::unique_ptr<DeviceBlendState>> blendStates;
    std::map<GlesStateKey<GfxDepthStateDesc>, std::unique_ptr<GlesDepthState>> depthStates;
    std::map<GlesStateKey<GfxStencilStateDesc>, std::unique_ptr<GlesStencilState>> stencilStates;
    std::map<GlesStateKey<GfxRasterStateDesc>, std::unique_ptr<DeviceRasterState>> rasterStates;
    const DeviceBlendState* currentBlend = nullptr;
    const GlesDepthState* currentDepth = nullptr;
    const GlesStencilState* currentStencil = nullptr;
    int stencilRef = -1;
    const DeviceRasterState* currentRaster = nullptr;
    GlesTextureUnit textureUnits[kGlesTextureUnitCount];
    int unitsInUse = 0;
    int activeTextureUnit = -1;
    uint32_t texGenPositionMask = 0;
    uint32_t texGenNormalMask = 0;
    bool vertexColorsPresent = true;
    int topology = 0;
    GLuint programInUse = GLuint(-1);
    ImmediateBufferGLES immediate;
    // GL ES 3: the uniform-block buffers every program shares, deleted with the state (the device's destruction).
    UniformBufferSetGLES30 uniformBuffers;
};
