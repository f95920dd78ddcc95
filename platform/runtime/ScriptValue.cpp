/*
 * Builds tagged script values, reports their class, boxes them and converts floating point to
 * integers. Each factory starts from a Null value and sets the kind together with the storage that
 * kind reads: the union for numbers and struct addresses, m_String, m_Object or m_Class.
 * GetValueClass and ToObject switch on the kind, so a kind set without its storage would make them
 * read the wrong data. The conversion error takes its text from DescribeType, which relies on
 * GetValueClass.
 */
#include "platform/runtime/ScriptValue.h"

#include <cmath>
#include <limits>

#include "platform/runtime/ScriptTraits.h"

ScriptValue ScriptValue::FromBool(bool value) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::Boolean;
    result.m_Data.boolean = value;
    return result;
}

ScriptValue ScriptValue::FromInt32(int32_t value) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::Int32;
    result.m_Data.int32 = value;
    return result;
}

ScriptValue ScriptValue::FromInt64(int64_t value) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::Int64;
    result.m_Data.int64 = value;
    return result;
}

ScriptValue ScriptValue::FromFloat(float value) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::Single;
    result.m_Data.single = value;
    return result;
}

ScriptValue ScriptValue::FromDouble(double value) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::Double;
    result.m_Data.real = value;
    return result;
}

ScriptValue ScriptValue::FromString(System::String value) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::String;
    result.m_String = std::move(value);
    return result;
}

ScriptValue ScriptValue::FromObject(Ref<System::Object> object) {
    ScriptValue result;
    // Leaving the kind at Null means an Object value holds a non-null reference when built here;
    // GetValueClass dereferences m_Object on the strength of that.
    if (object == nullptr)
        return result;
    result.m_Kind = ScriptValueKind::Object;
    result.m_Object = std::move(object);
    return result;
}

// Keeps just the address and the class, with no copy of the bytes. A null klass is accepted:
// DescribeType then says "null" and ToObject gives a null reference.
ScriptValue ScriptValue::FromStruct(const void* address, const ScriptClass* klass) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::Struct;
    result.m_Data.address = address;
    result.m_Class = klass;
    return result;
}

ScriptValue ScriptValue::FromType(const ScriptClass* klass) {
    ScriptValue result;
    result.m_Kind = ScriptValueKind::Type;
    result.m_Class = klass;
    return result;
}

// A Type value gives null here just as Null does, so a caller that must tell them apart has to
// look at the kind.
const ScriptClass* ScriptValue::GetValueClass() const {
    switch (m_Kind) {
    case ScriptValueKind::Null:
        return nullptr;
    case ScriptValueKind::Boolean:
        return &ScriptClassOf<bool>();
    case ScriptValueKind::Int32:
        return &ScriptClassOf<int32_t>();
    case ScriptValueKind::Int64:
        return &ScriptClassOf<int64_t>();
    case ScriptValueKind::Single:
        return &ScriptClassOf<float>();
    case ScriptValueKind::Double:
        return &ScriptClassOf<double>();
    case ScriptValueKind::String:
        return &ScriptClassOf<System::String>();
    case ScriptValueKind::Object:
        return &m_Object->GetScriptClass();
    case ScriptValueKind::Struct:
        return m_Class;
    case ScriptValueKind::Type:
        return nullptr;
    }
    return nullptr;
}

std::string ScriptValue::DescribeType() const {
    // Tested first because GetValueClass has no class for a Type value, which would then be
    // described as "null".
    if (m_Kind == ScriptValueKind::Type)
        return "System.Type";
    const ScriptClass* klass = GetValueClass();
    return klass != nullptr ? klass->fullName : "null";
}

Ref<System::Object> ScriptValue::ToObject() const {
    switch (m_Kind) {
    case ScriptValueKind::Null:
    case ScriptValueKind::Type:
        return nullptr;
    case ScriptValueKind::Boolean:
        return MakeRef<System::Boxed<bool>>(m_Data.boolean);
    case ScriptValueKind::Int32:
        return MakeRef<System::Boxed<int32_t>>(m_Data.int32);
    case ScriptValueKind::Int64:
        return MakeRef<System::Boxed<int64_t>>(m_Data.int64);
    case ScriptValueKind::Single:
        return MakeRef<System::Boxed<float>>(m_Data.single);
    case ScriptValueKind::Double:
        return MakeRef<System::Boxed<double>>(m_Data.real);
    case ScriptValueKind::String:
        // A String value may hold a null string; it becomes a null object rather than a box around
        // a null string.
        return m_String.IsNull() ? nullptr : Ref<System::Object>(MakeRef<System::Boxed<System::String>>(m_String));
    case ScriptValueKind::Object:
        return m_Object;
    case ScriptValueKind::Struct:
        // Boxing goes through the class's own box function. A class without one gives null, the
        // same result as a Null value.
        return m_Class != nullptr && m_Class->box != nullptr ? m_Class->box(m_Data.address) : nullptr;
    }
    return nullptr;
}

int32_t ScriptFloatToInt32(double value) {
    // NaN compares false with every number, so it would pass both range tests and reach the
    // undefined cast.
    if (std::isnan(value))
        return 0;
    // Both int32 limits are exact in double. 2147483646.9 passes on to the cast and gives
    // 2147483646, while 2147483647.5 stops here with the maximum, which truncation would give too.
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

int64_t ScriptFloatToInt64(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exact in double; every double below it converts.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    // Strict, unlike the upper test: -2^63 itself fits in int64_t, so the cast handles it.
    if (value < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

void ThrowScriptConversionError(const ScriptValue& value, const ScriptClass* target) {
    // A null target is shown as '?', so the error can still be raised when the wanted class is not
    // known.
    const std::string message = "Object of type '" + value.DescribeType() + "' cannot be converted to type '" +
                                (target != nullptr ? target->fullName : std::string("?")) + "'.";
    throw System::ArgumentException(System::String::FromUTF8(message));
}
