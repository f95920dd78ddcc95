/*
 * Turns script log calls into engine calls. A message is first made into text by DebugMessage,
 * which remembers whether it stood for null, and then goes to Internal_Log with a level: 0 for
 * Log, 1 for LogWarning, 2 for LogError. A context object travels as its instance ID, with 0 for
 * none. Exceptions take a parallel route through Internal_LogException and keep their
 * exception_ptr instead of becoming text.
 */
#include "engine/script/api/Debug.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

// Tests for null first because ToString raises on a null message; the text logged is then "Null".
System::String TextOrNull(const DebugMessage& message) {
    return message.IsNull() ? System::String(u"Null") : message.ToString();
}

int32_t ContextID(const Obj<TavroEngine::Object>& context) {
    return context.GetInstanceID();
}

} // namespace

// Instance ID 0 counts as null and ends here. Any other ID gives a text, so a destroyed object is
// not a null message: it logs as "null" and never raises.
DebugMessage::DebugMessage(const ObjHandleBase& object) {
    if (object.GetInstanceID() == 0)
        return;
    m_Null = false;
    // A destroyed object still answers ToString, with "null".
    TavroEngine::Object* wrapper = Obj<TavroEngine::Object>::FromInstanceID(object.GetInstanceID()).Get();
    m_Text = wrapper != nullptr ? wrapper->ToString() : System::String(u"null");
}

const System::String& DebugMessage::ToString() const {
    if (m_Null)
        throw System::NullReferenceException();
    return m_Text;
}

void Debug::Log(const DebugMessage& message) {
    Internal_Log(0, TextOrNull(message), 0);
}

void Debug::LogError(const DebugMessage& message) {
    Internal_Log(2, TextOrNull(message), 0);
}

// Unlike the form without a context, a null message raises NullReferenceException here, before
// anything is logged. Both LogWarning forms do the same.
void Debug::LogError(const DebugMessage& message, const Obj<TavroEngine::Object>& context) {
    Internal_Log(2, message.ToString(), ContextID(context));
}

void Debug::LogWarning(const DebugMessage& message) {
    Internal_Log(1, message.ToString(), 0);
}

void Debug::LogWarning(const DebugMessage& message, const Obj<TavroEngine::Object>& context) {
    Internal_Log(1, message.ToString(), ContextID(context));
}

void Debug::LogException(const std::exception_ptr& exception) {
    Internal_LogException(exception, 0);
}

void Debug::LogException(const std::exception_ptr& exception, const Obj<TavroEngine::Object>& context) {
    Internal_LogException(exception, ContextID(context));
}

// The context is passed as an ID even though the binding's name says Object; the template argument
// is what sets the real signature.
void Debug::Internal_Log(int32_t level, System::String msg, int32_t contextInstanceID) {
    static InternalCall<void (*)(int32_t, System::String, int32_t)> s_Call(
        "TavroEngine.Debug::Internal_Log(System.Int32,System.String,TavroEngine.Object)");
    s_Call.Get()(level, std::move(msg), contextInstanceID);
}

void Debug::Internal_LogException(const std::exception_ptr& exception, int32_t contextInstanceID) {
    static InternalCall<void (*)(const std::exception_ptr*, int32_t)> s_Call(
        "TavroEngine.Debug::Internal_LogException(System.Exception,TavroEngine.Object)");
    // Passes the address of the caller's exception_ptr, which is sure to be valid only until the
    // call returns.
    s_Call.Get()(&exception, contextInstanceID);
}

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color) {
    static InternalCall<void (*)(Vector3*, Vector3*, Color*, float, bool)> s_Call(
        "TavroEngine.Debug::INTERNAL_CALL_DrawLine(TavroEngine.Vector3&,TavroEngine.Vector3&,TavroEngine.Color&,"
        "System.Single,System.Boolean)");
    // The binding takes non-const pointers, so it gets local copies and the caller's values stay
    // out of its reach.
    Vector3 from = start;
    Vector3 to = end;
    Color colour = color;
    s_Call.Get()(&from, &to, &colour, 0.0f, true);
}

void Debug::Break() {
    static InternalCall<void (*)()> s_Call("TavroEngine.Debug::Break()");
    s_Call.Get()();
}

bool Debug::isDebugBuild() {
    static InternalCall<bool (*)()> s_Call("TavroEngine.Debug::get_isDebugBuild()");
    return s_Call.Get()();
}

// Nothing to list: the calls above are all static and the class is registered without fields.
TAVRO_REGISTER_SCRIPT_CLASS(Debug, "TavroEngine", kEngineAssembly) {}

} // namespace TavroEngine
