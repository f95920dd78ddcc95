/*
 * Keeps one mutex-guarded map from an element's class record to the function that builds arrays of
 * that element, so a search that knows only the record can create the typed array.
 */
#include "engine/script/ComponentResultList.h"

#include <mutex>
#include <unordered_map>

#include "platform/runtime/Exception.h"

namespace {

struct ComponentArrayMakers {
    std::mutex mutex;
    std::unordered_map<const ScriptClass*, ComponentArrayMaker> byElement;
};

ComponentArrayMakers& GetMakers() {
    // Never deleted, so the map stays usable while static objects are being destroyed at exit.
    static ComponentArrayMakers* makers = new ComponentArrayMakers();
    return *makers;
}

} // namespace

void RegisterComponentArrayMaker(const ScriptClass& element, ComponentArrayMaker maker) {
    ComponentArrayMakers& makers = GetMakers();
    std::lock_guard<std::mutex> lock(makers.mutex);
    // Keyed by the record's address; registering a class again replaces its maker.
    makers.byElement[&element] = maker;
}

ComponentArrayMaker FindComponentArrayMaker(const ScriptClass* element) {
    ComponentArrayMakers& makers = GetMakers();
    std::lock_guard<std::mutex> lock(makers.mutex);
    auto found = makers.byElement.find(element);
    return found != makers.byElement.end() ? found->second : nullptr;
}

namespace ComponentArrayDetail {
void ThrowInvalidCast() {
    throw System::InvalidCastException();
}
} // namespace ComponentArrayDetail
