#include "engine/render/flares/LensFlare.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/api/LensFlare.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"

namespace {

using Wrapper = TavroEngine::LensFlare;

float get_brightness(Wrapper* self) {
    return ResolveOrRaise<LensFlare>(self).GetBrightness();
}

void set_brightness(Wrapper* self, float value) {
    ResolveOrRaise<LensFlare>(self).SetBrightness(value);
}

} // namespace

void RegisterLensFlareBindings() {
    RegisterInternalCall("TavroEngine.LensFlare::get_brightness", &get_brightness);
    RegisterInternalCall("TavroEngine.LensFlare::set_brightness", &set_brightness);
}
