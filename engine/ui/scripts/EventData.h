#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Vector2.h"
#include "engine/script/api/Vector3.h"
#include <vector>

#include "platform/runtime/List.h"
#include "platform/runtime/Ref.h"

// The records that travel with canvas UI events: the plain event data every handler gets, the navigation step,
// the state of one pointer (kept across frames by the input modules and updated in place), one raycast hit, and
// the registry of enabled raycasters that the event system asks in turn.
namespace TavroEngine {
class Camera;
}

namespace TavroEngine::EventSystems {

class EventSystem;
class BaseInputModule;
class BaseRaycaster;

// An engine object in a text: its own text form, "null" once destroyed, nothing for no object at all.
template <class T> System::String TextOf(const Obj<T>& object) {
    if (T* live = object.Get())
        return live->ToString();
    return object.GetInstanceID() != 0 ? System::String(u"null") : System::String(u"");
}

enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class BaseEventData : public System::Object {
    TAVRO_SCRIPT_CLASS(BaseEventData, System::Object)

    // Out of line: the event system's handle needs its complete class.
    explicit BaseEventData(EventSystem* eventSystem);

    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool used() const { return m_Used; }
    Obj<BaseInputModule> currentInputModule();
    Obj<GameObject> selectedObject();
    void set_selectedObject(const Obj<GameObject>& value);

protected:
    Obj<EventSystem> m_EventSystem;
    bool m_Used = false;
};

class AxisEventData : public BaseEventData {
    TAVRO_SCRIPT_CLASS(AxisEventData, BaseEventData)

    explicit AxisEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

struct RaycastResult {
    Obj<GameObject> m_GameObject;
    Obj<BaseRaycaster> module;
    float distance = 0.0f;
    float index = 0.0f;
    int32_t depth = 0;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;

    Obj<GameObject> gameObject() const { return m_GameObject; }
    void set_gameObject(const Obj<GameObject>& value) { m_GameObject = value; }
    bool isValid() const;
    void Clear();
    // For a valid result: one without its object or raycaster raises the null-reference exception.
    System::String ToString() const;
};

class PointerEventData : public BaseEventData {
    TAVRO_SCRIPT_CLASS(PointerEventData, BaseEventData)

    enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState : int32_t { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

    explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

private:
    Obj<GameObject> m_PointerPress;

public:
    Obj<GameObject> pointerEnter;
    Obj<GameObject> lastPress;
    Obj<GameObject> rawPointerPress;
    Obj<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    int32_t pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Deprecated, kept for scripts written against the old surface; the UI neither sets nor reads them. Noted in
    // words: g++ warns about a deprecated member at every constructor of its class, so the attribute would warn on
    // each pointer the input modules make.
    // "Use either pointerCurrentRaycast.worldPosition or pointerPressRaycast.worldPosition"
    Vector3 worldPosition;
    // "Use either pointerCurrentRaycast.worldNormal or pointerPressRaycast.worldNormal"
    Vector3 worldNormal;
    float clickTime = 0.0f;
    int32_t clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    Obj<GameObject> pointerPress() const { return m_PointerPress; }
    // A real change moves the old press into lastPress.
    void set_pointerPress(const Obj<GameObject>& value);
    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0.0f; }
    bool IsScrolling() const { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0.0f; }
    Obj<Camera> enterEventCamera();
    Obj<Camera> pressEventCamera();
    System::String ToString() const override;
};

using RaycastResultList = std::vector<RaycastResult>;

// The raycasters in the order they were enabled.
class RaycasterManager {
public:
    static void AddRaycaster(BaseRaycaster* raycaster);
    static void RemoveRaycasters(BaseRaycaster* raycaster);
    static std::vector<Obj<BaseRaycaster>>& GetRaycasters();
};

} // namespace TavroEngine::EventSystems
