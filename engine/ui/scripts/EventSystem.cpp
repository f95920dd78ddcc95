/*
 * Runs one frame of canvas UI input and carries out what follows from it: module choice, selection
 * changes, pointer casts and the hand-over of events to handler interfaces. Update ticks the
 * modules, settles on one and lets it process. SetSelectedGameObject turns a selection change into
 * a deselect and a select event. RaycastAll gathers hits from the shared raycaster list and sorts
 * them with RaycastComparer. Two static values tie this together, the current event system and the
 * raycaster list, and an event system that is not the current one does nothing in Update.
 */
#include "engine/ui/scripts/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/render/api/CameraApi.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Behaviour.h"
#include "engine/script/api/Debug.h"
#include "engine/ui/scripts/InputModules.h"
#include "engine/ui/scripts/Raycasters.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::EventSystems {

BaseEventData::BaseEventData(EventSystem* eventSystem) : m_EventSystem(eventSystem) {}

namespace {
const char* const kEventSystemAssembly = "TavroEngine.UI.dll";
// Function-local static, so the handle exists from the first call on, whichever static initializer
// or component asks first. An empty handle means that no event system is current.
Obj<EventSystem>& CurrentEventSystem() {
    static Obj<EventSystem> s_Current;
    return s_Current;
}
// Sorts larger values first: (5, 3) gives -1, (3, 5) gives 1, equal values give 0. Comparing
// instead of subtracting keeps extreme priorities such as INT32_MIN from overflowing.
int32_t CompareDescending(int32_t lhs, int32_t rhs) { return rhs < lhs ? -1 : (lhs < rhs ? 1 : 0); }
} // namespace


// ---- Event data -------------------------------------------------------------------------------------------------

Obj<BaseInputModule> BaseEventData::currentInputModule() { return m_EventSystem->currentInputModule(); }
// Read from the event system at each call, not stored in the event, so a handler sees a selection
// that changed while the event was under way.
Obj<GameObject> BaseEventData::selectedObject() { return m_EventSystem->currentSelectedGameObject(); }
// Passes this very event on, so the deselect and select handlers receive the same instance, with
// its used flag, as the handler that changed the selection.
void BaseEventData::set_selectedObject(const Obj<GameObject>& value) {
    m_EventSystem->SetSelectedGameObject(value, Ref<BaseEventData>(this));
}

// With A pressed, setting B gives lastPress = A and press = B. Setting B again returns early;
// without that check lastPress would become B and the record of A would be lost. Setting null
// counts as a change and moves B into lastPress.
void PointerEventData::set_pointerPress(const Obj<GameObject>& value) {
    if (m_PointerPress == value)
        return;
    lastPress = m_PointerPress;
    m_PointerPress = value;
}
// Camera of the raycaster behind the current hit. An empty handle comes back when there was no hit
// or its raycaster has been destroyed.
Obj<Camera> PointerEventData::enterEventCamera() {
    BaseRaycaster* module = pointerCurrentRaycast.module.Get();
    return module == nullptr ? Obj<Camera>() : module->eventCamera();
}
// Uses the raycast stored for the press, so the answer does not follow pointerCurrentRaycast when
// the pointer moves over another raycaster's objects.
Obj<Camera> PointerEventData::pressEventCamera() {
    BaseRaycaster* module = pointerPressRaycast.module.Get();
    return module == nullptr ? Obj<Camera>() : module->eventCamera();
}

// Objects go through TextOf, so a destroyed one prints "null" and one that was never set prints
// nothing. The arguments must stay in the order of the placeholders.
System::String PointerEventData::ToString() const {
    return System::String::Format(u"<b>Position</b>: {0}\n<b>delta</b>: {1}\n<b>eligibleForClick</b>: {2}\n"
                                  u"<b>pointerEnter</b>: {3}\n<b>pointerPress</b>: {4}\n"
                                  u"<b>lastPointerPress</b>: {5}\n<b>pointerDrag</b>: {6}\n"
                                  u"<b>Use Drag Threshold</b>: {7}\n",
                                  position.ToString(), delta.ToString(), eligibleForClick, TextOf(pointerEnter),
                                  TextOf(m_PointerPress), TextOf(lastPress), TextOf(pointerDrag), useDragThreshold);
}

