/*
 * Renders a light's shadow map for the forward loop and, where the device collects shadows in
 * screen space, turns a directional light's map into a screen-sized texture.
 * RenderForwardShadowMap drives this: it fills the light's record, then may replace the record's
 * texture with the result of CollectScreenSpaceShadows. The collection sorts the receivers by draw
 * state, binds the map through SetupShadowReceiverParams and draws each usable receiver with its
 * collector pass. Keywords, matrices, render target and built-in parameters are shared device
 * state, so the order of the set-up calls matters.
 */
#include "engine/render/loop/ForwardShadows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Light.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/lighting/ActiveLights.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/renderer/MeshRenderer.h"
#include "engine/render/shadows/ScreenShadowBlur.h"
#include "engine/render/shadows/ShadowCulling.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/render/texture/TextureFormatInfo.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"

namespace {

// A name that has no built-in index is skipped silently, so a misspelt parameter shows up only in
// the picture.
void SetReceiverVector(const char* name, float x, float y, float z, float w) {
    const int index = FindBuiltinVectorParam(name);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVector(index, x, y, z, w);
}

} // namespace

void RenderForwardShadowMap(RenderLoop& loop, ShadowLightData& record, ShadowCullData& data, bool softAllowed,
                            bool dualLightmaps, bool clearCamera, const std::vector<ForwardShadowReceiver>& receivers) {
    const Light& light = *record.light->light;
    SetShadowKeywords(light.GetType(), light.GetShadows(), false, softAllowed);
    GetGfxDevice().SetViewMatrix(loop.GetViewMatrix().m_Data);
    Matrix4x4f matrices[4];
    record.texture = RenderShadowMap(data, *record.light, record.receiverBounds, matrices);
    // Only the first of the four matrices is kept in the record; the collection below gets the
    // whole array.
    record.matrix = matrices[0];
    // The null test must stay: the collection passes the map on to SetupShadowReceiverParams,
    // which dereferences it.
    if (GetDeviceCollectsScreenSpaceShadows() && record.texture != nullptr && light.GetType() == kLightDirectional) {
        SetShadowKeywords(kLightDirectional, light.GetShadows(), false, softAllowed);
        // The collection gives the map back to the pool, so the record must hold the returned
        // texture, which can be null, and not the old pointer.
        record.texture = CollectScreenSpaceShadows(loop, receivers, record.texture, light, matrices, data,
                                                   softAllowed, dualLightmaps, clearCamera);
    } else {
        SetNoShadowKeywords();
    }
}

namespace {

// A receiver to collect: key (bits 0-13 the quantised depth, 14-15 the transform type, 16-31 the mesh-buffer key),
// the material's batching key, and its receiver.
struct CollectorItem {
    // For example mesh key 5, transform type 2 and depth 8191 pack to 5 * 65536 + 2 * 16384 + 8191
    // = 368639; shifted right by 14 this gives 22, which is mesh and type without the depth.
    uint32_t key;
    uint32_t batchingKey;
    // Points into the caller's vector, which must not change while the items are in use.
    const ForwardShadowReceiver* receiver;
};

// Projects the centre with only the z and w rows of the column-major matrix, as x and y play no
// part in the order.
uint32_t QuantisedClipDepth(const Matrix4x4f& worldToClip, const Vector3f& center) {
    const float* m = worldToClip.m_Data;
    const float z = m[2] * center.x + m[6] * center.y + m[10] * center.z + m[14];
    const float w = m[3] * center.x + m[7] * center.y + m[11] * center.z + m[15];
    float depth = z / w;
    // Behind the camera (negative) or undefined (NaN) counts as nearest.
    if (!(depth > 0.0f))
        depth = 0.0f;
    // A larger value would spill out of the 14 depth bits into the transform type.
    if (depth > 1.0f)
        depth = 1.0f;
    // 0.5 gives 8191 and 1.0 gives 16383, the largest 14-bit value.
    return uint32_t(depth * 16383.0f);
}

} // namespace

