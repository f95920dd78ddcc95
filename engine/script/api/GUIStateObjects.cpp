/*
 * Hands out one cached script object per control ID and registers the slider state with the script
 * runtime, fields included.
 */
#include "engine/script/api/GUIStateObjects.h"

#include <unordered_map>

#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

std::unordered_map<int32_t, Ref<System::Object>>& StateCache() {
    static std::unordered_map<int32_t, Ref<System::Object>> cache;
    return cache;
}

} // namespace

Ref<System::Object> GUIStateObjects::GetStateObject(const ScriptClass* t, int32_t controlID) {
    auto found = StateCache().find(controlID);
    // A stored null is not a hit, so a creation that failed earlier is tried again at the next
    // request.
    if (found != StateCache().end() && found->second != nullptr && &found->second->GetScriptClass() == t)
        return found->second;
    Ref<System::Object> made = ScriptingObjectNewConstructed(t);
    // Replaces the map's reference only; a caller still holding the earlier object keeps it
    // through its own Ref.
    StateCache()[controlID] = made;
    return made;
}

TAVRO_REGISTER_SCRIPT_CLASS(GUIStateObjects, "TavroEngine", kEngineAssembly) {}

TAVRO_REGISTER_SCRIPT_CLASS(SliderState, "TavroEngine", kEngineAssembly) {
    klass.Field<&SliderState::dragStartPos>();
    klass.Field<&SliderState::dragStartValue>();
    klass.Field<&SliderState::isDragging>();
}

} // namespace TavroEngine
