/*
 * Adds this module's Light class to the engine's class registry when called.
 */
#include "engine/render/RenderClasses.h"

#include "engine/core/object/ClassRegistration.h"
#include "engine/render/Light.h"

void RegisterRenderClasses() {
    RegisterClassCallbacksFor<Light>();
}
