/*
 * Holds one process-wide copy of the component hooks, so the installer's struct need not outlive
 * the call.
 */
#include "engine/core/object/hooks/ScriptComponentHooks.h"

namespace {

ScriptComponentHooks gHooks;

} // namespace

void SetScriptComponentHooks(const ScriptComponentHooks* hooks) {
    gHooks = hooks != nullptr ? *hooks : ScriptComponentHooks{};
}

const ScriptComponentHooks& GetScriptComponentHooks() {
    return gHooks;
}