System::String RaycastResult::ToString() const {
    GameObject* object = m_GameObject.Get();
    BaseRaycaster* raycaster = module.Get();
    if (object == nullptr || raycaster == nullptr)
        throw System::NullReferenceException();
    // Looks for a camera component on the raycaster's own object, which is not the same question
    // as eventCamera(). Without one the module line stays blank.
    Obj<Camera> camera = raycaster->GetComponent<Camera>();
    return System::String::Format(u"Name: {0}\nmodule: {1}\ndistance: {2}\nindex: {3}\ndepth: {4}\n"
                                  u"worldNormal: {5}\nworldPosition: {6}\nmodule.sortOrderPriority: {7}\n"
                                  u"module.renderOrderPriority: {8}\nsortingLayer: {9}\nsortingOrder: {10}",
                                  object->name(), camera ? camera->ToString() : System::String(u""), distance, index,
                                  depth, worldNormal.ToString(), worldPosition.ToString(),
                                  raycaster->sortOrderPriority(), raycaster->renderOrderPriority(), sortingLayer,
                                  sortingOrder);
}

// Asks the live objects each time, so a stored result turns invalid by itself once its object or
// its raycaster is destroyed.
bool RaycastResult::isValid() const { return module.Get() != nullptr && m_GameObject.Get() != nullptr; }
void RaycastResult::Clear() {
    m_GameObject = nullptr;
    module = nullptr;
    distance = index = 0.0f;
    depth = sortingLayer = sortingOrder = 0;
    worldPosition = Vector3(0, 0, 0);
    // The cleared normal points up and is not zero, so test a cleared result with isValid() and
    // not by its normal.
    worldNormal = Vector3(0, 1, 0);
}

// Hands out the live list itself. Code that calls into raycasters while walking it needs a copy,
// as RaycastAll takes, because enabling or disabling one changes the vector.
std::vector<Obj<BaseRaycaster>>& RaycasterManager::GetRaycasters() {
    static std::vector<Obj<BaseRaycaster>> s_Raycasters;
    return s_Raycasters;
}
// Compares instance IDs, so adding a raycaster twice keeps its first place in the list and it is
// cast only once. The pointer must not be null.
void RaycasterManager::AddRaycaster(BaseRaycaster* raycaster) {
    auto& list = GetRaycasters();
    const int32_t id = raycaster->GetInstanceID();
    if (std::none_of(list.begin(), list.end(), [id](const Obj<BaseRaycaster>& r) { return r.GetInstanceID() == id; }))
        list.push_back(Obj<BaseRaycaster>(raycaster));
}
// Matches by instance ID and keeps the order of those that remain; a raycaster that is not in the
// list changes nothing.
void RaycasterManager::RemoveRaycasters(BaseRaycaster* raycaster) {
    auto& list = GetRaycasters();
    const int32_t id = raycaster->GetInstanceID();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [id](const Obj<BaseRaycaster>& r) { return r.GetInstanceID() == id; }),
               list.end());
}

// ---- Dispatch ---------------------------------------------------------------------------------------------------

