// The pre-pass lighting path: base pass (normals and stencil marks), scene depth, lighting pass (light volumes into
// the light buffer), final pass (materials over the light buffer). See PrePassRenderLoop.h.
#include "engine/render/loop/PrePassRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object/hooks/ModuleInterfaces.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/transform/Transform.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/lighting/ForwardLights.h"
#include "engine/render/lighting/LightManager.h"
#include "engine/render/lighting/LightProbes.h"
#include "engine/render/filters/ImageFilters.h"
#include "engine/render/lightmaps/LightmapSettings.h"
#include "engine/render/loop/BatchCollector.h"
#include "engine/render/loop/PrePassOrder.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/texture/BuiltinTextures.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/Texture2D.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/ShaderRuntime.h"

// Light keywords and lighting-pass helpers live in PrePassLighting.cpp.
void RenderPrePassLighting(RenderLoop& loop, const ActiveLights& lights, RenderTexture* normals, TextureID depthTexture,
                           const float fade[4], const int layerTable[34], const MinMaxAABB& receivers,
                           bool linearColorSpace, RenderTexture*& lightBuffer, RenderTexture*& mainLightShadows);

namespace {

constexpr int kPrePassPath = 3;         // chosenSubShader slot of the pre-pass sub-shader
constexpr int kModePrePassBase = 6;     // light modes of the passes
constexpr int kModePrePassFinal = 7;
constexpr int kRTFormatARGB32Value = 0;
constexpr int kRTFormatDepthValue = 1;

// Looks the parameter up by name on each call. A name the built-in table does not know gives a
// negative index, and the value is then dropped without an error.
void SetPrePassVector(const char* name, float x, float y, float z, float w) {
    const int index = FindBuiltinVectorParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

// Ambient light in the colour space the frame is shaded in: a dim grey (0.2) stands in when there
// are no render settings, and that fallback goes through the same gamma-to-linear step as a real
// setting. Alpha is left as it is.
ColorRGBAf AmbientFor(bool linear) {
    RenderSettings* settings = GetRenderSettingsPtr();
    ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLight() : ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    if (linear) {
        ambient.r = GammaToLinearChannel(ambient.r);
        ambient.g = GammaToLinearChannel(ambient.g);
        ambient.b = GammaToLinearChannel(ambient.b);
    }
    return ambient;
}

// Picks the sub-shader an object is drawn with here, or -1 when the shader is null, has no parsed
// form, or the index lies outside its sub-shader list. The object's own subShaderIndex wins over
// the shader's pre-pass slot unless `ownOnly` is set. The base and final passes both call it with
// false, so they agree on which objects they draw; the repeated depth draw calls it with true.
int PrePassSubShader(const RenderObjectData& object, bool ownOnly) {
    const Tincture::Shader* parsed = object.shader != nullptr ? object.shader->GetParsedForm() : nullptr;
    if (parsed == nullptr)
        return -1;
    const int index = (!ownOnly && object.subShaderIndex != -1) ? object.subShaderIndex
                                                                : parsed->chosenSubShader[kPrePassPath];
    if (index < 0 || size_t(index) >= parsed->subShaders.size())
        return -1;
    return index;
}

// Does no checks of its own: `index` must be a result of PrePassSubShader for the same object and
// not -1, which also proves that the shader and its parsed form exist.
const Tincture::SubShader& SubShaderOf(const RenderObjectData& object, int index) {
    return *object.shader->GetParsedForm()->subShaders[size_t(index)];
}

// The batch state both passes compare; the final pass also compares the lightmap and a tighter LOD fade.
struct PrePassBatchState {
    int transformType = -1;
    // Null stands for "no object yet", so the first object of a pass can never continue a batch.
    const Material* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    uint32_t propertiesHash = 0;
    float invScale = 0.0f;
    float lodFade = 0.0f;
    // The base pass leaves this and lightmapST at their defaults, since lightmaps do not matter to
    // normals and stencil marks.
    int lightmapIndex = -1;
    float lightmapST[4] = {0, 0, 0, 0};
};

// Tells whether `next` may join the run that `previous` belongs to. A key of 0 means the renderer
// is not statically batched, and such an object starts a new run each time.
bool ContinuesBatch(const PrePassBatchState& previous, const PrePassBatchState& next, int32_t staticBatchKey,
                    bool finalPass) {
    if (staticBatchKey == 0 || previous.material == nullptr)
        return false;
    if (previous.transformType != next.transformType || previous.material != next.material ||
        previous.shader != next.shader || previous.subShader != next.subShader ||
        previous.propertiesHash != next.propertiesHash || std::fabs(previous.invScale - next.invScale) >= 1e-6f)
        return false;
    // The base pass tolerates a small step in LOD fade, the final pass practically none. Fades of
    // 0.50 and 0.55 differ by 0.05, which is under 0.0625, so the two objects share a base-pass
    // run but are split in the final pass.
    const float fadeLimit = finalPass ? 1e-6f : 0.0625f;
    if (std::fabs(previous.lodFade - next.lodFade) >= fadeLimit)
        return false;
    if (finalPass) {
        if (previous.lightmapIndex != next.lightmapIndex)
            return false;
        // Tiling and offset are compared exactly: the shader gets one set of values per run, so
        // the slightest difference would shift the lightmap on the later objects.
        for (int k = 0; k < 4; ++k)
            if (previous.lightmapST[k] != next.lightmapST[k])
                return false;
    }
    return true;
}


// Whether probe-lit objects count as baked in the stencil marks: there must be probes with
// positions, and the lightmaps mode must not be dual (1). The final pass does not ask this; it
// adds probe light whenever probes exist, so in dual mode a probe-lit object is marked as unbaked
// and still gets its probes.
bool LightProbeRuleApplies() {
    LightProbes* probes = GetLightProbes();
    LightmapSettings* settings = GetLightmapSettingsPtr();
    const bool dual = settings != nullptr && settings->GetLightmapsMode() == 1;
    return probes != nullptr && !probes->positions.empty() && !dual;
}

// Intermediate renderers, and base renderers that are not a Renderer component, have no probe
// setting to ask for and count as not using probes.
bool UsesProbes(const BaseRenderer& renderer) {
    if (renderer.GetRendererType() == kRendererIntermediate)
        return false;
    const Renderer* component = dynamic_cast<const Renderer*>(&renderer);
    return component != nullptr && component->GetUseLightProbes();
}

// An object counts as within the distance as soon as its nearest part may be. The quick test on
// viewDepth settles most near objects; the rest are tested again with the reach of their box
// towards the camera taken off.
bool WithinShadowDistance(const RenderObjectData& object, const Matrix4x4f& view, float shadowDistance) {
    if (object.viewDepth <= shadowDistance)
        return true;
    const Vector3f extent = object.node->worldAABB.GetExtent();
    // Elements 2, 6 and 10 are the third row of the column-major view matrix, the view's depth
    // axis in world space. The absolute values give the box's reach along it whatever the camera's
    // direction. Looking straight along z with an extent of (1, 1, 3), the reach is 3, so an
    // object at depth 52 still counts for a shadow distance of 50 (49 <= 50).
    const float projected = std::fabs(view.m_Data[2]) * extent.x + std::fabs(view.m_Data[6]) * extent.y +
                            std::fabs(view.m_Data[10]) * extent.z;
    return object.viewDepth - projected <= shadowDistance;
}

void GrowBounds(MinMaxAABB& bounds, const AABB& box) {
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// `poolFlags` as the pool takes them (4: the depth-surface flag).
RenderTexture* TakeTemporary(int width, int height, int depthFormat, int format, uint32_t poolFlags = 0) {
    RenderTexture* texture = GetRenderTexturePool().GetTemporary(width, height, depthFormat, format, poolFlags, 1, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(0);
    // The surface handles are asked for right after this, so the surfaces have to exist before the
    // texture is handed out.
    if (!texture->IsCreated())
        texture->Create();
    return texture;
}

// Draws into `color` while testing against the depth of `depthOwner`, or of `color` itself when
// that is null. This is how the normals buffer shares the camera target's depth and stencil. The
// viewport is set to the whole colour texture, so a caller that needs another one sets it
// afterwards.
void SetTargets(RenderTexture* color, RenderTexture* depthOwner, uint32_t flags) {
    RenderSurfaceHandle colorSurface = color->GetColorSurfaceHandle();
    RenderSurfaceHandle depthSurface =
        depthOwner != nullptr ? depthOwner->GetDepthSurfaceHandle() : color->GetDepthSurfaceHandle();
    GfxDevice& device = GetGfxDevice();
    device.SetRenderTargetsWithFlags(1, &colorSurface, depthSurface, 0, 0, flags);
    device.SetActiveRenderTexture(color);
    device.SetViewport(0, 0, color->GetDataWidth(), color->GetDataHeight());
}

// Depth clears to 1 (the far end) and stencil to 0, as far as `flags` asks for them. With stencil
// at 0, a pixel no base pass draws lacks bit 7 and can be told from a drawn one.
void ClearTarget(uint32_t flags, float r, float g, float b, float a) {
    const float color[4] = {r, g, b, a};
    ClearRenderTarget(flags, color, 1.0f, 0);
}

// State shared by the steps of one camera's pre-pass. The base pass grows `receivers` and reads
// `layerTable` and `probeRule`; the lighting pass then gets the finished bounds and the same
// table, so the base pass has to come first.
struct PrePassFrame {
    RenderLoop& loop;
    RenderTexture* target;
    int width;
    int height;
    int layerTable[34];
    MinMaxAABB receivers;
    bool probeRule;
};

// Draws the objects' normals and stencil marks, moves those without a pre-pass sub-shader to
// `fallback` (after whatever it already holds), and gathers the bounds of the shadow receivers.
// `objects` must already be sorted, because a run is found by comparing each object with the one
// before it.
RenderTexture* RenderPrePassBase(PrePassFrame& frame, std::vector<RenderObjectData>& objects,
                                 std::vector<RenderObjectData>& fallback) {
    GfxDevice& device = GetGfxDevice();
    Camera& camera = frame.loop.GetCamera();
    GfxStencilStateDesc stencilDesc;
    stencilDesc.stencilEnable = 1;
    stencilDesc.readMask = 0xff;
    // Leaves out bit 4, the light-volume mark, which belongs to the lighting pass.
    stencilDesc.writeMask = 0xef;
    // Replace makes a surface drawn later over a farther one overwrite its mark, so a pixel ends
    // up with the mark of the surface that is seen.
    stencilDesc.stencilPassOpFront = stencilDesc.stencilPassOpBack = kStencilOpReplace;
    const DeviceStencilState* stencil = device.CreateStencilState(stencilDesc);

    RenderTexture* normals = TakeTemporary(frame.width, frame.height, 0, kRTFormatARGB32Value);
    if (normals == nullptr)
        return nullptr;
    // A camera that does not clear draws over what its target already holds, so the existing depth
    // must stay to hide objects behind it. The normals buffer is a pool texture with old contents
    // and has its colour cleared either way.
    const bool keepDepth = camera.GetClearFlags() == Camera::kDontClear;
    SetTargets(normals, frame.target, keepDepth ? 4 : 12);
    frame.loop.AddTempRenderTexture(normals);
    ClearTarget(keepDepth ? kGfxClearColor : kGfxClearAll, 0, 0, 0, 0);
    device.SetViewMatrix(frame.loop.GetViewMatrix().m_Data);

    const CullResults* results = frame.loop.GetCullResults();
    const float shadowDistance = results != nullptr ? results->shadowCullData.shadowDistance : 0.0f;
    fallback.reserve(fallback.size() + objects.size() / 16);
    // The loop's batcher, as the forward loop's: mesh runs, sprite and particle runs, draws alone. The pre-pass
    // draws its mesh runs without dynamic batches.
    std::vector<BatchItem> batchItems;
    BatchCollector batcher(batchItems, false);
    PrePassBatchState previous;
    int previousPass = -1, previousRef = -1, batchObjects = 0;
    const VertexChannelBindings* channels = nullptr;
    for (const RenderObjectData& object : objects) {
        BaseRenderer& renderer = *object.node->renderer;
        const int subShader = PrePassSubShader(object, false);
        const bool within = WithinShadowDistance(object, frame.loop.GetViewMatrix(), shadowDistance);
        const bool receives = within && renderer.GetReceiveShadows();
        if (subShader == -1) {
            // Fallback objects are lit by the forward loop, but they can still receive shadows, so
            // their boxes count towards the receiver bounds as well.
            if (receives)
                GrowBounds(frame.receivers, object.node->worldAABB);
            fallback.push_back(object);
            continue;
        }
        PrePassBatchState state;
        state.transformType = object.node->transformType;
        state.material = object.material;
        state.shader = object.shader;
        state.subShader = subShader;
        state.propertiesHash = renderer.GetCustomPropertiesHash();
        state.invScale = object.node->invScale;
        state.lodFade = object.node->lodFade;
        if (ContinuesBatch(previous, state, renderer.GetStaticBatchKey(), false)) {
            ++batchObjects;
        } else {
            // The collected draws depend on the state set for them, so they go out before the
            // scale, fade and custom properties of the next object replace it.
            batcher.Flush();
            batchObjects = 1;
        }
        previous = state;
        SetObjectScaleAndLODFade(device, object.node->lodFade, object.node->invScale);
        renderer.ApplyCustomProperties(*object.material, object.shader, subShader);

        // Indices below 254 name a lightmap; 254 and above mean that the object has none.
        const bool lightmapped = object.lightmapIndex < 254;
        const int value = PrePassBaseStencilValue(lightmapped, frame.probeRule && UsesProbes(renderer), !within);
        const int layer = renderer.GetLayer();
        // Entry 1 + layer holds the stencil bit, or -1 for a layer without one. If table[9] is 3,
        // an unbaked object on layer 8 within the shadow distance gets 0xC0 + 8 = 0xC8. The base
        // value leaves bits 0-3 empty, so the sum never carries into another mark.
        const int layerBit = layer >= 0 && layer < 32 ? frame.layerTable[1 + layer] : -1;
        const int ref = value + (layerBit >= 0 ? 1 << layerBit : 0);
        const Tincture::SubShader& sub = SubShaderOf(object, subShader);
        for (size_t p = 0; p < sub.passes.size(); ++p) {
            if (sub.passes[p]->GetLightMode() != kModePrePassBase)
                continue;
            // The stencil reference is device state, not part of the batch comparison. Two objects
            // that match in everything but their layer, say 0xC0 and 0xC8, must still be split
            // here, or the second would be drawn with the first one's mark.
            if (int(p) != previousPass || ref != previousRef) {
                batcher.Flush();
                batchObjects = 1;
                device.SetStencilState(stencil, ref);
                channels = object.material->SetPassWithShader(object.shader, int(p), subShader);
                previousPass = int(p);
                previousRef = ref;
            } else if (batchObjects <= 2) {
                device.SetStencilState(stencil, ref);
                channels = object.material->SetPassWithShader(object.shader, int(p), subShader);
            }
            if (receives)
                GrowBounds(frame.receivers, object.node->worldAABB);
            // Null bindings mean the pass could not be set, and the object is left out of this
            // pass.
            if (channels != nullptr)
                batcher.Add(renderer, object, GetForwardObjectFacts(renderer), *channels);
        }
    }
    batcher.Flush();
    return normals;
}

// Scene depth as a texture for the lighting pass, of the viewport's size: GL ES 2 draws the pre-pass objects again
// into a depth texture, GL ES 3 copies the target's depth into one.
// A depth texture of the viewport's size holding the camera target's depth (the base pass and the fallback objects),
// copied on the device (GL ES 3). Null when none could be taken. A device runs the pre-pass only when it has Depth
// render textures.
RenderTexture* ResolvePrePassDepth(PrePassFrame& frame, RenderTexture* normals) {
    // Takes the camera target's own depth format, since a depth copy on GL ES 3 needs the same
    // format on both sides.
    RenderTexture* depth =
        TakeTemporary(frame.width, frame.height, frame.target->GetDepthFormat(), kRTFormatDepthValue, 4);
    if (depth == nullptr)
        return nullptr;
    frame.loop.AddTempRenderTexture(depth);
    // The copy reads the current target's depth: the normals buffer drawn with the camera target's depth.
    SetTargets(normals, frame.target, 0);
    GetGfxDevice().ResolveDepthIntoTexture(depth->GetColorSurfaceHandle(), depth->GetDepthSurfaceHandle());
    return depth;
}

// Draws the base passes a second time for their depth alone, with the stencil off and each object
// on its own instead of batched. The result holds just the objects with a pre-pass sub-shader;
// RenderPrePassFallbackDepth adds the others.
RenderTexture* RenderPrePassDepth(PrePassFrame& frame, const std::vector<RenderObjectData>& objects) {
    GfxDevice& device = GetGfxDevice();
    RenderTexture* depth = TakeTemporary(frame.width, frame.height, 2, kRTFormatDepthValue);
    if (depth == nullptr)
        return nullptr;
    RenderTexture::SetActive(depth);
    frame.loop.AddTempRenderTexture(depth);
    ClearTarget(kGfxClearAll, 0, 0, 0, 0);
    device.SetViewMatrix(frame.loop.GetViewMatrix().m_Data);
    GfxStencilStateDesc off;
    device.SetStencilState(device.CreateStencilState(off), 0);
    for (const RenderObjectData& object : objects) {
        const int subShader = PrePassSubShader(object, true);
        if (subShader == -1)
            continue;
        BaseRenderer& renderer = *object.node->renderer;
        SetObjectScaleAndLODFade(device, object.node->lodFade, object.node->invScale);
        renderer.ApplyCustomProperties(*object.material, object.shader, subShader);
        const Tincture::SubShader& sub = SubShaderOf(object, subShader);
        for (size_t p = 0; p < sub.passes.size(); ++p) {
            if (sub.passes[p]->GetLightMode() != kModePrePassBase)
                continue;
            const VertexChannelBindings* channels = object.material->SetPassWithShader(object.shader, int(p), subShader);
            if (channels == nullptr)
                continue;
            // No batcher is at work here, so the world matrix has to be set before each draw.
            device.SetWorldMatrixAndType(object.node->worldMatrix.m_Data, object.node->transformType);
            renderer.Render(object.subsetIndex, *channels);
        }
    }
    return depth;
}

// The objects left to the forward loop join the scene depth the lighting pass reads (drawn with the built-in depth
// shader by "RenderType"), when the camera asked for a depth texture or the main directional light casts shadows
// (its screen-space shadows are collected from that depth). Without the depth texture only the shadow receivers
// that have a forward sub-shader are drawn.
void RenderPrePassFallbackDepth(PrePassFrame& frame, const std::vector<RenderObjectData>& fallback,
                                const ActiveLights& lights, RenderTexture* normals, RenderTexture* depth) {
    if (!GetDeviceCaps().hasDepthStencilTexture || fallback.empty())
        return;
    const bool depthTexture = (frame.loop.GetCamera().GetDepthTextureMode() & 1) != 0;
    // When there is a main light, it is the first entry of the list.
    const Light* mainLight = lights.hasMainLight && !lights.lights.empty() ? lights.lights[0].light : nullptr;
    const bool mainShadows = mainLight != nullptr && mainLight->GetType() == kLightDirectional &&
                             mainLight->GetShadows() != 0;
    if (!depthTexture && !mainShadows)
        return;
    Shader* shader = GetCameraDepthTextureShader();
    if (shader == nullptr)
        return;
    std::vector<RenderObjectData> receivers;
    // Points at the full list unless the filter below replaces it, so the usual case copies
    // nothing.
    const std::vector<RenderObjectData>* drawn = &fallback;
    if (!depthTexture) {
        for (const RenderObjectData& object : fallback) {
            const Tincture::Shader* parsed = object.shader != nullptr ? object.shader->GetParsedForm() : nullptr;
            if (object.node->renderer->GetReceiveShadows() && parsed != nullptr && parsed->chosenSubShader[2] != -1)
                receivers.push_back(object);
        }
        if (receivers.empty())
            return;
        drawn = &receivers;
    }
    const int renderer = GetGfxDevice().GetRenderer();
    // `depth` is null unless the caller drew a separate depth texture. Otherwise the objects go
    // into the camera target's depth, with the normals buffer as the colour surface that goes with
    // it; without either there is nothing to draw into.
    if (depth != nullptr && (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop)) {
        // GL ES 2's scene depth is the depth texture drawn again above.
        RenderTexture::SetActive(depth);
        GetGfxDevice().SetViewport(0, 0, depth->GetDataWidth(), depth->GetDataHeight());
    } else if (normals != nullptr) {
        SetTargets(normals, frame.target, 0);
    } else {
        return;
    }
    // Depth only: no stencil marks (the lighting pass would light these pixels) and no colour into the normals.
    GfxDevice& device = GetGfxDevice();
    GfxStencilStateDesc off;
    device.SetStencilState(device.CreateStencilState(off), 0);
    RenderObjectsShaderReplacement(*drawn, shader, "RenderType");
}

// Draws the objects again into the camera target, their materials reading the light buffer through
// the global "_LightBuffer". Lightmaps, probes and ambient light are added here. Objects without a
// pre-pass sub-shader are skipped, as they are the forward loop's.
void RenderPrePassFinal(PrePassFrame& frame, const std::vector<RenderObjectData>& objects, RenderTexture* lightBuffer,
                        bool hdr, bool linear) {
    GfxDevice& device = GetGfxDevice();
    Camera& camera = frame.loop.GetCamera();
    device.SetNormalizationBackface(0, false);
    RenderTexture::SetActive(frame.target);
    int rect[4];
    // The normals and light textures cover just the viewport and start at 0, 0; in the camera's
    // target the viewport has to return to its real place.
    RectRoundToInt(camera.GetCameraTargetRect(), rect);
    device.SetViewport(rect[0], rect[1], rect[2], rect[3]);
    // sRGB writes only into a target that takes them (or the back buffer), as in the forward loops.
    device.SetSRGBWrite(!hdr && linear && (frame.target == nullptr || frame.target->GetSRGB()));
    camera.Clear(true);
    device.SetViewMatrix(frame.loop.GetViewMatrix().m_Data);

    const int32_t lightBufferID = PrePassLightBufferPropertyID();
    Tincture::PropertySheet& globals = Tincture::GetGlobalProperties();
    // Without a light buffer (no normals, or no lighting result) a plain texture takes its place,
    // black for HDR and white otherwise, so the materials do not read what an earlier camera left
    // in the global property.
    if (lightBuffer != nullptr) {
        globals.SetTextureWithID(lightBufferID, lightBuffer->GetTextureID(), lightBuffer->GetGLWidth(),
                                 lightBuffer->GetGLHeight(), 1.0f / float(lightBuffer->GetGLWidth()),
                                 1.0f / float(lightBuffer->GetGLHeight()), 1.0f, 1.0f);
    } else if (Texture2D* fallbackTexture = hdr ? GetBlackTexture() : GetWhiteTexture()) {
        globals.SetTextureWithID(lightBufferID, fallbackTexture->GetTextureID(), fallbackTexture->GetGLWidth(),
                                 fallbackTexture->GetGLHeight(), 1.0f, 1.0f, 1.0f, 1.0f);
    }
    const int hdrKeyword = PrePassHDRKeyword();
    // The keyword is global and outlives this camera, so it is set in both directions.
    if (hdr)
        g_ShaderKeywords.Enable(hdrKeyword);
    else
        g_ShaderKeywords.Disable(hdrKeyword);

    const ColorRGBAf ambient = AmbientFor(linear);
    LightProbes* probes = GetLightProbes();
    const bool haveProbes = probes != nullptr && !probes->positions.empty();
    const LightmapSet lightmaps = GetCurrentLightmapSet();
    std::vector<BatchItem> batchItems;
    BatchCollector batcher(batchItems, false);
    PrePassBatchState previous;
    int previousPass = -1;
    const VertexChannelBindings* channels = nullptr;
    for (const RenderObjectData& object : objects) {
        const int subShader = PrePassSubShader(object, false);
        if (subShader == -1)
            continue;
        BaseRenderer& renderer = *object.node->renderer;
        PrePassBatchState state;
        state.transformType = object.node->transformType;
        state.material = object.material;
        state.shader = object.shader;
        state.subShader = subShader;
        state.propertiesHash = renderer.GetCustomPropertiesHash();
        state.invScale = object.node->invScale;
        state.lodFade = object.node->lodFade;
        state.lightmapIndex = object.lightmapIndex;
        // Statically batched objects all get the same tiling of 1, 1 and offset of 0, 0, so the
        // lightmap comparison in ContinuesBatch splits them by index alone.
        if (object.staticBatchKey != 0) {
            state.lightmapST[0] = state.lightmapST[1] = 1.0f;
        } else {
            std::copy_n(renderer.GetLightmapTilingOffset(), 4, state.lightmapST);
        }
        // As in the base pass, pending draws go out before this object's properties replace the
        // state they need.
        if (!ContinuesBatch(previous, state, renderer.GetStaticBatchKey(), true))
            batcher.Flush();
        previous = state;
        SetObjectScaleAndLODFade(device, object.node->lodFade, object.node->invScale);
        renderer.ApplyCustomProperties(*object.material, object.shader, subShader);
        const Tincture::SubShader& sub = SubShaderOf(object, subShader);
        for (size_t p = 0; p < sub.passes.size(); ++p) {
            if (sub.passes[p]->GetLightMode() != kModePrePassFinal)
                continue;
            // Once the batcher holds three draws of a run, further objects with the same pass are
            // added without any set-up and share the lightmap, light constants and pass already
            // set. A change of pass flushes first, so a sub-shader with two final passes flushes
            // between them.
            if (int(p) != previousPass) {
                batcher.Flush();
            } else if (batcher.GetCount() >= 3 && channels != nullptr) {
                batcher.Add(renderer, object, GetForwardObjectFacts(renderer), *channels);
                continue;
            }
            previousPass = int(p);
            SetupLightmaps(lightmaps, object.lightmapIndex, state.lightmapST, false);
            float sh[27] = {};
            // Probe light is sampled at the centre of the object's box unless the renderer
            // component answers with another position. Objects that use no probes keep zero
            // coefficients and get the ambient light alone.
            if (haveProbes && UsesProbes(renderer)) {
                Vector3f position = object.node->worldAABB.GetCenter();
                if (const Renderer* component = dynamic_cast<const Renderer*>(&renderer))
                    position = component->GetLightProbeInterpolationPosition(position);
                int cell = -1;
                float weights[4];
                probes->GetInterpolatedLightProbe(position, dynamic_cast<Renderer*>(&renderer), sh, cell, weights);
            }
            // The constant spherical-harmonics function is 1 / (2 * sqrt(pi)), about 0.2821.
            // Scaling by its inverse makes the coefficient evaluate back to the ambient colour:
            // 0.2 becomes 0.709, and 0.709 * 0.2821 is 0.2 again. The first three entries are the
            // constant terms of red, green and blue.
            constexpr float kTwoSqrtPi = 3.5449078f;
            sh[0] += ambient.r * kTwoSqrtPi;
            sh[1] += ambient.g * kTwoSqrtPi;
            sh[2] += ambient.b * kTwoSqrtPi;
            SetSHConstants(sh);
            channels = object.material->SetPassWithShader(object.shader, int(p), subShader);
            if (channels != nullptr)
                batcher.Add(renderer, object, GetForwardObjectFacts(renderer), *channels);
        }
    }
    batcher.Flush();
    // Device state that later draws would otherwise inherit.
    device.SetSRGBWrite(false);
}

Material* g_CombineDepthNormals = nullptr;
// Kept beside the pointer so that a destroyed material can be noticed without touching its memory.
int32_t g_CombineDepthNormalsID = 0;

// Made again when engine clean-up destroyed it.
void ForgetDestroyedCombineMaterial() {
    // Compares the pointer with what its instance ID now stands for and never reads through it, as
    // it may point at freed memory. This has to run before any other use of the material.
    if (g_CombineDepthNormals != nullptr && Object::IDToPointer(g_CombineDepthNormalsID) != g_CombineDepthNormals)
        g_CombineDepthNormals = nullptr;
}

// Depth and normals packed into one texture for scripts that asked for it (the content's combine shader; none
// without it).
RenderTexture* RenderPrePassDepthNormals(PrePassFrame& frame) {
    ForgetDestroyedCombineMaterial();
    if (g_CombineDepthNormals == nullptr)
        if (Shader* shader = GetScriptMapper().FindShader("Hidden/Internal-CombineDepthNormals")) {
            // The material is kept between frames; while the shader cannot be found, the lookup is
            // repeated on each call.
            g_CombineDepthNormals = Material::CreateMaterial(shader, 13);
            g_CombineDepthNormalsID = g_CombineDepthNormals != nullptr ? g_CombineDepthNormals->GetInstanceID() : 0;
        }
    if (g_CombineDepthNormals == nullptr)
        return nullptr;
    RenderTexture* texture = TakeTemporary(frame.width, frame.height, 0, kRTFormatARGB32Value);
    if (texture == nullptr)
        return nullptr;
    RenderTexture::SetActive(texture);
    ClearTarget(kGfxClearColor, 0.5f, 0.5f, 1.0f, 1.0f);
    // There is no source texture: the combine shader has to get its inputs from global properties,
    // so this runs after the passes that produce them.
    DrawBlit(nullptr, texture, g_CombineDepthNormals, 0, false);
    frame.loop.AddTempRenderTexture(texture);
    static Tincture::CachedPropertyID id("_CameraDepthNormalsTexture");
    texture->SetGlobalShaderProperty(id.Get());
    // The blit left the combined texture active; whatever is drawn next expects the camera's
    // target.
    RenderTexture::SetActive(frame.target);
    return texture;
}

} // namespace

void CleanupPrePassCombineMaterial() {
    // A material that engine clean-up has already destroyed is dropped first, so it is not
    // destroyed twice.
    ForgetDestroyedCombineMaterial();
    if (g_CombineDepthNormals != nullptr)
        DestroySingleObject(g_CombineDepthNormals);
    g_CombineDepthNormals = nullptr;
}

// Examples: a lightmapped object gives 0x80, an unbaked one 0xC0, and beyond the shadow distance
// they give 0xA0 and 0xE0. Probes count as baked light here, and the caller decides through
// `usesLightProbes` whether that rule applies. Bits 0-4 stay zero for the layer bit and the
// light-volume mark.
int PrePassBaseStencilValue(bool lightmapped, bool usesLightProbes, bool beyondShadowDistance) {
    const int value = (lightmapped || usesLightProbes) ? 0x80 : 0xC0;
    return value + (beyondShadowDistance ? 0x20 : 0);
}

void DoPrePassRenderLoop(RenderLoop& loop, std::vector<RenderObjectData>& opaque,
                         std::vector<RenderObjectData>& fallback, const ActiveLights& lights, bool linearColorSpace,
                         PrePassOutputs& out) {
    out = PrePassOutputs();
    // Reorders the caller's own vector. The base, depth and final passes all walk it in this
    // order, which puts objects that can share a run next to each other.
    std::sort(opaque.begin(), opaque.end(), PrePassRenderObjectLess);
    GfxDevice& device = GetGfxDevice();
    Camera& camera = loop.GetCamera();

    Vector4f shadowData, fadeCenter;
    CalculateLightShadowData(camera, 1.0f, shadowData, fadeCenter);
    SetPrePassVector("tavro_LightmapFade", shadowData.x, shadowData.y, shadowData.z, shadowData.w);
    SetPrePassVector("tavro_ShadowFadeCenterAndType", fadeCenter.x, fadeCenter.y, fadeCenter.z, fadeCenter.w);
    const float fade[4] = {shadowData.x, shadowData.y, shadowData.z, shadowData.w};
    const ColorRGBAf ambient = AmbientFor(linearColorSpace);
    SetPrePassVector("tavro_Ambient", ambient.r, ambient.g, ambient.b, ambient.a);

    RenderTexture* target = camera.GetCurrentTargetTexture();
    if (target == nullptr)
        return; // the pre-pass draws into a render texture; DoRenderLoop only comes here with one
    if (!target->IsCreated())
        target->Create();
    int rect[4];
    RectRoundToInt(camera.GetCameraTargetRect(), rect);
    // An empty camera rectangle still gives 1 x 1 textures, because the pool is asked for a size
    // of at least one pixel.
    PrePassFrame frame{loop, target, std::max(rect[2], 1), std::max(rect[3], 1), {}, MinMaxAABB(), false};
    // Built once for both users: the base pass writes layer bits from this table and the lighting
    // pass tests them, so they must read the same one.
    BuildPrePassLayerStencilTable(GetLightManager(), frame.layerTable);
    frame.probeRule = LightProbeRuleApplies();
    // Starts inside out, so the first box added sets both corners. With no shadow receiver the
    // bounds stay inverted, and the lighting pass gets them like that.
    frame.receivers.m_Min = Vector3f(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::infinity());
    frame.receivers.m_Max = -frame.receivers.m_Min;

    // Keeps shaders' own stencil settings from replacing the marks while the base and lighting
    // passes depend on them. It is switched on again before the final pass, where materials may
    // use the stencil themselves. The early return above comes before this, so it cannot leave the
    // switch off.
    Tincture::ShaderStencilStateEnabled = false;
    RenderTexture* normals = RenderPrePassBase(frame, opaque, fallback);
    // The normals buffer is the first answer; the GL ES 2 and GL ES 3 branches below replace it
    // with a real depth texture when they get one and then set separateDepthTexture.
    out.depthTexture = normals;
    const int renderer = device.GetRenderer();
    // GL ES 2 cannot sample the target's depth: the objects are drawn again into a depth texture. GL ES 3 copies
    // the target's depth (with the fallback objects in it) into a texture; other devices sample the target's own
    // depth texture (never its colour texture).
    TextureID depthID = target->GetDepthTextureID();
    const bool drawsDepthAgain = renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop;
    if (drawsDepthAgain) {
        if (RenderTexture* depth = RenderPrePassDepth(frame, opaque)) {
            out.depthTexture = depth;
            out.separateDepthTexture = true;
            depthID = depth->GetTextureID();
        }
    }
    // Has to run before the GL ES 3 copy below, or the fallback objects would be missing from the
    // copied depth and take no part in the screen-space shadows.
    RenderPrePassFallbackDepth(frame, fallback, lights, normals, out.separateDepthTexture ? out.depthTexture : nullptr);
    if (renderer == kGfxRendererOpenGLES30 && normals != nullptr)
        if (RenderTexture* depth = ResolvePrePassDepth(frame, normals)) {
            out.depthTexture = depth;
            out.separateDepthTexture = true;
            depthID = depth->GetTextureID();
        }

    RenderTexture* lightBuffer = nullptr;
    if (normals != nullptr)
        RenderPrePassLighting(loop, lights, normals, depthID, fade, frame.layerTable, frame.receivers,
                              linearColorSpace, lightBuffer, out.mainLightShadows);
    Tincture::ShaderStencilStateEnabled = true;
    // The lighting pass leaves its own stencil test on the device, which would cut pixels out of
    // the final pass.
    GfxStencilStateDesc off;
    device.SetStencilState(device.CreateStencilState(off), 0);

    RenderPrePassFinal(frame, opaque, lightBuffer, camera.GetUsingHDR(), linearColorSpace);
    if (lightBuffer != nullptr) {
        // Neither of the light buffer's surfaces needs to be kept once the final pass has read it.
        device.SetSurfaceFlags(lightBuffer->GetColorSurfaceHandle(), 0, uint32_t(-4));
        device.SetSurfaceFlags(lightBuffer->GetDepthSurfaceHandle(), 0, uint32_t(-4));
        loop.AddTempRenderTexture(lightBuffer);
    }
    // Bit 2 of the depth texture mode asks for the combined depth and normals; bit 1, tested for
    // the fallback depth, asks for plain depth.
    if ((camera.GetDepthTextureMode() & 2) != 0)
        out.depthNormalsTexture = RenderPrePassDepthNormals(frame);
    // The rest of the loop draws with the camera's view, whatever the steps above left on the
    // device.
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
    device.SetNormalizationBackface(0, false);
}

bool DeviceSupportsPrePassLighting() {
    return GetDeviceCaps().prePassLightingSupported;
}