RenderTexture* CollectScreenSpaceShadows(RenderLoop& loop, const std::vector<ForwardShadowReceiver>& receivers,
                                         RenderTexture* shadowMap, const Light& light, const Matrix4x4f matrices[4],
                                         const ShadowCullData& data, bool softAllowed, bool dualLightmaps,
                                         bool clearCamera) {
    GfxDevice& device = GetGfxDevice();
    Camera& camera = loop.GetCamera();
    RenderTexturePool& pool = GetRenderTexturePool();

    // Up to 165 items (under 2000 bytes) on the stack, more in memory of their own.
    constexpr size_t kStackItems = 165;
    alignas(16) CollectorItem stackItems[kStackItems];
    std::vector<CollectorItem> heapItems;
    CollectorItem* items = stackItems;
    // Sized for every receiver before the loop, so the pointer stays valid; exactly 165 receivers
    // still use the stack.
    if (receivers.size() > kStackItems) {
        heapItems.resize(receivers.size());
        items = heapItems.data();
    }
    size_t count = 0;
    const Matrix4x4f& worldToClip = camera.GetWorldToClipMatrix();
    for (const ForwardShadowReceiver& receiver : receivers) {
        const RenderObjectData& object = *receiver.object;
        // Receivers skipped here leave no mark in the result; if all are skipped, the texture just
        // stays white.
        if (object.shader == nullptr || object.material == nullptr ||
            object.shader->GetShadowCollectorPassToUse(receiver.subShaderIndex) == nullptr)
            continue;
        BaseRenderer& renderer = *object.node->renderer;
        // GetTransformInfo brings a changed transform up to date before it is read.
        const TransformInfo& transform = renderer.GetTransformInfo();
        const uint32_t depth = QuantisedClipDepth(worldToClip, transform.worldAABB.GetCenter());
        const uint32_t meshKey = uint32_t(renderer.GetMeshBufferKey()) & 0xffffu;
        if (object.material->GetPropertySheet() == nullptr)
            object.material->BuildProperties();
        items[count++] = CollectorItem{(meshKey << 16) | (uint32_t(transform.transformType & 3) << 14) | depth,
                                       object.material->GetStateKeyHash(), &receiver};
    }
    // The material decides first, then mesh and transform type, so equal states become neighbours
    // for batching; depth orders front to back only within such a group.
    std::sort(items, items + count, [](const CollectorItem& a, const CollectorItem& b) {
        return a.batchingKey != b.batchingKey ? a.batchingKey < b.batchingKey : a.key < b.key;
    });

    // The camera's own depth is reused when it renders into a single-sampled render texture that has depth.
    RenderTexture* cameraTarget = camera.GetCurrentTargetTexture();
    const bool shareDepth =
        cameraTarget != nullptr && cameraTarget->GetDepthFormat() != 0 && cameraTarget->GetAntiAliasing() <= 1;
    if (shareDepth && !cameraTarget->IsCreated())
        cameraTarget->Create();
    // Asks for no depth of its own when the camera's depth surface will be bound beside the
    // colour.
    RenderTexture* screen = pool.GetTemporary(-1, -1, shareDepth ? 0 : 2, kRenderTexFormatDefault, 0, 1, 1);
    if (screen == nullptr) {
        // The map is released on this path too, so the caller gives it up whatever the outcome.
        pool.ReleaseTemporary(shadowMap);
        return nullptr;
    }
    if (!screen->IsCreated())
        screen->Create();
    if (shareDepth) {
        const RenderSurfaceHandle color = screen->GetColorSurfaceHandle();
        RenderTexture::SetActiveSurfaces(1, &color, cameraTarget->GetDepthSurfaceHandle(), screen);
    } else {
        RenderTexture::SetActive(screen);
    }
    device.SetViewport(0, 0, screen->GetDataWidth(), screen->GetDataHeight());
    const float white[4] = {1, 1, 1, 0};
    // Shared depth that the camera is not due to clear must survive, so only the colour is
    // cleared; in the other cases depth is reset to 1 as well.
    if (shareDepth && !clearCamera) {
        ClearRenderTarget(kGfxClearColor, white, 1.0f, 0);
        device.IgnoreNextResolve();
    } else {
        ClearRenderTarget(kGfxClearAll, white, 1.0f, 0);
    }

    camera.SetupRender(0);
    SetupShadowReceiverParams(camera, light, shadowMap, matrices[0], dualLightmaps);
    SetCascadedShadowParams(matrices, data.splitDistances, data.splitSpheres);
    light.SetLightShaderParams(1.0f);
    // Set after the camera's set-up so that the loop's own view matrix is the one the draws use.
    device.SetViewMatrix(loop.GetViewMatrix().m_Data);
    device.SetInverseScale(1.0f);

    // Mesh renderers without a property block of their own go to the mesh batcher; others draw alone.
    ShadowPassBatch batch;
    // A reference into the batch: assigning it changes what the next flush draws with, so pending
    // items must be flushed first.
    const VertexChannelBindings*& channels = batch.channels;
    const auto flush = [&] { batch.Flush(); };
    const CollectorItem* previous = nullptr;
    uint32_t previousHash = 0;
    for (size_t i = 0; i < count; ++i) {
        const CollectorItem& item = items[i];
        const RenderObjectData& object = *item.receiver->object;
        const int subShader = item.receiver->subShaderIndex;
        BaseRenderer& renderer = *object.node->renderer;
        const TransformInfo& transform = renderer.GetTransformInfo();
        renderer.ApplyCustomProperties(*object.material, object.shader, subShader);
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        // Batching needs a depth buffer of our own and the same property hash as the item before.
        // With hashes 0, 0, 7, 7 the first two go to the batcher, the third draws alone and the
        // fourth sets its pass again and may batch.
        if (!shareDepth && hash == previousHash) {
            // The shift drops the depth bits, so items that differ only in depth keep the pass
            // already set.
            if (previous == nullptr || (item.key >> 14) != (previous->key >> 14) ||
                item.batchingKey != previous->batchingKey) {
                flush();
                channels = object.material->SetShadowCollectorPassWithShader(object.shader, subShader);
            }
            previous = &item;
            previousHash = hash;
            // The item was remembered above, so followers with the same state are skipped too
            // without trying the failed pass again.
            if (channels == nullptr)
                continue;
            if (batch.Append(renderer, transform, object.subsetIndex))
                continue;
            // The batcher refused this item: what it holds is drawn first, then this one with the
            // same pass, which stays set for the next item.
            flush();
            device.SetWorldMatrixAndType(transform.worldMatrix.m_Data, transform.transformType);
            renderer.Render(object.subsetIndex, *channels);
            continue;
        }
        // Drawn by itself: a pass set up for it alone, so the next item sets its own again.
        flush();
        // Forgetting the previous item forces the next batchable one to set its pass, since the
        // pass set here belongs to this item alone.
        previous = nullptr;
        previousHash = hash;
        const VertexChannelBindings* own = object.material->SetShadowCollectorPassWithShader(object.shader, subShader);
        channels = nullptr;
        if (own == nullptr)
            continue;
        device.SetWorldMatrixAndType(transform.worldMatrix.m_Data, transform.transformType);
        renderer.Render(object.subsetIndex, *own);
    }
    // The last group is still pending after the loop and must be drawn while the shadow map is
    // held.
    flush();

    pool.ReleaseTemporary(shadowMap);
    const ShadowSettings& settings = light.GetShadowSettings();
    // The blur returns the texture to use from here on, so its result replaces the old pointer.
    if (light.GetShadows() == kShadowSoft && softAllowed)
        screen = BlurScreenShadowMap(screen, camera.GetFar(), settings.m_Softness, settings.m_SoftnessFade);
    return screen;
}

