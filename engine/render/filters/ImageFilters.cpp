#include "engine/render/filters/ImageFilters.h"

#include <algorithm>

#include "engine/core/log/Log.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/Component.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/loop/RenderUtilities.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/render/texture/RenderTexturePool.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/PropertyNames.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"

namespace {

// Whether pass `pass` of the material's first sub-shader is fixed-function (runs no GPU program). Such a pass's
// "Color" reaches the GL ES devices as the immediate colour itself, so the blit quad must not overwrite it.
bool IsFixedFunctionPass(const Material& material, int pass) {
    const Shader* shader = material.GetShader();
    const Tincture::Shader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return false;
    const Tincture::SubShader& subShader = *parsed->subShaders[0];
    if (pass < 0 || size_t(pass) >= subShader.passes.size())
        return false;
    const Tincture::ShaderState& state = subShader.passes[size_t(pass)]->state;
    return state.GetProgram(kShaderVertex) == nullptr && state.GetProgram(kShaderFragment) == nullptr;
}
// The final destination of the filter that is running and the texture whose depth its blits into it use.
struct BlitDepth {
    RenderTexture* destination = nullptr;
    RenderTexture* depthSource = nullptr;
};
BlitDepth g_BlitDepth;

bool g_FilterTargetsDisabled = false;
bool g_ReportedNoFilterTargets = false;
Material* g_BlitCopyMaterial = nullptr;
// The material is checked by its id before each use: a scene clean-up may have destroyed it.
int32_t g_BlitCopyMaterialID = 0;

int FilterComponentIndex(const Component* component) {
    if (component == nullptr)
        return -1;
    const GameObject* gameObject = component->GetGameObject();
    return gameObject != nullptr ? gameObject->FindComponentIndex(component) : -1;
}

void ReleaseToPool(RenderTexture* texture) {
    if (texture != nullptr)
        GetRenderTexturePool().ReleaseTemporary(texture);
}

// The device is told the destination's old content is not needed; a depth surface the source shares, or one of
// the back buffer, must survive the filter, so only its next resolve is skipped.
void DiscardBeforeFilter(GfxDevice& device, RenderTexture* source, RenderTexture* destination) {
    if (destination == nullptr) {
        device.IgnoreNextResolve();
        return;
    }
    RenderSurfaceHandle color = destination->GetColorSurfaceHandle();
    if (color.IsValid())
        device.DiscardContents(color);
    RenderSurfaceHandle depth = destination->GetDepthSurfaceHandle();
    if (!depth.IsValid())
        return;
    if (source != nullptr && source->GetDepthSurfaceHandle().object == depth.object)
        device.IgnoreNextResolve(depth);
    else
        device.DiscardContents(depth);
}

} // namespace

bool CanUseImageFilterTargets() {
    if (g_FilterTargetsDisabled || !IsGfxDevice())
        return false;
    const DeviceCaps& caps = GetDeviceCaps();
    return caps.hasRenderToTexture && caps.npotRenderTextures != 0;
}

void SetImageFilterTargetsDisabledForTests(bool disabled) {
    g_FilterTargetsDisabled = disabled;
    g_ReportedNoFilterTargets = false;
}

void ImageFilters::AddFilter(const ImageFilter& filter) {
    std::vector<ImageFilter>& list = filter.afterOpaque ? m_Opaque : m_Final;
    const int index = FilterComponentIndex(filter.component);
    auto position = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (FilterComponentIndex(it->component) <= index)
            position = it + 1;
    list.insert(position, filter);
}

void ImageFilters::RemoveFilter(const Component* component, ImageFilter::Callback callback) {
    const auto matches = [&](const ImageFilter& f) { return f.component == component && f.callback == callback; };
    std::erase_if(m_Opaque, matches);
    std::erase_if(m_Final, matches);
}

RenderTexture* ImageFilters::MakeTemporary(bool depth, bool hdr) const {
    GfxDevice& device = GetGfxDevice();
    const int format = hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat();
    const int readWrite = m_Linear && !hdr ? 2 : 1;
    RenderTexture* texture =
        GetRenderTexturePool().GetTemporary(m_Width, m_Height, depth ? 2 : 0, format, 0, readWrite, m_AntiAliasing);
    // A pooled texture may last have been filled by a grab, which leaves it upside down on a device that does not
    // flip render targets itself; as a target it samples upright again.
    if (texture != nullptr)
        texture->FixVerticalTexelSizeSign(true);
    return texture;
}

