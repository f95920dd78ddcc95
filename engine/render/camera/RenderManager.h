#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object/base/ListNode.h"
#include "engine/render/camera/CameraRect.h"

class Camera;
class ScriptBehaviour;
struct CullResults;

// Something a render loop draws at a render-queue position (the halo manager, later).
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable(const CullResults& results) = 0;
};

// The single object through which a frame's drawing starts. It keeps every enabled camera in one of two lists by
// ascending depth (cameras with a target texture, then on-screen cameras; equal depths keep their order of
// addition); the player loop's render step calls RenderOffscreenCameras then RenderCameras, which cull and render
// each camera. Cameras are held by instance ID, so a destroyed camera is skipped. While a list is walked, scripts run
// (culling and rendering messages) and may enable, disable or destroy cameras: additions and removals are then only
// queued and applied after the walk, removals first. Main thread only.
class RenderManager {
public:
    RenderManager();
    ~RenderManager();
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void RenderOffscreenCameras();
    void RenderCameras();

    void SetWindowRect(const CameraRect& rect);
    const CameraRect& GetWindowRect() const { return m_WindowRect; }
    const int* GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const int viewport[4]);
    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);

    void AddRenderable(Renderable* renderable, int queue) { m_Renderables.emplace(queue, renderable); }
    void RemoveRenderable(Renderable* renderable);
    const std::multimap<int, Renderable*>& GetRenderables() const { return m_Renderables; }

    // Renderers waiting to enter (or leave) the scene are brought up to date, after the particle module's jobs
    // have finished (their systems' bounds are read).
    static void FlushRendererUpdates();
    // The particle module's job sync (it sits above this module); null waits for nothing.
    using ParticleJobSync = void (*)();
    static void SetParticleJobSync(ParticleJobSync sync);

    // The behaviours whose script has "OnRenderObject": each links its own node here while it is enabled (the
    // script host finds the list through the getter the script bindings install) and unlinks it when disabled or
    // destroyed; the manager owns only the head.
    List<ScriptBehaviour>& GetOnRenderObjectCallbacks() { return m_OnRenderObjectCallbacks; }
    // Calls "OnRenderObject" once on every listed behaviour, oldest registration first, leaving the list in its
    // order. A behaviour that leaves the list during the walk (disabled, destroyed) is not called; one that joins it
    // is called from the next walk on. Camera::Render runs it after the scene and its flares.
    void InvokeOnRenderObjectCallbacks();
    // How one behaviour's "OnRenderObject" is called: the script bindings install it (the script host sits above
    // this module). Null calls nothing.
    using RenderObjectCall = void (*)(ScriptBehaviour& behaviour);
    static void SetRenderObjectCall(RenderObjectCall call);
    static RenderObjectCall GetRenderObjectCall();

    // For tests: the instance IDs of the two camera lists in order.
    const std::list<int32_t>& GetOnscreenCameraIDs() const { return m_Cameras; }
    const std::list<int32_t>& GetOffscreenCameraIDs() const { return m_OffscreenCameras; }

private:
    void ApplyPendingCameras();
    void RenderOneCamera(Camera& camera);

    int32_t m_CurrentCamera = 0;
    std::list<int32_t> m_Cameras;
    std::list<int32_t> m_OffscreenCameras;
    std::list<int32_t> m_CamerasToAdd;
    std::list<int32_t> m_CamerasToRemove;
    bool m_WalkingCameras = false;
    CameraRect m_WindowRect{0, 0, 128, 128};
    int m_CurrentViewport[4] = {0, 0, 128, 128};
    std::multimap<int, Renderable*> m_Renderables;
    List<ScriptBehaviour> m_OnRenderObjectCallbacks;
    // Cull results reused from frame to frame, one per nesting level of camera renders.
    std::vector<std::unique_ptr<CullResults>> m_CullResultsPool;
    size_t m_CullDepth = 0;
};

// The manager exists between InitializeRenderManager and CleanupRenderManager, the class initialisation and clean-up
// of GraphicsSettings. GetRenderManager creates it when code runs before that (tests that set up no classes);
// objects that may outlive it at shut-down (cameras leaving, behaviours joining the "OnRenderObject" list) ask
// TryGetRenderManager, null before creation and after destruction. Destruction unlinks every remaining
// "OnRenderObject" node.
RenderManager& GetRenderManager();
RenderManager* TryGetRenderManager();
void InitializeRenderManager();
void CleanupRenderManager();
