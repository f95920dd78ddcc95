#pragma once

#include <cstdint>

#include "platform/runtime/Object.h"
#include "platform/runtime/ScriptTraits.h"
#include "platform/runtime/String.h"

// The records of the core library's types that have no class of their own here: the value-type and enum roots,
// the delegate root, the disposable interface, the native-pointer value, and the runtime type. Script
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

    // An enum value as the runtime writes it: the registered name of that value; for an enum with
    // System.FlagsAttribute, the names whose bits make up the value joined by ", " in ascending order of value
    // (0 is the zero-valued name, or "0"); otherwise, and when some bits have no name, the number.
    static String ToString(const ScriptClass& enumClass, int64_t value);
    template <class T> static String ToString(T value) { return ToString(ScriptClassOf<T>(), int64_t(value)); }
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

// The runtime's collector entry. Objects here are freed with their last reference (there is no heap to sweep), so a
// full collection finds nothing left to free; it still counts, so callers that force collections on a schedule can
// be seen doing so, and a collector added later has one entry to fill.
struct GC {
    // A full, blocking collection.
    static void Collect();
    // How many collections have run since start (all generations are one here; generation is ignored).
    static int32_t CollectionCount(int32_t generation = 0);
};

// The root of every attribute class (markers and property attributes alike), abstract as the runtime's own.
class Attribute : public Object {
    TAVRO_SCRIPT_CLASS(Attribute, Object)
};

} // namespace System

TAVRO_DECLARE_SCRIPT_TYPE(System::IntPtr)