namespace ExecuteEventsDetail {
// Appends to results without clearing them. An object that is null, destroyed or inactive in the
// hierarchy adds nothing. The scratch list is borrowed from the pool and must not be used after
// Release.
void GetComponents(const Obj<GameObject>& go, System::Collections::Generic::List<Obj<Component>>& results) {
    GameObject* object = go.Get();
    if (object == nullptr || !object->activeInHierarchy())
        return;
    auto list = UI::ComponentListPool::Get();
    object->GetComponents<Component>(list);
    for (int32_t i = 0; i < list->Count(); ++i)
        if ((*list)[i].Get() != nullptr)
            results.Add((*list)[i]);
    UI::ComponentListPool::Release(list);
}
// A component that is not a Behaviour has no enabled switch, so it can always receive events.
bool IsEnabledOrNotBehaviour(Component* component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        return behaviour->enabled() && behaviour->isActiveAndEnabled();
    return true;
}
void ThrowNullResults() {
    throw System::ArgumentException(System::String(u"Results array is null"), System::String(u"results"));
}
void ThrowInvalidType(const BaseEventData& data, const ScriptClass& expected) {
    throw System::ArgumentException(System::String::FromUTF8("Invalid type: " + data.GetScriptClass().fullName +
                                                             " passed to event expecting " + expected.fullName));
}
void LogException(std::exception_ptr exception) { Debug::LogException(exception); }
// Logs instead of throwing, so the caller carries on. The cast failure becomes the inner exception
// of a message that names first the expected interface, then the class that was found.
void LogWrongHandler(const char* expected, Component& received) {
    const std::exception_ptr failure = std::make_exception_ptr(System::InvalidCastException());
    Debug::LogException(std::make_exception_ptr(System::Exception(
        System::String::Format(u"Type {0} expected {1} received.", System::String::FromUTF8(expected),
                               System::String::FromUTF8(received.GetScriptClass().name)),
        failure)));
}
} // namespace ExecuteEventsDetail

// Lists the object itself first and then each parent up to the top: a label in a button in a
// canvas gives label, button, canvas. The list is cleared even for a null root, so no earlier
// chain can remain in it.
void ExecuteEvents::GetEventChain(const Obj<GameObject>& root, TransformList& eventChain) {
    eventChain.Clear();
    if (!root)
        return;
    for (Obj<Transform> t = root->transform(); t; t = t->parent())
        eventChain.Add(t);
}

// One list shared by every caller. Its contents hold only until the next use, so a handler that
// starts another dispatch through it overwrites the chain.
ExecuteEvents::TransformList& ExecuteEvents::InternalTransformList() {
    static TransformList s_InternalTransformList(30);
    return s_InternalTransformList;
}

// The pointer and move functions check their data type; the selection, submit and cancel functions hand the data
// on as it is, whatever its type (null included).
#define TAVRO_UI_PREBUILT(Property, Interface, Method, Data)                                                         \
    void ExecuteEvents::Execute(Interface* handler, const Ref<BaseEventData>& eventData) {                           \
        handler->Method(ValidateEventData<Data>(eventData));                                                         \
    }                                                                                                                \
    ExecuteEvents::EventFunction<Interface> ExecuteEvents::Property() {                                              \
        return [](Interface* handler, const Ref<BaseEventData>& eventData) { Execute(handler, eventData); };         \
    }
#define TAVRO_UI_PREBUILT_ANY(Property, Interface, Method)                                                           \
    void ExecuteEvents::Execute(Interface* handler, const Ref<BaseEventData>& eventData) {                           \
        handler->Method(eventData);                                                                                  \
    }                                                                                                                \
    ExecuteEvents::EventFunction<Interface> ExecuteEvents::Property() {                                              \
        return [](Interface* handler, const Ref<BaseEventData>& eventData) { Execute(handler, eventData); };         \
    }
