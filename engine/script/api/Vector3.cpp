#include "engine/script/api/Vector3.h"

#include "engine/core/math/Vector3.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

static_assert(sizeof(TavroEngine::Vector3) == sizeof(Vector3f), "bindings pass vectors by address");

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::Vector3, "TavroEngine", "Vector3", TavroEngine::kEngineAssembly) {
    klass.Field("x", &TavroEngine::Vector3::x);
    klass.Field("y", &TavroEngine::Vector3::y);
    klass.Field("z", &TavroEngine::Vector3::z);
}
