#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

struct ScriptClass;

enum class ScriptValueKind : uint8_t {
    Null,
    Boolean,
    Int32,
    Int64,
    Single,
    Double,
    String,
    Object, // a reference object: class instances, boxes, arrays, enumerators, engine-object wrappers
    Struct, // a value type by address (the caller keeps the value alive and unchanged for the value's use)
    Type,   // a class (typeof arguments of attributes)
};

// One argument or result of a call by name, or a field value read by name: the stand-in for the script runtime's
// boxed values and argument pointers. Small values are stored inline, each value in its own storage.
class ScriptValue {
public:
    ScriptValue() noexcept = default;
    ScriptValue(std::nullptr_t) noexcept {}

    static ScriptValue FromBool(bool value);
    static ScriptValue FromInt32(int32_t value);
    static ScriptValue FromInt64(int64_t value);
    static ScriptValue FromFloat(float value);
    static ScriptValue FromDouble(double value);
    // A null string is a string value (not Null), so a string parameter still matches it.
    static ScriptValue FromString(System::String value);
    // A null object gives the Null value.
    static ScriptValue FromObject(Ref<System::Object> object);
    static ScriptValue FromStruct(const void* address, const ScriptClass* klass);
    static ScriptValue FromType(const ScriptClass* klass);

    ScriptValueKind GetKind() const { return m_Kind; }
    bool IsNull() const { return m_Kind == ScriptValueKind::Null; }

    // Raw reads; meaningful only for the matching kind.
    bool GetBool() const { return m_Data.boolean; }
    int32_t GetInt32() const { return m_Data.int32; }
    int64_t GetInt64() const { return m_Data.int64; }
    float GetFloat() const { return m_Data.single; }
    double GetDouble() const { return m_Data.real; }
    const System::String& GetString() const { return m_String; }
    const Ref<System::Object>& GetObject() const { return m_Object; }
    const void* GetStructAddress() const { return m_Data.address; }
    // The class of a Struct or Type value.
    const ScriptClass* GetClassArgument() const { return m_Class; }

    // The class of the value as the script runtime would report it (System.Int32 for an integer, the object's
    // class...); null for Null.
    const ScriptClass* GetValueClass() const;
    // The full class name for messages, "null" for Null.
    std::string DescribeType() const;

    // An object form of any value: objects as they are, primitives and structs boxed, strings as boxes of
    // System.String; Null stays null.
    Ref<System::Object> ToObject() const;

private:
    ScriptValueKind m_Kind = ScriptValueKind::Null;
    union {
        bool boolean;
        int32_t int32;
        int64_t int64;
        float single;
        double real;
        const void* address;
    } m_Data = {};
    const ScriptClass* m_Class = nullptr;
    Ref<System::Object> m_Object;
    System::String m_String;
};

// Conversions from floating point to integers with defined results for every input (the plain C++ conversion is
// undefined for NaN and out of range): truncation toward zero, saturated at the type's range, NaN gives 0.
int32_t ScriptFloatToInt32(double value);
int64_t ScriptFloatToInt64(double value);
