#pragma once

#include <vector>

#include "engine/script/api/Transform.h"
#include "engine/ui/scripts/EventData.h"
#include "engine/ui/scripts/ObjectPool.h"

// Event dispatch: a sender names a target game object, the event data and a handler interface; the enabled
// components of that object implementing the interface get the call. ExecuteHierarchy walks up from an object and
// stops at the first one that handled the event. Handler exceptions are logged and delivery goes on.
namespace TavroEngine::EventSystems {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

// Each interface carries its short name for the message about a handler that fails to convert.
#define TAVRO_UI_HANDLER(Interface, Method, Data)                                                                   \
    class Interface : public virtual IEventSystemHandler {                                                           \
    public:                                                                                                          \
        static constexpr const char* kTypeName = #Interface;                                                         \
        virtual void Method(const Ref<Data>& eventData) = 0;                                                         \
    };
TAVRO_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
TAVRO_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
TAVRO_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
TAVRO_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
TAVRO_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
TAVRO_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
TAVRO_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
TAVRO_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
TAVRO_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
TAVRO_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
TAVRO_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
TAVRO_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
TAVRO_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
TAVRO_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
TAVRO_UI_HANDLER(IMoveHandler, OnMove, AxisEventData)
TAVRO_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
TAVRO_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)
#undef TAVRO_UI_HANDLER

namespace ExecuteEventsDetail {
// All components of `go` in component order; nothing when `go` is null or not active in the hierarchy.
void GetComponents(const Obj<GameObject>& go, System::Collections::Generic::List<Obj<Component>>& results);
// A behaviour counts only while both enabled and active-and-enabled; any other component always counts.
bool IsEnabledOrNotBehaviour(Component* component);
// `data`'s run-time type and the expected one, by their full script names.
[[noreturn]] void ThrowInvalidType(const BaseEventData& data, const ScriptClass& expected);
// The argument error of a missing result list: "Results array is null", argument "results".
[[noreturn]] void ThrowNullResults();
void LogException(std::exception_ptr exception);
// "Type {expected} expected {received's short type name} received.", the cast failure as the inner exception.
void LogWrongHandler(const char* expected, Component& received);
} // namespace ExecuteEventsDetail

class ExecuteEvents {
public:
    template <class T> using EventFunction = void (*)(T* handler, const Ref<BaseEventData>& eventData);

    // `data` as a T; an argument error when it is not one (a null `data` is a null-reference error).
    template <class T> static Ref<T> ValidateEventData(const Ref<BaseEventData>& data) {
        if (data == nullptr)
            throw System::NullReferenceException();
        T* typed = dynamic_cast<T*>(data.Get());
        if (typed == nullptr)
            ExecuteEventsDetail::ThrowInvalidType(*data, T::StaticClass());
        return Ref<T>(typed);
    }

    // The handler lists of Execute and CanHandleEvent: taken empty, released emptied, so steady dispatch allocates
    // nothing and a handler may dispatch again from inside its call (each call holds its own list).
    using HandlerList = System::Collections::Generic::List<Obj<Component>>;
    static UI::ObjectPool<HandlerList>& HandlerListPool() {
        static UI::ObjectPool<HandlerList> s_HandlerListPool(nullptr, [](const Ref<HandlerList>& list) { list->Clear(); });
        return s_HandlerListPool;
    }

    template <class T> static bool CanHandleEvent(const Obj<GameObject>& go) {
        Ref<HandlerList> handlers = HandlerListPool().Get();
        GetEventList<T>(go, handlers);
        const bool any = handlers->Count() > 0;
        HandlerListPool().Release(handlers);
        return any;
    }

    template <class T>
    static bool Execute(const Obj<GameObject>& target, const Ref<BaseEventData>& eventData, EventFunction<T> functor) {
        Ref<HandlerList> handlers = HandlerListPool().Get();
        GetEventList<T>(target, handlers);
        const int32_t count = handlers->Count();
        for (int32_t i = 0; i < count; ++i) {
            // A handler may destroy a later one: those are skipped rather than called through a stale pointer.
            Component* component = (*handlers)[i].Get();
            if (component == nullptr)
                continue;
            T* handler = dynamic_cast<T*>(component);
            if (handler == nullptr) {
                ExecuteEventsDetail::LogWrongHandler(T::kTypeName, *component);
                continue;
            }
            try {
                functor(handler, eventData);
            } catch (...) {
                ExecuteEventsDetail::LogException(std::current_exception());
            }
        }
        HandlerListPool().Release(handlers);
        return count > 0;
    }

