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

#define TAVRO_UI_HANDLER(Interface, Method, Data)                                                                   \
    class Interface : public virtual IEventSystemHandler {                                                           \
    public:                                                                                                          \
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
// The components of `go` (active in the hierarchy) that are enabled behaviours, or other components.
void GetCandidates(const Obj<GameObject>& go, System::Collections::Generic::List<Obj<Component>>& results);
[[noreturn]] void ThrowInvalidType(const BaseEventData* data, const char* expected);
void LogException(std::exception_ptr exception);
void LogWrongHandler(const char* expected, Component* received);
} // namespace ExecuteEventsDetail

class ExecuteEvents {
public:
    template <class T> using EventFunction = void (*)(T* handler, const Ref<BaseEventData>& eventData);

    // `data` as a T; an argument error when it is not one.
    template <class T> static Ref<T> ValidateEventData(const Ref<BaseEventData>& data, const char* expected) {
        if (data == nullptr)
            throw System::NullReferenceException();
        T* typed = dynamic_cast<T*>(data.Get());
        if (typed == nullptr)
            ExecuteEventsDetail::ThrowInvalidType(data.Get(), expected);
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
        GetEventList<T>(go, *handlers);
        const bool any = handlers->Count() > 0;
        HandlerListPool().Release(handlers);
        return any;
    }

    template <class T>
    static bool Execute(const Obj<GameObject>& target, const Ref<BaseEventData>& eventData, EventFunction<T> functor) {
        Ref<HandlerList> handlers = HandlerListPool().Get();
        GetEventList<T>(target, *handlers);
        const int32_t count = handlers->Count();
        for (int32_t i = 0; i < count; ++i) {
            // A handler may destroy a later one: those are skipped rather than called through a stale pointer.
            const Obj<Component>& component = (*handlers)[i];
            T* handler = component ? dynamic_cast<T*>(component.Get()) : nullptr;
            if (handler == nullptr)
                continue;
            try {
                functor(handler, eventData);
            } catch (...) {
                ExecuteEventsDetail::LogException(std::current_exception());
            }
        }
        HandlerListPool().Release(handlers);
        return count > 0;
    }

    template <class T>
    static Obj<GameObject> ExecuteHierarchy(const Obj<GameObject>& root, const Ref<BaseEventData>& eventData,
                                            EventFunction<T> callbackFunction) {
        std::vector<Obj<GameObject>> chain;
        GetEventChain(root, chain);
        for (const Obj<GameObject>& go : chain)
            if (Execute<T>(go, eventData, callbackFunction))
                return go;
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

    static void GetEventChain(const Obj<GameObject>& root, std::vector<Obj<GameObject>>& chain);

    // The enabled components of `go` (active in the hierarchy) that implement T, appended to `results` in component
    // order.
    template <class T> static void GetEventList(const Obj<GameObject>& go, HandlerList& results) {
        Ref<HandlerList> candidates = UI::ComponentListPool::Get();
        ExecuteEventsDetail::GetCandidates(go, *candidates);
        for (int32_t i = 0; i < candidates->Count(); ++i)
            if (dynamic_cast<T*>((*candidates)[i].Get()) != nullptr)
                results.Add((*candidates)[i]);
        UI::ComponentListPool::Release(candidates);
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
};

} // namespace TavroEngine::EventSystems
