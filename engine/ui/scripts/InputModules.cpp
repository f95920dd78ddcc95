/*
 * Turns raw mouse, touch and axis input into UI events sent to scene objects through
 * ExecuteEvents. For each pointer, a module fills a PointerEventData with position, delta and the
 * object found by raycast, then passes it through press, hover and drag handling in that order.
 * Those event objects stay in m_PointerData, keyed by pointer id, so a press, hover or drag begun
 * in one frame can be finished in a later one. StandaloneInputModule adds keyboard and axis
 * navigation for the selected object, while TouchInputModule reads fingers or imitates one with
 * the left mouse button. Modules register with the EventSystem on their own object, which must be
 * present before they are enabled.
 */
#include "engine/ui/scripts/InputModules.h"

#include "engine/script/api/Input.h"
#include "engine/script/api/Mathf.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::EventSystems {

namespace {
// Shared by the four class registrations at the end.
const char* const kInputModuleAssembly = "TavroEngine.UI.dll";
// Presses on the same object closer together than this (unscaled seconds) count up the click count.
constexpr float kDoubleClickWindow = 0.3f;
// Input reports the mouse as a Vector3; pointer data is two-dimensional, so z is dropped here.
Vector2 MousePosition2D() {
    const Vector3 p = Input::mousePosition();
    return Vector2(p.x, p.y);
}
} // namespace

// ---- BaseInputModule --------------------------------------------------------------------------------------------

void BaseInputModule::OnEnable() {
    // Dereferenced without a test: the RequireComponent attribute registered for this class is
    // what ties the module to an object with an EventSystem.
    m_EventSystem = GetComponent<EventSystem>();
    m_EventSystem->UpdateModules();
}

void BaseInputModule::OnDisable() {
    // The event system may be gone first when the whole object is torn down.
    if (EventSystem* system = m_EventSystem.Get())
        system->UpdateModules();
}

// The base condition for being chosen. The derived modules call it first and then look for actual
// input.
bool BaseInputModule::ShouldActivateModule() { return enabled() && gameObject()->activeInHierarchy(); }

// Takes the first hit that still has a game object, so the order of the list decides which object
// wins. With no such hit the result is a default RaycastResult.
RaycastResult BaseInputModule::FindFirstRaycast(const RaycastResultList& candidates) {
    for (const RaycastResult& candidate : candidates)
        if (candidate.m_GameObject)
            return candidate;
    return RaycastResult();
}

// Reduces a stick vector to one of four directions. With deadZone 0.6, (0.5, 0.3) has squared
// length 0.34, below 0.36, and gives None; (0.5, 0.4) reaches 0.41 and gives Right. An exact
// diagonal such as (1, 1) falls to the vertical axis and gives Up. The dead zone must be above
// zero for a zero vector to give None.
MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    if (Mathf::Abs(x) > Mathf::Abs(y))
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// Finds the nearest shared ancestor by testing each ancestor of g1, starting from g1 itself,
// against the whole parent chain of g2. An object counts as its own ancestor, so a parent and its
// child yield the parent. Null when either input is null or the two sit in separate hierarchies.
Obj<GameObject> BaseInputModule::FindCommonRoot(const Obj<GameObject>& g1, const Obj<GameObject>& g2) {
    if (!g1 || !g2)
        return nullptr;
    for (Obj<Transform> t1 = g1->transform(); t1; t1 = t1->parent())
        for (Obj<Transform> t2 = g2->transform(); t2; t2 = t2->parent())
            if (t1 == t2)
                return t1->gameObject();
    return nullptr;
}

// Moves the hover from the recorded pointerEnter to a new target, telling just the objects whose
// hover state changes. Going from Panel/A to Panel/B sends exit to A and enter to B, while Panel,
// the common root, gets neither. Going from a child to its own parent sends one exit and no enter.
void BaseInputModule::HandlePointerExitAndEnter(const Ref<PointerEventData>& currentPointerData,
                                                const Obj<GameObject>& newEnterTarget) {
    if (currentPointerData->pointerEnter == newEnterTarget)
        return;
    // Found before handlers run, so both loops stop at the same object. A null root, as when the
    // new target is null, lets the exit loop climb to the top of the hierarchy.
    const Obj<GameObject> root = FindCommonRoot(currentPointerData->pointerEnter, newEnterTarget);
    const Ref<BaseEventData> data(currentPointerData.Get());
    if (currentPointerData->pointerEnter) {
        for (Obj<Transform> t = currentPointerData->pointerEnter->transform(); t; t = t->parent()) {
            if (root && t->gameObject() == root)
                break;
            ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(), data, ExecuteEvents::pointerExitHandler());
        }
    }
    if (newEnterTarget) {
        for (Obj<Transform> t = newEnterTarget->transform(); t; t = t->parent()) {
            if (t->gameObject() == root)
                break;
            ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), data, ExecuteEvents::pointerEnterHandler());
        }
    }
    // Recorded last, so exit and enter handlers still see the previous pointerEnter in the event
    // data.
    currentPointerData->pointerEnter = newEnterTarget;
}

