/*
 * Turns combiner stages into prepared texture bindings and constant colours, and applies a
 * prepared binding to the real device. Preparation reads property values through one shared hook
 * table and calls no device itself; applying needs only the prepared record. Hooks are tested for
 * null before use, so preparation also runs with an empty table.
 */
#include "engine/gfx/TexEnv.h"

#include <algorithm>
#include <limits>

#include "engine/gfx/GfxDevice.h"

void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data) {
    GfxDevice& device = GetRealGfxDevice();
    device.SetTexture(kShaderFragment, unit, samplerUnit, data.texture, data.GetDimension(), data.mipBias);
    if (unit < 8)
        device.SetTextureTransform(unit, data.GetDimension(), data.GetTexGen(), data.IsIdentity(), data.matrix);
}

void PrepareCombinerBinding(const TextureCombinerStage& stage, const Tincture::PropertySheet* sheet,
                            TexEnvData& binding) {
    const Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    const void* texture =
        hooks.findTextureAnyDimension ? hooks.findTextureAnyDimension(stage.textureNameID, sheet) : nullptr;
    // Called even when the lookup gave null, so the hook must accept a null texture. Without the
    // hook the binding keeps what it held on entry, including a reused record's earlier contents.
    if (hooks.prepareData)
        hooks.prepareData(texture, stage.textureNameID, stage.matrixNameID, sheet, binding);
}

void PrepareCombinerColor(const TextureCombinerStage& stage, const Tincture::PropertySheet* sheet, float color[4]) {
    const Tincture::TexEnvHooks& hooks = Tincture::GetTexEnvHooks();
    if (stage.colorNameID == -1) {
        for (int c = 0; c < 4; ++c) {
            const TextureCombinerStage::ColorComponent& component = stage.constantColor[c];
            // Components choose separately: with nameIDs {-1, 7, -1, -1} only the second is looked
            // up, the rest use their stored values.
            color[c] = component.nameID == -1 || hooks.findFloat == nullptr ? component.value
                                                                             : hooks.findFloat(component.nameID, sheet);
        }
    } else if (hooks.findVector) {
        hooks.findVector(stage.colorNameID, sheet, color);
    } else {
        std::fill(color, color + 4, 0.0f);
    }
}

void PrepareTextureCombiners(const TextureCombinersHandle& combiners, const Tincture::PropertySheet* sheet,
                             TexEnvData* bindings, int bindingCount, float (*colors)[4]) {
    for (int i = 0; i < combiners.count; ++i) {
        // With 3 stages and a bindingCount of 2, the last stage gets a colour but no binding, so
        // colors needs combiners.count entries regardless.
        if (i < bindingCount)
            PrepareCombinerBinding(combiners.stages[i], sheet, bindings[i]);
        PrepareCombinerColor(combiners.stages[i], sheet, colors[i]);
    }
}

Tincture::TexEnvHooks& Tincture::GetTexEnvHooks() {
    // Built on the first call, so hooks can be installed even during static initialization.
    static TexEnvHooks hooks;
    return hooks;
}
