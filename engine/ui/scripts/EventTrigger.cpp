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

TAVRO_REGISTER_SCRIPT_CLASS(EventTrigger, "TavroEngine.EventSystems", "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(EventTrigger::TriggerEvent, "TavroEngine.EventSystems", "EventTrigger/TriggerEvent",
                                  "TavroEngine.UI.dll") {}
TAVRO_REGISTER_SCRIPT_CLASS_NAMED(EventTrigger::Entry, "TavroEngine.EventSystems", "EventTrigger/Entry", "TavroEngine.UI.dll") {}

} // namespace TavroEngine::EventSystems