// Reuses one event object per module, created on first use. The next call overwrites it, so
// callers must read its result, such as used(), before asking again.
Ref<AxisEventData> BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (m_AxisEventData == nullptr)
        m_AxisEventData = MakeRef<AxisEventData>(m_EventSystem.Get());
    m_AxisEventData->Reset();
    m_AxisEventData->moveVector = Vector2(x, y);
    m_AxisEventData->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return m_AxisEventData;
}

// Shares a single object in the same way as GetAxisEventData: results must be read before the next
// call.
Ref<BaseEventData> BaseInputModule::GetBaseEventData() {
    if (m_BaseEventData == nullptr)
        m_BaseEventData = MakeRef<BaseEventData>(m_EventSystem.Get());
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

// ---- PointerInputModule -----------------------------------------------------------------------------------------

bool PointerInputModule::MouseState::AnyPressesThisFrame() const {
    for (const ButtonState& b : m_TrackedButtons)
        if (b.eventData.PressedThisFrame())
            return true;
    return false;
}
bool PointerInputModule::MouseState::AnyReleasesThisFrame() const {
    for (const ButtonState& b : m_TrackedButtons)
        if (b.eventData.ReleasedThisFrame())
            return true;
    return false;
}
// Looks the button up and, when it is not tracked yet, adds an entry for it. Later frames then
// update that entry instead of adding duplicates.
PointerInputModule::ButtonState& PointerInputModule::MouseState::GetButtonState(InputButton button) {
    for (ButtonState& b : m_TrackedButtons)
        if (b.button == button)
            return b;
    m_TrackedButtons.push_back(ButtonState{button, MouseButtonEventData()});
    return m_TrackedButtons.back();
}
void PointerInputModule::MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton,
                                                    const Ref<PointerEventData>& data) {
    ButtonState& state = GetButtonState(button);
    state.eventData.buttonState = stateForMouseButton;
    state.eventData.buttonData = data;
}

// Returns true only when a new entry was made. False means either that the entry was found or that
// it is absent and create was off, so in the second case callers must check data for null.
bool PointerInputModule::GetPointerData(int32_t id, Ref<PointerEventData>& data, bool create) {
    auto it = m_PointerData.find(id);
    if (it != m_PointerData.end()) {
        data = it->second;
        return false;
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    data = MakeRef<PointerEventData>(m_EventSystem.Get());
    data->pointerId = id;
    m_PointerData[id] = data;
    return true;
}

void PointerInputModule::RemovePointerData(const Ref<PointerEventData>& data) { m_PointerData.erase(data->pointerId); }

// A lookup without side effects: an unknown id gives null instead of a new entry.
Ref<PointerEventData> PointerInputModule::GetLastPointerEventData(int32_t id) {
    Ref<PointerEventData> data;
    GetPointerData(id, data, false);
    return data;
}

// Refreshes the stored event data for one finger and reports whether it went down or up. Both
// flags can be true at once, for example when a finger is first seen in the Ended phase.
Ref<PointerEventData> PointerInputModule::GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released) {
    Ref<PointerEventData> data;
    const bool created = GetPointerData(input.fingerId(), data, true);
    data->Reset();
    // A finger with no stored data counts as pressed whatever its phase, so one first seen while
    // already moving still gets a full press before its drag or release.
    pressed = created || input.phase() == TouchPhase::Began;
    released = input.phase() == TouchPhase::Canceled || input.phase() == TouchPhase::Ended;
    if (created)
        data->position = input.position();
    // Must run before position is overwritten, as it needs the previous value. From (100, 200) to
    // (104, 197) the delta is (4, -3); on a press it is zero.
    data->delta = pressed ? Vector2(0, 0) : input.position() - data->position;
    data->position = input.position();
    data->button = InputButton::Left;
    m_EventSystem->RaycastAll(data, m_RaycastResultCache);
    data->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    // The result list is a member reused by each raycast, so it is emptied as soon as the first
    // hit has been copied out.
    m_RaycastResultCache.clear();
    return data;
}

