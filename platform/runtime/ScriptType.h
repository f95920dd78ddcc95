#pragma once

#include <cstdint>

struct ScriptClass;

// Element type codes of the script runtime's metadata (ECMA-335), used for field and parameter types.
enum class ScriptTypeCode : uint8_t {
    End = 0x00,
    Void = 0x01,
    Boolean = 0x02,
    Char = 0x03,
    I1 = 0x04,
    U1 = 0x05,
    I2 = 0x06,
    U2 = 0x07,
    I4 = 0x08,
    U4 = 0x09,
    I8 = 0x0a,
    U8 = 0x0b,
    R4 = 0x0c,
    R8 = 0x0d,
    String = 0x0e,
    Ptr = 0x0f,
    ByRef = 0x10,
    ValueType = 0x11,
    Class = 0x12,
    Var = 0x13,
    Array = 0x14,
    GenericInst = 0x15,
    I = 0x18,
    U = 0x19,
    Object = 0x1c,
    SzArray = 0x1d,
};

// A field, parameter or return type. `klass` is the class of Class, ValueType (enums and structs) and the
// primitive codes; for SzArray and GenericInst (generic lists) it is the container class and `element` the element
// type. `isEngineObject` marks references held as Obj<T> (an engine object's wrapper, weak) rather than Ref<T>.
struct ScriptType {
    ScriptTypeCode code = ScriptTypeCode::Void;
    const ScriptClass* klass = nullptr;
    const ScriptType* element = nullptr;
    bool isEngineObject = false;
};
