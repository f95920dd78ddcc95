#include "engine/gfx/TexEnv.h"

#include <limits>

#include "engine/gfx/GfxDevice.h"

void ApplyTexEnvData(GfxDevice& device, int unit, int samplerUnit, const TexEnvData& data) {
    device.SetTexture(kShaderFragment, unit, samplerUnit, data.texture, data.GetDimension(), data.mipBias);
    if (unit < 8)
        device.SetTextureTransform(unit, data.GetDimension(), data.GetTexGen(), data.identity != 0, data.matrix);
}

Tincture::TexEnvHooks& Tincture::GetTexEnvHooks() {
    static TexEnvHooks hooks;
    return hooks;
}
