/*
 * Draws textured quads in immediate mode, once per material pass. Each drawing method returns
 * early without a material, makes the destination the active target, sets up its projection
 * between a matrix push and pop, and emits the vertices. The destination is still active when the
 * method returns, so a caller that needs the previous target must restore it.
 */
#include "game/effects/PostEffectsHelper.h"

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/GraphicsApi.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/TextureApi.h"
#include "engine/script/api/Debug.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cmath>

using namespace TavroEngine;

TAVRO_REGISTER_SCRIPT_CLASS(PostEffectsHelper, "", "Tovrin1.dll") {}

namespace {

// One quad per pass of `material`, corners counter-clockwise from (x1, y1) at depth z.
void DrawPasses(const Obj<Material>& material, float x1, float x2, float y1, float y2, float z) {
    // Dereferences the material unchecked, so callers test it for null first. SetPass comes before
    // Begin because the pass state applies to the geometry that follows.
    for (int32_t pass = 0; pass < material->passCount(); ++pass) {
        material->SetPass(pass);
        GL::Begin(GL::QUADS);
        // The v coordinate runs from 1 at y1 down to 0 at y2.
        GL::TexCoord2(0, 1);
        GL::Vertex3(x1, y1, z);
        GL::TexCoord2(1, 1);
        GL::Vertex3(x2, y1, z);
        GL::TexCoord2(1, 0);
        GL::Vertex3(x2, y2, z);
        GL::TexCoord2(0, 0);
        GL::Vertex3(x1, y2, z);
        GL::End();
    }
}

} // namespace

void PostEffectsHelper::OnRenderImage(const RenderTextureRef&, const RenderTextureRef&) {
    Debug::Log(System::String(u"OnRenderImage in Helper called ..."));
}

void PostEffectsHelper::DrawLowLevelQuad(float x1, float x2, float y1, float y2, const RenderTextureRef& source,
                                         const RenderTextureRef& dest, const MaterialRef& material) {
    if (material == nullptr)
        return;
    RenderTexture::set_active(dest);
    material->SetTexture(System::String(u"_MainTex"), source);
    // The push and pop keep the orthographic setup from leaking into the caller's matrices.
    GL::PushMatrix();
    GL::LoadOrtho();
    DrawPasses(material, x1, x2, y1, y2, 0.1f);
    GL::PopMatrix();
}

void PostEffectsHelper::DrawLowLevelPlaneAlignedWithCamera(float dist, const RenderTextureRef& source,
                                                           const RenderTextureRef& dest, const MaterialRef& material,
                                                           const Obj<Camera>& cameraForProjectionMatrix) {
    if (material == nullptr || cameraForProjectionMatrix == nullptr)
        return;
    RenderTexture::set_active(dest);
    material->SetTexture(System::String(u"_MainTex"), source);
    GL::PushMatrix();
    // With an identity view the vertices are in camera space, which looks down negative z; hence
    // the depth of -dist below.
    GL::LoadIdentity();
    GL::LoadProjectionMatrix(cameraForProjectionMatrix->projectionMatrix());
    const float a = cameraForProjectionMatrix->fieldOfView() * 0.5f * 0.017453292f;
    // Cotangent of half the vertical field of view, so dist / c is the half height. At 90 degrees,
    // distance 10 and aspect 2, c is 1, y is 10 and x is 20.
    const float c = std::cos(a) / std::sin(a);
    const float aspect = cameraForProjectionMatrix->aspect();
    const float x = dist * aspect / c;
    const float y = dist / c;
    DrawPasses(material, -x, x, -y, y, -dist);
    GL::PopMatrix();
}

void PostEffectsHelper::DrawBorder(const RenderTextureRef& dest, const MaterialRef& material) {
    if (material == nullptr)
        return;
    RenderTexture::set_active(dest);
    // One texel of the target (the screen's when there is no target).
    const float w = dest != nullptr && dest->width() > 0 ? 1.0f / float(dest->width()) : 0.0f;
    const float h = dest != nullptr && dest->height() > 0 ? 1.0f / float(dest->height()) : 0.0f;
    // Two vertical edges, then two horizontal ones. For a 100 by 50 target w is 0.01 and h is
    // 0.02, so the second strip spans x 0.99 to 1. The strips overlap at the corners, where a
    // blending material is applied twice.
    const float strips[4][4] = {
        {0, w, 0, 1}, {1 - w, 1, 0, 1}, {0, 1, 0, h}, {0, 1, 1 - h, 1}}; // x1, x2, y1, y2
    GL::PushMatrix();
    GL::LoadOrtho();
    for (int32_t pass = 0; pass < material->passCount(); ++pass) {
        material->SetPass(pass);
        GL::Begin(GL::QUADS);
        for (const auto& q : strips) {
            GL::TexCoord2(0, 1);
            GL::Vertex3(q[0], q[2], 0.1f);
            GL::TexCoord2(1, 1);
            GL::Vertex3(q[1], q[2], 0.1f);
            GL::TexCoord2(1, 0);
            GL::Vertex3(q[1], q[3], 0.1f);
            GL::TexCoord2(0, 0);
            GL::Vertex3(q[0], q[3], 0.1f);
        }
        GL::End();
    }
    GL::PopMatrix();
}
