#include "engine/render/shadows/ShadowKeywords.h"

#include "engine/gfx/DeviceCaps.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/shaders/ShaderKeywords.h"

namespace {

struct ShadowKeywordIndices {
    int off, depth, screen, cube, soft, splitSpheres, native;
};

// The built-in names keep their indices in every registry (ShaderKeyword::Builtin), so they are not looked up by
// name each time: SetNoShadowKeywords runs at every queue and after every shadowed draw state.
ShadowKeywordIndices Keywords() {
    using namespace ShaderKeyword;
    return ShadowKeywordIndices{Builtin(kShadowsOff),  Builtin(kShadowsDepth), Builtin(kShadowsScreen),
                                Builtin(kShadowsCube), Builtin(kShadowsSoft),  Builtin(kShadowsSplitSpheres),
                                Builtin(kShadowsNative)};
}

void Switch(int keyword, bool on) {
    if (on)
        g_ShaderKeywords.Enable(keyword);
    else
        g_ShaderKeywords.Disable(keyword);
}

} // namespace

bool GetDeviceCollectsScreenSpaceShadows() {
    return GetDeviceCaps().hasScreenSpaceShadows;
}

void SetNoShadowKeywords() {
    const ShadowKeywordIndices k = Keywords();
    g_ShaderKeywords.Enable(k.off);
    for (int other : {k.depth, k.screen, k.cube, k.soft, k.splitSpheres, k.native})
        g_ShaderKeywords.Disable(other);
}

void SetShadowKeywords(int lightType, int shadowType, bool screen, bool softAllowed) {
    const ShadowKeywordIndices k = Keywords();
    const DeviceCaps& caps = GetDeviceCaps();
    g_ShaderKeywords.Disable(k.native);
    g_ShaderKeywords.Disable(k.off);
    Switch(k.soft, shadowType == 2 && softAllowed);
    Switch(k.splitSpheres, lightType == 1 && shadowType != 0 && GetRenderQuality().shadowProjection == 1);
    if (screen) {
        g_ShaderKeywords.Enable(k.screen);
        g_ShaderKeywords.Disable(k.depth);
        g_ShaderKeywords.Disable(k.cube);
        Switch(k.native, caps.hasNativeShadowMap && !caps.hasScreenSpaceShadows);
    } else if (lightType == 2) {
        g_ShaderKeywords.Enable(k.cube);
        g_ShaderKeywords.Disable(k.depth);
        g_ShaderKeywords.Disable(k.screen);
    } else {
        g_ShaderKeywords.Enable(k.depth);
        g_ShaderKeywords.Disable(k.cube);
        g_ShaderKeywords.Disable(k.screen);
        // A spot light kept off native shadow maps was drawn into a plain depth map, which the native variant
        // would sample wrongly.
        Switch(k.native, caps.hasNativeShadowMap && !(lightType == 0 && caps.noNativeShadowMapsForSpots));
    }
}

bool AreSoftShadowsAllowed() {
    const RenderQualityValues& quality = GetRenderQuality();
    return !GetDeviceCaps().noSoftShadows && GetRenderBuildFlags().softShadows && quality.shadows > 1 && quality.shadowDistance > 0.0f;
}

bool SupportsShadows() {
    const DeviceCaps& caps = GetDeviceCaps();
    return caps.shaderLevel >= 20 && caps.hasRenderToTexture && caps.renderTextureFormatSupported[1] &&
           caps.hasRenderToCubemap && caps.npotRenderTextures != 0;
}