// Builds this frame's state for three buttons from one mouse position. The raycast is done once,
// for the left button, and its result is copied to the other two.
PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData() {
    Ref<PointerEventData> left;
    const bool created = GetPointerData(kMouseLeftId, left, true);
    left->Reset();
    const Vector2 mouse = MousePosition2D();
    // A new entry has no earlier position, so it is seeded with the current one to make the first
    // delta zero.
    if (created)
        left->position = mouse;
    left->delta = mouse - left->position;
    left->position = mouse;
    const Vector3 scroll = Input::mouseScrollDelta();
    left->scrollDelta = Vector2(scroll.x, scroll.y);
    left->button = InputButton::Left;
    m_EventSystem->RaycastAll(left, m_RaycastResultCache);
    left->pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    m_RaycastResultCache.clear();

    Ref<PointerEventData> right, middle;
    GetPointerData(kMouseRightId, right, true);
    // The copy must precede setting the button and must follow the raycast above, or right and
    // middle would carry the previous frame's hit.
    CopyFromTo(*left, *right);
    right->button = InputButton::Right;
    GetPointerData(kMouseMiddleId, middle, true);
    CopyFromTo(*left, *middle);
    middle->button = InputButton::Middle;

    m_MouseState.SetButtonState(InputButton::Left, StateForMouseButton(0), left);
    m_MouseState.SetButtonState(InputButton::Right, StateForMouseButton(1), right);
    m_MouseState.SetButtonState(InputButton::Middle, StateForMouseButton(2), middle);
    return m_MouseState;
}

// Copies just what the buttons have in common: location, scroll, hit and hover. Press position,
// pressed object and drag target are left alone, because each button tracks its own press across
// frames.
void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}

PointerInputModule::FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId) {
    const bool down = Input::GetMouseButtonDown(buttonId);
    const bool up = Input::GetMouseButtonUp(buttonId);
    // Tested first, since a click that starts and ends within one frame would otherwise be
    // reported as Pressed alone and its release lost.
    if (down && up)
        return FramePressState::PressedAndReleased;
    if (down)
        return FramePressState::Pressed;
    if (up)
        return FramePressState::Released;
    return FramePressState::NotChanged;
}

// Compares squared distances, and reaching the threshold exactly is enough. With threshold 5, a
// move from (10, 10) to (13, 14) gives 9 + 16 = 25 and starts the drag; (13, 13) gives 18 and does
// not.
bool PointerInputModule::ShouldStartDrag(const Vector2& pressPos, const Vector2& currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold)
        return true;
    const Vector2 d = pressPos - currentPos;
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void PointerInputModule::ProcessMove(const Ref<PointerEventData>& pointerEvent) {
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.m_GameObject);
}

// Starts a drag once the pointer has gone far enough, then sends a drag event on each later call
// in which the pointer moved. A pointer held still sends nothing, but dragging stays set until
// ProcessPress handles the release.
void PointerInputModule::ProcessDrag(const Ref<PointerEventData>& pointerEvent) {
    if (!pointerEvent->IsPointerMoving())
        return;
    const Ref<BaseEventData> data(pointerEvent.Get());
    if (pointerEvent->pointerDrag && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position,
                        float(m_EventSystem->pixelDragThreshold()), pointerEvent->useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(pointerEvent->pointerDrag, data, ExecuteEvents::beginDragHandler());
        pointerEvent->dragging = true;
    }
    // pointerDrag is tested again because the begin-drag handler may have changed it.
    if (pointerEvent->dragging && pointerEvent->pointerDrag) {
        // When the drag belongs to a different object than the press, for example a list dragged
        // by one of its buttons, the press is ended early with a pointer-up and can no longer
        // become a click. If one object takes both, the click stays possible.
        if (!(pointerEvent->pointerPress() == pointerEvent->pointerDrag)) {
            ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent->pointerPress(), data,
                                                      ExecuteEvents::pointerUpHandler());
            pointerEvent->eligibleForClick = false;
            pointerEvent->set_pointerPress(nullptr);
            pointerEvent->rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(pointerEvent->pointerDrag, data, ExecuteEvents::dragHandler());
    }
}

