#pragma once

#include <climits>
#include <vector>

#include "engine/render/api/CameraApi.h"
#include "engine/script/api/LayerMask.h"
#include "engine/ui/api/CanvasScripting.h"
#include "engine/ui/scripts/EventData.h"
#include "engine/ui/scripts/UIBehaviour.h"

namespace TavroEngine::UI {
class Graphic;
}

// Raycasters turn a pointer position into the objects under it for the event system. A raycaster takes part
// exactly while it is enabled. The graphic raycaster tests the graphics of its canvas (rectangle, per-graphic
// filters, facing, and physics objects in front of the canvas that block it) and orders them top first; the physics
// raycasters cast a ray from their camera into the 3D scene (nearest first) or against 2D colliders.
namespace TavroEngine::EventSystems {

class BaseRaycaster : public UIBehaviour {
    TAVRO_SCRIPT_CLASS(BaseRaycaster, UIBehaviour)

    virtual void Raycast(const Ref<PointerEventData>& eventData, RaycastResultList& resultAppendList) = 0;
    // The camera that sees the raycaster's objects (null: screen space without a camera).
    virtual Obj<Camera> eventCamera() = 0;
    virtual int32_t priority() { return 0; }
    virtual int32_t sortOrderPriority() { return INT32_MIN; }
    virtual int32_t renderOrderPriority() { return INT32_MIN; }
    // The event camera's depth; only asked when the raycaster has a camera.
    float EventCameraDepth();

    void OnEnable() override;
    void OnDisable() override;
};

class PhysicsRaycaster : public BaseRaycaster {
    TAVRO_SCRIPT_CLASS(PhysicsRaycaster, BaseRaycaster)

    static constexpr int32_t kNoEventMaskSet = -1;
    // Layer masks are stored as the engine's bit fields.
    LayerMask m_EventMask = kNoEventMaskSet;

    // The camera of this game object, else the main camera.
    Obj<Camera> eventCamera() override;
    // The event camera's depth toward zero; 16777215 without a camera.
    virtual int32_t depth();
    // The camera's culling mask and the event mask; every layer without a camera.
    int32_t finalEventMask();
    int32_t eventMask() const { return m_EventMask; }
    void set_eventMask(int32_t value) { m_EventMask = value; }
    void Raycast(const Ref<PointerEventData>& eventData, RaycastResultList& resultAppendList) override;

protected:
    // The event camera's ray through the pointer and its clip length; false without a camera.
    bool PointerRay(const Ref<PointerEventData>& eventData, Ray& ray, float& distance);
    Obj<Camera> m_EventCamera;
};

class Physics2DRaycaster : public PhysicsRaycaster {
    TAVRO_SCRIPT_CLASS(Physics2DRaycaster, PhysicsRaycaster)

    void Raycast(const Ref<PointerEventData>& eventData, RaycastResultList& resultAppendList) override;
};

} // namespace TavroEngine::EventSystems

namespace TavroEngine::UI {

class GraphicRaycaster : public EventSystems::BaseRaycaster {
    TAVRO_SCRIPT_CLASS(GraphicRaycaster, BaseRaycaster)

    enum class BlockingObjects : int32_t { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    static constexpr int32_t kNoEventMaskSet = -1;
    bool m_IgnoreReversedGraphics = true;
    BlockingObjects m_BlockingObjects = BlockingObjects::None;
    LayerMask m_BlockingMask = kNoEventMaskSet;

    Obj<Canvas> canvas();
    Obj<Camera> eventCamera() override;
    int32_t sortOrderPriority() override;
    int32_t renderOrderPriority() override;
    bool ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects blockingObjects() const { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }
    void Raycast(const Ref<EventSystems::PointerEventData>& eventData,
                 EventSystems::RaycastResultList& resultAppendList) override;

private:
    static void Raycast(const Obj<Canvas>& canvas, const Obj<Camera>& eventCamera, const Vector2& pointerPosition,
                        std::vector<Graphic*>& results);
    // The static raycast's scratch list, shared by every graphic raycaster and kept between raycasts so that a
    // pointer over graphics allocates nothing (main thread only).
    static inline std::vector<Graphic*> s_SortedGraphics;
    Obj<Canvas> m_Canvas;
    std::vector<Graphic*> m_RaycastResults;
};

} // namespace TavroEngine::UI

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::UI::GraphicRaycaster::BlockingObjects)
