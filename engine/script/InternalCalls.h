#pragma once

#include <typeinfo>

#include "platform/runtime/Exception.h"

// The internal-call table: the native functions (bindings) of the script API's methods without a body, registered
// by name ("TavroEngine.ScriptBehaviour::StartCoroutine_Auto") before script code runs. A wrapper of the script
// API resolves its function once, by the full signature text ("...::StartCoroutine_Auto(System.Collections.
// IEnumerator)"), through ResolveInternalCall, which also finds the bare name before the parenthesis; the engine
// registers bare names only.

using InternalCallFunction = void (*)();

// Registers (or replaces) one binding. The typed form records the function's C++ type, so a typed resolve with
// another type fails instead of calling through the wrong signature.
void RegisterInternalCall(const char* name, InternalCallFunction function, const std::type_info* type = nullptr);
template <class R, class... A> void RegisterInternalCall(const char* name, R (*function)(A...)) {
    RegisterInternalCall(name, reinterpret_cast<InternalCallFunction>(function), &typeid(R(*)(A...)));
}

// The function registered under the whole text, else under the part before its first "(", else null.
InternalCallFunction ResolveInternalCall(const char* signature, const std::type_info** type = nullptr);
int GetInternalCallCount();

// Called by the script runtime start: the engine's registration entries, one after another. Binding families
// add their entries through AddInternalCallRegistration before the start (static initialisers may do so).
using InternalCallRegistration = void (*)();
void AddInternalCallRegistration(InternalCallRegistration registration);
void RegisterAllInternalCalls();

[[noreturn]] void ThrowMissingInternalCall(const char* signature);
[[noreturn]] void ThrowInternalCallTypeMismatch(const char* signature);

// The process-wide slot of one internal-call signature in a script API wrapper: resolved on the first call and
// kept. A signature nothing is registered for throws MissingMethodException into the calling script code (and
// is asked for again next time, in case it was registered late).
//
//     static InternalCall<bool (*)(TavroEngine::WWW*)> s_IsDone("TavroEngine.WWW::get_isDone()");
//     return s_IsDone.Get()(this);
template <class Function> class InternalCall {
public:
    explicit constexpr InternalCall(const char* signature) : m_Signature(signature) {}

    Function Get() {
        if (m_Function == nullptr) {
            const std::type_info* type = nullptr;
            InternalCallFunction function = ResolveInternalCall(m_Signature, &type);
            if (function == nullptr)
                ThrowMissingInternalCall(m_Signature);
            if (type != nullptr && *type != typeid(Function))
                ThrowInternalCallTypeMismatch(m_Signature);
            m_Function = reinterpret_cast<Function>(function);
        }
        return m_Function;
    }
    const char* GetSignature() const { return m_Signature; }

private:
    const char* m_Signature;
    Function m_Function = nullptr;
};
