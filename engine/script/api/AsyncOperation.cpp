/*
 * Forwards a script handle's queries to the engine operation it holds and releases that operation
 * when the handle dies.
 */
#include "engine/script/api/AsyncOperation.h"

#include <exception>

#include "engine/script/InternalCalls.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

AsyncOperation::~AsyncOperation() {
    // Zero means the handle never adopted an operation or has already released it, so an explicit
    // InternalDestroy followed by destruction releases the reference once.
    if (m_Ptr == 0)
        return;
    // A finaliser that raises still lets the object go.
    try {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program.
        InternalDestroy();
    } catch (const std::exception&) {
    }
}

bool AsyncOperation::isDone() {
    static InternalCall<bool (*)(AsyncOperation*)> s_Call("TavroEngine.AsyncOperation::get_isDone()");
    return s_Call.Get()(this);
}

float AsyncOperation::progress() {
    static InternalCall<float (*)(AsyncOperation*)> s_Call("TavroEngine.AsyncOperation::get_progress()");
    return s_Call.Get()(this);
}

void AsyncOperation::set_allowSceneActivation(bool value) {
    static InternalCall<void (*)(AsyncOperation*, bool)> s_Call(
        "TavroEngine.AsyncOperation::set_allowSceneActivation(System.Boolean)");
    s_Call.Get()(this, value);
}

void AsyncOperation::InternalDestroy() {
    static InternalCall<void (*)(AsyncOperation*)> s_Call("TavroEngine.AsyncOperation::InternalDestroy()");
    // The engine receives the handle, not m_Ptr. The field isn't cleared here; emptying it is left
    // to the engine call.
    s_Call.Get()(this);
}

TAVRO_REGISTER_SCRIPT_CLASS(AsyncOperation, "TavroEngine", kEngineAssembly) {
    klass.Field<&AsyncOperation::m_Ptr>();
    klass.Method("get_isDone", &AsyncOperation::isDone);
    klass.Method("get_progress", &AsyncOperation::progress);
    klass.Method<&AsyncOperation::set_allowSceneActivation>();
    klass.Method<&AsyncOperation::InternalDestroy>();
}

} // namespace TavroEngine
