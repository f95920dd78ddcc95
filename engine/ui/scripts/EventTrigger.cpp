#include "engine/ui/scripts/EventTrigger.h"

#include <vector>

#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine::EventSystems {

void EventTrigger::Execute(EventTriggerType id, const Ref<BaseEventData>& eventData) {
    if (delegates == nullptr)
        return;
    // The walk runs over the entries as they were before the first callback; a callback may add or remove
    // entries (or replace the list), which must neither index past the end nor skip an entry that stays.
    std::vector<Ref<Entry>> snapshot;
    for (int32_t i = 0; i < delegates->Count(); ++i)
        snapshot.push_back((*delegates)[i]);
    for (const Ref<Entry>& entry : snapshot) {
        if (entry == nullptr || entry->eventID != id || entry->callback == nullptr)
            continue;
        const Ref<EntryList> current = delegates;
        if (current == nullptr || !current->Contains(entry))
            continue;
        entry->callback->Invoke(eventData);
    }
}

// The configured entries are stored: each entry's event type and its callback (an event with its listeners).
TAVRO_REGISTER_SCRIPT_CLASS(EventTrigger, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {
    klass.Field<&EventTrigger::delegates>();
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(EventTrigger::TriggerEvent, "TavroEngine.EventSystems", "EventTrigger/TriggerEvent",
                                  "TavroEngine.UI.dll") {
    klass.Flags(kClassSerializable);
}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(EventTrigger::Entry, "TavroEngine.EventSystems", "EventTrigger/Entry", "TavroEngine.UI.dll") {
    klass.Flags(kClassSerializable);
    klass.Field<&EventTrigger::Entry::eventID>();
    klass.Field<&EventTrigger::Entry::callback>();
}

} // namespace TavroEngine::EventSystems

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::EventSystems::EventTriggerType, "TavroEngine.EventSystems", "EventTriggerType",
                           "TavroEngine.UI.dll") {
    using E = TavroEngine::EventSystems::EventTriggerType;
    klass.EnumValue("PointerEnter", E::PointerEnter).EnumValue("PointerExit", E::PointerExit);
    klass.EnumValue("PointerDown", E::PointerDown).EnumValue("PointerUp", E::PointerUp);
    klass.EnumValue("PointerClick", E::PointerClick).EnumValue("Drag", E::Drag).EnumValue("Drop", E::Drop);
    klass.EnumValue("Scroll", E::Scroll).EnumValue("UpdateSelected", E::UpdateSelected).EnumValue("Select", E::Select);
    klass.EnumValue("Deselect", E::Deselect).EnumValue("Move", E::Move);
    klass.EnumValue("InitializePotentialDrag", E::InitializePotentialDrag).EnumValue("BeginDrag", E::BeginDrag);
    klass.EnumValue("EndDrag", E::EndDrag).EnumValue("Submit", E::Submit).EnumValue("Cancel", E::Cancel);
}
