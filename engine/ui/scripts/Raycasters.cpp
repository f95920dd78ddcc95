/*
 * Turns a pointer position into a list of hit objects, for 3D colliders, 2D colliders and canvas
 * graphics. Enabling a raycaster registers it with the manager and disabling removes it. Its
 * Raycast then finds an event camera, builds a ray from the pointer and appends results to a list
 * that may already hold those of other raycasters, so the list is never cleared here. The canvas
 * version first works out how far away a blocking collider lies, then collects the graphics under
 * the pointer from the top down and drops those behind the blocker.
 */
#include "engine/ui/scripts/Raycasters.h"

#include <algorithm>

#include "engine/render/api/CameraApi.h"
#include "engine/core/gfx/ScreenManager.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "engine/render/api/MeshApi.h"
#include "engine/ui/scripts/Graphic.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::EventSystems {

namespace {
// The native sprite renderer's class (the script side has no sprite renderer class of its own yet).
constexpr int32_t kSpriteRendererClassID = 212;
} // namespace

void BaseRaycaster::OnEnable() { RaycasterManager::AddRaycaster(this); }
void BaseRaycaster::OnDisable() { RaycasterManager::RemoveRaycasters(this); }

// Without an event camera the depth counts as 0.
float BaseRaycaster::EventCameraDepth() {
    Camera* camera = eventCamera().Get();
    return camera != nullptr ? camera->depth() : 0.0f;
}

// The camera on the same object is cached once found. The main camera is returned without being
// cached, so a change of main camera, or a camera component added later, is picked up on the next
// call.
Obj<Camera> PhysicsRaycaster::eventCamera() {
    if (!m_EventCamera)
        m_EventCamera = GetComponent<Camera>();
    if (m_EventCamera)
        return m_EventCamera;
    return Camera::main();
}

int32_t PhysicsRaycaster::depth() {
    Camera* camera = eventCamera().Get();
    if (camera == nullptr)
        return 0xFFFFFF;
    const float d = camera->depth();
    // Toward zero; depths past the int range (or NaN) are held at its ends.
    if (!(d == d))
        return 0;
    // Converting an out-of-range float to int is undefined, hence the limits. 2147483520 is the
    // largest float below 2^31; INT32_MAX itself has no exact float. A depth of 2.9 gives 2 and
    // -2.9 gives -2, while NaN has already returned 0 above.
    return d >= 2147483520.0f ? INT32_MAX : (d <= -2147483648.0f ? INT32_MIN : int32_t(d));
}

int32_t PhysicsRaycaster::finalEventMask() {
    Camera* camera = eventCamera().Get();
    // A layer must be both drawn by the camera and chosen in the event mask: a culling mask of 7
    // and an event mask of 12 leave 4.
    return camera != nullptr ? camera->cullingMask() & m_EventMask : kNoEventMaskSet;
}

// Returns false when there is no event camera, leaving ray and distance as they were, so callers
// must stop then. The distance is the span between the clip planes: near 0.5 and far 100 give
// 99.5.
bool PhysicsRaycaster::PointerRay(const Ref<PointerEventData>& eventData, Ray& ray, float& distance) {
    Camera* camera = eventCamera().Get();
    if (camera == nullptr)
        return false;
    ray = camera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));
    distance = camera->farClipPlane() - camera->nearClipPlane();
    return true;
}

void PhysicsRaycaster::Raycast(const Ref<PointerEventData>& eventData, RaycastResultList& resultAppendList) {
    Ray ray;
    float distance = 0;
    if (!PointerRay(eventData, ray, distance))
        return;
    Ref<System::Array<RaycastHit>> hits = Physics::RaycastAll(ray, distance, finalEventMask());
    if (!hits)
        return;
    // Sorted in a copy, nearest first, because the physics query promises no order. Hits at equal
    // distance keep the order in which they came.
    std::vector<RaycastHit> sorted(hits->begin(), hits->end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance() < b.distance(); });
    for (const RaycastHit& hit : sorted) {
        RaycastResult result;
        result.m_GameObject = hit.collider() ? hit.collider()->gameObject() : Obj<GameObject>();
        result.module = Obj<BaseRaycaster>(this);
        result.distance = hit.distance();
        // The index continues from what the list already holds: with three earlier results, the
        // hits here get 3, 4 and so on.
        result.index = float(resultAppendList.size());
        result.worldPosition = hit.point();
        result.worldNormal = hit.normal();
        resultAppendList.push_back(result);
    }
}

