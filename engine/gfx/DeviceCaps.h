#pragma once

#include <cstdint>
#include <string>

// The one process-wide record of what the GPU can do. It starts with the initial values below, is filled once when
// the device is created (the GLES probes) and is read-only afterwards. Flags are bytes (0 or 1).
struct DeviceCaps {
    enum { kTextureFormatCount = 60, kRenderTextureFormatCount = 21 };

    std::string rendererName;
    std::string vendorName;
    std::string versionText;
    std::string versionName;
    std::string driverVersion;
    int32_t vendorID = 0;
    int32_t rendererID = 0;
    int32_t shaderLevel = 20;
    float videoMemoryMB = 16.0f;
    int32_t maxLights = 0;
    int32_t maxAnisotropy = 0;
    int32_t maxTextureImageUnits = 0;
    int32_t maxTextureCoords = 0;
    int32_t maxTextureUnits = 0;
    int32_t maxTextureSize = 0;
    int32_t maxCubemapSize = 0;
    int32_t maxRenderTextureSize = 128;
    int32_t maxRenderTargets = 0;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasFixedFunction = true;
    bool hasMultisample = false;
    bool hasMultisampleAutoResolve = false;
    bool hasBlendSameSideColorFactors = false;
    bool hasSeparateBlend = false;
    bool hasBlendSubtract = false;
    bool hasBlendMinMax = false;
    bool hasExtendedBlendOps = false;
    bool textureLoadFlag = false;
    bool renderTextureDepthFlag = false;
    bool textureFormatSupported[kTextureFormatCount] = {};
    bool renderTextureFormatSupported[kRenderTextureFormatCount] = {};
    bool supports3DTextures = false;
    int32_t npotSupport = 0;
    int32_t npotRenderTextures = 0;
    bool hasSRGB = false;
    bool supportsComputeShaders = false;
    bool supportsInstancing = false;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    // Volume render textures: no device here makes them (a volume render texture is refused).
    bool hasRenderTo3DTexture = false;
    // Render textures with mip maps: every device here makes them (the GL ES devices regenerate them with
    // glGenerateMipmap on leaving the target), so the flag starts set and no device writes it.
    bool hasMipMappedRenderTextures = true;
    // The screen can be copied into a render texture (GrabIntoRenderTexture), as grab passes need. Set from the
    // start: the GL ES devices never write it (a device that cannot copy the screen clears it).
    bool hasGrabScreen = true;
    bool hasStencil = false;
    bool hasRenderTargetStencil = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    // RGBM-encoded lightmaps (vertex-lit "VERTEXLMRGBM" passes); no device reports them yet.
    bool hasRGBMLightmaps = false;
    // Packed depth-stencil render textures exist and depth textures can be sampled: the camera depth texture can
    // take objects drawn with the target's depth-stencil surface, and a colour render target's depth surface is a
    // texture of its own.
    bool hasDepthStencilTexture = false;
    bool hasNativeShadowMap = false;
    // Shadows of the main directional light collected into a screen-sized texture (cascaded maps): no device here
    // collects them (off on the GL ES devices and Metal), so shadows are sampled from the map per object.
    bool hasScreenSpaceShadows = false;
    bool suppressNativeShadowKeywords = true;
    bool clearTargetsAtStart = false;
    // Whether the device's clear stays inside the viewport (the GL ES devices'); where it does not, a clear of a
    // partial viewport is drawn as a quad instead.
    bool clearIsViewportLimited = true;
    bool hasTwoSidedStencil = false;
    bool renderLoopFlag = true;
    bool hasHalfVertexFormats = false;
    bool swapVertexColorBytes = false;
    // Passes that read the tangent channel are drawn item by item instead of dynamically batched.
    bool noDynamicBatchingWithTangents = false;
    bool prePassLightingSupported = false;
    bool noShadowCascades = false;
    bool noShadowCascadesNext = false;
    // Shadow-map workarounds a driver may need (no device here sets them yet): spot lights drawn into plain depth
    // maps instead of native shadow maps, native shadow maps sampled without filtering, and no soft shadows at all.
    bool noNativeShadowMapsForSpots = false;
    bool noShadowMapFiltering = false;
    bool noSoftShadows = false;
    // The OpenGL-specific block.
    int32_t maxVertexAttributes = 0;
    int32_t maxVaryingVectors = 0;
    int32_t maxSamples = 0;
    int32_t maxVertexTextureUnits = 0;
    uint32_t maxSamplesQuery = 0;
    uint32_t halfFloatType = 0;
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool hasProgramBinary = false;
    bool hasUniformBuffers = false;
    bool hasDebugMarkers = false;
    bool rebindSameProgram = false;
    // GL ES 3: a GLSL program's value cache is marked unset each time the program becomes current, so the first draw
    // after a switch writes every uniform again (the cache cannot see writes made while another program was bound).
    bool resetProgramRecordsOnBind = false;
    bool highpFragmentDefault = false;
    bool cubeLodWorkaround = false;
    bool avoidBufferSubData = false;
    bool hasAlphaTestQCOM = false;
    bool hasDebugKHR = false;
    bool sharedDynamicBuffers = false;
    bool skipNearZeroAlphaTest = false;
    bool clientArraysForDynamic = false;
    bool clientIndicesForCustomDraws = false;
    bool hasDepth24 = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinearFilter = false;
    bool hasAppleMultisample = false;
    bool hasMultisampledRenderToTexture = false;
    bool colorMaskWorkaround = false;
    bool isMaliCopy = false;
    bool finishBeforeTextureReupload = false;
    bool forceBufferObjects = false;
    bool zeroColorMaskAsBlend = false;
    bool hasDepthNonlinear = false;
    bool hasNVDrawBuffers = false;
    int32_t maxUniformBlockSize = 0;
    int32_t maxVertexUniformComponents = 0;
    bool programBinaryUsable = false;
    bool mapBuffersForDynamic = false;
    bool hasTransformFeedbackSkinning = false;
    bool uniformBufferSkinning = false;
    // Dynamic-buffer chunks: map a pool buffer even for data under 1024 bytes; never map chunks at all.
    bool dynamicBufferFlagA = false;
    bool dynamicBufferFlagB = false;
    bool isMaliEmulator = false;
    // The emulator needs the queued GL work flushed before each transform-feedback draw.
    bool flushBeforeTransformFeedback = false;
    // The combined flag device creation derives once the device exists.
    bool combinedCapabilityFlag = false;

    DeviceCaps();
    // Back to the initial values (tests, and a device created again in the same process).
    void ResetToInitial() { *this = DeviceCaps(); }
};

// Inline: every draw asks it several times.
inline DeviceCaps& GetDeviceCaps() {
    static DeviceCaps caps;
    return caps;
}

// The first of the record's OpenGL-specific fields (maxVertexAttributes onward), for readers that use only that
// block: set by a GL ES device once it has read the driver's strings and limits; null before one has.
extern const int32_t* g_GlesSpecificCaps;

// The plain part of the record (everything after the five texts) as bytes: what a device client in another process
// is told of the device's capabilities, at most 288 bytes.
struct ConstByteSpan {
    const uint8_t* data;
    size_t size;
};
ConstByteSpan DeviceCapsReplyBytes(const DeviceCaps& caps);
// Copies such bytes over the plain part of `caps` (as many as both hold).
void SetDeviceCapsFromReply(DeviceCaps& caps, const uint8_t* bytes, size_t size);
