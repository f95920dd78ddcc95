/*
 * Lets scripts set a lens flare's brightness: the wrapper is resolved to its native object,
 * raising if that fails, and the value is handed on unchanged.
 */
#include "engine/render/flares/LensFlare.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/LensFlare.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

using Wrapper = TavroEngine::LensFlare;

void set_brightness(Wrapper* self, float value) {
    ResolveOrRaise<LensFlare>(self).SetBrightness(value);
}

} // namespace

void RegisterLensFlareBindings() {
    RegisterInternalCall("TavroEngine.LensFlare::set_brightness", &set_brightness);
}