void Physics2DRaycaster::Raycast(const Ref<PointerEventData>& eventData, RaycastResultList& resultAppendList) {
    Ray ray;
    float distance = 0;
    if (!PointerRay(eventData, ray, distance))
        return;
    // Only the x and y parts of the ray reach the 2D query. For a camera looking straight along z
    // the direction becomes (0, 0), which amounts to testing the point under the pointer.
    const Vector3 origin = ray.origin(), direction = ray.direction();
    Ref<System::Array<RaycastHit2D>> hits = Physics2D::RaycastAll(Vector2(origin.x, origin.y),
                                                                  Vector2(direction.x, direction.y), distance,
                                                                  finalEventMask());
    if (!hits)
        return;
    const Vector3 cameraPosition = eventCamera()->transform()->position();
    for (const RaycastHit2D& hit : *hits) {
        if (!hit.collider())
            continue;
        const Obj<GameObject> go = hit.collider()->gameObject();
        RaycastResult result;
        result.m_GameObject = go;
        result.module = Obj<BaseRaycaster>(this);
        // The hit's transform is its body's when the collider has one: the body is what moves and what the
        // scene places, a child shape only an offset from it.
        const Obj<Transform> hitTransform = hit.transform();
        // Measured from the camera to the transform's position, not to the hit point, so that z
        // counts although the 2D query ignores it. A camera at (0, 0, -10) and a transform at (3,
        // 0, -6) give 5.
        result.distance = Vector3::Distance(cameraPosition, hitTransform->position());
        result.index = float(resultAppendList.size());
        result.worldPosition = Vector3(hit.point().x, hit.point().y, 0);
        result.worldNormal = Vector3(hit.normal().x, hit.normal().y, 0);
        // Sprites sort by their renderer's sorting layer and order.
        const Obj<Renderer> renderer = go->GetComponent<Renderer>();
        // The native pointer is checked before its class is read. Objects with another kind of
        // renderer, or none, keep the result's default sorting values.
        if (renderer && renderer->GetCachedPtr() != nullptr && renderer->GetCachedPtr()->GetClassID() == kSpriteRendererClassID) {
            result.sortingLayer = renderer->sortingLayerID();
            result.sortingOrder = renderer->sortingOrder();
        }
        resultAppendList.push_back(result);
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(BaseRaycaster, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS(PhysicsRaycaster, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {
    klass.Field<&PhysicsRaycaster::m_EventMask>().Attribute("TavroEngine.SerializeField");
}
// Nothing to list here: the event mask is a field of PhysicsRaycaster, whose PointerRay and
// finalEventMask this class uses.
TAVRO_REGISTER_SCRIPT_CLASS(Physics2DRaycaster, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {}

} // namespace TavroEngine::EventSystems

namespace TavroEngine::UI {

Obj<Canvas> GraphicRaycaster::canvas() {
    if (!m_Canvas)
        m_Canvas = GetComponent<Canvas>();
    return m_Canvas;
}

// Null means that pointer positions are used directly as screen pixels. That holds for overlay
// canvases and for camera canvases with no camera assigned; a world space canvas without one falls
// back to the main camera.
Obj<Camera> GraphicRaycaster::eventCamera() {
    Canvas* c = canvas().Get();
    if (c == nullptr)
        return nullptr;
    const RenderMode mode = c->renderMode();
    if (mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !c->worldCamera()))
        return nullptr;
    if (Obj<Camera> camera = c->worldCamera())
        return camera;
    return Camera::main();
}

// Canvases that are not overlays report the lowest int, so no overlay's sorting order can rank
// below them. renderOrderPriority follows the same rule.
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
    const Obj<Camera> cameraHandle = eventCamera();
    Camera* camera = cameraHandle.Get();
    const Vector2 position = eventData->position;
    Vector2 viewport;
    if (camera == nullptr) {
        // The screen in pixels, read natively (the same values the script Screen reports).
        ScreenManager* screen = GetScreenManagerPtr();
        const float width = screen != nullptr ? float(screen->GetWidth()) : 0.0f;
        const float height = screen != nullptr ? float(screen->GetHeight()) : 0.0f;
        // A screen size of 0 gives -1, which fails the range check below instead of dividing by
        // zero. On a screen 1920 wide, x = 960 gives 0.5 and passes, while x = 2000 gives about
        // 1.04 and ends the call.
        viewport = Vector2(width > 0 ? position.x / width : -1.0f, height > 0 ? position.y / height : -1.0f);
    } else {
        const Vector3 v = camera->ScreenToViewportPoint(Vector3(position.x, position.y, 0));
        viewport = Vector2(v.x, v.y);
    }
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1)
        return;
    Ray ray;
    if (camera != nullptr)
        ray = camera->ScreenPointToRay(Vector3(position.x, position.y, 0));
    // Physics objects in front of a camera or world canvas block it. Without a camera there are no clip planes to
    // bound the cast, so nothing blocks.
    float hitDistance = 3.4028235e38f;
    if (c->renderMode() != RenderMode::ScreenSpaceOverlay && m_BlockingObjects != BlockingObjects::None &&
        camera != nullptr) {
        const float dist = camera->farClipPlane() - camera->nearClipPlane();
        if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All) {
            RaycastHit hit;
            if (Physics::Raycast(ray, hit, dist, m_BlockingMask))
                hitDistance = hit.distance();
        }
        if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All) {
            const RaycastHit2D hit = Physics2D::Raycast(Vector2(ray.origin().x, ray.origin().y),
                                                        Vector2(ray.direction().x, ray.direction().y), dist,
                                                        m_BlockingMask);
            // The 2D hit reports its place as a fraction of the cast: 0.25 of a span of 80 is a
            // distance of 20.
            if (hit.collider())
                hitDistance = hit.fraction() * dist;
        }
    }

    // Cleared first because the overload below only appends. The list holds raw pointers that are
    // meant for this call alone.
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
            // Keeps graphics that face the same way as the camera. One turned by 60 degrees has a
            // dot product of 0.5 and stays; one seen edge-on (0) or from behind (-1) is skipped.
            if (!(Vector3::Dot(cameraForward, forward) > 0))
                continue;
        }
        float distance = 0.0f;
        if (camera != nullptr && !overlay) {
            const Vector3 forward = t->forward();
            // Distance along the ray to the graphic's plane. A plane 10 units ahead gives 10 when
            // met head-on and 12.5 when the ray direction's dot product with the normal is 0.8.
            // Negative means the plane lies behind the ray's origin. Overlay canvases, and those
            // without a camera, keep 0.
            distance = Vector3::Dot(forward, t->position() - ray.origin()) / Vector3::Dot(forward, ray.direction());
            if (distance < 0)
                continue;
        }
        // Written as a negated comparison so that NaN, from a ray lying within the graphic's
        // plane, is dropped as well. A graphic at exactly the blocker's distance counts as
        // blocked.
        if (!(distance < hitDistance))
            continue;
        EventSystems::RaycastResult result;
        result.m_GameObject = go;
        result.module = Obj<EventSystems::BaseRaycaster>(this);
        result.distance = distance;
        result.index = float(resultAppendList.size());
        // Sorting layer and order come from the canvas and are the same for its graphics, so depth
        // is what tells them apart.
        result.depth = graphic->depth();
        result.sortingLayer = c->cachedSortingLayerValue();
        result.sortingOrder = c->sortingOrder();
        resultAppendList.push_back(result);
    }
}

