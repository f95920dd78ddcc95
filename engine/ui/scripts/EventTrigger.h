#pragma once

#include "engine/script/api/ScriptBehaviour.h"
#include "engine/script/api/events/TavroEvent.h"
#include "engine/ui/scripts/ExecuteEvents.h"

// A component that receives every canvas UI event and forwards each to the callbacks configured for its type, so
// scene data can wire events to script methods without code. It counts as a handler of all seventeen events.
namespace TavroEngine::EventSystems {

enum class EventTriggerType : int32_t {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
    BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16,
};

class EventTrigger : public ScriptBehaviour,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public IUpdateSelectedHandler, public ISelectHandler,
                     public IDeselectHandler, public IMoveHandler, public ISubmitHandler, public ICancelHandler {
    TAVRO_SCRIPT_CLASS(EventTrigger, ScriptBehaviour)

    class TriggerEvent : public Events::TavroEvent<Ref<BaseEventData>> {
        TAVRO_SCRIPT_CLASS(TriggerEvent, TavroEvent<Ref<BaseEventData>>)
    };
    class Entry : public System::Object {
        TAVRO_SCRIPT_CLASS(Entry, System::Object)
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Ref<TriggerEvent> callback = MakeRef<TriggerEvent>();
    };
    using EntryList = System::Collections::Generic::List<Ref<Entry>>;

    // Null until assigned or loaded.
    Ref<EntryList> delegates;

    // Runs the callbacks of every entry of this type, in list order. Entries added by a callback wait for the
    // next event; entries removed by a callback before their turn do not run.
    void Execute(EventTriggerType id, const Ref<BaseEventData>& eventData);

    void OnPointerEnter(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::PointerEnter, d); }
    void OnPointerExit(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::PointerExit, d); }
    void OnDrag(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::Drag, d); }
    void OnDrop(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::Drop, d); }
    void OnPointerDown(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::PointerDown, d); }
    void OnPointerUp(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::PointerUp, d); }
    void OnPointerClick(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::PointerClick, d); }
    void OnSelect(const Ref<BaseEventData>& d) override { Execute(EventTriggerType::Select, d); }
    void OnDeselect(const Ref<BaseEventData>& d) override { Execute(EventTriggerType::Deselect, d); }
    void OnScroll(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::Scroll, d); }
    void OnMove(const Ref<AxisEventData>& d) override { Execute(EventTriggerType::Move, d); }
    void OnUpdateSelected(const Ref<BaseEventData>& d) override { Execute(EventTriggerType::UpdateSelected, d); }
    void OnInitializePotentialDrag(const Ref<PointerEventData>& d) override {
        Execute(EventTriggerType::InitializePotentialDrag, d);
    }
    void OnBeginDrag(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::BeginDrag, d); }
    void OnEndDrag(const Ref<PointerEventData>& d) override { Execute(EventTriggerType::EndDrag, d); }
    void OnSubmit(const Ref<BaseEventData>& d) override { Execute(EventTriggerType::Submit, d); }
    void OnCancel(const Ref<BaseEventData>& d) override { Execute(EventTriggerType::Cancel, d); }
};

} // namespace TavroEngine::EventSystems

TAVRO_DECLARE_SCRIPT_TYPE(TavroEngine::EventSystems::EventTriggerType)
