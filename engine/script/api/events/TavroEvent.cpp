#include "engine/script/api/events/TavroEvent.h"

namespace TavroEngine::Events {

namespace EventDetail {

std::string GenericClassName(const char* name, std::initializer_list<const ScriptClass*> arguments) {
    std::string result = name;
    if (arguments.size() == 0)
        return result;
    result += "`" + std::to_string(arguments.size()) + "[";
    bool first = true;
    for (const ScriptClass* argument : arguments) {
        if (!first)
            result += ",";
        result += argument->fullName;
        first = false;
    }
    return result + "]";
}

} // namespace EventDetail

// The plain event's record exists from the start, like the other classes of the script API.
template class TavroEvent<>;
static const ScriptClassDetail::ScriptClassRegistrar s_PlainEventRegistrar(&TavroEvent<>::StaticClass);

} // namespace TavroEngine::Events
