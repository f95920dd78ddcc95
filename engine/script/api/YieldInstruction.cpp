#include "engine/script/api/YieldInstruction.h"

#include "engine/script/NativeCoroutine.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Coroutine::~Coroutine() {
    if (NativeCoroutine* record = GetNativeCoroutine())
        ReleaseCoroutineFromManaged(record);
}

TAVRO_REGISTER_SCRIPT_CLASS(YieldInstruction, "TavroEngine", kEngineAssembly) {}

TAVRO_REGISTER_SCRIPT_CLASS(WaitForSeconds, "TavroEngine", kEngineAssembly) {
    klass.Constructor<float>();
    klass.Field("m_Seconds", &WaitForSeconds::m_Seconds);
}

TAVRO_REGISTER_SCRIPT_CLASS(WaitForFixedUpdate, "TavroEngine", kEngineAssembly) {}

TAVRO_REGISTER_SCRIPT_CLASS(WaitForEndOfFrame, "TavroEngine", kEngineAssembly) {}

TAVRO_REGISTER_SCRIPT_CLASS(Coroutine, "TavroEngine", kEngineAssembly) {
    klass.Field("m_Ptr", &Coroutine::m_Ptr);
}

} // namespace TavroEngine
