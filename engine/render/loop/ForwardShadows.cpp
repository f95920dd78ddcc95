#include "engine/render/loop/ForwardShadows.h"

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"

namespace {

void SetReceiverVector(const char* name, float x, float y, float z, float w) {
    const int index = FindBuiltinVectorParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

} // namespace

void RenderForwardShadowMap(RenderLoop& loop, ShadowLightData& record, ShadowCullData& data, bool softAllowed) {
    const Light& light = *record.light->light;
    SetShadowKeywords(light.GetType(), light.GetShadows(), false, softAllowed);
    GetGfxDevice().SetViewMatrix(loop.GetViewMatrix().m_Data);
    Matrix4x4f matrices[4];
    record.texture = RenderShadowMap(data, *record.light, record.receiverBounds, matrices);
    record.matrix = matrices[0];
    SetNoShadowKeywords();
}

void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* texture,
                               const Matrix4x4f& matrix, bool dualLightmaps) {
    GfxDevice& device = GetGfxDevice();
    const int world2Shadow = FindBuiltinMatrixParam("_World2Shadow");
    if (world2Shadow >= 0)
        device.GetBuiltinParamValues().SetMatrix(world2Shadow, matrix);
    texture->SetGlobalShaderProperty(Tincture::PropertyNameRegistry::Init("_ShadowMapTexture"));
    if (light.GetType() == kLightPoint) {
        const Vector3f& p = light.GetWorldPosition();
        SetReceiverVector("_LightPositionRange", p.x, p.y, p.z, 1.0f / light.GetRange());
    }
    Vector4f shadowData, fade;
    CalculateLightShadowData(camera, light.GetShadowSettings().m_Strength, shadowData, fade);
    SetReceiverVector("tavro_LightmapFade", shadowData.x, shadowData.y, shadowData.z, shadowData.w);
    if (dualLightmaps)
        shadowData.z = shadowData.w = 0.0f;
    SetReceiverVector("_LightShadowData", shadowData.x, shadowData.y, shadowData.z, shadowData.w);
    SetReceiverVector("tavro_ShadowFadeCenterAndType", fade.x, fade.y, fade.z, fade.w);
    const float w = 1.0f / float(texture->GetGLWidth()), h = 1.0f / float(texture->GetGLHeight());
    SetReceiverVector("_ShadowOffsets0", -0.5f * w, -0.5f * h, 0, 0);
    SetReceiverVector("_ShadowOffsets1", 0.5f * w, -0.5f * h, 0, 0);
    SetReceiverVector("_ShadowOffsets2", -0.5f * w, 0.5f * h, 0, 0);
    SetReceiverVector("_ShadowOffsets3", 0.5f * w, 0.5f * h, 0, 0);
}
