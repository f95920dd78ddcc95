/*
 * Holds one process-wide set of hooks, copied by value; null resets it to a default-constructed
 * set.
 */
#include "engine/core/object/ScriptComponentHooks.h"

namespace {

ScriptComponentHooks gHooks;

} // namespace

void SetScriptComponentHooks(const ScriptComponentHooks* hooks) {
    gHooks = hooks != nullptr ? *hooks : ScriptComponentHooks{};
}

const ScriptComponentHooks& GetScriptComponentHooks() {
    return gHooks;
}