bool ImageFilters::Prepare(bool forced, bool hdr, int antiAliasing, int width, int height, bool linear) {
    if (m_Opaque.empty() && m_Final.empty() && !forced)
        return false;
    if (!CanUseImageFilterTargets()) {
        if (!g_ReportedNoFilterTargets) {
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
            g_ReportedNoFilterTargets = true;
        }
        return false;
    }
    // Targets of a render that never reached its final stage go back first.
    ReleaseToPool(m_First);
    ReleaseToPool(m_Second);
    m_First = m_Second = nullptr;
    m_Width = width;
    m_Height = height;
    m_AntiAliasing = antiAliasing;
    m_Linear = linear;
    const bool opaqueToLDR =
        std::any_of(m_Opaque.begin(), m_Opaque.end(), [](const ImageFilter& f) { return f.transformsToLDR; });
    m_First = MakeTemporary(true, hdr);
    m_Second = MakeTemporary(false, hdr && !opaqueToLDR);
    return m_First != nullptr && m_Second != nullptr;
}

RenderTexture* ImageFilters::GetStageSource(bool forced, int laterStage) const {
    if (!m_Opaque.empty() && (!m_Final.empty() || forced) && (forced || laterStage != 1))
        return m_Second;
    return m_First;
}

void ImageFilters::Run(RenderTexture* finalTarget, bool forced, int stage, bool grab, bool cameraHDR) {
    if (!CanUseImageFilterTargets())
        return;
    GfxDevice& device = GetGfxDevice();
    m_Current = RenderTexture::GetActive();

    RenderTexture* source;
    RenderTexture* finalDestination;
    if (stage == 1) {
        source = m_First;
        finalDestination = (!m_Final.empty() && !grab) || forced ? m_Second : finalTarget;
    } else {
        source = !m_Opaque.empty() && (!m_Final.empty() || forced) && !(grab && !forced) ? m_Second : m_First;
        finalDestination = finalTarget;
    }

    const std::vector<ImageFilter>& list = stage == 1 ? m_Opaque : m_Final;
    bool chainHDR = cameraHDR;
    RenderTexture* working = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        const ImageFilter& filter = list[i];
        RenderTexture* destination;
        if (i + 1 == list.size()) {
            destination = finalDestination;
        } else {
            if (filter.transformsToLDR && chainHDR) {
                RenderTexture* ldr = MakeTemporary(false, false);
                if (working != nullptr) {
                    if (working == m_First)
                        m_First = ldr;
                    else if (working == m_Second)
                        m_Second = ldr;
                    ReleaseToPool(working);
                }
                working = ldr;
                chainHDR = false;
            }
            if (working == nullptr)
                working = MakeTemporary(false, chainHDR);
            destination = working;
        }
        DiscardBeforeFilter(device, source, destination);
        // A filter's blit into the final destination keeps the source's depth: after the opaque stage the
        // transparent geometry is depth-tested in the second target, which has no depth of its own.
        const bool sharesDepth = destination == finalDestination && destination != nullptr && source != nullptr &&
                                 source->GetDataWidth() == destination->GetDataWidth() &&
                                 source->GetDataHeight() == destination->GetDataHeight();
        if (sharesDepth)
            g_BlitDepth = {destination, source};
        if (filter.callback != nullptr)
            filter.callback(filter.component, source, destination);
        g_BlitDepth = {};

        RenderTexture* old = source;
        source = destination;
        if (cameraHDR && filter.transformsToLDR && !chainHDR && old != nullptr && old != finalTarget) {
            if (old == m_First)
                m_First = nullptr;
            else if (old == m_Second)
                m_Second = nullptr;
            ReleaseToPool(old);
            working = nullptr;
        } else {
            working = old;
        }
        // The old source may have been grabbed; it is rendered into next.
        if (working != nullptr)
            working->FixVerticalTexelSizeSign(true);
    }

    if (stage == 0 && forced && list.empty()) {
        BlitTexture(source, finalTarget);
        m_Current = finalTarget;
    } else if (!list.empty()) {
        m_Current = finalDestination;
    }

    const auto isTarget = [&](RenderTexture* t) { return t == m_First || t == m_Second; };
    if (working != nullptr && !isTarget(working) && working != source && working != finalTarget)
        ReleaseToPool(working);
    if (source != nullptr && !isTarget(source) && source != finalTarget)
        ReleaseToPool(source);
    if (stage == 0) {
        if (m_Current == m_Second)
            m_Current = nullptr;
        ReleaseToPool(m_First);
        ReleaseToPool(m_Second);
        m_First = m_Second = nullptr;
    }
    device.SetSRGBWrite(false);
}

void GetBlitTexCoordScale(const Texture* source, float& us, float& vs) {
    us = vs = 1.0f;
    if (source == nullptr || source->GetLightmapFormat() != 6)
        return;
    const int glWidth = source->GetGLWidth(), glHeight = source->GetGLHeight();
    if (glWidth > 0)
        us = float(source->GetDataWidth()) / float(glWidth);
    if (glHeight > 0)
        vs = float(source->GetDataHeight()) / float(glHeight);
}

