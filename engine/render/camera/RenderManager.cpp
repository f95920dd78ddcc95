#include "engine/render/camera/RenderManager.h"

#include "engine/core/object/base/Object.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/culling/CullResults.h"
#include "engine/render/renderer/Renderer.h"
#include "engine/render/renderer/RendererScene.h"

namespace {

Camera* ResolveCamera(int32_t instanceID) {
    return dynamic_object_cast<Camera>(Object::IDToPointer(instanceID));
}

int32_t IDOf(const Camera* camera) {
    return camera != nullptr ? camera->GetInstanceID() : 0;
}

} // namespace

RenderManager& GetRenderManager() {
    static RenderManager manager;
    return manager;
}

void RenderManager::AddCamera(Camera* camera) {
    const int32_t id = IDOf(camera);
    if (m_WalkingCameras) {
        m_CamerasToRemove.remove(id);
        m_CamerasToAdd.remove(id);
        m_CamerasToAdd.push_back(id);
        return;
    }
    m_CamerasToAdd.remove(id);
    m_CamerasToRemove.remove(id);
    m_Cameras.remove(id);
    m_OffscreenCameras.remove(id);
    if (camera == nullptr)
        return;
    std::list<int32_t>& list = camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_Cameras;
    auto position = list.begin();
    for (; position != list.end(); ++position) {
        Camera* other = ResolveCamera(*position);
        if (other != nullptr && other->GetDepth() > camera->GetDepth())
            break;
    }
    list.insert(position, id);
}

void RenderManager::RemoveCamera(Camera* camera) {
    const int32_t id = IDOf(camera);
    m_CamerasToAdd.remove(id);
    m_CamerasToRemove.remove(id);
    if (m_WalkingCameras) {
        m_CamerasToRemove.push_back(id);
    } else {
        m_Cameras.remove(id);
        m_OffscreenCameras.remove(id);
    }
    if (m_CurrentCamera == id && id != 0)
        m_CurrentCamera = m_Cameras.empty() ? 0 : m_Cameras.front();
}

void RenderManager::ApplyPendingCameras() {
    std::list<int32_t> removals;
    removals.swap(m_CamerasToRemove);
    for (int32_t id : removals) {
        // A destroyed camera is erased by ID.
        m_Cameras.remove(id);
        m_OffscreenCameras.remove(id);
        if (m_CurrentCamera == id)
            m_CurrentCamera = m_Cameras.empty() ? 0 : m_Cameras.front();
    }
    std::list<int32_t> additions;
    additions.swap(m_CamerasToAdd);
    for (int32_t id : additions)
        if (Camera* camera = ResolveCamera(id))
            AddCamera(camera);
}

RenderManager::RenderManager() = default;
RenderManager::~RenderManager() = default;

void RenderManager::RenderOneCamera(Camera& camera) {
    if (m_CullResultsPool.size() <= m_CullDepth)
        m_CullResultsPool.push_back(std::make_unique<CullResults>());
    CullResults& results = *m_CullResultsPool[m_CullDepth];
    results.Reset();
    ++m_CullDepth;
    struct DepthScope {
        size_t& depth;
        ~DepthScope() { --depth; }
    } scope{m_CullDepth};
    if (camera.GetEnabled()) {
        camera.Cull(results);
        if (camera.GetEnabled())
            camera.Render(results, Camera::kRenderFlagSetupTarget);
    }
}

void RenderManager::RenderOffscreenCameras() {
    m_WalkingCameras = true;
    int savedViewport[4];
    for (int i = 0; i < 4; ++i)
        savedViewport[i] = m_CurrentViewport[i];
    // The list is not changed during the walk (requests are queued), so iterators stay valid.
    for (int32_t id : m_OffscreenCameras) {
        Camera* camera = ResolveCamera(id);
        m_CurrentCamera = IDOf(camera);
        if (camera != nullptr)
            RenderOneCamera(*camera);
    }
    SetCurrentViewport(savedViewport);
    m_WalkingCameras = false;
    ApplyPendingCameras();
}

void RenderManager::RenderCameras() {
    m_WalkingCameras = true;
    RendererScene& scene = GetRendererScene();
    for (int32_t id : m_Cameras) {
        Camera* camera = ResolveCamera(id);
        scene.BeginCameraRender();
        m_CurrentCamera = IDOf(camera);
        if (camera != nullptr)
            RenderOneCamera(*camera);
        scene.EndCameraRender();
    }
    m_WalkingCameras = false;
    ApplyPendingCameras();
}

void RenderManager::SetWindowRect(const CameraRect& rect) {
    m_WindowRect = rect;
    for (int32_t id : m_Cameras)
        if (Camera* camera = ResolveCamera(id); camera != nullptr && camera->IsAspectImplicit())
            camera->ResetAspect();
}

void RenderManager::SetCurrentViewport(const int viewport[4]) {
    for (int i = 0; i < 4; ++i)
        m_CurrentViewport[i] = viewport[i];
}

Camera* RenderManager::GetCurrentCamera() const {
    return ResolveCamera(m_CurrentCamera);
}

void RenderManager::SetCurrentCamera(Camera* camera) {
    m_CurrentCamera = IDOf(camera);
}

void RenderManager::RemoveRenderable(Renderable* renderable) {
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();) {
        if (it->second == renderable)
            it = m_Renderables.erase(it);
        else
            ++it;
    }
}

void RenderManager::FlushRendererUpdates() {
    Renderer::UpdateAllRenderers();
}
