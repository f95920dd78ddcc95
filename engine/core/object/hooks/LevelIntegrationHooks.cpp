#include "engine/core/object/hooks/LevelIntegrationHooks.h"

namespace {

LevelIntegrationHooks gHooks;

} // namespace

void SetLevelIntegrationHooks(const LevelIntegrationHooks* hooks) {
    gHooks = hooks != nullptr ? *hooks : LevelIntegrationHooks{};
}

const LevelIntegrationHooks& GetLevelIntegrationHooks() {
    return gHooks;
}
