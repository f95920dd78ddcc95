#pragma once

#include <cstdint>

#include "platform/runtime/ScriptTraits.h"

// The records of the core library's types that have no class of their own here: the value-type and enum roots,
// the delegate root, the disposable interface, the native-pointer value, the runtime type and the array root. Script
// code does not use these types; they exist so that lookups by name and derivation tests answer as the script runtime
// does.
namespace System {

struct ValueType {
    using ScriptSuper = Object;
    static const ScriptClass& StaticClass();
};
struct Enum {
    using ScriptSuper = ValueType;
    static const ScriptClass& StaticClass();
};
struct MulticastDelegate {
    using ScriptSuper = Object;
    static const ScriptClass& StaticClass();
};
struct IDisposable {
    using ScriptSuper = void;
    static const ScriptClass& StaticClass();
};
struct IntPtr {
    void* value = nullptr;
};
// The runtime type of a class: a `Type` value crosses calls by name as the class record itself
// (`const ScriptClass*`, ScriptValue kind Type).
struct Type {
    using ScriptSuper = Object;
    static const ScriptClass& StaticClass();
};
// The root of one-dimensional arrays (System.Array); the C++ form of `T[]` is Array<T> (Array.h).
struct ArrayRoot {
    using ScriptSuper = Object;
    static const ScriptClass& StaticClass();
};

} // namespace System

TAVRO_DECLARE_SCRIPT_TYPE(System::IntPtr)
