/*
 * Holds the process-wide copy of the script host's call hooks, replaced as a whole.
 */
#include "engine/core/object/hooks/ScriptCallHooks.h"

namespace {

ScriptCallHooks gHooks;

} // namespace

void SetScriptCallHooks(const ScriptCallHooks* hooks) {
    gHooks = hooks != nullptr ? *hooks : ScriptCallHooks{};
}

const ScriptCallHooks& GetScriptCallHooks() {
    return gHooks;
}
