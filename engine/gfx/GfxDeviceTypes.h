#pragma once

#include <cstdint>

// The small records and enumerations that cross the graphics device interface. Kept apart from GfxDevice.h so that
// code which only passes these values around does not see the device, and the device header stays light.

// Renderer kinds of GfxDevice::GetRenderer. Kind 10 is never created but is accepted with 8 for "!!GLES" programs.
enum GfxDeviceRenderer : int {
    kGfxRendererNull = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES20Desktop = 10,
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

enum GfxPrimitiveType : int {
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

enum TextureDimension : int {
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
    kTexDimAny = 5,
};

enum GfxClearFlags : int {
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// Shader kinds: the slots of a pass's programs.
enum ShaderType : int {
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderGeometry = 3,
    kShaderHull = 4,
    kShaderDomain = 5,
    kShaderTypeCount = 6,
};

enum CullMode : int { kCullOff = 0, kCullFront = 1, kCullBack = 2 };

enum CompareFunction : int {
    kFuncDisabled = 0,
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
    kFuncCount = 9,
};

enum BlendMode : int {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
    kBlendModeCount = 11,
};

enum BlendOp : int {
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
    kBlendOpCount = 5
};

enum StencilOp : int {
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
    kStencilOpCount = 8,
};

// Colour write mask bits.
enum ColorWriteMask : uint32_t {
    kColorWriteA = 1,
    kColorWriteB = 2,
    kColorWriteG = 4,
    kColorWriteR = 8,
    kColorWriteAll = 15
};

// State descriptions. They are compared and ordered as raw bytes, so every byte (padding included) is a named,
// value-initialised field: a description made with {} or default construction is fully zero before it is filled.
struct GfxBlendStateDesc {
    int32_t srcBlend = kBlendOne;
    int32_t dstBlend = kBlendZero;
    int32_t srcBlendAlpha = kBlendOne;
    int32_t dstBlendAlpha = kBlendZero;
    int32_t blendOp = kBlendOpAdd;
    int32_t blendOpAlpha = kBlendOpAdd;
    uint32_t renderTargetWriteMask = kColorWriteAll;
    int32_t alphaTest = kFuncDisabled;
    int32_t alphaToMask = 0; // carried and compared; these devices do not interpret it
};

struct GfxDepthStateDesc {
    uint8_t depthWrite = 1;
    uint8_t padding[3] = {0, 0, 0};
    int32_t depthFunc = kFuncLEqual;
};

struct GfxStencilStateDesc {
    uint8_t stencilEnable = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    uint8_t padding = 0;
    int32_t stencilFuncFront = kFuncAlways;
    int32_t stencilPassOpFront = kStencilOpKeep;
    int32_t stencilFailOpFront = kStencilOpKeep;
    int32_t stencilZFailOpFront = kStencilOpKeep;
    int32_t stencilFuncBack = kFuncAlways;
    int32_t stencilPassOpBack = kStencilOpKeep;
    int32_t stencilFailOpBack = kStencilOpKeep;
    int32_t stencilZFailOpBack = kStencilOpKeep;
};

struct GfxRasterStateDesc {
    int32_t cullMode = kCullBack;
    int32_t depthBias = 0;             // polygon-offset units
    float slopeScaledDepthBias = 0.0f; // polygon-offset factor
};

static_assert(sizeof(GfxBlendStateDesc) == 36 && sizeof(GfxDepthStateDesc) == 8 && sizeof(GfxStencilStateDesc) == 36 &&
                  sizeof(GfxRasterStateDesc) == 12,
              "state descriptions have no hidden padding");

// The interned state objects the device hands out. Each device may extend them with what its API needs; the
// description always comes first.
struct DeviceBlendState {
    GfxBlendStateDesc desc;
};
struct DeviceDepthState {
    GfxDepthStateDesc desc;
};
struct DeviceStencilState {
    GfxStencilStateDesc desc;
};
struct DeviceRasterState {
    GfxRasterStateDesc desc;
};

// Fixed-function fog: mode 0 off, 1 linear, 2 exp, 3 exp2 (-1 unknown after invalidation).
enum FogMode : int { kFogUnknown = -1, kFogDisabled = 0, kFogLinear = 1, kFogExp = 2, kFogExp2 = 3 };
struct GfxFogParams {
    int32_t mode = kFogDisabled;
    float color[4] = {0, 0, 0, 0};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};
static_assert(sizeof(GfxFogParams) == 32);

// One fixed-function vertex light.
enum LightType : int { kLightSpot = 0, kLightDirectional = 1, kLightPoint = 2 };
struct GfxVertexLight {
    // Position with w 1, or a directional light's direction with w 0.
    float position[4] = {0, 0, 0, 1};
    float spotDirection[4] = {0, 0, 1, 1};
    float color[4] = {0, 0, 0, 1};
    float range = 0.0f;
    float attenuation = 0.0f;
    float spotAngle = 0.0f; // degrees; not above 0 for a light without a cone
    int32_t type = kLightDirectional;
};

// Device texture and render-buffer names: process-wide counters from 1, never reused; 0 is no texture.
struct TextureID {
    int32_t m_ID = 0;
    constexpr TextureID() = default;
    constexpr explicit TextureID(int32_t id) : m_ID(id) {}
    constexpr bool IsValid() const { return m_ID != 0; }
    friend constexpr bool operator==(TextureID a, TextureID b) { return a.m_ID == b.m_ID; }
};
struct RenderBufferID {
    int32_t m_ID = 0;
    constexpr RenderBufferID() = default;
    constexpr explicit RenderBufferID(int32_t id) : m_ID(id) {}
    friend constexpr bool operator==(RenderBufferID a, RenderBufferID b) { return a.m_ID == b.m_ID; }
};

// The engine's record of a render surface; every device's surface class starts with it.
struct RenderSurfaceBase {
    TextureID textureID;
    int32_t width = 0;
    int32_t height = 0;
    int32_t samples = 1;
    int32_t dimension = kTexDim2D;
    uint32_t flags = 0;
    bool colorSurface = true;
    bool backBuffer = false;
    bool shouldDiscard = false;
    bool shouldClear = false;
};

// What callers hold for a render surface; null for none.
struct RenderSurfaceHandle {
    RenderSurfaceBase* object = nullptr;
    constexpr RenderSurfaceHandle() = default;
    constexpr explicit RenderSurfaceHandle(RenderSurfaceBase* surface) : object(surface) {}
    constexpr bool IsValid() const { return object != nullptr; }
    friend constexpr bool operator==(RenderSurfaceHandle a, RenderSurfaceHandle b) { return a.object == b.object; }
};

// Creation flags of render surfaces.
enum SurfaceCreateFlags : uint32_t {
    kSurfaceCreateSRGB = 0x4,
    kSurfaceCreateShadowmap = 0x8,
    kSurfaceCreateNeverUsed = 0x40,
};
