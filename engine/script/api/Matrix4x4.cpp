#include "engine/script/api/Matrix4x4.h"

#include "engine/core/math/Matrix4x4.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

static_assert(sizeof(TavroEngine::Matrix4x4) == sizeof(Matrix4x4f), "bindings pass matrices by address");

TAVRO_REGISTER_SCRIPT_TYPE(TavroEngine::Matrix4x4, "TavroEngine", "Matrix4x4", TavroEngine::kEngineAssembly) {
    using M = TavroEngine::Matrix4x4;
    klass.Field("m00", &M::m00).Field("m10", &M::m10).Field("m20", &M::m20).Field("m30", &M::m30);
    klass.Field("m01", &M::m01).Field("m11", &M::m11).Field("m21", &M::m21).Field("m31", &M::m31);
    klass.Field("m02", &M::m02).Field("m12", &M::m12).Field("m22", &M::m22).Field("m32", &M::m32);
    klass.Field("m03", &M::m03).Field("m13", &M::m13).Field("m23", &M::m23).Field("m33", &M::m33);
}
