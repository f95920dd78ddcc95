// Drawing visible nodes or a queue with a replacement shader, and the pre-pass's extra objects in the camera's depth
// textures.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/DeviceCaps.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/RenderManager.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/loop/RenderLoop.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/texture/RenderTexture.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"
#include "engine/shaders/ShaderRuntime.h"
#include "engine/shaders/ShaderTags.h"

namespace {

// One draw to make: a material slot of one renderer with the replacement sub-shader chosen for it.
// The node is borrowed from the caller's data, which must stay in place until
// DrawReplacementObjects returns.
struct ReplacementObjectData {
    float depth = 0;
    int subShaderIndex = 0;
    Material* material = nullptr;
    const RenderNode* node = nullptr;
    Shader* shader = nullptr;
    int materialIndex = 0;
    uint32_t sortingKey = 0;
    uint16_t sortingOrderExtra = 0;
};

// Sorting layer, sorting order, replacement sub-shader, then nearest first, then the larger distance-sorting order.
bool ReplacementObjectLess(const ReplacementObjectData& a, const ReplacementObjectData& b) {
    // The halves are compared as signed 16-bit values, so a negative layer or order sorts before
    // 0.
    const int16_t layerA = SortingLayerHalf(a.sortingKey), layerB = SortingLayerHalf(b.sortingKey);
    if (layerA != layerB)
        return layerA < layerB;
    const int16_t orderA = SortingOrderHalf(a.sortingKey), orderB = SortingOrderHalf(b.sortingKey);
    if (orderA != orderB)
        return orderA < orderB;
    if (a.subShaderIndex != b.subShaderIndex)
        return a.subShaderIndex < b.subShaderIndex;
    // View-space z is negative in front of the camera, so the larger value is the nearer one: -2
    // sorts before -10.
    if (a.depth != b.depth)
        return a.depth > b.depth;
    return a.sortingOrderExtra > b.sortingOrderExtra;
}

// The replacement sub-shader an object draws with: 0 without a tag; with one, the first whose tag value equals the
// value on the active sub-shader of the object's own shader; -1 when the shader lacks the tag or none matches.
int ReplacementSubShader(Material& material, Shader& replacement, int tagID) {
    // Callers pass -1 when they were given no tag name.
    if (tagID < 0)
        return 0;
    Shader* own = material.GetShader();
    const Tincture::Shader* parsed = own != nullptr ? own->GetParsedForm() : nullptr;
    // A shader that could not be parsed is treated like one without the tag. Both give -1, which
    // is tested before the replacement is searched.
    const int value = parsed != nullptr ? parsed->GetTag(tagID, true) : -1;
    return value != -1 ? replacement.FindSubShaderWithTag(tagID, value) : -1;
}

void DrawReplacementObjects(std::vector<ReplacementObjectData>& objects) {
    // The sort is not stable, so records equal in all the compared keys can end up in either
    // order.
    std::sort(objects.begin(), objects.end(), ReplacementObjectLess);
    GfxDevice& device = GetGfxDevice();
    // Set once ahead of the loop, because setting the view resets the world matrix that the draws
    // below set for themselves. Without a current camera the device keeps the view it has.
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().m_Data);
    for (const ReplacementObjectData& object : objects) {
        device.SetInverseScale(1.0f);
        BaseRenderer& renderer = *object.node->renderer;
        // Comes before the passes are set up and runs once per object, so the object's passes
        // share the same properties.
        renderer.ApplyCustomProperties(*object.material, object.shader, object.subShaderIndex);
        const Tincture::Shader* parsed = object.shader->GetParsedForm();
        if (parsed == nullptr || object.subShaderIndex < 0 ||
            size_t(object.subShaderIndex) >= parsed->subShaders.size())
            continue;
        const size_t passCount = parsed->subShaders[size_t(object.subShaderIndex)]->passes.size();
        for (size_t pass = 0; pass < passCount; ++pass) {
            const VertexChannelBindings* channels =
                object.material->SetPassWithShader(object.shader, int(pass), object.subShaderIndex);
            // A pass that could not be set up is skipped, and the object's remaining passes are
            // still tried.
            if (channels == nullptr)
                continue;
            device.SetWorldMatrixAndType(object.node->worldMatrix.m_Data, object.node->transformType);
            // The record stores a material slot; GetSubsetIndex turns it into the subset that
            // Render takes.
            renderer.Render(renderer.GetSubsetIndex(object.materialIndex), *channels);
        }
    }
}

// One record of a material slot the replacement shader has a sub-shader for (none when its tag rules it out).
void AppendReplacementObject(std::vector<ReplacementObjectData>& objects, Material& material, Shader& replacement,
                             int tagID, const RenderNode& node, int materialIndex, float depth) {
    const int subShader = ReplacementSubShader(material, replacement, tagID);
    if (subShader == -1)
        return;
    ReplacementObjectData object;
    object.depth = depth;
    object.subShaderIndex = subShader;
    object.material = &material;
    object.node = &node;
    object.shader = &replacement;
    object.materialIndex = materialIndex;
    object.sortingKey = node.renderer->GetSortKey();
    object.sortingOrderExtra = node.renderer->GetDistanceSortingOrder();
    objects.push_back(object);
}

} // namespace

