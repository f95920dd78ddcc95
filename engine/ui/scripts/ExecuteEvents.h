#pragma once

#include <vector>

#include "engine/script/api/Transform.h"
#include "engine/ui/scripts/EventData.h"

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
void GetCandidates(const Obj<GameObject>& go, std::vector<Obj<Component>>& results);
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

    template <class T> static bool CanHandleEvent(const Obj<GameObject>& go) {
        std::vector<T*> handlers;
        GetEventList<T>(go, handlers);
        return !handlers.empty();
    }

    template <class T>
    static bool Execute(const Obj<GameObject>& target, const Ref<BaseEventData>& eventData, EventFunction<T> functor) {
        std::vector<T*> handlers;
        std::vector<Obj<Component>> keepAlive;
        GetEventList<T>(target, handlers, &keepAlive);
        for (size_t i = 0; i < handlers.size(); ++i) {
            // A handler may destroy a later one: those are skipped rather than called through a stale pointer.
            if (!keepAlive[i])
                continue;
            try {
                functor(handlers[i], eventData);
            } catch (...) {
                ExecuteEventsDetail::LogException(std::current_exception());
            }
        }
        return !handlers.empty();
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

    template <class T>
    static void GetEventList(const Obj<GameObject>& go, std::vector<T*>& results,
                             std::vector<Obj<Component>>* components = nullptr) {
        std::vector<Obj<Component>> candidates;
        ExecuteEventsDetail::GetCandidates(go, candidates);
        for (const Obj<Component>& c : candidates) {
            if (T* handler = dynamic_cast<T*>(c.Get())) {
                results.push_back(handler);
                if (components != nullptr)
                    components->push_back(c);
            }
        }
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