// Answers from the hover recorded by the last processing and does no raycast of its own. An id
// with no stored data, such as a finger already lifted, gives false.
bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId) {
    Ref<PointerEventData> data = GetLastPointerEventData(pointerId);
    return data != nullptr && data->pointerEnter;
}

// Ends the hover of the stored pointers, forgets their press and drag state, and then clears the
// selection.
void PointerInputModule::ClearSelection() {
    const Ref<BaseEventData> baseData = GetBaseEventData();
    // A copy: the exits may run handlers that touch the module.
    const auto pointers = m_PointerData;
    for (const auto& entry : pointers)
        HandlePointerExitAndEnter(entry.second, nullptr);
    m_PointerData.clear();
    // The event system may already be gone when its object is torn down.
    if (EventSystem* system = m_EventSystem.Get())
        system->SetSelectedGameObject(nullptr, baseData);
}

System::String PointerInputModule::ToString() const {
    System::String text = System::String(u"<b>Pointer Input Module of type: </b>") +
                          System::String::FromUTF8(GetScriptClass().fullName) + System::String(u"\n");
    for (const auto& [id, data] : m_PointerData) {
        if (data == nullptr)
            continue;
        text = text + System::String::Format(u"<B>Pointer:</b> {0}\n", id) + data->ToString() + System::String(u"\n");
    }
    return text;
}

// Drops the selection when the press lands on something other than the selected object or its
// children. It selects nothing new; that is left to the handlers of the pressed object.
void PointerInputModule::DeselectIfSelectionChanged(const Obj<GameObject>& currentOverGo,
                                                    const Ref<BaseEventData>& pointerEvent) {
    const Obj<GameObject> handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (!(handler == m_EventSystem->currentSelectedGameObject()))
        m_EventSystem->SetSelectedGameObject(nullptr, pointerEvent);
}

