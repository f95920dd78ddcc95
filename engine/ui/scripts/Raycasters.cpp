#include "engine/ui/scripts/Raycasters.h"

#include <algorithm>

#include "engine/render/api/CameraApi.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/script/api/Transform.h"
#include "engine/ui/scripts/Graphic.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::EventSystems {

void BaseRaycaster::OnEnable() { RaycasterManager::AddRaycaster(this); }
void BaseRaycaster::OnDisable() { RaycasterManager::RemoveRaycasters(this); }

float BaseRaycaster::EventCameraDepth() {
    Camera* camera = eventCamera().As<Camera>().Get();
    return camera != nullptr ? camera->depth() : 0.0f;
}

TAVRO_REGISTER_SCRIPT_CLASS(BaseRaycaster, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {}

} // namespace TavroEngine::EventSystems

namespace TavroEngine::UI {

Obj<Canvas> GraphicRaycaster::canvas() {
    if (!m_Canvas)
        m_Canvas = GetComponent<Canvas>();
    return m_Canvas;
}

Obj<Object> GraphicRaycaster::eventCamera() {
    Canvas* c = canvas().Get();
    if (c == nullptr)
        return nullptr;
    const RenderMode mode = c->renderMode();
    if (mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !c->worldCamera()))
        return nullptr;
    if (Obj<Object> camera = c->worldCamera())
        return camera;
    return Obj<Object>(Camera::main());
}

int32_t GraphicRaycaster::sortOrderPriority() {
    Canvas* c = canvas().Get();
    return c != nullptr && c->renderMode() == RenderMode::ScreenSpaceOverlay ? c->sortingOrder() : INT32_MIN;
}

int32_t GraphicRaycaster::renderOrderPriority() {
    Canvas* c = canvas().Get();
    return c != nullptr && c->renderMode() == RenderMode::ScreenSpaceOverlay ? c->renderOrder() : INT32_MIN;
}

void GraphicRaycaster::Raycast(const Ref<EventSystems::PointerEventData>& eventData,
                               EventSystems::RaycastResultList& resultAppendList) {
    const Obj<Canvas> c = canvas();
    if (!c)
        return;
    const Obj<Object> cameraHandle = eventCamera();
    Camera* camera = cameraHandle.As<Camera>().Get();
    const Vector2 position = eventData->position;
    Vector2 viewport;
    if (camera == nullptr) {
        // The screen in pixels, read natively (the same values the script Screen reports).
        ScreenManager* screen = GetScreenManagerPtr();
        const float width = screen != nullptr ? float(screen->ScreenWidth()) : 0.0f;
        const float height = screen != nullptr ? float(screen->ScreenHeight()) : 0.0f;
        viewport = Vector2(width > 0 ? position.x / width : -1.0f, height > 0 ? position.y / height : -1.0f);
    } else {
        const Vector3 v = camera->ScreenToViewportPoint(Vector3(position.x, position.y, 0));
        viewport = Vector2(v.x, v.y);
    }
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
        return;
    // Blocking by physics objects in front of the canvas is not built: nothing blocks.
    const float hitDistance = 3.4028235e38f;
    Ray ray;
    if (camera != nullptr)
        ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0));

    m_RaycastResults.clear();
    Raycast(c, cameraHandle, position, m_RaycastResults);
    const bool overlay = c->renderMode() == RenderMode::ScreenSpaceOverlay;
    for (Graphic* graphic : m_RaycastResults) {
        const Obj<GameObject> go = graphic->gameObject();
        const Obj<Transform> t = go->transform();
        if (m_IgnoreReversedGraphics) {
            const Vector3 forward = t->rotation() * Vector3(0, 0, 1);
            const Vector3 cameraForward =
                camera == nullptr ? Vector3(0, 0, 1) : camera->transform()->rotation() * Vector3(0, 0, 1);
            if (!(Vector3::Dot(cameraForward, forward) > 0))
                continue;
        }
        float distance = 0.0f;
        if (camera != nullptr && !overlay) {
            const Vector3 forward = t->forward();
            distance = Vector3::Dot(forward, t->position() - ray.origin()) / Vector3::Dot(forward, ray.direction());
            if (distance < 0)
                continue;
        }
        if (!(distance < hitDistance))
            continue;
        EventSystems::RaycastResult result;
        result.m_GameObject = go;
        result.module = Obj<EventSystems::BaseRaycaster>(this);
        result.distance = distance;
        result.index = float(resultAppendList.size());
        result.depth = graphic->depth();
        result.sortingLayer = c->cachedSortingLayerValue();
        result.sortingOrder = c->sortingOrder();
        resultAppendList.push_back(result);
    }
}

void GraphicRaycaster::Raycast(const Obj<Canvas>& canvas, const Obj<Object>& eventCamera,
                               const Vector2& pointerPosition, std::vector<Graphic*>& results) {
    const auto& graphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    std::vector<Graphic*> sorted;
    for (int32_t i = 0; i < graphics.Count(); ++i) {
        Graphic* graphic = graphics[i];
        if (graphic->depth() == -1)
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->rectTransform(), pointerPosition, eventCamera))
            continue;
        if (graphic->Raycast(pointerPosition, eventCamera))
            sorted.push_back(graphic);
    }
    // The graphic drawn last, the top one, first.
    std::stable_sort(sorted.begin(), sorted.end(), [](Graphic* a, Graphic* b) { return b->depth() < a->depth(); });
    results.insert(results.end(), sorted.begin(), sorted.end());
}

TAVRO_REGISTER_SCRIPT_CLASS(GraphicRaycaster, "TavroEngine.UI", "TavroEngine.UI.dll") {
    klass.Field("m_IgnoreReversedGraphics", &GraphicRaycaster::m_IgnoreReversedGraphics)
        .Attribute("TavroEngine.SerializeField")
        .Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute",
                   {ScriptValue::FromString(System::String(u"ignoreReversedGraphics"))});
    klass.Field("m_BlockingMask", &GraphicRaycaster::m_BlockingMask).Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI
