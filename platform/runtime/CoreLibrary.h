#pragma once

#include <cstdint>

#include "platform/runtime/ScriptTraits.h"

// The records of the core library's types that have no class of their own here: the value-type and enum roots,
// the delegate root, the disposable interface and the native-pointer value. Script code does not use these
// types; they exist so that lookups by name and derivation tests answer as the script runtime does.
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

} // namespace System

TAVRO_DECLARE_SCRIPT_TYPE(System::IntPtr)