// Each entry defines two members: an Execute overload, picked by the handler's interface type, and
// a getter whose function calls that overload. The last argument is the data type that the event
// must have; only move takes AxisEventData, the other checked events take PointerEventData.
TAVRO_UI_PREBUILT(pointerEnterHandler, IPointerEnterHandler, OnPointerEnter, PointerEventData)
TAVRO_UI_PREBUILT(pointerExitHandler, IPointerExitHandler, OnPointerExit, PointerEventData)
TAVRO_UI_PREBUILT(pointerDownHandler, IPointerDownHandler, OnPointerDown, PointerEventData)
TAVRO_UI_PREBUILT(pointerUpHandler, IPointerUpHandler, OnPointerUp, PointerEventData)
TAVRO_UI_PREBUILT(pointerClickHandler, IPointerClickHandler, OnPointerClick, PointerEventData)
TAVRO_UI_PREBUILT(initializePotentialDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
TAVRO_UI_PREBUILT(beginDragHandler, IBeginDragHandler, OnBeginDrag, PointerEventData)
TAVRO_UI_PREBUILT(dragHandler, IDragHandler, OnDrag, PointerEventData)
TAVRO_UI_PREBUILT(endDragHandler, IEndDragHandler, OnEndDrag, PointerEventData)
TAVRO_UI_PREBUILT(dropHandler, IDropHandler, OnDrop, PointerEventData)
TAVRO_UI_PREBUILT(scrollHandler, IScrollHandler, OnScroll, PointerEventData)
TAVRO_UI_PREBUILT_ANY(updateSelectedHandler, IUpdateSelectedHandler, OnUpdateSelected)
TAVRO_UI_PREBUILT_ANY(selectHandler, ISelectHandler, OnSelect)
TAVRO_UI_PREBUILT_ANY(deselectHandler, IDeselectHandler, OnDeselect)
TAVRO_UI_PREBUILT(moveHandler, IMoveHandler, OnMove, AxisEventData)
TAVRO_UI_PREBUILT_ANY(submitHandler, ISubmitHandler, OnSubmit)
TAVRO_UI_PREBUILT_ANY(cancelHandler, ICancelHandler, OnCancel)
#undef TAVRO_UI_PREBUILT
#undef TAVRO_UI_PREBUILT_ANY

// ---- Event system -----------------------------------------------------------------------------------------------

Obj<EventSystem> EventSystem::current() { return CurrentEventSystem(); }
// Only swaps the handle. The previous event system keeps its module and selection, but its Update
// returns at once from then on.
void EventSystem::set_current(const Obj<EventSystem>& value) { CurrentEventSystem() = value; }

// Rebuilds the list from the components on this object, leaving out inactive modules. List order
// is priority, since Update takes the first module that fits. The current module is left as it is,
// even if it is no longer in the list.
void EventSystem::UpdateModules() {
    auto list = MakeRef<System::Collections::Generic::List<Obj<BaseInputModule>>>();
    GetComponents<BaseInputModule>(list);
    m_SystemInputModules.clear();
    for (int32_t i = 0; i < list->Count(); ++i) {
        BaseInputModule* module = (*list)[i].Get();
        if (module != nullptr && module->IsActive())
            m_SystemInputModules.push_back((*list)[i]);
    }
}

// Created on first use and then handed out again for each selection made without an event of its
// own, so a handler should not keep it as the record of one particular change.
Ref<BaseEventData> EventSystem::baseEventDataCache() {
    if (m_DummyData == nullptr)
        m_DummyData = MakeRef<BaseEventData>(this);
    return m_DummyData;
}

void EventSystem::SetSelectedGameObject(const Obj<GameObject>& selected, const Ref<BaseEventData>& pointer) {
    // Handlers run inside this call, so one that selects something from its OnSelect or OnDeselect
    // arrives here again. That request is logged and dropped, even if it names the object already
    // selected, because this test comes before the comparison.
    if (m_SelectionGuard) {
        GameObject* object = selected.Get();
        Debug::LogError(System::String(u"Attempting to select ") +
                        (object != nullptr ? object->ToString() : System::String(u"null")) +
                        System::String(u"while already selecting an object."));
        return;
    }
    m_SelectionGuard = true;
    // Selecting the same object again sends no events; the guard has to be lowered on this path
    // too, or every later selection would be refused.
    if (selected == m_CurrentSelected) {
        m_SelectionGuard = false;
        return;
    }
    // Deselect goes out before the field changes and select after it, so an OnDeselect handler
    // still reads the old object as selected and an OnSelect handler reads the new one.
    ExecuteEvents::Execute<IDeselectHandler>(m_CurrentSelected, pointer, ExecuteEvents::deselectHandler());
    m_CurrentSelected = selected;
    ExecuteEvents::Execute<ISelectHandler>(m_CurrentSelected, pointer, ExecuteEvents::selectHandler());
    m_SelectionGuard = false;
}

// Goes through the keys from strongest to weakest and stops at the first difference. The raycaster
// keys count only between hits of different raycasters; within one raycaster they would always
// tie.
int32_t EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    if (!(lhs.module == rhs.module)) {
        BaseRaycaster* left = lhs.module.Get();
        BaseRaycaster* right = rhs.module.Get();
        // Every hit carries its raycaster: the keys below read both, so a missing one is a null reference.
        if (left == nullptr || right == nullptr)
            throw System::NullReferenceException();
        // Camera depth decides only when both raycasters have a camera. The higher depth comes
        // first: depths 0 and 1 return 1, which puts rhs ahead.
        if (left->eventCamera() && right->eventCamera()) {
            const float leftDepth = left->EventCameraDepth(), rightDepth = right->EventCameraDepth();
            if (leftDepth != rightDepth)
                return leftDepth < rightDepth ? 1 : -1;
        }
        if (int32_t c = CompareDescending(left->sortOrderPriority(), right->sortOrderPriority()))
            return c;
        if (int32_t c = CompareDescending(left->renderOrderPriority(), right->renderOrderPriority()))
            return c;
    }
    // From here on the hit's own values decide, larger first: sorting order 2 against 5 returns 1,
    // so the hit with 5 leads, however near the other one is.
    if (int32_t c = CompareDescending(lhs.sortingLayer, rhs.sortingLayer))
        return c;
    if (int32_t c = CompareDescending(lhs.sortingOrder, rhs.sortingOrder))
        return c;
    if (int32_t c = CompareDescending(lhs.depth, rhs.depth))
        return c;
    // Distance and index run the other way, smaller first, so the nearer hit wins and then the one
    // with the lower index.
    if (lhs.distance != rhs.distance)
        return lhs.distance < rhs.distance ? -1 : 1;
    if (lhs.index != rhs.index)
        return lhs.index < rhs.index ? -1 : 1;
    return 0;
}

