#include "engine/script/api/Color.h"

#include "engine/core/math/ColorRGBAf.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

static_assert(sizeof(TavroEngine::Color) == sizeof(ColorRGBAf), "bindings pass colours by address");

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::Color, "TavroEngine", "Color", TavroEngine::kEngineAssembly) {
    klass.Field("r", &TavroEngine::Color::r);
    klass.Field("g", &TavroEngine::Color::g);
    klass.Field("b", &TavroEngine::Color::b);
    klass.Field("a", &TavroEngine::Color::a);
}
