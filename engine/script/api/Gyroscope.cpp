/*
 * Reads the attitude by passing the stored index to an engine function found by its signature
 * string. Registration exposes only the getter, under the property accessor name get_attitude.
 */
#include "engine/script/api/Gyroscope.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Quaternion Gyroscope::attitude() {
    return attitude_Internal(m_GyroIndex);
}

Quaternion Gyroscope::attitude_Internal(int32_t idx) {
    static InternalCall<Quaternion (*)(int32_t)> s_Call("TavroEngine.Gyroscope::attitude_Internal(System.Int32)");
    return s_Call.Get()(idx);
}

TAVRO_REGISTER_SCRIPT_CLASS(Gyroscope, "TavroEngine", kEngineAssembly) {
    klass.Method("get_attitude", &Gyroscope::attitude);
}

} // namespace TavroEngine