void EventSystem::RaycastAll(const Ref<PointerEventData>& eventData, RaycastResultList& raycastResults) {
    raycastResults.clear();
    // A copy: a raycaster enabled or disabled while casting must not invalidate the walk.
    const std::vector<Obj<BaseRaycaster>> raycasters = RaycasterManager::GetRaycasters();
    for (const Obj<BaseRaycaster>& handle : raycasters) {
        BaseRaycaster* raycaster = handle.Get();
        // The copy may hold raycasters that were destroyed or disabled since the walk began, so
        // each is checked just before its turn. One enabled meanwhile waits for the next call.
        if (raycaster == nullptr || !raycaster->IsActive())
            continue;
        raycaster->Raycast(eventData, raycastResults);
    }
    // Stable, so hits that compare equal stay in cast order: by raycaster as enabled, then as each
    // raycaster added them.
    std::stable_sort(raycastResults.begin(), raycastResults.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return RaycastComparer(a, b) < 0; });
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) {
    BaseInputModule* module = m_CurrentInputModule.Get();
    return module != nullptr && module->IsPointerOverGameObject(pointerId);
}

// The first event system enabled becomes current; one enabled later leaves it in place and stays
// idle.
void EventSystem::OnEnable() {
    if (!CurrentEventSystem())
        CurrentEventSystem() = Obj<EventSystem>(this);
}

