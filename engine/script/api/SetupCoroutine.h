#pragma once

#include "platform/runtime/Ref.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine {

// The engine calls these by name when it has to call a script method with one argument it cannot pass directly
// (a coroutine started by method name with a value).
class SetupCoroutine : public System::Object {
    TAVRO_SCRIPT_CLASS(SetupCoroutine, System::Object)

    // Calls the instance method `name` of the behaviour's class (public or not, base classes included) with the
    // variable as its one argument, or with none when the variable is null, and returns what it returned (a
    // coroutine's enumerator). A null behaviour raises NullReferenceException, no such method
    // MissingMethodException, an argument that does not convert to the parameter ArgumentException.
    static Ref<System::Object> InvokeMember(const Ref<System::Object>& behaviour, System::String name,
                                            const Ref<System::Object>& variable);
    // The same for a static method of the class.
    static Ref<System::Object> InvokeStatic(const ScriptClass* klass, System::String name,
                                            const Ref<System::Object>& variable);
};

} // namespace TavroEngine
