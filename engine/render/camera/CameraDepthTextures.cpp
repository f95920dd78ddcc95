// A camera's depth textures: the scene's depth (and view-space normals) drawn from the culled nodes with the
// built-in depth shaders before the camera draws its scene, for shaders that read "_CameraDepthTexture" or
// "_CameraDepthNormalsTexture" (soft particles, image effects).
#include <algorithm>
#include <string>

#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/mesh/MeshBatching.h"
#include "engine/render/settings/RenderQuality.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/PropertySheet.h"
#include "engine/shaders/ScriptMapper.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderKeywords.h"

namespace {

constexpr int kDepthPrePassPath = 2;
constexpr int kDepthRTFormatARGB32 = 0;
constexpr int kDepthRTFormatDepth = 1;
constexpr int kDepthBuffer24 = 2;

// The built-in depth shaders ship with the content (its shader list); without one that depth texture gets no
// extra objects and is not drawn.
Shader* FindDepthShader(const char* name) {
    Shader* shader = GetScriptMapper().FindShader(name);
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

} // namespace

Shader* GetCameraDepthTextureShader() {
    return FindDepthShader("Hidden/Camera-DepthTexture");
}

Shader* GetCameraDepthNormalsTextureShader() {
    return FindDepthShader("Hidden/Camera-DepthNormalTexture");
}


namespace {

// Draws the visible nodes into a fresh pool temporary of the camera's pixel size (released first: the slot's texture
// of the last render) and exposes it as the global texture `name`. Nothing without a shader or a texture.
void RenderDepthTexture(Camera& camera, const CullResults& results, Shader* shader, RenderTexture*& slot, int format,
                        const float clear[4], const char* name) {
    if (shader == nullptr)
        return;
    RenderTexturePool& pool = GetRenderTexturePool();
    if (slot != nullptr)
        pool.ReleaseTemporary(slot);
    slot = nullptr;
    int rect[4];
    RectRoundToInt(camera.GetScreenViewportRect(true), rect);
    const int width = std::max(rect[2], 1), height = std::max(rect[3], 1);
    RenderTexture* texture = pool.GetTemporary(width, height, kDepthBuffer24, format, 0, 1, 1);
    if (texture == nullptr)
        return;
    slot = texture;
    texture->SetFilterMode(0);
    if (!texture->IsCreated())
        texture->Create();
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(texture);
    device.SetViewport(0, 0, width, height);
    ClearRenderTarget(kGfxClearAll, clear, 1.0f, 0);
    camera.SetupRender(0);
    RenderSceneShaderReplacement(results.renderNodes, shader, "RenderType");
    device.SetNormalizationBackface(0, false);
    const int32_t id = Tincture::PropertyNameRegistry::Init(name);
    texture->SetGlobalShaderProperty(id);
}

} // namespace

void Camera::PrepareDepthTextures(const CullResults& results) {
    const bool softParticles = GetRenderQuality().softParticles;
    const bool prePass = results.sceneCullParameters.renderPath == kDepthPrePassPath;
    g_ShaderKeywords.Disable(ShaderKeyword::kSoftParticlesOn);
    if (softParticles && prePass)
        g_ShaderKeywords.Enable(ShaderKeyword::kSoftParticlesOn);
    const DeviceCaps& caps = GetDeviceCaps();
    uint32_t mode = m_DepthTextureMode;
    if (prePass) {
        // The pre-pass leaves its own depth texture where the device can sample depth, and always its
        // depth-normals texture.
        if (caps.hasNativeDepthTexture)
            mode &= ~1u;
        else
            mode |= 1u;
        mode &= ~2u;
    }
    if (mode == 0 || !caps.hasRenderToTexture || caps.shaderLevel < 20 ||
        !caps.renderTextureFormatSupported[kDepthRTFormatDepth])
        return;
    if ((mode & 1) != 0 && softParticles)
        g_ShaderKeywords.Enable(ShaderKeyword::kSoftParticlesOn);
    if (!IsValidToRender())
        return;
    if ((mode & 1) != 0) {
        const float white[4] = {1, 1, 1, 1};
        RenderDepthTexture(*this, results, GetCameraDepthTextureShader(), m_DepthTexture, kDepthRTFormatDepth, white,
                           "_CameraDepthTexture");
    }
    if ((mode & 2) != 0) {
        const float flat[4] = {0.5f, 0.5f, 1.0f, 1.0f};
        RenderDepthTexture(*this, results, GetCameraDepthNormalsTextureShader(), m_DepthNormalsTexture,
                           kDepthRTFormatARGB32, flat, "_CameraDepthNormalsTexture");
    }
    const int renderer = GetGfxDevice().GetRenderer();
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES20Desktop ||
        renderer == kGfxRendererOpenGLES30)
        RenderTexture::SetActive(m_CurrentTargetTexture);
}

void Camera::ReleaseDepthTextures() {
    RenderTexturePool& pool = GetRenderTexturePool();
    for (RenderTexture** slot : {&m_DepthTexture, &m_DepthNormalsTexture}) {
        if (*slot != nullptr)
            pool.ReleaseTemporary(*slot);
        *slot = nullptr;
    }
}