void DrawBlitQuad(GfxDevice& device, Texture* source, Material* material, int pass, int32_t mainTexID, bool flip) {
    if (material == nullptr)
        return;
    const int passCount = material->GetPassCount();
    float us = 1.0f, vs = 1.0f;
    if (source != nullptr) {
        // The source is the material's main texture where its shader has one; the quad below samples its valid
        // corner.
        if (material->HasProperty(mainTexID))
            material->SetTexture(mainTexID, source);
        GetBlitTexCoordScale(source, us, vs);
    }

    const Matrix4x4f savedProjection(device.GetProjectionMatrix());
    float savedView[16], savedWorld[16];
    std::copy_n(device.GetViewMatrix(), 16, savedView);
    std::copy_n(device.GetWorldMatrix(), 16, savedWorld);
    SetupFullScreenOrthoMatrix(-1, 100, false, device);

    float t0 = 0.0f, t1 = vs;
    if (flip)
        std::swap(t0, t1);
    // The quad is white, so a pass that reads the vertex colour sees (1, 1, 1, 1) and not whatever the device
    // last held. Fixed-function passes are left their own "Color" (see IsFixedFunctionPass).
    const auto drawQuad = [&](bool white) {
        device.ImmediateBegin(kPrimitiveQuads);
        if (white)
            device.ImmediateColor(1, 1, 1, 1);
        device.ImmediateTexCoordAll(0, t0, 0);
        device.ImmediateVertex(0, 0, 0.1f);
        device.ImmediateTexCoordAll(0, t1, 0);
        device.ImmediateVertex(0, 1, 0.1f);
        device.ImmediateTexCoordAll(us, t1, 0);
        device.ImmediateVertex(1, 1, 0.1f);
        device.ImmediateTexCoordAll(us, t0, 0);
        device.ImmediateVertex(1, 0, 0.1f);
        device.ImmediateEnd();
    };
    for (int p = pass == -1 ? 0 : pass; p < (pass == -1 ? passCount : pass + 1); ++p)
        if (material->SetPass(p) != nullptr)
            drawQuad(!IsFixedFunctionPass(*material, p));

    device.SetProjectionMatrix(savedProjection);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawBlit(Texture* source, RenderTexture* destination, Material* material, int pass, bool makeCurrent) {
    if (material == nullptr || !IsGfxDevice())
        return;
    const int passCount = material->GetPassCount();
    if (pass != -1 && (pass < 0 || pass >= passCount)) {
        ErrorString("Invalid pass number for Graphics.Blit");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();

    RenderTexture* active = RenderTexture::GetActive();
    const bool activeAntiAliased = active != nullptr && active->GetAntiAliasing() > 1;
    if (makeCurrent || activeAntiAliased) {
        // The anti-aliased target is resolved even when the blit goes back into it, so that its texture holds what
        // was drawn before.
        const uint32_t flags = activeAntiAliased ? 2u : 0u;
        if (destination != nullptr && destination == g_BlitDepth.destination) {
            for (RenderTexture* texture : {destination, g_BlitDepth.depthSource})
                if (!texture->IsCreated())
                    texture->Create();
            const RenderSurfaceHandle color = destination->GetColorSurfaceHandle();
            RenderTexture::SetActiveSurfaces(1, &color, g_BlitDepth.depthSource->GetDepthSurfaceHandle(), destination,
                                             0, -1, flags);
        } else {
            RenderTexture::SetActive(destination, 0, -1, flags);
        }
        RenderTexture::SetSRGBWriteForActive(destination);
    }

    static Tincture::CachedPropertyID mainTexID("_MainTex");
    DrawBlitQuad(device, source, material, pass, mainTexID.Get(), source != nullptr && source->GetTexelSizeY() < 0.0f);
    if (beganFrame)
        device.EndFrame();
}

Material* GetBlitCopyMaterial() {
    if (g_BlitCopyMaterial != nullptr && Object::IDToPointer(g_BlitCopyMaterialID) != g_BlitCopyMaterial)
        g_BlitCopyMaterial = nullptr;
    if (g_BlitCopyMaterial == nullptr) {
        // The copy shader ships with the content (its shader list); without it nothing is copied.
        Shader* shader = GetScriptMapper().FindShader("Hidden/BlitCopy");
        if (shader == nullptr)
            return nullptr;
        g_BlitCopyMaterial = Material::CreateMaterial(shader, 13);
        if (g_BlitCopyMaterial == nullptr) {
            ErrorString("BlitTexture: the copy material could not be made");
            return nullptr;
        }
        g_BlitCopyMaterialID = g_BlitCopyMaterial->GetInstanceID();
    }
    return g_BlitCopyMaterial;
}

void BlitTexture(Texture* source, RenderTexture* destination) {
    if (Material* material = GetBlitCopyMaterial())
        DrawBlit(source, destination, material, -1, true);
}

void CleanupBlitMaterial() {
    if (g_BlitCopyMaterial != nullptr && Object::IDToPointer(g_BlitCopyMaterialID) == g_BlitCopyMaterial)
        DestroySingleObject(g_BlitCopyMaterial);
    g_BlitCopyMaterial = nullptr;
    g_BlitCopyMaterialID = 0;
}