// Handles the press and release of one pointer. Press comes first, so a call with both flags set
// runs a complete down, up and click. With touchRules, hover begins at the press and ends at the
// release, since a finger does not hover; without it, hover outlasts the release.
void PointerInputModule::ProcessPress(const Ref<PointerEventData>& pointerEvent, bool pressed, bool released,
                                      bool touchRules) {
    const Obj<GameObject> currentOverGo = pointerEvent->pointerCurrentRaycast.m_GameObject;
    const Ref<BaseEventData> data(pointerEvent.Get());
    if (pressed) {
        pointerEvent->eligibleForClick = true;
        pointerEvent->delta = Vector2(0, 0);
        pointerEvent->dragging = false;
        // Set back to true on each press and before the potential-drag event below, so a handler
        // of that event can turn the threshold off for this press.
        pointerEvent->useDragThreshold = true;
        pointerEvent->pressPosition = pointerEvent->position;
        pointerEvent->pointerPressRaycast = pointerEvent->pointerCurrentRaycast;
        // Runs before pointer-down is sent, so that a selection made by a pointer-down handler is
        // not cleared again.
        DeselectIfSelectionChanged(currentOverGo, data);
        if (touchRules && !(pointerEvent->pointerEnter == currentOverGo)) {
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
            pointerEvent->pointerEnter = currentOverGo;
        }
        Obj<GameObject> newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOverGo, data, ExecuteEvents::pointerDownHandler());
        // Nothing took the pointer-down, so the object that would take the click becomes the
        // pressed one. Without this, an object that handles clicks alone could not match at
        // release.
        if (!newPressed)
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        const float time = Time::unscaledTime();
        // The gap is measured from the previous press, not from the first. Presses on one object
        // at 1.0, 1.25 and 1.5 seconds count 1, 2, 3; a next one at 2.0 comes 0.5 later and starts
        // again at 1.
        if (newPressed == pointerEvent->lastPress) {
            pointerEvent->clickCount =
                time - pointerEvent->clickTime < kDoubleClickWindow ? pointerEvent->clickCount + 1 : 1;
            pointerEvent->clickTime = time;
        } else {
            pointerEvent->clickCount = 1;
        }
        pointerEvent->set_pointerPress(newPressed);
        pointerEvent->rawPointerPress = currentOverGo;
        pointerEvent->clickTime = time;
        // The drag target is chosen now, but the drag itself waits for ProcessDrag to see enough
        // movement.
        pointerEvent->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (pointerEvent->pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(pointerEvent->pointerDrag, data,
                                                                    ExecuteEvents::initializePotentialDrag());
    }
    if (released) {
        // Goes to the object that was pressed, even if the pointer has since moved elsewhere.
        ExecuteEvents::Execute<IPointerUpHandler>(pointerEvent->pointerPress(), data, ExecuteEvents::pointerUpHandler());
        const Obj<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to be over the same click handler that was pressed, with no
        // drag having cancelled it. Otherwise, if there is a drag target, the object under the
        // pointer is offered a drop.
        if (pointerEvent->pointerPress() == clickHandler && pointerEvent->eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(pointerEvent->pointerPress(), data,
                                                         ExecuteEvents::pointerClickHandler());
        else if (pointerEvent->pointerDrag)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(currentOverGo, data, ExecuteEvents::dropHandler());
        pointerEvent->eligibleForClick = false;
        pointerEvent->set_pointerPress(nullptr);
        pointerEvent->rawPointerPress = nullptr;
        // End-drag follows the drop and is sent while dragging and pointerDrag are still set; both
        // are cleared right after.
        if (pointerEvent->pointerDrag && pointerEvent->dragging)
            ExecuteEvents::Execute<IEndDragHandler>(pointerEvent->pointerDrag, data, ExecuteEvents::endDragHandler());
        pointerEvent->dragging = false;
        pointerEvent->pointerDrag = nullptr;
        if (touchRules) {
            ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(pointerEvent->pointerEnter, data,
                                                                 ExecuteEvents::pointerExitHandler());
            pointerEvent->pointerEnter = nullptr;
        } else if (!(currentOverGo == pointerEvent->pointerEnter)) {
            // Going through null makes the whole old chain exit and the whole new chain enter,
            // including shared ancestors that a direct move would skip.
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

// ---- StandaloneInputModule --------------------------------------------------------------------------------------

void StandaloneInputModule::UpdateModule() {
    // Keeps the last two positions; ShouldActivateModule sees mouse movement only as the
    // difference between them.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = MousePosition2D();
}

bool StandaloneInputModule::IsModuleSupported() { return m_AllowActivationOnMobileDevice || Input::mousePresent(); }

// Asks for activation on submit, cancel, axis input, a left press or mouse movement. Movement has
// no threshold, so a single pixel is enough.
bool StandaloneInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    const Vector2 moved = m_MousePosition - m_LastMousePosition;
    return Input::GetButtonDown(m_SubmitButton) || Input::GetButtonDown(m_CancelButton) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0.0f) ||
           !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0.0f) || moved.x * moved.x + moved.y * moved.y > 0.0f ||
           Input::GetMouseButtonDown(0);
}

void StandaloneInputModule::ActivateModule() {
    BaseInputModule::ActivateModule();
    // Both positions are made equal so that movement from before activation is not counted.
    m_MousePosition = m_LastMousePosition = MousePosition2D();
    Obj<GameObject> toSelect = m_EventSystem->currentSelectedGameObject();
    // An existing selection is kept; the event system's first selected object is just the fallback
    // when there is none.
    if (!toSelect)
        toSelect = m_EventSystem->firstSelectedGameObject();
    m_EventSystem->SetSelectedGameObject(toSelect, GetBaseEventData());
}

// Offers input to the selected object in order: update, move, submit or cancel. Once a step marks
// its event used, the later navigation steps are skipped. Mouse handling runs regardless, also
// when navigation events are switched off.
void StandaloneInputModule::Process() {
    bool used = SendUpdateEventToSelectedObject();
    if (m_EventSystem->sendNavigationEvents()) {
        if (!used)
            used = SendMoveEventToSelectedObject();
        if (!used)
            SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    const Obj<GameObject> selected = m_EventSystem->currentSelectedGameObject();
    if (!selected)
        return false;
    const Ref<BaseEventData> data = GetBaseEventData();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected, data, ExecuteEvents::updateSelectedHandler());
    return data->used();
}

// A fresh button-down on either axis passes at once; a held direction must wait until m_NextAction
// has gone by.
bool StandaloneInputModule::AllowMoveEventProcessing(float time) {
    return Input::GetButtonDown(m_HorizontalAxis) || Input::GetButtonDown(m_VerticalAxis) || m_NextAction < time;
}

// In the frame an axis button goes down, its smallest deflection is widened to a full step. A raw
// x of 0.05 becomes 1 and clears the 0.6 dead zone used for moves, so a quick tap is not lost.
Vector2 StandaloneInputModule::GetRawMoveVector() {
    Vector2 move(Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis));
    if (Input::GetButtonDown(m_HorizontalAxis))
        move.x = move.x < 0 ? -1.0f : (move.x > 0 ? 1.0f : 0.0f);
    if (Input::GetButtonDown(m_VerticalAxis))
        move.y = move.y < 0 ? -1.0f : (move.y > 0 ? 1.0f : 0.0f);
    return move;
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    const float time = Time::unscaledTime();
    if (!AllowMoveEventProcessing(time))
        return false;
    const Vector2 move = GetRawMoveVector();
    const Ref<AxisEventData> axis = GetAxisEventData(move.x, move.y, 0.6f);
    // Tests the vector and not moveDir, so a small deflection such as (0.3, 0) is still sent, with
    // direction None.
    if (!Mathf::Approximately(axis->moveVector.x, 0.0f) || !Mathf::Approximately(axis->moveVector.y, 0.0f))
        ExecuteEvents::Execute<IMoveHandler>(m_EventSystem->currentSelectedGameObject(), Ref<BaseEventData>(axis.Get()),
                                             ExecuteEvents::moveHandler());
    // Sets the repeat rate for held input: at 10 actions per second the next move may come 0.1
    // seconds later. The wait restarts even when no move was sent.
    m_NextAction = time + 1.0f / m_InputActionsPerSecond;
    return axis->used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    if (!m_EventSystem->currentSelectedGameObject())
        return false;
    // Submit and cancel share this one event, so the return value is true if either handler used
    // it.
    const Ref<BaseEventData> data = GetBaseEventData();
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute<ISubmitHandler>(m_EventSystem->currentSelectedGameObject(), data,
                                               ExecuteEvents::submitHandler());
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute<ICancelHandler>(m_EventSystem->currentSelectedGameObject(), data,
                                               ExecuteEvents::cancelHandler());
    return data->used();
}