    // The parent chain lives in one shared list, so steady dispatch allocates nothing. A handler that walks again
    // refills that list, but handlers run only in the step that ends the walk, and that step has already copied
    // the object it returns, so the outer walk reads nothing the nested one wrote.
    template <class T>
    static Obj<GameObject> ExecuteHierarchy(const Obj<GameObject>& root, const Ref<BaseEventData>& eventData,
                                            EventFunction<T> callbackFunction) {
        TransformList& chain = InternalTransformList();
        GetEventChain(root, chain);
        for (int32_t i = 0; i < chain.Count(); ++i) {
            const Obj<GameObject> go = chain[i] ? chain[i]->gameObject() : Obj<GameObject>();
            if (Execute<T>(go, eventData, callbackFunction))
                return go;
        }
        return nullptr;
    }

    template <class T> static Obj<GameObject> GetEventHandler(const Obj<GameObject>& root) {
        if (!root)
            return nullptr;
        for (Obj<Transform> t = root->transform(); t; t = t->parent())
            if (CanHandleEvent<T>(t->gameObject()))
                return t->gameObject();
        return nullptr;
    }

    // `root`'s transform, then its parent and so on to the top; empty for a null root. The list is emptied first.
    using TransformList = System::Collections::Generic::List<Obj<Transform>>;
    static void GetEventChain(const Obj<GameObject>& root, TransformList& eventChain);
    static TransformList& InternalTransformList();

    // Whether `component` implements T and, as a behaviour, is enabled and active-and-enabled.
    template <class T> static bool ShouldSendToComponent(Component* component) {
        return dynamic_cast<T*>(component) != nullptr && ExecuteEventsDetail::IsEnabledOrNotBehaviour(component);
    }

    // The components of `go` (active in the hierarchy) that ShouldSendToComponent accepts, appended to `results` in
    // component order. A null `results` is an argument error: there is nowhere to put them.
    template <class T> static void GetEventList(const Obj<GameObject>& go, const Ref<HandlerList>& results) {
        if (results == nullptr)
            ExecuteEventsDetail::ThrowNullResults();
        Ref<HandlerList> components = UI::ComponentListPool::Get();
        ExecuteEventsDetail::GetComponents(go, *components);
        for (int32_t i = 0; i < components->Count(); ++i)
            if (ShouldSendToComponent<T>((*components)[i].Get()))
                results->Add((*components)[i]);
        UI::ComponentListPool::Release(components);
    }

    // The prebuilt functions, one per handler interface.
    static EventFunction<IPointerEnterHandler> pointerEnterHandler();
    static EventFunction<IPointerExitHandler> pointerExitHandler();
    static EventFunction<IPointerDownHandler> pointerDownHandler();
    static EventFunction<IPointerUpHandler> pointerUpHandler();
    static EventFunction<IPointerClickHandler> pointerClickHandler();
    static EventFunction<IInitializePotentialDragHandler> initializePotentialDrag();
    static EventFunction<IBeginDragHandler> beginDragHandler();
    static EventFunction<IDragHandler> dragHandler();
    static EventFunction<IEndDragHandler> endDragHandler();
    static EventFunction<IDropHandler> dropHandler();
    static EventFunction<IScrollHandler> scrollHandler();
    static EventFunction<IUpdateSelectedHandler> updateSelectedHandler();
    static EventFunction<ISelectHandler> selectHandler();
    static EventFunction<IDeselectHandler> deselectHandler();
    static EventFunction<IMoveHandler> moveHandler();
    static EventFunction<ISubmitHandler> submitHandler();
    static EventFunction<ICancelHandler> cancelHandler();

    // What each prebuilt function calls: the interface's method with the data (checked for the pointer and move
    // handlers).
    static void Execute(IPointerEnterHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IPointerExitHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IPointerDownHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IPointerUpHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IPointerClickHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IInitializePotentialDragHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IBeginDragHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IDragHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IEndDragHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IDropHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IScrollHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IUpdateSelectedHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(ISelectHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IDeselectHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(IMoveHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(ISubmitHandler* handler, const Ref<BaseEventData>& eventData);
    static void Execute(ICancelHandler* handler, const Ref<BaseEventData>& eventData);
};

} // namespace TavroEngine::EventSystems