// Appends the canvas's graphics under the pointer to results, topmost first, without clearing it.
// The rectangle test comes before the graphic's own Raycast, which therefore runs only for
// graphics whose rectangle holds the pointer.
void GraphicRaycaster::Raycast(const Obj<Canvas>& canvas, const Obj<Camera>& eventCamera,
                               const Vector2& pointerPosition, std::vector<Graphic*>& results) {
    const auto& graphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    std::vector<Graphic*>& sorted = s_SortedGraphics;
    sorted.clear();
    for (int32_t i = 0; i < graphics.Count(); ++i) {
        Graphic* graphic = graphics[i];
        // A depth of -1 leaves a graphic out before any geometry is tested.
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
    klass.Field<&GraphicRaycaster::m_IgnoreReversedGraphics>()
        .Attribute("TavroEngine.SerializeField")
        .Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute",
                   {ScriptValue::FromString(System::String(u"ignoreReversedGraphics"))});
    klass.Field<&GraphicRaycaster::m_BlockingObjects>().Attribute("TavroEngine.SerializeField").Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"blockingObjects"))});
    klass.Field<&GraphicRaycaster::m_BlockingMask>().Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::UI

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::UI::GraphicRaycaster::BlockingObjects, "TavroEngine.UI",
                           "GraphicRaycaster/BlockingObjects", "TavroEngine.UI.dll") {
    using B = TavroEngine::UI::GraphicRaycaster::BlockingObjects;
    // Names are paired with values by hand, so an enumerator added to BlockingObjects needs an
    // entry here to be known by name.
    klass.EnumValue("None", B::None).EnumValue("TwoD", B::TwoD).EnumValue("ThreeD", B::ThreeD).EnumValue("All", B::All);
}
