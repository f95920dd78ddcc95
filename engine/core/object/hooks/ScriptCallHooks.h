#pragma once

#include <cstdint>

class Component;
struct ScriptingClass;
struct ScriptingObject;
struct ScriptingWrapper;

// A method of a script class as the script host hands it out; opaque to the core.
struct ScriptingMethodHandle;

// A found script method and the script host's flag byte; the null method has both zero.
struct ScriptingMethod {
    ScriptingMethodHandle* method = nullptr;
    uint8_t flags = 0;

    bool IsNull() const { return method == nullptr && flags == 0; }
};

// What the core's script calls, wrappers and descriptions ask of the script host, which lives above the core. The
// script host installs its functions with SetScriptCallHooks; every entry may stay null, and a null entry answers as
// if no script existed: no class, no method, no object, no call. (What adding and destroying components asks of the
// script host is in ScriptComponentHooks.)
struct ScriptCallHooks {
    // The class of a script object; null for null.
    ScriptingClass* (*classOfObject)(ScriptingWrapper* object) = nullptr;
    // The base class of a script class; null at the root.
    ScriptingClass* (*getParent)(ScriptingClass* scriptClass) = nullptr;
    // A class by namespace and name: the core library first, then every loaded assembly in load order. The assembly
    // name does not narrow the search.
    ScriptingClass* (*findClass)(const char* assemblyName, const char* nameSpace, const char* className) = nullptr;
    // A method by name with `argumentCount` parameters (-1: any), base classes searched.
    ScriptingMethod (*findMethod)(ScriptingClass* scriptClass, const char* name, int argumentCount) = nullptr;
    // The first method of the class alone, in the runtime's method order, that passes the flags (1 or 2: one of the
    // two method kinds, static or instance; 4: no parameters).
    ScriptingMethod (*findMethodByFlags)(ScriptingClass* scriptClass, const char* name, int flags) = nullptr;
    // A new object of the class, no constructor run; null when it cannot be made.
    ScriptingWrapper* (*newObject)(ScriptingClass* scriptClass) = nullptr;

    // On a script component (class 114):
    // The namespace-qualified class name of its script ("Namespace.Class", or "Class"); "" when it has none.
    const char* (*getScriptFullClassName)(Component* behaviour) = nullptr;
    // Calls a method of its script instance with one argument (converted to the parameter type), logs an exception
    // with the component as context, and starts a returned enumerator as a coroutine. Script code may destroy
    // anything, the component and its game object included.
    void (*callMethodWithArgument)(Component* behaviour, ScriptingMethod method, ScriptingObject* argument) = nullptr;

    // Raises the script exception with the message; when the script host is there it does not return.
    void (*raiseException)(const char* message) = nullptr;
};

// Installs the script host's functions (copied); null restores the defaults.
void SetScriptCallHooks(const ScriptCallHooks* hooks);
const ScriptCallHooks& GetScriptCallHooks();