bool StandaloneInputModule::UseMouse(bool pressed, bool released, const PointerEventData& pointerData) {
    return pressed || released || pointerData.IsPointerMoving() || pointerData.IsScrolling();
}

void StandaloneInputModule::ProcessMousePress(const MouseButtonEventData& data) {
    ProcessPress(data.buttonData, data.PressedThisFrame(), data.ReleasedThisFrame(), false);
}

// Runs the three buttons through press and drag in turn. Hover is handled for the left button
// alone, as all three share one position and would otherwise repeat the enter and exit events.
void StandaloneInputModule::ProcessMouseEvent() {
    MouseState& mouse = GetMousePointerEventData();
    const bool pressed = mouse.AnyPressesThisFrame();
    const bool released = mouse.AnyReleasesThisFrame();
    const MouseButtonEventData left = mouse.GetButtonState(InputButton::Left).eventData;
    // With no press, release, movement or scroll the frame ends here, so hover is not updated
    // while the mouse rests, even if objects move beneath it.
    if (!UseMouse(pressed, released, *left.buttonData))
        return;
    ProcessMousePress(left);
    ProcessMove(left.buttonData);
    ProcessDrag(left.buttonData);
    const MouseButtonEventData right = mouse.GetButtonState(InputButton::Right).eventData;
    ProcessMousePress(right);
    ProcessDrag(right.buttonData);
    const MouseButtonEventData middle = mouse.GetButtonState(InputButton::Middle).eventData;
    ProcessMousePress(middle);
    ProcessDrag(middle.buttonData);
    const Vector2 scroll = left.buttonData->scrollDelta;
    if (!Mathf::Approximately(scroll.x * scroll.x + scroll.y * scroll.y, 0.0f)) {
        // Looks for the scroll handler starting from the object under the pointer, so scrolling
        // over a child reaches a scrollable parent.
        const Obj<GameObject> target =
            ExecuteEvents::GetEventHandler<IScrollHandler>(left.buttonData->pointerCurrentRaycast.m_GameObject);
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(target, Ref<BaseEventData>(left.buttonData.Get()),
                                                        ExecuteEvents::scrollHandler());
    }
}

// ---- TouchInputModule -------------------------------------------------------------------------------------------

