#include "engine/render/loop/RenderLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/GfxDevice.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/renderer/BaseRenderer.h"
#include "engine/render/settings/RenderSettings.h"
#include "engine/shaders/Material.h"
#include "engine/shaders/ShaderAsset.h"

namespace {

// Restores the device's wireframe state however the loop ends.
struct WireframeScope {
    bool saved = GetGfxDevice().GetWireframe();
    ~WireframeScope() { GetGfxDevice().SetWireframe(saved); }
};

int16_t ClampQueue(int queue) {
    return int16_t(std::clamp(queue, -32768, 32767));
}

} // namespace

void RenderLoop::PrepareForCamera(bool) {
    m_Objects[0].clear();
    m_Objects[1].clear();
    m_ViewMatrix = m_Camera.GetWorldToCameraMatrix();
    m_CameraPosition = m_Camera.GetPosition();
    // Orthographic cameras sort by depth along the view; perspective ones by distance.
    m_SortByViewDepth = m_Camera.GetOrthographic();
}

void BuildRenderQueues(RenderLoop& loop, const CullResults& results) {
    const Matrix4x4f& view = loop.GetViewMatrix();
    for (const RenderNode& node : results.renderNodes) {
        if (!std::isfinite(node.invScale))
            continue;
        BaseRenderer& renderer = *node.renderer;
        const Vector3f& center = node.worldAABB.GetCenter();
        const float viewZ = view.Get(2, 0) * center.x + view.Get(2, 1) * center.y + view.Get(2, 2) * center.z +
                            view.Get(2, 3);
        float depthOrDistance;
        if (loop.GetSortByViewDepth()) {
            depthOrDistance = viewZ;
        } else {
            const Vector3f d = center - loop.GetCameraPosition();
            depthOrDistance = -(d.x * d.x + d.y * d.y + d.z * d.z);
        }
        const float fudge = renderer.GetSortingFudge();
        const int materialCount = renderer.GetMaterialCount();
        const int32_t staticBatchKey = renderer.GetStaticBatchKey();
        const uint8_t lightmapIndex = renderer.GetLightmapIndex();
        for (int slot = 0; slot < materialCount; ++slot) {
            Material* material = renderer.GetMaterial(slot).Get();
            if (material == nullptr)
                material = Material::GetDefaultMaterial();
            if (material == nullptr)
                continue;
            RenderObjectData object;
            object.material = material;
            object.shader = material->GetShader();
            object.queue = ClampQueue(material->GetRenderQueue());
            object.subsetIndex = uint16_t(renderer.GetSubsetIndex(slot));
            object.subShaderIndex = -1;
            object.materialIndex = uint16_t(slot);
            object.lightmapIndex = lightmapIndex;
            object.sortingOrderExtra = renderer.GetDistanceSortingOrder();
            object.staticBatchKey = staticBatchKey;
            object.distance = depthOrDistance - fudge;
            object.viewDepth = -viewZ;
            object.node = &node;
            object.sortingKey = renderer.GetSortKey();
            loop.m_Objects[object.queue > 2500 ? 1 : 0].push_back(object);
        }
    }
}

void DoRenderLoop(RenderLoop& loop, int renderPath, CullResults& results) {
    loop.m_CullResults = &results;
    WireframeScope wireframe;
    loop.PrepareForCamera(results.replacementShader != nullptr);
    BuildRenderQueues(loop, results);

    // Path 0 is vertex-lit; the pre-pass path draws forward until it exists.
    const bool vertexLit = renderPath == 0;
    loop.m_QueueBegin = 0;
    loop.m_QueueEnd = 2501;
    if (vertexLit)
        RenderVertexLit(loop, loop.m_Objects[0], true, true);
    else
        RenderForward(loop, loop.m_Objects[0], true, true);

    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(false);
    RenderCameraSkybox(loop.GetCamera());

    loop.m_QueueBegin = 2501;
    loop.m_QueueEnd = 5000;
    if (vertexLit)
        RenderVertexLit(loop, loop.m_Objects[1], false, false);
    else
        RenderForward(loop, loop.m_Objects[1], false, false);
    loop.m_CullResults = nullptr;
}