// The module is deactivated while it is still the current one, then released. The current handle
// is emptied only if it points here, so disabling an idle event system does not disturb the active
// one.
void EventSystem::OnDisable() {
    if (BaseInputModule* module = m_CurrentInputModule.Get()) {
        module->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    if (CurrentEventSystem().Get() == this)
        CurrentEventSystem() = nullptr;
}

System::String EventSystem::ToString() const {
    BaseInputModule* module = m_CurrentInputModule.Get();
    // An engine object's text form: "null" when there is no live selected object.
    GameObject* selected = m_CurrentSelected.Get();
    return System::String(u"<b>Selected:</b>") +
           (selected != nullptr ? selected->ToString() : System::String(u"null")) + System::String(u"\n\n\n") +
           (module != nullptr ? module->ToString() : System::String(u"No module")) + System::String(u"\n");
}

// Every module is updated, not just the current one, so a waiting module can follow the input
// before it is asked whether it should activate. The copy keeps the loop valid if a module causes
// UpdateModules to run.
void EventSystem::TickModules() {
    const std::vector<Obj<BaseInputModule>> modules = m_SystemInputModules;
    for (const Obj<BaseInputModule>& module : modules)
        if (BaseInputModule* m = module.Get())
            m->UpdateModule();
}

// An empty handle deactivates the old module and leaves none current.
void EventSystem::ChangeEventModule(const Obj<BaseInputModule>& module) {
    if (m_CurrentInputModule == module)
        return;
    if (BaseInputModule* old = m_CurrentInputModule.Get())
        old->DeactivateModule();
    if (BaseInputModule* m = module.Get())
        m->ActivateModule();
    // Assigned last, so while both modules run their callbacks currentInputModule() still returns
    // the old one.
    m_CurrentInputModule = module;
}

void EventSystem::Update() {
    if (CurrentEventSystem().Get() != this)
        return;
    TickModules();
    bool changedModule = false;
    // Copied after the tick, so changes that the modules made to the list there already count in
    // this frame.
    const std::vector<Obj<BaseInputModule>> modules = m_SystemInputModules;
    for (const Obj<BaseInputModule>& handle : modules) {
        BaseInputModule* module = handle.Get();
        // The first supported module that wants control wins. With modules A and B and B current,
        // A takes over as soon as it asks. If neither asks, the current one stays.
        if (module != nullptr && module->IsModuleSupported() && module->ShouldActivateModule()) {
            if (!(m_CurrentInputModule == handle)) {
                ChangeEventModule(handle);
                changedModule = true;
            }
            // Stops even when the winner is already current; otherwise a later module that also
            // asks would take over from it.
            break;
        }
    }
    // Reached without a current module only when none asked for control; the first supported one
    // then serves as the default.
    if (!m_CurrentInputModule) {
        for (const Obj<BaseInputModule>& handle : modules) {
            BaseInputModule* module = handle.Get();
            if (module != nullptr && module->IsModuleSupported()) {
                ChangeEventModule(handle);
                changedModule = true;
                break;
            }
        }
    }
    // A module that has just been activated does not process in the same frame; its first Process
    // comes with the next Update that brings no change.
    if (!changedModule)
        if (BaseInputModule* module = m_CurrentInputModule.Get())
            module->Process();
}

TAVRO_REGISTER_SCRIPT_CLASS(EventSystem, "TavroEngine.EventSystems", kEventSystemAssembly) {
    // The attribute carries the field's former name, m_Selected, so data stored under that name
    // can still be matched to it. The current selection and module are not registered here, as
    // they are state of the running system.
    klass.Field<&EventSystem::m_FirstSelected>()
        .Attribute("TavroEngine.SerializeField")
        .Attribute("TavroEngine.Serialization.FormerlySerializedAsAttribute", {ScriptValue::FromString(System::String(u"m_Selected"))});
    klass.Field<&EventSystem::m_sendNavigationEvents>().Attribute("TavroEngine.SerializeField");
    klass.Field<&EventSystem::m_DragThreshold>().Attribute("TavroEngine.SerializeField");
}
// The event data classes are registered without fields. ThrowInvalidType and LogWrongHandler take
// the names in their messages from such class records.
TAVRO_REGISTER_SCRIPT_CLASS(BaseEventData, "TavroEngine.EventSystems", kEventSystemAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(AxisEventData, "TavroEngine.EventSystems", kEventSystemAssembly) {}
TAVRO_REGISTER_SCRIPT_CLASS(PointerEventData, "TavroEngine.EventSystems", kEventSystemAssembly) {}

} // namespace TavroEngine::EventSystems
