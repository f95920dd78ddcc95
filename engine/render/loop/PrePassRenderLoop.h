#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/Vector3.h"
#include "engine/gfx/VertexData.h"

struct ActiveLights;
struct RenderObjectData;
class RenderLoop;
class RenderTexture;

// The pre-pass lighting path (rendering path 2), called by DoRenderLoop for the opaque queue of a pre-pass camera:
// a base pass writes normals into a viewport-sized buffer and marks every pixel in the stencil buffer (PrePassOrder.h
// gives the bits), the lighting pass draws each visible light's volume into a light buffer limited by those marks,
// and a final pass draws the objects again with their materials over the light buffer ("_LightBuffer"). Objects whose
// shader has no pre-pass sub-shader come back in `fallback` for the forward loop. Every texture returned is a pool
// temporary registered on the loop. Main thread only.
struct PrePassOutputs {
    RenderTexture* depthTexture = nullptr;        // scene depth for the depth-texture step (may be the normals buffer)
    RenderTexture* depthNormalsTexture = nullptr; // when the camera asked for one
    RenderTexture* mainLightShadows = nullptr;    // the main directional light's screen-space shadows
    bool separateDepthTexture = false;
};
void DoPrePassRenderLoop(RenderLoop& loop, std::vector<RenderObjectData>& opaque,
                         std::vector<RenderObjectData>& fallback, const ActiveLights& lights, bool linearColorSpace,
                         PrePassOutputs& out);

// The stencil set-up of one light's draws into the light buffer. A light lit in real time only draws once over every
// base-pass pixel; otherwise the first draw takes only pixels without baked lighting, and lights that also reach
// lightmapped pixels (auto lights with dual lightmaps, baked-only and area lights) draw a second time over
// lightmapped pixels within the shadow distance. `layerBits` are the stencil bits of layers the light excludes: those
// pixels are skipped. With the stencil volume, the light-volume mark (0x10) is part of the test and cleared as the
// light draws.
struct PrePassLightDraw {
    int stencilRef = 0;
    int readMask = 0;
    int writeMask = 0xff;
    bool clearsVolumeMark = false;
    bool fullFade = false; // tavro_LightmapFade and _LightShadowData take all four fade values
};
// `lightmappingMode`: 0 real time only, 1 auto, 2 baked only (area lights count as 2). Answers the number of draws.
int PlanPrePassLightDraws(int lightmappingMode, bool dualLightmaps, int layerBits, bool stencilVolume,
                          PrePassLightDraw draws[2]);
// The stencil bits of the layers a light's culling mask excludes, from the layer stencil table.
int PrePassLightLayerBits(uint32_t cullingMask, const int table[34]);
// Whether a spot or point light gets the stencil-volume pre-draw: only when the volume is whole (neither near nor far
// plane cuts it) and the light is lit in real time only.
bool PrePassUsesStencilVolume(int lightType, bool intersectsNear, bool intersectsFar, int lightmappingMode);
// The stencil value the base pass writes for an object (before its layer bit).
int PrePassBaseStencilValue(bool lightmapped, bool usesLightProbes, bool beyondShadowDistance);

// Start-up of the render module: resolves the lights' property IDs ("_LightPos", "_LightDir", "_LightColor",
// "_LightTexture0", "_LightBuffer", "_LightAsQuad", "_ShadowMapTexture") and the keyword "HDR_LIGHT_PREPASS_ON", and
// clears the volume-mesh references.
void InitPrePassLightProperties();
int32_t PrePassLightBufferPropertyID();
int PrePassHDRKeyword();

// The lights' built-in resources (light material, volume meshes) are made on first use; this frees them (engine
// clean-up, tests).
void CleanupPrePassResources();

// The light volumes the lighting pass draws, which the default resource file holds as "icosahedron.fbx",
// "icosphere.fbx" and "pyramid.fbx" (the pass makes them here when the file lacks them): the icosahedron and its
// one-step subdivision, scaled so that their faces enclose the unit sphere, and the spot pyramid with its apex at the
// origin and its base at z = 1 over x, y in [-1, 1].
enum class LightVolume { kIcosahedron, kIcosphere, kPyramid };
void BuildLightVolume(LightVolume volume, std::vector<Vector3f>& vertices, std::vector<uint32_t>& indices);

// The bindings the light volumes are drawn with: the pass's position input only (the pass rebuilds everything else
// from the depth and normals buffers), and its normal input too on the Metal device (renderer 16), whose light
// programs take it.
VertexChannelBindings PrePassLightVolumeChannels(const VertexChannelBindings& pass, int renderer);

// Whether the device can run the pre-pass path: the capability flag the device creation derives (FinishDeviceCaps).
bool DeviceSupportsPrePassLighting();