void RenderSceneShaderReplacement(const std::vector<RenderNode>& nodes, Shader* replacement,
                                  const std::string& tagName) {
    if (replacement == nullptr)
        return;
    // An empty name becomes -1, which makes ReplacementSubShader choose sub-shader 0 for the
    // objects.
    const int tagID = tagName.empty() ? -1 : ShaderTag::GetID(tagName);
    // Without a current camera this stays the identity, and the depth below is then plain world z.
    Matrix4x4f view;
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        view = camera->GetWorldToCameraMatrix();
    std::vector<ReplacementObjectData> objects;
    // A starting guess for the capacity; the vector grows if more slots qualify.
    objects.reserve(nodes.size() / 4);
    for (const RenderNode& node : nodes) {
        BaseRenderer& renderer = *node.renderer;
        const Vector3f& center = node.worldAABB.GetCenter();
        // The view matrix's third row applied to the centre of the bounds gives view-space z. With
        // no rotation and a z translation of 5, a centre at z = -15 gives -10. The slots of a
        // renderer share this one depth.
        const float viewZ =
            view.Get(2, 0) * center.x + view.Get(2, 1) * center.y + view.Get(2, 2) * center.z + view.Get(2, 3);
        const int materialCount = renderer.GetMaterialCount();
        for (int slot = 0; slot < materialCount; ++slot) {
            Material* material = renderer.GetMaterial(slot).Get();
            // An empty slot is drawn with the default material, whose shader then supplies the tag
            // value; the slot is dropped when there is no default either.
            if (material == nullptr)
                material = Material::GetDefaultMaterial();
            if (material == nullptr)
                continue;
            AppendReplacementObject(objects, *material, *replacement, tagID, node, slot, viewZ);
        }
    }
    DrawReplacementObjects(objects);
}

void RenderObjectsShaderReplacement(const std::vector<RenderObjectData>& queue, Shader* replacement,
                                    const std::string& tagName) {
    if (replacement == nullptr)
        return;
    const int tagID = tagName.empty() ? -1 : ShaderTag::GetID(tagName);
    std::vector<ReplacementObjectData> objects;
    objects.reserve(queue.size() / 4);
    for (const RenderObjectData& entry : queue) {
        Material* material = entry.material != nullptr ? entry.material : Material::GetDefaultMaterial();
        if (material == nullptr)
            continue;
        // The queue's stored distance serves as the sort depth here, where the node version
        // computes one from the bounds.
        AppendReplacementObject(objects, *material, *replacement, tagID, *entry.node, entry.materialIndex,
                                entry.distance);
    }
    DrawReplacementObjects(objects);
}

void AddObjectsToCameraDepthTextures(Camera& camera, RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                                     const std::vector<RenderObjectData>& queue, bool separateDepthTexture,
                                     bool leftover, bool restoreClears) {
    // A missing depth texture ends the whole function, the depth-normals part included.
    if (depthTexture == nullptr || queue.empty())
        return;
    const uint32_t setupFlags = restoreClears ? Camera::kRenderFlagSetupTarget
                                              : Camera::kRenderFlagSetupTarget | Camera::kRenderFlagImageEffectsFinal;
    GfxDevice& device = GetGfxDevice();
    RenderTexture* target = camera.GetCurrentTargetTexture();
    const RenderSurfaceHandle targetDepth = target != nullptr ? target->GetDepthSurfaceHandle() : RenderSurfaceHandle();
    // The transparent objects join the depth texture (the opaque ones, drawn by the pre-pass, are in it already).
    if (!leftover && GetDeviceCaps().hasDepthStencilTexture && (camera.GetDepthTextureMode() & 1) != 0) {
        if (Shader* shader = GetCameraDepthTextureShader()) {
            // A separate depth texture is made active as a whole. Otherwise its colour surface is
            // paired with the depth surface of the camera's target, so the objects are tested
            // against the depth held there.
            if (separateDepthTexture) {
                RenderTexture::SetActive(depthTexture);
            } else {
                RenderSurfaceHandle color = depthTexture->GetColorSurfaceHandle();
                device.SetRenderTargets(1, &color, targetDepth, 0, -1);
            }
            RenderObjectsShaderReplacement(queue, shader, "RenderType");
            // The draw above redirected the device to another target, so the camera sets up its
            // own again before anything else is drawn.
            camera.SetupRender(setupFlags);
        }
    }
    // Does not depend on `leftover` or on depth-stencil support: with mode 3 and `leftover` set,
    // the depth part above is skipped and this one still runs.
    if (depthNormalsTexture != nullptr && (camera.GetDepthTextureMode() & 2) != 0) {
        if (Shader* shader = GetCameraDepthNormalsTextureShader()) {
            RenderSurfaceHandle color = depthNormalsTexture->GetColorSurfaceHandle();
            device.SetRenderTargets(1, &color, targetDepth, 0, -1);
            RenderObjectsShaderReplacement(queue, shader, "RenderType");
            camera.SetupRender(setupFlags);
        }
    }
}
