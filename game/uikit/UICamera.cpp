/*
 * Polls touches, mouse, keys and controller each frame and turns them into named messages on game
 * objects. For a pointer, Raycast finds the object under it, then ProcessTouch compares that with
 * the pointer's earlier state and sends press, drag, click and drop messages through Notify. The
 * pointer state is static and shared by the event cameras, so currentTouch, currentScheme and
 * currentCamera must be set before ProcessTouch runs, and receivers can read them during a
 * message. Selection requested through SetSelection is delivered later, by a coroutine at the end
 * of the frame.
 */
#include "game/uikit/UICamera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/Collider.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Physics2D.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/uikit/LoomDebug.h"
#include "game/uikit/LoomTools.h"
#include "game/uikit/RealTime.h"
#include "game/uikit/UIPanel.h"
#include "game/uikit/UIRect.h"
#include "game/uikit/UIRoot.h"
#include "game/uikit/UIWidget.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClass.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_TYPE(UICamera::ControlScheme, "", "UICamera/ControlScheme", "Tovrin1.dll") {
    klass.EnumValue("Mouse", UICamera::ControlScheme::Mouse);
    klass.EnumValue("Touch", UICamera::ControlScheme::Touch);
    klass.EnumValue("Controller", UICamera::ControlScheme::Controller);
}
TAVRO_REGISTER_SCRIPT_TYPE(UICamera::ClickNotification, "", "UICamera/ClickNotification", "Tovrin1.dll") {
    klass.EnumValue("None", UICamera::ClickNotification::None);
    klass.EnumValue("Always", UICamera::ClickNotification::Always);
    klass.EnumValue("BasedOnDelta", UICamera::ClickNotification::BasedOnDelta);
}
TAVRO_REGISTER_SCRIPT_TYPE(UICamera::EventType, "", "UICamera/EventType", "Tovrin1.dll") {
    klass.EnumValue("World_3D", UICamera::EventType::World_3D);
    klass.EnumValue("UI_3D", UICamera::EventType::UI_3D);
    klass.EnumValue("World_2D", UICamera::EventType::World_2D);
    klass.EnumValue("UI_2D", UICamera::EventType::UI_2D);
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(UICamera::DepthEntry, "", "UICamera/DepthEntry", "Tovrin1.dll") {
    klass.Fields<&UICamera::DepthEntry::depth, &UICamera::DepthEntry::hit, &UICamera::DepthEntry::point,
                 &UICamera::DepthEntry::go>();
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(UICamera::MouseOrTouch, "", "UICamera/MouseOrTouch", "Tovrin1.dll") {}

TAVRO_REGISTER_SCRIPT_CLASS(UICamera, "", "Tovrin1.dll") {
    klass.Fields<&UICamera::eventType, &UICamera::eventReceiverMask, &UICamera::debug, &UICamera::useMouse,
                 &UICamera::useTouch, &UICamera::allowMultiTouch, &UICamera::useKeyboard, &UICamera::useController,
                 &UICamera::stickyTooltip, &UICamera::tooltipDelay, &UICamera::mouseDragThreshold,
                 &UICamera::mouseClickThreshold, &UICamera::touchDragThreshold, &UICamera::touchClickThreshold,
                 &UICamera::rangeDistance, &UICamera::scrollAxisName, &UICamera::verticalAxisName,
                 &UICamera::horizontalAxisName, &UICamera::submitKey0, &UICamera::submitKey1, &UICamera::cancelKey0,
                 &UICamera::cancelKey1>();
}

// Event names are made once: delivery runs for every pointer every frame.
#define UICAMERA_EVENT(name)                                                                                           \
    ([]() -> const System::String& {                                                                                   \
        static const System::String text(u"" #name);                                                                   \
        return text;                                                                                                   \
    }())

namespace {

// The text field's class, when the program has one: selecting an object that carries it gives the input focus.
const ScriptClass* UICameraInputFieldClass() {
    // The registry is searched on the first call only and the answer is kept, even a null one, so
    // a class registered later is not noticed.
    static const ScriptClass* klass = GetScriptClassRegistry().Find("Tovrin1.dll", "", "UIInput");
    return klass;
}

} // namespace

// ---- static state -------------------------------------------------------------------------------------------------

BetterList<Obj<UICamera>> UICamera::list;
UICamera::OnScreenResize UICamera::onScreenResize;
UICamera::OnCustomInput UICamera::onCustomInput;
bool UICamera::showTooltips = true;
TavroEngine::Vector2 UICamera::lastTouchPosition;
TavroEngine::Vector3 UICamera::lastWorldPosition;
TavroEngine::RaycastHit UICamera::lastHit;
Obj<UICamera> UICamera::current;
Obj<TavroEngine::Camera> UICamera::currentCamera;
UICamera::ControlScheme UICamera::currentScheme = ControlScheme::Mouse;
// Mouse buttons 0, 1 and 2 use the ids -1, -2 and -3, and the controller uses -100; touches use
// the finger id, or 1 without multi-touch.
int32_t UICamera::currentTouchID = -1;
TavroEngine::KeyCode UICamera::currentKey = KeyCode::None;
// The pointer whose events are being delivered. The processing methods set it to null when they
// finish, so code outside a message must not count on it.
Ref<UICamera::MouseOrTouch> UICamera::currentTouch;
bool UICamera::inputHasFocus = false;
Obj<TavroEngine::GameObject> UICamera::genericEventHandler;
Obj<TavroEngine::GameObject> UICamera::fallThrough;
Ref<UICamera::MouseOrTouch> UICamera::controller = MakeRef<UICamera::MouseOrTouch>();
bool UICamera::isDragging = false;
Obj<TavroEngine::GameObject> UICamera::hoveredObject;

Obj<TavroEngine::GameObject> UICamera::mCurrentSelection;
// Doubles as the sign that a change is pending: while it is not null, SetSelection only swaps the
// goal.
Obj<TavroEngine::GameObject> UICamera::mNextSelection;
UICamera::ControlScheme UICamera::mNextScheme = ControlScheme::Controller;
// One entry per mouse button, reused from press to press, unlike touch entries, which GetTouch
// creates and RemoveTouch drops.
Ref<UICamera::MouseOrTouch> UICamera::mMouse[3] = {MakeRef<MouseOrTouch>(), MakeRef<MouseOrTouch>(),
                                                   MakeRef<MouseOrTouch>()};
// The object that gets scroll and tooltip messages; hoveredObject, by contrast, is the latest
// raycast result or its fallback.
Obj<TavroEngine::GameObject> UICamera::mHover;
// The time before which controller axes report no further step; both axes share it.
float UICamera::mNextEvent = 0;
Ref<System::Collections::Generic::Dictionary<int32_t, Ref<UICamera::MouseOrTouch>>> UICamera::mTouches =
    MakeRef<System::Collections::Generic::Dictionary<int32_t, Ref<UICamera::MouseOrTouch>>>();
int32_t UICamera::mWidth = 0;
int32_t UICamera::mHeight = 0;
// Scratch entry that Raycast fills and adds to mHits; it carries no meaning between calls.
UICamera::DepthEntry UICamera::mHit;
BetterList<UICamera::DepthEntry> UICamera::mHits;
// The plane z = 0, where the 2D event types look for colliders.
TavroEngine::Plane UICamera::m2DPlane(TavroEngine::Vector3(0, 0, -1), 0.0f);
// Set while a message is being delivered, which makes Notify turn nested calls away.
bool UICamera::mNotifying = false;

// Gives the shared state its initial values again. A new static member that must not carry over
// from one run to the next needs a line here too.
void UICamera::ResetStaticState() {
    list.Clear();
    onScreenResize = nullptr;
    onCustomInput = nullptr;
    showTooltips = true;
    lastTouchPosition = Vector2();
    lastWorldPosition = Vector3();
    lastHit = TavroEngine::RaycastHit();
    current = nullptr;
    currentCamera = nullptr;
    currentScheme = ControlScheme::Mouse;
    currentTouchID = -1;
    currentKey = KeyCode::None;
    currentTouch = nullptr;
    inputHasFocus = false;
    genericEventHandler = nullptr;
    fallThrough = nullptr;
    controller = MakeRef<MouseOrTouch>();
    isDragging = false;
    hoveredObject = nullptr;
    mCurrentSelection = nullptr;
    mNextSelection = nullptr;
    mNextScheme = ControlScheme::Controller;
    // The entries are replaced and not wiped, so a reference kept from before no longer affects
    // the new state.
    for (Ref<MouseOrTouch>& mouse : mMouse)
        mouse = MakeRef<MouseOrTouch>();
    mHover = nullptr;
    mNextEvent = 0;
    mTouches->Clear();
    mWidth = mHeight = 0;
    mHits.Clear();
    mNotifying = false;
}

// ---- registry and queries -----------------------------------------------------------------------------------------

Obj<TavroEngine::Camera> UICamera::cachedCamera() {
    // The lookup is repeated while the result is null, so a Camera component added later is still
    // found.
    if (mCam == nullptr)
        mCam = GetComponent<Camera>();
    return mCam;
}

// The list is sorted by falling camera depth, so the first enabled and active entry is the topmost
// event camera.
Obj<UICamera> UICamera::eventHandler() {
    for (int32_t i = 0; i < list.size; ++i) {
        const Obj<UICamera>& cam = list[i];
        if (cam == nullptr || !cam->enabled() || !LoomTools::GetActive(cam->gameObject()))
            continue;
        return cam;
    }
    return nullptr;
}

Obj<TavroEngine::Camera> UICamera::mainCamera() {
    Obj<UICamera> handler = eventHandler();
    return handler != nullptr ? handler->cachedCamera() : nullptr;
}

Obj<UICamera> UICamera::FindCameraForLayer(int32_t layer) {
    // The shift is unsigned and limited to 0 to 31, which keeps layer 31 well defined. Layer 5
    // gives the mask 32.
    const int32_t layerMask = int32_t(1u << (uint32_t(layer) & 31u));
    for (int32_t i = 0; i < list.size; ++i) {
        const Obj<UICamera>& cam = list[i];
        if (cam == nullptr)
            continue;
        Obj<TavroEngine::Camera> uc = cam->cachedCamera();
        if (uc != nullptr && (uc->cullingMask() & layerMask) != 0)
            return cam;
    }
    return nullptr;
}

// A positive result puts a after b, so depths 0 and 5 end up as 5, 0. Neither entry may be null.
int32_t UICamera::CompareFunc(const Obj<UICamera>& a, const Obj<UICamera>& b) {
    // An event camera without a camera beside it (a misplaced component) sorts as depth 0 instead of throwing.
    const Obj<TavroEngine::Camera> ca = a->cachedCamera(), cb = b->cachedCamera();
    const float da = ca != nullptr ? ca->depth() : 0.0f, db = cb != nullptr ? cb->depth() : 0.0f;
    if (da < db)
        return 1;
    if (da > db)
        return -1;
    return 0;
}

// What counts as highlighted follows the input in use: the hovered object for a mouse, the
// selected one for a controller, and nothing for touch. A null argument matches when nothing is
// hovered or selected.
bool UICamera::IsHighlighted(const Obj<TavroEngine::GameObject>& go) {
    switch (currentScheme) {
    case ControlScheme::Mouse:
        return hoveredObject == go;
    case ControlScheme::Controller:
        return mCurrentSelection == go;
    default:
        return false;
    }
}

// An idle pointer has a null pressed object, so asking about null would answer true; pass a real
// object.
bool UICamera::IsPressed(const Obj<TavroEngine::GameObject>& go) {
    for (const Ref<MouseOrTouch>& mouse : mMouse)
        if (mouse->pressed == go)
            return true;
    for (const auto& entry : *mTouches)
        if (entry.Value->pressed == go)
            return true;
    return controller->pressed == go;
}

// Counts pressed pointers of every kind and not just fingers: one finger and the left mouse button
// held together give 2.
int32_t UICamera::touchCount() {
    int32_t count = 0;
    for (const auto& entry : *mTouches)
        if (entry.Value->pressed != nullptr)
            ++count;
    for (const Ref<MouseOrTouch>& mouse : mMouse)
        if (mouse->pressed != nullptr)
            ++count;
    if (controller->pressed != nullptr)
        ++count;
    return count;
}

// ProcessTouch fills dragged at the press, before any movement, so a press that has not become a
// drag is counted as well.
int32_t UICamera::dragCount() {
    int32_t count = 0;
    for (const auto& entry : *mTouches)
        if (entry.Value->dragged != nullptr)
            ++count;
    for (const Ref<MouseOrTouch>& mouse : mMouse)
        if (mouse->dragged != nullptr)
            ++count;
    if (controller->dragged != nullptr)
        ++count;
    return count;
}

// Useful during an event, when camera and pointer are both set; otherwise a default ray comes
// back.
TavroEngine::Ray UICamera::currentRay() {
    if (currentCamera != nullptr && currentTouch != nullptr)
        return currentCamera->ScreenPointToRay(Vector3(currentTouch->pos.x, currentTouch->pos.y, 0));
    return TavroEngine::Ray();
}

// A wrong index raises the script runtime's exception and never reads outside the three entries.
Ref<UICamera::MouseOrTouch> UICamera::GetMouse(int32_t button) {
    if (button < 0 || button > 2)
        System::ThrowScriptException("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
    return mMouse[button];
}

// Negative ids map to mouse buttons: -1 gives index 0 and -3 gives index 2. The controller's -100
// would become index 99 and throw, so it must not be passed here. An unknown id from 0 upward
// creates an entry.
Ref<UICamera::MouseOrTouch> UICamera::GetTouch(int32_t id) {
    if (id < 0)
        return GetMouse(-id - 1);
    Ref<MouseOrTouch> touch;
    if (mTouches->TryGetValue(id, touch))
        return touch;
    touch = MakeRef<MouseOrTouch>();
    // Makes ProcessTouches treat the first sight of this id as a press, even if the platform does
    // not report the Began phase.
    touch->touchBegan = true;
    mTouches->Add(id, touch);
    return touch;
}

// Only the table's reference goes away. ProcessTouches still writes to the entry afterwards
// through currentTouch.
void UICamera::RemoveTouch(int32_t id) {
    mTouches->Remove(id);
}

// ---- raycast ------------------------------------------------------------------------------------------------------

int32_t UICamera::CompareDepthEntries(const DepthEntry& a, const DepthEntry& b) {
    // Highest depth first; the list's sort keeps equal depths in the physics order.
    if (a.depth < b.depth)
        return 1;
    if (a.depth > b.depth)
        return -1;
    return 0;
}

// A widget decides by its own visibility and its optional hit test. An object without a widget is
// refused only when the UIRect found through its parents is practically transparent, with an alpha
// below 0.001.
bool UICamera::PassesWidgetFilter(const Obj<TavroEngine::GameObject>& go, const TavroEngine::Vector3& worldPoint) {
    if (Obj<UIWidget> w = go->GetComponent<UIWidget>()) {
        if (!w->isVisible())
            return false;
        return !w->hitCheck || w->hitCheck(worldPoint);
    }
    Obj<UIRect> rect = LoomTools::FindInParents<UIRect>(go);
    return rect == nullptr || rect->finalAlpha >= 0.001f;
}

// An object that belongs to no panel counts as visible.
bool UICamera::IsVisible(const TavroEngine::Vector3& worldPoint, const Obj<TavroEngine::GameObject>& go) {
    // The point must lie inside the clip area of every panel from the object's up to the outermost.
    for (Obj<UIPanel> panel = LoomTools::FindInParents<UIPanel>(go); panel != nullptr; panel = panel->parentPanel())
        if (!panel->IsVisible(worldPoint))
            return false;
    return true;
}

// Tries the cameras from the highest depth down and stops at the first hit, leaving the result in
// hoveredObject, lastWorldPosition and, for 3D types, lastHit. On false hoveredObject keeps its
// old value, so callers must put in their own fallback, and currentCamera is whichever camera was
// tried last.
bool UICamera::Raycast(const TavroEngine::Vector3& inPos) {
    for (int32_t i = 0; i < list.size; ++i) {
        Obj<UICamera> cam = list[i];
        if (cam == nullptr || !cam->enabled() || !LoomTools::GetActive(cam->gameObject()))
            continue;
        currentCamera = cam->cachedCamera();
        if (currentCamera == nullptr)
            continue;
        const Vector3 pos = currentCamera->ScreenToViewportPoint(inPos);
        // Comparisons with NaN are false, so the range test below would let such a position
        // through.
        if (std::isnan(pos.x) || std::isnan(pos.y))
            continue;
        // Viewport coordinates run from 0 to 1; a pointer outside this camera's rectangle is left
        // to the next camera.
        if (pos.x < 0 || pos.x > 1 || pos.y < 0 || pos.y > 1)
            continue;
        const TavroEngine::Ray ray = currentCamera->ScreenPointToRay(inPos);
        // A layer counts only if the camera draws it and also accepts events from it.
        const int32_t mask = currentCamera->cullingMask() & int32_t(cam->eventReceiverMask);
        // A range of zero or less means the whole view depth: clip planes at 0.5 and 100 give
        // 99.5.
        const float dist = cam->rangeDistance > 0 ? cam->rangeDistance
                                                  : currentCamera->farClipPlane() - currentCamera->nearClipPlane();

        // World types take the single collider that physics reports and apply neither the widget
        // filter nor the panel clipping.
        if (cam->eventType == EventType::World_3D) {
            if (TavroEngine::Physics::Raycast(ray, lastHit, dist, mask)) {
                lastWorldPosition = lastHit.point();
                hoveredObject = lastHit.collider()->gameObject();
                return true;
            }
            continue;
        }
        if (cam->eventType == EventType::UI_3D) {
            Ref<System::Array<TavroEngine::RaycastHit>> hits = TavroEngine::Physics::RaycastAll(ray, dist, mask);
            const int32_t count = hits != nullptr ? hits->Length() : 0;
            // With several hits the widget depth decides and not the distance along the ray, so
            // the candidates are collected and sorted first.
            if (count > 1) {
                for (int32_t b = 0; b < count; ++b) {
                    const TavroEngine::RaycastHit& hit = (*hits)[b];
                    if (hit.collider() == nullptr)
                        continue;
                    mHit.go = hit.collider()->gameObject();
                    if (!PassesWidgetFilter(mHit.go, hit.point()))
                        continue;
                    mHit.depth = LoomTools::CalculateRaycastDepth(mHit.go);
                    // INT32_MAX would sort ahead of every other depth, so such an entry is left
                    // out.
                    if (mHit.depth == INT32_MAX)
                        continue;
                    mHit.hit = hit;
                    mHit.point = hit.point();
                    mHits.Add(mHit);
                }
                mHits.Sort(&UICamera::CompareDepthEntries);
                for (int32_t b = 0; b < mHits.size; ++b) {
                    const DepthEntry& entry = mHits[b];
                    // Clipping is tested only now, from the top entry down, so the walk through
                    // the parent panels stops at the first visible hit.
                    if (IsVisible(entry)) {
                        lastHit = entry.hit;
                        hoveredObject = entry.go;
                        lastWorldPosition = entry.point;
                        // The entry is a reference into this list, so its values have to be copied
                        // out before the list is cleared.
                        mHits.Clear();
                        return true;
                    }
                }
                mHits.Clear();
            } else if (count == 1) {
                // A lone hit needs no ordering, so its depth is not computed, but the filter and
                // the clipping still apply.
                const TavroEngine::RaycastHit& hit = (*hits)[0];
                Obj<GameObject> go = hit.collider() != nullptr ? hit.collider()->gameObject() : nullptr;
                if (go != nullptr && PassesWidgetFilter(go, hit.point()) && IsVisible(hit.point(), go)) {
                    lastHit = hit;
                    lastWorldPosition = hit.point();
                    hoveredObject = go;
                    return true;
                }
            }
            continue;
        }
        if (cam->eventType == EventType::World_2D || cam->eventType == EventType::UI_2D) {
            float enter = 0;
            // A ray that does not reach the plane, for example one parallel to it, finds nothing
            // in 2D.
            if (!m2DPlane.Raycast(ray, enter))
                continue;
            const Vector3 point = ray.GetPoint(enter);
            if (cam->eventType == EventType::World_2D) {
                Obj<TavroEngine::Collider2D> c2d =
                    TavroEngine::Physics2D::OverlapPoint(Vector2(point.x, point.y), mask);
                if (c2d != nullptr) {
                    lastWorldPosition = point;
                    hoveredObject = c2d->gameObject();
                    return true;
                }
                continue;
            }
            // Stored before the search because the filters below test this point; it therefore
            // changes even when no collider is found.
            lastWorldPosition = point;
            Ref<System::Array<Obj<TavroEngine::Collider2D>>> hits =
                TavroEngine::Physics2D::OverlapPointAll(Vector2(point.x, point.y), mask);
            const int32_t count = hits != nullptr ? hits->Length() : 0;
            if (count > 1) {
                for (int32_t b = 0; b < count; ++b) {
                    const Obj<TavroEngine::Collider2D>& collider = (*hits)[b];
                    if (collider == nullptr)
                        continue;
                    mHit.go = collider->gameObject();
                    if (!PassesWidgetFilter(mHit.go, lastWorldPosition))
                        continue;
                    mHit.depth = LoomTools::CalculateRaycastDepth(mHit.go);
                    if (mHit.depth == INT32_MAX)
                        continue;
                    mHit.point = lastWorldPosition; // its hit carries nothing meaningful in 2D
                    mHits.Add(mHit);
                }
                mHits.Sort(&UICamera::CompareDepthEntries);
                for (int32_t b = 0; b < mHits.size; ++b) {
                    const DepthEntry& entry = mHits[b];
                    if (IsVisible(entry)) {
                        // The 2D types leave lastHit alone, so it still describes the latest 3D
                        // hit.
                        hoveredObject = entry.go;
                        mHits.Clear();
                        return true;
                    }
                }
                mHits.Clear();
            } else if (count == 1) {
                Obj<GameObject> go = (*hits)[0] != nullptr ? (*hits)[0]->gameObject() : nullptr;
                if (go != nullptr && PassesWidgetFilter(go, lastWorldPosition) && IsVisible(lastWorldPosition, go)) {
                    hoveredObject = go;
                    return true;
                }
            }
        }
    }
    return false;
}

// ---- delivery -----------------------------------------------------------------------------------------------------

void UICamera::Notify(const Obj<TavroEngine::GameObject>& go, const System::String& funcName,
                      const Ref<System::Object>& obj) {
    // A message raised from inside a receiver is dropped and not queued. Work that has to send
    // messages of its own must wait until delivery is over, as ChangeSelection does.
    if (mNotifying)
        return;
    mNotifying = true;
    // When the target is not active, the generic handler does not hear the event either.
    if (LoomTools::GetActive(go)) {
        if (obj != nullptr)
            go->SendMessage(funcName, obj, TavroEngine::SendMessageOptions::DontRequireReceiver);
        else
            go->SendMessage(funcName, TavroEngine::SendMessageOptions::DontRequireReceiver);
        // Without the second test a generic handler that is itself the target would hear the event
        // twice.
        if (genericEventHandler != nullptr && genericEventHandler != go) {
            if (obj != nullptr)
                genericEventHandler->SendMessage(funcName, obj, TavroEngine::SendMessageOptions::DontRequireReceiver);
            else
                genericEventHandler->SendMessage(funcName, TavroEngine::SendMessageOptions::DontRequireReceiver);
        }
    }
    mNotifying = false;
}

// ---- press, drag, click and selection -----------------------------------------------------------------------------

void UICamera::ProcessTouch(bool pressed, bool unpressed) {
    // The caller has already filled in the pointer's current and last objects and its delta, and
    // has chosen the scheme.
    MouseOrTouch& touch = *currentTouch;
    const bool isMouse = currentScheme == ControlScheme::Mouse;
    // Both thresholds are squared to compare with sqrMagnitude, which saves a square root. A
    // threshold of 4 becomes 16, and a movement of (3, 3) exceeds it with 18.
    const float drag = isMouse ? mouseDragThreshold * mouseDragThreshold : touchDragThreshold * touchDragThreshold;
    const float click = isMouse ? mouseClickThreshold * mouseClickThreshold : touchClickThreshold * touchClickThreshold;

    if (pressed) {
        if (mTooltip != nullptr)
            ShowTooltip(false);
        touch.pressStarted = true;
        // Ends an earlier press that never saw its release, before the pointer takes on the new
        // object.
        Notify(touch.pressed, UICAMERA_EVENT(OnPress), false);
        touch.pressed = touch.current;
        touch.dragged = touch.current;
        // Set before the press message goes out, so a receiver can change it and the change lasts.
        touch.clickNotification = ClickNotification::BasedOnDelta;
        touch.totalDelta = Vector2();
        touch.dragStarted = false;
        Notify(touch.pressed, UICAMERA_EVENT(OnPress), true);
        if (touch.pressed != mCurrentSelection) {
            if (mTooltip != nullptr)
                ShowTooltip(false);
            // isMouse was read before this switch, so the thresholds in this call still belong to
            // the pointer's own scheme.
            currentScheme = ControlScheme::Touch;
            set_selectedObject(touch.pressed);
        }
    } else if (touch.pressed != nullptr &&
               ((touch.delta.x != 0 || touch.delta.y != 0) || touch.current != touch.last)) {
        // Movement is summed from the press on, so a slow drag gets there too: ten steps of 1
        // along x give 10, or 100 squared.
        touch.totalDelta = touch.totalDelta + touch.delta;
        const float mag = touch.totalDelta.sqrMagnitude();
        bool justStarted = false;
        if (!touch.dragStarted && touch.last != touch.current) {
            // Leaving the pressed object before the threshold starts the drag at once.
            touch.dragStarted = true;
            // The first OnDrag carries the whole movement since the press, so the dragged object
            // does not trail behind by the distance already covered.
            touch.delta = touch.totalDelta;
            isDragging = true;
            Notify(touch.dragged, UICAMERA_EVENT(OnDragStart));
            // The old object is told first that the drag is over it. The block below then sends it
            // OnDragOut and the new object OnDragOver, so the two messages come in pairs.
            Notify(touch.last, UICAMERA_EVENT(OnDragOver), touch.dragged);
            isDragging = false;
        } else if (!touch.dragStarted && drag < mag) {
            justStarted = true;
            touch.dragStarted = true;
            touch.delta = touch.totalDelta;
        }
        if (touch.dragStarted) {
            if (mTooltip != nullptr)
                ShowTooltip(false);
            isDragging = true;
            // Read before the messages go out: a click that was ruled out earlier stays ruled out,
            // whatever a receiver sets meanwhile.
            const bool isDisabled = touch.clickNotification == ClickNotification::None;
            if (justStarted) {
                Notify(touch.dragged, UICAMERA_EVENT(OnDragStart));
                Notify(touch.current, UICAMERA_EVENT(OnDragOver), touch.dragged);
            } else if (touch.last != touch.current) {
                Notify(touch.last, UICAMERA_EVENT(OnDragOut), touch.dragged);
                Notify(touch.current, UICAMERA_EVENT(OnDragOver), touch.dragged);
            }
            Notify(touch.dragged, UICAMERA_EVENT(OnDrag), touch.delta);
            // Keeps last at the object that heard OnDragOver, so a release sends its OnDragOut to
            // the right place.
            touch.last = touch.current;
            isDragging = false;
            // Under BasedOnDelta the click is lost once a drag has moved farther than the click
            // threshold, and moving back does not restore it.
            if (isDisabled)
                touch.clickNotification = ClickNotification::None;
            else if (touch.clickNotification == ClickNotification::BasedOnDelta && click < mag)
                touch.clickNotification = ClickNotification::None;
        }
    }

    if (unpressed) {
        touch.pressStarted = false;
        if (mTooltip != nullptr)
            ShowTooltip(false);
        if (touch.pressed != nullptr) {
            if (touch.dragStarted) {
                Notify(touch.last, UICAMERA_EVENT(OnDragOut), touch.dragged);
                Notify(touch.dragged, UICAMERA_EVENT(OnDragEnd));
            }
            // The release comes before hover, select and click, so a button has left its pressed
            // look by the time its click handler runs.
            Notify(touch.pressed, UICAMERA_EVENT(OnPress), false);
            // A mouse still points at something after the release, unlike a finger, so the object
            // under it is told that it is hovered.
            if (isMouse)
                Notify(touch.current, UICAMERA_EVENT(OnHover), true);
            mHover = touch.current;
            // The release selects if it ends on the object where the press began. For mouse and
            // touch it also does so if the movement stayed under the drag threshold and clicking
            // is still allowed.
            if (touch.dragged == touch.current ||
                (currentScheme != ControlScheme::Controller && touch.clickNotification != ClickNotification::None &&
                 touch.totalDelta.sqrMagnitude() < drag)) {
                if (touch.pressed != mCurrentSelection) {
                    mNextSelection = nullptr;
                    mCurrentSelection = touch.pressed;
                    Notify(touch.pressed, UICAMERA_EVENT(OnSelect), true);
                } else {
                    mNextSelection = nullptr;
                    mCurrentSelection = touch.pressed;
                }
                // The click is stricter than the selection: a release that slipped onto a
                // neighbour may select the pressed object but does not click it.
                if (touch.clickNotification != ClickNotification::None && touch.pressed == touch.current) {
                    const float time = RealTime::time();
                    Notify(touch.pressed, UICAMERA_EVENT(OnClick));
                    // A click less than 0.35 seconds after the previous one is also a double
                    // click, sent after its own OnClick. Clicks at 10.0 and 10.3 qualify, clicks
                    // at 10.0 and 10.4 do not, and three quick ones give two double clicks.
                    if (touch.clickTime + 0.35f > time)
                        Notify(touch.pressed, UICAMERA_EVENT(OnDoubleClick));
                    touch.clickTime = time;
                }
            } else if (touch.dragStarted) {
                // Reached only when a drag ends away from its own object; the receiver gets the
                // dragged object as the argument.
                Notify(touch.current, UICAMERA_EVENT(OnDrop), touch.dragged);
            }
        }
        // Cleared after the last message, so receivers of OnClick and OnDrop can still read the
        // pressed and dragged objects.
        touch.dragStarted = false;
        touch.pressed = nullptr;
        touch.dragged = nullptr;
    }
}

void UICamera::SetSelection(const Obj<TavroEngine::GameObject>& go, ControlScheme scheme) {
    // A change is waiting already, and its coroutine reads mNextSelection only when it resumes, so
    // replacing the goal is enough.
    if (mNextSelection != nullptr) {
        mNextSelection = go;
        return;
    }
    if (mCurrentSelection == go)
        return;
    mNextSelection = go;
    mNextScheme = scheme;
    if (list.size > 0) {
        // The coroutine runs on a camera that draws the object's layer, since that camera becomes
        // currentCamera during OnSelect. Clearing the selection needs no particular camera.
        Obj<UICamera> cam = go != nullptr ? FindCameraForLayer(go->layer()) : list[0];
        if (cam != nullptr)
            cam->StartCoroutine(cam->ChangeSelection());
    }
}

IEnumerator UICamera::ChangeSelection() {
    // The request may come from inside a message, where Notify would drop the select events, so
    // delivery waits for the end of the frame.
    co_yield TavroEngine::WaitForEndOfFrame();
    // The old object hears that it lost the selection while mCurrentSelection still names it.
    Notify(mCurrentSelection, UICAMERA_EVENT(OnSelect), false);
    mCurrentSelection = mNextSelection;
    mNextSelection = nullptr;
    if (mCurrentSelection != nullptr) {
        current = Obj<UICamera>(this);
        currentCamera = cachedCamera();
        currentScheme = mNextScheme;
        const ScriptClass* inputClass = UICameraInputFieldClass();
        // Worked out before OnSelect goes out, so receivers see the right focus state. Without a
        // text field class it is false.
        inputHasFocus = inputClass != nullptr && mCurrentSelection->GetComponent(inputClass) != nullptr;
        Notify(mCurrentSelection, UICAMERA_EVENT(OnSelect), true);
        current = nullptr;
    } else {
        inputHasFocus = false;
    }
}

// Stops the waiting timer in either case. When hiding, the message has to go out before mTooltip,
// its receiver, is forgotten.
void UICamera::ShowTooltip(bool val) {
    mTooltipTime = 0;
    Notify(mTooltip, UICAMERA_EVENT(OnTooltip), val);
    if (!val)
        mTooltip = nullptr;
}

// ---- start-up and the screen size ---------------------------------------------------------------------------------

void UICamera::Awake() {
    // Recorded here so that LateUpdate reports only changes made after start-up.
    mWidth = TavroEngine::Screen::width();
    mHeight = TavroEngine::Screen::height();
    using TavroEngine::RuntimePlatform;
    const RuntimePlatform platform = TavroEngine::Application::platform();
    // On these platforms the input switches configured on the component are overridden: phones get
    // touch and no mouse, consoles get the controller alone. Elsewhere the configured values
    // stand.
    if (platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer ||
        platform == RuntimePlatform::WP8Player || platform == RuntimePlatform::BB10Player) {
        useMouse = false;
        useTouch = true;
        if (platform == RuntimePlatform::IPhonePlayer) {
            useKeyboard = false;
            useController = false;
        }
    } else if (platform == RuntimePlatform::PS3 || platform == RuntimePlatform::XBOX360) {
        useMouse = false;
        useTouch = false;
        useKeyboard = false;
        useController = true;
    }
    // Starting from the real mouse position keeps the first frame from seeing a large jump as
    // movement.
    const Vector3 mouse = Input::mousePosition();
    mMouse[0]->pos = Vector2(mouse.x, mouse.y);
    for (int i = 1; i < 3; ++i) {
        mMouse[i]->pos = mMouse[0]->pos;
        mMouse[i]->lastPos = mMouse[0]->pos;
    }
    lastTouchPosition = mMouse[0]->pos;
}

void UICamera::OnEnable() {
    list.Add(Obj<UICamera>(this));
    // Sorting happens only here, so a camera depth changed later has no effect on the order until
    // an event camera is next enabled.
    list.Sort(&UICamera::CompareFunc);
}

void UICamera::OnDisable() {
    list.Remove(Obj<UICamera>(this));
}

void UICamera::Start() {
    Obj<TavroEngine::Camera> cam = cachedCamera();
    if (cam != nullptr) {
        if (eventType != EventType::World_3D &&
            cam->transparencySortMode() != TavroEngine::TransparencySortMode::Orthographic)
            cam->set_transparencySortMode(TavroEngine::TransparencySortMode::Orthographic);
        // In play mode the engine's own mouse messages are switched off for this camera, because
        // this class delivers its events itself.
        if (TavroEngine::Application::isPlaying())
            cam->set_eventMask(0);
    }
    if (handlesEvents())
        LoomDebug::set_debugRaycast(debug);
}

void UICamera::LateUpdate() {
    if (!handlesEvents())
        return;
    const int32_t w = TavroEngine::Screen::width();
    const int32_t h = TavroEngine::Screen::height();
    if (w != mWidth || h != mHeight) {
        // The new size is stored before anyone is told, so one change is announced once.
        mWidth = w;
        mHeight = h;
        // Every root and everything below it re-anchors before the resize listeners run.
        UIRoot::Broadcast(UICAMERA_EVENT(UpdateAnchors));
        if (onScreenResize)
            onScreenResize();
    }
}

// ---- input polling and the frame loop -----------------------------------------------------------------------------

void UICamera::Update() {
    // One camera polls on behalf of the others; otherwise the same input would be delivered
    // several times.
    if (!handlesEvents())
        return;
    current = Obj<UICamera>(this);
    // With touch and mouse both on, ProcessTouches turns to the mouse itself when no finger is
    // down.
    if (useTouch)
        ProcessTouches();
    else if (useMouse)
        ProcessMouse();
    // Runs after the pointers and before the keys, while current is still set for its listeners.
    if (onCustomInput)
        onCustomInput();
    // For setups with a mouse a cancel key drops the selection. ProcessOthers deals with the same
    // keys separately and reports them to the selected object as Escape.
    if (useMouse && mCurrentSelection != nullptr) {
        if (cancelKey0 != KeyCode::None && Input::GetKeyDown(cancelKey0)) {
            currentScheme = ControlScheme::Controller;
            currentKey = cancelKey0;
            set_selectedObject(nullptr);
        } else if (cancelKey1 != KeyCode::None && Input::GetKeyDown(cancelKey1)) {
            currentScheme = ControlScheme::Controller;
            currentKey = cancelKey1;
            set_selectedObject(nullptr);
        }
    }
    // The selected object can vanish without ChangeSelection running, so the focus flag is cleared
    // here as well.
    if (mCurrentSelection == nullptr)
        inputHasFocus = false;
    if (mCurrentSelection != nullptr)
        ProcessOthers();
    if (useTouch && !useMouse)
        ProcessWheelOverTouches();
    if (useMouse && mHover != nullptr) {
        const float scroll = !System::String::IsNullOrEmpty(scrollAxisName) ? Input::GetAxis(scrollAxisName) : 0.0f;
        if (scroll != 0)
            Notify(mHover, UICAMERA_EVENT(OnScroll), scroll);
        // Zero means that no tooltip is waiting; any other value is the time it falls due, and
        // holding Shift shows it early. ShowTooltip resets the time, so the message goes out once.
        if (showTooltips && mTooltipTime != 0 &&
            (mTooltipTime < RealTime::time() || Input::GetKey(KeyCode::LeftShift) ||
             Input::GetKey(KeyCode::RightShift))) {
            mTooltip = mHover;
            ShowTooltip(true);
        }
    }
    current = nullptr;
}

// The touch scheme hovers nothing, so a desktop mouse wheel there (the phone build in a window) would reach no list:
// when the wheel turns, the object under the pointer (the platform puts the mouse position under the wheel) hears
// "OnScroll" as it would under the mouse scheme. The hovered object is looked up for this event only; the touches'
// own hover state is left as it was.
void UICamera::ProcessWheelOverTouches() {
    const float scroll = !System::String::IsNullOrEmpty(scrollAxisName) ? Input::GetAxis(scrollAxisName) : 0.0f;
    if (scroll == 0)
        return;
    // Raycast overwrites both of these, so they are saved here and put back before the message
    // goes out.
    const Obj<TavroEngine::GameObject> hovered = hoveredObject;
    const Obj<TavroEngine::Camera> camera = currentCamera;
    const Vector3 mouse = Input::mousePosition();
    const Obj<TavroEngine::GameObject> target = Raycast(Vector3(mouse.x, mouse.y, 0)) ? hoveredObject : fallThrough;
    hoveredObject = hovered;
    currentCamera = camera;
    if (target != nullptr)
        Notify(target, UICAMERA_EVENT(OnScroll), scroll);
}

// Steps 6 to 8 of a touch: what is under it, and the camera its events use.
void UICamera::ProcessPointerAfterRaycast(bool pressed) {
    MouseOrTouch& touch = *currentTouch;
    // When nothing is hit the event goes to fallThrough, and failing that to the generic handler,
    // so current may still be null if neither is set.
    if (!Raycast(Vector3(touch.pos.x, touch.pos.y, 0)))
        hoveredObject = fallThrough;
    if (hoveredObject == nullptr)
        hoveredObject = genericEventHandler;
    touch.last = touch.current;
    touch.current = hoveredObject;
    lastTouchPosition = touch.pos;
    // The camera of the press is kept for the whole gesture, so a drag that strays into another
    // camera's area is still measured by the same one.
    if (pressed)
        touch.pressedCam = currentCamera;
    else if (touch.pressed != nullptr)
        currentCamera = touch.pressedCam;
}

void UICamera::ProcessTouches() {
    currentScheme = ControlScheme::Touch;
    for (int32_t i = 0; i < Input::touchCount(); ++i) {
        const TavroEngine::Touch touch = Input::GetTouch(i);
        // Without multi-touch the first finger always gets id 1, and the loop stops after it.
        currentTouchID = allowMultiTouch ? touch.fingerId() : 1;
        currentTouch = GetTouch(currentTouchID);
        const bool pressed = touch.phase() == TavroEngine::TouchPhase::Began || currentTouch->touchBegan;
        const bool unpressed =
            touch.phase() == TavroEngine::TouchPhase::Ended || touch.phase() == TavroEngine::TouchPhase::Canceled;
        currentTouch->touchBegan = false;
        // A new touch has no earlier position worth comparing, so its movement starts at zero.
        currentTouch->delta = pressed ? Vector2() : touch.position() - currentTouch->pos;
        currentTouch->pos = touch.position();
        ProcessPointerAfterRaycast(pressed);
        // The previous tap's entry was removed on release together with its clickTime. Setting the
        // time to now for a repeated tap makes its release pass the double-click test.
        if (touch.tapCount() > 1)
            currentTouch->clickTime = RealTime::time();
        ProcessTouch(pressed, unpressed);
        if (unpressed)
            RemoveTouch(currentTouchID);
        currentTouch->last = nullptr;
        currentTouch = nullptr;
        if (!allowMultiTouch)
            break;
    }
    // With no finger on the screen the mouse takes over, if it is in use.
    if (Input::touchCount() == 0 && useMouse)
        ProcessMouse();
}

// Sends the left mouse button through the touch path, with the first mouse entry standing in as
// touch 1.
void UICamera::ProcessFakeTouches() {
    const bool pressed = Input::GetMouseButtonDown(0);
    const bool unpressed = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    // Nothing happens while the button is up, so this path gives no hover events.
    if (!pressed && !unpressed && !held)
        return;
    currentTouchID = 1;
    currentTouch = mMouse[0];
    currentTouch->touchBegan = pressed;
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pos(mouse.x, mouse.y);
    currentTouch->delta = pressed ? Vector2() : pos - currentTouch->pos;
    currentTouch->pos = pos;
    ProcessPointerAfterRaycast(pressed);
    ProcessTouch(pressed, unpressed);
    if (unpressed)
        RemoveTouch(1);
    currentTouch->last = nullptr;
    currentTouch = nullptr;
}

void UICamera::ProcessMouse() {
    const Vector3 mouse = Input::mousePosition();
    lastTouchPosition = Vector2(mouse.x, mouse.y);
    // The movement has to be taken before the stored position is overwritten.
    mMouse[0]->delta = lastTouchPosition - mMouse[0]->pos;
    mMouse[0]->pos = lastTouchPosition;
    // The limit applies to the squared length, so it stands for about 0.03 pixels and only filters
    // out noise.
    const bool posChanged = mMouse[0]->delta.sqrMagnitude() > 0.001f;
    // The three buttons belong to one pointer, so they share its position and movement.
    for (int i = 1; i < 3; ++i) {
        mMouse[i]->pos = mMouse[0]->pos;
        mMouse[i]->delta = mMouse[0]->delta;
    }

    bool isPressed = false;
    bool justPressed = false;
    // justPressed marks the frame in which a button goes down; isPressed covers that frame and the
    // ones in which it is held.
    for (int i = 0; i < 3; ++i) {
        if (Input::GetMouseButtonDown(i)) {
            currentScheme = ControlScheme::Mouse;
            justPressed = true;
            isPressed = true;
        } else if (Input::GetMouseButton(i)) {
            currentScheme = ControlScheme::Mouse;
            isPressed = true;
        }
    }

    const float now = RealTime::time();
    // A resting mouse is cast again only after 0.02 seconds, which still notices objects that move
    // under it. Movement or a held button casts at once, and in between the former object stands.
    if (isPressed || posChanged || mNextRaycast < now) {
        mNextRaycast = now + 0.02f;
        if (!Raycast(Vector3(lastTouchPosition.x, lastTouchPosition.y, 0)))
            hoveredObject = fallThrough;
        if (hoveredObject == nullptr)
            hoveredObject = genericEventHandler;
        for (const Ref<MouseOrTouch>& m : mMouse)
            m->current = hoveredObject;
    }

    const bool highlightChanged = mMouse[0]->last != mMouse[0]->current;
    if (highlightChanged)
        currentScheme = ControlScheme::Mouse;

    if (isPressed) {
        mTooltipTime = 0;
    } else if (posChanged && (!stickyTooltip || highlightChanged)) {
        // Movement pushes a waiting tooltip back by the full delay. One already on show has a zero
        // timer and is hidden instead.
        if (mTooltipTime != 0)
            mTooltipTime = now + tooltipDelay;
        else if (mTooltip != nullptr)
            ShowTooltip(false);
    }

    // The old object hears its hover end before the buttons are handled, so the message precedes a
    // press on the new one. While a button stays held the hover is left as it is.
    if ((justPressed || !isPressed) && mHover != nullptr && highlightChanged) {
        currentScheme = ControlScheme::Mouse;
        if (mTooltip != nullptr)
            ShowTooltip(false);
        Notify(mHover, UICAMERA_EVENT(OnHover), false);
        mHover = nullptr;
    }

    // ProcessTouch runs for each button even when none changed, because it also turns movement
    // into drags.
    for (int i = 0; i < 3; ++i) {
        const bool down = Input::GetMouseButtonDown(i);
        const bool up = Input::GetMouseButtonUp(i);
        if (down || up)
            currentScheme = ControlScheme::Mouse;
        currentTouch = mMouse[i];
        currentTouchID = -1 - i;
        // Relies on the key codes of the three mouse buttons following one another.
        currentKey = KeyCode(int32_t(KeyCode::Mouse0) + i);
        if (down)
            currentTouch->pressedCam = currentCamera;
        else if (currentTouch->pressed != nullptr)
            currentCamera = currentTouch->pressedCam;
        ProcessTouch(down, up);
        currentKey = KeyCode::None;
    }
    currentTouch = nullptr;

    // The new object hears hover only with no button held and after releases have been handled;
    // its tooltip delay starts at this moment.
    if (!isPressed && highlightChanged) {
        currentScheme = ControlScheme::Mouse;
        mTooltipTime = now + tooltipDelay;
        mHover = mMouse[0]->current;
        Notify(mHover, UICAMERA_EVENT(OnHover), true);
    }
    // last may catch up only now, since the highlight and drag tests above compare it with
    // current.
    mMouse[0]->last = mMouse[0]->current;
    for (int i = 1; i < 3; ++i)
        mMouse[i]->last = mMouse[0]->last;
}

void UICamera::ProcessOthers() {
    currentTouchID = -100;
    currentTouch = controller;
    // Both submit keys feed the same press and release; if both act in one frame, currentKey names
    // the second.
    bool submitKeyDown = false;
    bool submitKeyUp = false;
    if (submitKey0 != KeyCode::None && Input::GetKeyDown(submitKey0)) {
        currentKey = submitKey0;
        submitKeyDown = true;
    }
    if (submitKey1 != KeyCode::None && Input::GetKeyDown(submitKey1)) {
        currentKey = submitKey1;
        submitKeyDown = true;
    }
    if (submitKey0 != KeyCode::None && Input::GetKeyUp(submitKey0)) {
        currentKey = submitKey0;
        submitKeyUp = true;
    }
    if (submitKey1 != KeyCode::None && Input::GetKeyUp(submitKey1)) {
        currentKey = submitKey1;
        submitKeyUp = true;
    }
    if (submitKeyDown || submitKeyUp) {
        currentScheme = ControlScheme::Controller;
        // A controller points at nothing, so the selected object takes the place of the one under
        // a pointer.
        currentTouch->last = currentTouch->current;
        currentTouch->current = mCurrentSelection;
        ProcessTouch(submitKeyDown, submitKeyUp);
        currentTouch->last = nullptr;
    }

    // Keyboard and stick add up, but only the sign is used: +1 and +1 send one OnKey, while +1 and
    // -1 cancel out.
    int32_t vertical = 0;
    int32_t horizontal = 0;
    if (useKeyboard) {
        // With the focus in a text field the letters W, A, S and D are typing, so only the arrow
        // keys steer.
        if (inputHasFocus) {
            vertical += GetDirection(KeyCode::UpArrow, KeyCode::DownArrow);
            horizontal += GetDirection(KeyCode::RightArrow, KeyCode::LeftArrow);
        } else {
            vertical += GetDirection(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
            horizontal += GetDirection(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
        }
    }
    if (useController) {
        if (!System::String::IsNullOrEmpty(verticalAxisName))
            vertical += GetDirection(verticalAxisName);
        if (!System::String::IsNullOrEmpty(horizontalAxisName))
            horizontal += GetDirection(horizontalAxisName);
    }
    if (vertical != 0) {
        currentScheme = ControlScheme::Controller;
        Notify(mCurrentSelection, UICAMERA_EVENT(OnKey), vertical > 0 ? KeyCode::UpArrow : KeyCode::DownArrow);
    }
    if (horizontal != 0) {
        currentScheme = ControlScheme::Controller;
        Notify(mCurrentSelection, UICAMERA_EVENT(OnKey), horizontal > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
    }
    if (useKeyboard && Input::GetKeyDown(KeyCode::Tab)) {
        currentKey = KeyCode::Tab;
        currentScheme = ControlScheme::Controller;
        Notify(mCurrentSelection, UICAMERA_EVENT(OnKey), KeyCode::Tab);
    }
    // Receivers get Escape whichever key is configured, while currentKey names the key that was
    // really pressed.
    if (cancelKey0 != KeyCode::None && Input::GetKeyDown(cancelKey0)) {
        currentKey = cancelKey0;
        currentScheme = ControlScheme::Controller;
        Notify(mCurrentSelection, UICAMERA_EVENT(OnKey), KeyCode::Escape);
    }
    if (cancelKey1 != KeyCode::None && Input::GetKeyDown(cancelKey1)) {
        currentKey = cancelKey1;
        currentScheme = ControlScheme::Controller;
        Notify(mCurrentSelection, UICAMERA_EVENT(OnKey), KeyCode::Escape);
    }
    currentTouch = nullptr;
    currentKey = KeyCode::None;
}

// Only the frame in which a key goes down counts, so holding it does not repeat. If both go down
// together, up wins.
int32_t UICamera::GetDirection(TavroEngine::KeyCode up, TavroEngine::KeyCode down) {
    if (Input::GetKeyDown(up))
        return 1;
    if (Input::GetKeyDown(down))
        return -1;
    return 0;
}

// Two keys for one direction count once: W and the up arrow pressed together still give 1.
int32_t UICamera::GetDirection(TavroEngine::KeyCode up0, TavroEngine::KeyCode up1, TavroEngine::KeyCode down0,
                               TavroEngine::KeyCode down1) {
    if (Input::GetKeyDown(up0) || Input::GetKeyDown(up1))
        return 1;
    if (Input::GetKeyDown(down0) || Input::GetKeyDown(down1))
        return -1;
    return 0;
}

int32_t UICamera::GetDirection(const System::String& axis) {
    const float now = RealTime::time();
    // The wait covers both axes, and the vertical one is asked first, so a diagonal push gives a
    // vertical step only.
    if (mNextEvent >= now || System::String::IsNullOrEmpty(axis))
        return 0;
    const float value = Input::GetAxis(axis);
    if (value > 0.75f) {
        mNextEvent = now + 0.25f;
        return 1;
    }
    if (value < -0.75f) {
        mNextEvent = now + 0.25f;
        return -1;
    }
    return 0;
}

// Ends each open press, because its real release may never arrive around a pause. Setting the
// click notification to None first lets the object hear its release without being clicked.
void UICamera::OnApplicationPause() {
    Ref<MouseOrTouch> prev = currentTouch;
    if (useTouch) {
        // Ids are collected first and removed after the loop, since removing entries while walking
        // the dictionary would upset the iteration.
        std::vector<int32_t> ids;
        for (const auto& entry : *mTouches) {
            if (entry.Value != nullptr && entry.Value->pressed != nullptr) {
                currentTouch = entry.Value;
                currentTouchID = entry.Key;
                currentScheme = ControlScheme::Touch;
                currentTouch->clickNotification = ClickNotification::None;
                ProcessTouch(false, true);
                ids.push_back(entry.Key);
            }
        }
        for (int32_t id : ids)
            RemoveTouch(id);
    }
    if (useMouse) {
        for (int i = 0; i < 3; ++i) {
            if (mMouse[i]->pressed != nullptr) {
                currentTouch = mMouse[i];
                currentTouchID = -1 - i;
                currentKey = KeyCode(int32_t(KeyCode::Mouse0) + i);
                currentScheme = ControlScheme::Mouse;
                currentTouch->clickNotification = ClickNotification::None;
                ProcessTouch(false, true);
            }
        }
    }
    if (useController && controller->pressed != nullptr) {
        currentTouch = controller;
        currentTouchID = -100;
        currentScheme = ControlScheme::Controller;
        // Same set-up as for a submit key in ProcessOthers: the selection is the controller's
        // current object.
        currentTouch->last = currentTouch->current;
        currentTouch->current = mCurrentSelection;
        currentTouch->clickNotification = ClickNotification::None;
        ProcessTouch(false, true);
        currentTouch->last = nullptr;
    }
    // Puts back the pointer that was being processed when the pause came, or null if there was
    // none.
    currentTouch = prev;
}
