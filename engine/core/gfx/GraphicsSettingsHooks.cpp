/*
 * Holds the one process-wide hook record; queries test an entry for null before calling it, so
 * they work before anything is installed.
 */
#include "engine/core/gfx/GraphicsSettingsHooks.h"

namespace {
GraphicsSettingsHooks s_Hooks;
} // namespace

const GraphicsSettingsHooks& GetGraphicsSettingsHooks() {
    return s_Hooks;
}

void SetGraphicsSettingsHooks(const GraphicsSettingsHooks& hooks) {
    s_Hooks = hooks;
}

bool HasGraphicsDevice() {
    return s_Hooks.hasGraphicsDevice != nullptr && s_Hooks.hasGraphicsDevice();
}

bool GraphicsCapsHasSRGBSupport() {
    return s_Hooks.hasSRGBSupport != nullptr && s_Hooks.hasSRGBSupport();
}
