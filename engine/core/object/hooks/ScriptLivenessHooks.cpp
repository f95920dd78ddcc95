/*
 * Keeps the installed hook table by value, so the caller's struct need not outlive the call.
 */
#include "engine/core/object/hooks/ScriptLivenessHooks.h"

namespace {

ScriptLivenessHooks gHooks;

} // namespace

void SetScriptLivenessHooks(const ScriptLivenessHooks* hooks) {
    gHooks = hooks != nullptr ? *hooks : ScriptLivenessHooks{};
}

const ScriptLivenessHooks& GetScriptLivenessHooks() {
    return gHooks;
}
