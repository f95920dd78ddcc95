/*
 * Blurs a screen-space shadow texture by drawing a full-screen quad into a temporary render
 * texture. BlurScreenShadowMap finds or makes the two blur materials, picks one, fills in its
 * eight sample offsets, draws, then releases the source and restores the matrices and wireframe
 * state. The materials stay in file-level globals between calls until CleanupScreenShadowBlur
 * destroys them.
 */
#include "engine/render/shadows/ScreenShadowBlur.h"

#include <algorithm>

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ShaderAsset.h"

namespace {

Material* g_BlurMaterial = nullptr;
Material* g_RotatedBlurMaterial = nullptr;

const float kBlurOffsetTable[8][2] = {
    {-0.957152f, -0.387798f}, {-0.799006f, 0.953368f}, {0.940856f, 0.726248f}, {0.599230f, -0.881100f},
    {-0.288248f, -0.855525f}, {0.038728f, 0.890072f}, {0.954100f, -0.130284f}, {-0.455428f, 0.317178f}};

// Kept beside the pointers because a destroyed material can be detected by looking up its ID,
// without touching what the pointer refers to.
int32_t g_BlurMaterialID = 0;
int32_t g_RotatedBlurMaterialID = 0;

// A material that engine clean-up destroyed is made again.
void ForgetDestroyedBlurMaterial(Material*& slot, int32_t id) {
    if (slot != nullptr && Object::IDToPointer(id) != slot)
        slot = nullptr;
}

Material* FindBlurMaterial(Material*& slot, int32_t& id, const char* name) {
    ForgetDestroyedBlurMaterial(slot, id);
    // A missing shader or a failed creation leaves slot null, so the next call tries again.
    if (slot == nullptr)
        if (Shader* shader = GetScriptMapper().FindShader(name)) {
            slot = Material::CreateMaterial(shader, 13);
            id = slot != nullptr ? slot->GetInstanceID() : 0;
        }
    return slot;
}

} // namespace

// 800 x 600 gives 1.25 x 1.25 = 1.5625; 1920 x 1080 gives 6.75 and is held at 2; 320 x 240 gives
// 0.25 and is raised to 1.
float ScreenShadowBlurWindowScale(float windowWidth, float windowHeight) {
    return std::clamp((windowWidth / 640.0f) * (windowHeight / 480.0f), 1.0f, 2.0f);
}

RenderTexture* BlurScreenShadowMap(RenderTexture* source, float cameraFar, float softness, float softnessFade) {
    if (source == nullptr)
        return nullptr;
    Material* rotated = FindBlurMaterial(g_RotatedBlurMaterial, g_RotatedBlurMaterialID, "Hidden/Shadow-ScreenBlurRotated");
    Material* plain = FindBlurMaterial(g_BlurMaterial, g_BlurMaterialID, "Hidden/Shadow-ScreenBlur");
    Material* material = plain;
    // The rotated shader is preferred only where it is supported, and its sample steps are cut to
    // 0.8.
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported()) {
        material = rotated;
        softness *= 0.8f;
    }
    if (material == nullptr)
        return source;

    Tincture::PropertySheet& globals = Tincture::GetGlobalProperties();
    // cameraFar must not be 0. With far 200 and fade 0.5 the first two values are 0.001 and 0.01.
    globals.SetVector4(Tincture::PropertyNameRegistry::Init("tavro_ShadowBlurParams"), 0.2f / cameraFar,
                       4.0f / cameraFar * softnessFade, 0.0f, 0.0f);
    source->SetFilterMode(0);
    // Requested before the render target, wireframe or matrices change, so the failure return has
    // none of those to restore.
    RenderTexture* blurred = GetRenderTexturePool().GetTemporary(-1, -1, 0, 0, 0, 1, 1);
    if (blurred == nullptr)
        return source;
    RenderTexture::SetActive(blurred);
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);

    const CameraRect& window = GetRenderManager().GetWindowRect();
    const float s = softness * ScreenShadowBlurWindowScale(window.width, window.height);
    // One step is s texels of the source. Softness 1 with the rotated shader in a 1280 x 960
    // window gives s = 0.8 x 2 = 1.6, so a 1280-wide source steps 0.00125 in x.
    const float stepX = s / float(source->GetGLWidth()), stepY = s / float(source->GetGLHeight());

    // The matrices are copied before SetupFullScreenOrthoMatrix replaces them on the device.
    const Matrix4x4f savedProjection(device.GetProjectionMatrix());
    float savedView[16], savedWorld[16];
    std::copy_n(device.GetViewMatrix(), 16, savedView);
    std::copy_n(device.GetWorldMatrix(), 16, savedWorld);
    const float clear[4] = {1, 0, 1, 0};
    ClearRenderTarget(kGfxClearColor, clear, 1.0f, 0);
    SetupFullScreenOrthoMatrix(-1, 100, false, device);

    static Tincture::CachedPropertyID offsetNames[8] = {
        Tincture::CachedPropertyID("_BlurOffsets0"), Tincture::CachedPropertyID("_BlurOffsets1"),
        Tincture::CachedPropertyID("_BlurOffsets2"), Tincture::CachedPropertyID("_BlurOffsets3"),
        Tincture::CachedPropertyID("_BlurOffsets4"), Tincture::CachedPropertyID("_BlurOffsets5"),
        Tincture::CachedPropertyID("_BlurOffsets6"), Tincture::CachedPropertyID("_BlurOffsets7")};
    int32_t offsetIDs[8];
    for (int i = 0; i < 8; ++i)
        offsetIDs[i] = offsetNames[i].Get();
    for (int i = 0; i < 8; ++i)
        material->SetColor(offsetIDs[i],
                           ColorValue{kBlurOffsetTable[i][0] * stepX, kBlurOffsetTable[i][1] * stepY, 0.0f, 0.0f});
    material->SetTexture(Tincture::PropertyNameRegistry::Init("_MainTex"), source);
    if (material->SetPass(0) != nullptr) {
        device.ImmediateBegin(kPrimitiveQuads);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners) {
            device.ImmediateTexCoordAll(c[0], c[1], 0.0f);
            device.ImmediateVertex(c[0], c[1], 0.0f);
        }
        device.ImmediateEnd();
    }
    // Released only after the draw that samples it; the caller must not use source from here on.
    GetRenderTexturePool().ReleaseTemporary(source);
    // The active render target is not restored here, so a caller that goes on drawing has to
    // select its own.
    device.SetProjectionMatrix(savedProjection);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
    device.SetWireframe(wireframe);
    return blurred;
}

void CleanupScreenShadowBlur() {
    // Drops stale pointers first, so that DestroySingleObject is not given a material that is
    // already destroyed.
    ForgetDestroyedBlurMaterial(g_BlurMaterial, g_BlurMaterialID);
    ForgetDestroyedBlurMaterial(g_RotatedBlurMaterial, g_RotatedBlurMaterialID);
    for (Material** slot : {&g_BlurMaterial, &g_RotatedBlurMaterial}) {
        if (*slot != nullptr)
            DestroySingleObject(*slot);
        *slot = nullptr;
    }
}
