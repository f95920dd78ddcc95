#include "engine/script/api/Quaternion.h"

#include "engine/core/math/Quaternion.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

static_assert(sizeof(TavroEngine::Quaternion) == sizeof(Quaternionf), "bindings pass rotations by address");

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::Quaternion, "TavroEngine", "Quaternion", TavroEngine::kEngineAssembly) {
    klass.Field("x", &TavroEngine::Quaternion::x);
    klass.Field("y", &TavroEngine::Quaternion::y);
    klass.Field("z", &TavroEngine::Quaternion::z);
    klass.Field("w", &TavroEngine::Quaternion::w);
}