void TouchInputModule::UpdateModule() {
    // Used by the faked path of ShouldActivateModule; real touches are judged by their phase
    // instead.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = MousePosition2D();
}

bool TouchInputModule::UseFakeInput() const { return !Input::touchSupported(); }

bool TouchInputModule::IsModuleSupported() { return m_AllowActivationOnStandalone || Input::touchSupported(); }

bool TouchInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    if (UseFakeInput()) {
        const Vector2 moved = m_MousePosition - m_LastMousePosition;
        return Input::GetMouseButtonDown(0) || moved.x * moved.x + moved.y * moved.y > 0.0f;
    }
    // One finger that is down is enough. Ended and Canceled touches do not count, so lifting a
    // finger cannot activate the module.
    for (int32_t i = 0; i < Input::touchCount(); ++i) {
        const TouchPhase phase = Input::GetTouch(i).phase();
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return true;
    }
    return false;
}

System::String TouchInputModule::ToString() const {
    const bool fake = UseFakeInput();
    System::String text(fake ? u"Input: Faked\n" : u"Input: Touch\n");
    // Faked input uses a single pointer, stored under the left mouse id, so just that entry is
    // printed.
    if (fake) {
        auto it = m_PointerData.find(kMouseLeftId);
        if (it != m_PointerData.end() && it->second != nullptr)
            text = text + it->second->ToString() + System::String(u"\n");
        return text;
    }
    for (const auto& [id, data] : m_PointerData)
        text = text + System::String::Format(u"[{0}, {1}]\n", id, data != nullptr ? data->ToString() : System::String(u""));
    return text;
}

void TouchInputModule::Process() {
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

// Treats the left mouse button as one finger. Move and drag run only while the button is held,
// because a finger that is not touching has no position to hover with.
void TouchInputModule::FakeTouches() {
    MouseState& mouse = GetMousePointerEventData();
    const MouseButtonEventData left = mouse.GetButtonState(InputButton::Left).eventData;
    if (left.PressedThisFrame())
        left.buttonData->delta = Vector2(0, 0);
    ProcessTouchPress(left.buttonData, left.PressedThisFrame(), left.ReleasedThisFrame());
    if (Input::GetMouseButton(0)) {
        ProcessMove(left.buttonData);
        ProcessDrag(left.buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents() {
    const int32_t count = Input::touchCount();
    for (int32_t i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        bool pressed = false, released = false;
        const Ref<PointerEventData> data = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(data, pressed, released);
        if (!released) {
            ProcessMove(data);
            ProcessDrag(data);
        } else {
            // Removed after the release has been handled. If the same finger id comes back later,
            // it gets new data and therefore counts as a new press.
            RemovePointerData(data);
        }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(BaseInputModule, "TavroEngine.EventSystems", kInputModuleAssembly) {
    klass.ClassAttribute("TavroEngine.RequireComponent", {ScriptValue::FromType(&EventSystem::StaticClass())});
}
TAVRO_REGISTER_SCRIPT_CLASS(PointerInputModule, "TavroEngine.EventSystems", kInputModuleAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(StandaloneInputModule, "TavroEngine.EventSystems", kInputModuleAssembly) {
    // Only settings are registered as serialized fields; the repeat timer and mouse positions are
    // runtime state and are left out.
    klass.Field<&StandaloneInputModule::m_HorizontalAxis>().Attribute("TavroEngine.SerializeField");
    klass.Field<&StandaloneInputModule::m_VerticalAxis>().Attribute("TavroEngine.SerializeField");
    klass.Field<&StandaloneInputModule::m_SubmitButton>().Attribute("TavroEngine.SerializeField");
    klass.Field<&StandaloneInputModule::m_CancelButton>().Attribute("TavroEngine.SerializeField");
    klass.Field<&StandaloneInputModule::m_InputActionsPerSecond>()
        .Attribute("TavroEngine.SerializeField");
    klass.Field<&StandaloneInputModule::m_AllowActivationOnMobileDevice>()
        .Attribute("TavroEngine.SerializeField");
}
TAVRO_REGISTER_SCRIPT_CLASS(TouchInputModule, "TavroEngine.EventSystems", kInputModuleAssembly) {
    klass.Field<&TouchInputModule::m_AllowActivationOnStandalone>()
        .Attribute("TavroEngine.SerializeField");
}

} // namespace TavroEngine::EventSystems
