/*
 * Registers the yield classes with the script runtime and routes a coroutine handle's release,
 * from scripts or from its destructor, through one internal call, with a zero m_Ptr meaning there
 * is no record to return.
 */
#include "engine/script/api/YieldInstruction.h"

#include "engine/core/log/Log.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Coroutine::~Coroutine() {
    if (m_Ptr == 0)
        return;
    // What the release raises cannot leave a destructor; the record is then handed back directly.
    try {
        ReleaseCoroutine();
    } catch (const std::exception& exception) {
        ErrorString(exception.what());
        // m_Ptr is read again because the release may have cleared it before raising; handing the
        // same record back twice would release it twice.
        if (NativeCoroutine* record = GetNativeCoroutine())
            ReleaseCoroutineFromManaged(record);
    }
}

void Coroutine::ReleaseCoroutine() {
    // Built on the first call and shared by all handles; C++ makes that initialisation
    // thread-safe, which finalisers on any thread need.
    static InternalCall<void (*)(Coroutine*)> s_Call("TavroEngine.Coroutine::ReleaseCoroutine()");
    s_Call.Get()(this);
}

TAVRO_REGISTER_SCRIPT_CLASS(YieldInstruction, "TavroEngine", kEngineAssembly) {}

TAVRO_REGISTER_SCRIPT_CLASS(WaitForSeconds, "TavroEngine", kEngineAssembly) {
    klass.Constructor<float>();
    klass.Field<&WaitForSeconds::m_Seconds>();
}

TAVRO_REGISTER_SCRIPT_CLASS(WaitForFixedUpdate, "TavroEngine", kEngineAssembly) {}

TAVRO_REGISTER_SCRIPT_CLASS(WaitForEndOfFrame, "TavroEngine", kEngineAssembly) {}

TAVRO_REGISTER_SCRIPT_CLASS(Coroutine, "TavroEngine", kEngineAssembly) {
    klass.Field<&Coroutine::m_Ptr>();
    klass.Method<&Coroutine::ReleaseCoroutine>(kMethodPrivate);
}

} // namespace TavroEngine
