/*
 * Decides which cameras draw in a frame and in what order, and holds the state shared by a camera
 * walk: the current camera, the current viewport and the pooled cull results. A walk sets
 * m_WalkingCameras, resolves each listed ID, culls and renders that camera, then clears the flag
 * and applies the queued changes. AddCamera and RemoveCamera read the same flag to choose between
 * editing the lists at once and queuing. The script and particle hooks are plain globals beside
 * the manager, so they outlast any one manager.
 */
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

// ID 0 stands for no camera, which is why RemoveCamera tests for it before comparing with the
// current camera.
int32_t IDOf(const Camera* camera) {
    return camera != nullptr ? camera->GetInstanceID() : 0;
}

} // namespace

namespace {
RenderManager* gRenderManager = nullptr;
} // namespace

void InitializeRenderManager() {
    if (gRenderManager == nullptr)
        gRenderManager = new RenderManager();
}

// The global is cleared before the delete, so TryGetRenderManager already answers null while the
// destructor runs.
void CleanupRenderManager() {
    RenderManager* manager = gRenderManager;
    gRenderManager = nullptr;
    delete manager;
}

RenderManager* TryGetRenderManager() {
    return gRenderManager;
}

RenderManager& GetRenderManager() {
    if (gRenderManager == nullptr)
        InitializeRenderManager();
    return *gRenderManager;
}

// Adding a camera that is already listed moves it: the ID first leaves both lists, so a changed
// depth or target texture takes effect and no ID is listed twice.
void RenderManager::AddCamera(Camera* camera) {
    const int32_t id = IDOf(camera);
    if (m_WalkingCameras) {
        // The latest request wins. A camera disabled and enabled again within one walk loses its
        // queued removal and is only repositioned afterwards.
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
    // The new ID goes before the first camera of strictly greater depth. With depths 0, 1, 1, 2 a
    // new camera of depth 1 lands after both 1s and before the 2. IDs that no longer resolve are
    // stepped over.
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
    // During a walk the front of the list can still be the camera being removed, so
    // ApplyPendingCameras repeats this choice after the real erase.
    if (m_CurrentCamera == id && id != 0)
        m_CurrentCamera = m_Cameras.empty() ? 0 : m_Cameras.front();
}

// Must run with m_WalkingCameras false, or AddCamera would queue the additions again. Both queues
// are swapped into locals first, because AddCamera erases from the member queues while this loop
// iterates.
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
    // A camera render started inside another one takes the next pool entry, so the outer results
    // stay intact. The entries are held by pointer, so growing the vector does not move results
    // already in use.
    if (m_CullResultsPool.size() <= m_CullDepth)
        m_CullResultsPool.push_back(std::make_unique<CullResults>());
    CullResults& results = *m_CullResultsPool[m_CullDepth];
    results.Reset();
    ++m_CullDepth;
    // The destructor lowers the depth on every way out, exceptions included.
    struct DepthScope {
        size_t& depth;
        ~DepthScope() { --depth; }
    } scope{m_CullDepth};
    if (camera.GetEnabled()) {
        camera.Cull(results);
        // Culling runs scripts that may disable the camera, so the flag is read a second time.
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
    // The flag has to drop before the queued changes are applied.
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
        // Stereo cameras skip RenderOneCamera and its pooled results. A disabled stereo camera
        // falls through to RenderOneCamera, which draws nothing for it.
        if (camera != nullptr && camera->GetEnabled() && camera->GetStereoEnabled())
            camera->StereoRender(Camera::kRenderFlagSetupTarget);
        else if (camera != nullptr)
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

// The map is keyed by queue, so finding a pointer takes a full pass. Every registration of the
// renderable goes, whatever its queue.
void RenderManager::RemoveRenderable(Renderable* renderable) {
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();) {
        if (it->second == renderable)
            it = m_Renderables.erase(it);
        else
            ++it;
    }
}

namespace {
RenderManager::RenderObjectCall gRenderObjectCall = nullptr;
} // namespace

void RenderManager::SetRenderObjectCall(RenderObjectCall call) {
    gRenderObjectCall = call;
}

RenderManager::RenderObjectCall RenderManager::GetRenderObjectCall() {
    return gRenderObjectCall;
}

void RenderManager::InvokeOnRenderObjectCallbacks() {
    if (m_OnRenderObjectCallbacks.empty() || gRenderObjectCall == nullptr)
        return;
    // The walk takes the nodes out first: a behaviour that unregisters during a call unlinks itself from whichever
    // list holds it (and so is not called), one that registers joins the manager's list (and waits for the next
    // walk). Each node goes back to the end of the manager's list before its call, which keeps the order.
    List<ScriptBehaviour> pending;
    pending.append(m_OnRenderObjectCallbacks);
    // Left by an exception, the nodes not yet called lose their registration instead of pointing at this frame.
    struct UnlinkLeft {
        List<ScriptBehaviour>& list;
        ~UnlinkLeft() { list.clear(); }
    } unlinkLeft{pending};
    while (ListNode<ScriptBehaviour>* node = pending.front()) {
        // Relinking the node also takes it off the pending list, which is what lets the loop end.
        m_OnRenderObjectCallbacks.push_back(*node);
        if (ScriptBehaviour* behaviour = node->GetData())
            gRenderObjectCall(*behaviour);
    }
}

namespace {
RenderManager::ParticleJobSync gParticleJobSync = nullptr;
} // namespace

void RenderManager::SetParticleJobSync(ParticleJobSync sync) {
    gParticleJobSync = sync;
}

void RenderManager::FlushRendererUpdates() {
    if (gParticleJobSync != nullptr)
        gParticleJobSync();
    Renderer::UpdateAllRenderers();
}