// The texture must not be null; it is bound globally and its size is read for the sample offsets.
void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* texture,
                               const Matrix4x4f& matrix, bool dualLightmaps) {
    GfxDevice& device = GetGfxDevice();
    const int world2Shadow = FindBuiltinMatrixParam("_World2Shadow");
    if (world2Shadow >= 0)
        device.GetBuiltinParamValues().SetMatrix(world2Shadow, matrix);
    texture->SetGlobalShaderProperty(Tincture::PropertyNameRegistry::Init("_ShadowMapTexture"));
    if (light.GetType() == kLightPoint) {
        const Vector3f& p = light.GetWorldPosition();
        // The w component holds the reciprocal of the range: a range of 10 stores 0.1.
        SetReceiverVector("_LightPositionRange", p.x, p.y, p.z, 1.0f / light.GetRange());
    }
    Vector4f shadowData, fade;
    CalculateLightShadowData(camera, light.GetShadowSettings().m_Strength, shadowData, fade);
    // Written before the dual-lightmap case zeroes z and w, so the lightmap fade keeps the full
    // values while _LightShadowData loses them.
    SetReceiverVector("tavro_LightmapFade", shadowData.x, shadowData.y, shadowData.z, shadowData.w);
    if (dualLightmaps)
        shadowData.z = shadowData.w = 0.0f;
    SetReceiverVector("_LightShadowData", shadowData.x, shadowData.y, shadowData.z, shadowData.w);
    SetReceiverVector("tavro_ShadowFadeCenterAndType", fade.x, fade.y, fade.z, fade.w);
    // The four offsets lie half a texel from the centre, one towards each corner; at a width of
    // 1024 the x offset is about 0.00049.
    const float w = 1.0f / float(texture->GetGLWidth()), h = 1.0f / float(texture->GetGLHeight());
    SetReceiverVector("_ShadowOffsets0", -0.5f * w, -0.5f * h, 0, 0);
    SetReceiverVector("_ShadowOffsets1", 0.5f * w, -0.5f * h, 0, 0);
    SetReceiverVector("_ShadowOffsets2", -0.5f * w, 0.5f * h, 0, 0);
    SetReceiverVector("_ShadowOffsets3", 0.5f * w, 0.5f * h, 0, 0);
}
