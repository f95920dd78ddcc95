#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Number.h"
#include "platform/runtime/ScriptClass.h"

// How C++ types take part in the class registry: which record describes a type (ScriptClassOf), its field and
// parameter type (ScriptTypeOf) and its conversions to and from ScriptValue (ScriptValueTraits). Headers of script
// types that are not classes with TAVRO_SCRIPT_CLASS (enums, structs) declare their record with
// TAVRO_DECLARE_SCRIPT_TYPE at global scope.

// Held while records and types are built, so a record is built once even when several threads ask, and a
// record that refers to itself (directly or through others) sees its own partly built record instead of
// waiting for itself.
std::recursive_mutex& GetScriptClassBuildMutex();

template <class T, class Enable = void> struct ScriptClassOfImpl {
    static const ScriptClass& Get() { return T::StaticClass(); }
};
template <class T> const ScriptClass& ScriptClassOf() {
    static_assert(!ScriptClassWithoutOwnLine<std::remove_cv_t<T>>, TAVRO_SCRIPT_CLASS_WITHOUT_OWN_LINE_TEXT);
    return ScriptClassOfImpl<std::remove_cv_t<T>>::Get();
}

#define TAVRO_DECLARE_SCRIPT_TYPE(QualifiedName)                                                                       \
    template <> struct ScriptClassOfImpl<QualifiedName> {                                                              \
        static constexpr bool kDeclared = true;                                                                        \
        static const ScriptClass& Get();                                                                               \
    };

TAVRO_DECLARE_SCRIPT_TYPE(bool)
TAVRO_DECLARE_SCRIPT_TYPE(char16_t)
TAVRO_DECLARE_SCRIPT_TYPE(int8_t)
TAVRO_DECLARE_SCRIPT_TYPE(uint8_t)
TAVRO_DECLARE_SCRIPT_TYPE(int16_t)
TAVRO_DECLARE_SCRIPT_TYPE(uint16_t)
TAVRO_DECLARE_SCRIPT_TYPE(int32_t)
TAVRO_DECLARE_SCRIPT_TYPE(uint32_t)
TAVRO_DECLARE_SCRIPT_TYPE(int64_t)
TAVRO_DECLARE_SCRIPT_TYPE(uint64_t)
TAVRO_DECLARE_SCRIPT_TYPE(float)
TAVRO_DECLARE_SCRIPT_TYPE(double)
TAVRO_DECLARE_SCRIPT_TYPE(System::String)
namespace System {
struct DateTime;
}
// Boxed in the collections that platform data reaches scripts in (Hashtable.h).
TAVRO_DECLARE_SCRIPT_TYPE(System::DateTime)

namespace System {

namespace BoxedDetail {
template <class T, class = void> struct HasValueEquals : std::false_type {};
template <class T>
struct HasValueEquals<T, std::void_t<decltype(bool(std::declval<const T&>().Equals(std::declval<const T&>()))),
                                     decltype(int32_t(std::declval<const T&>().GetHashCode()))>> : std::true_type {};
template <class T, class = void> struct HasValueText : std::false_type {};
template <class T>
struct HasValueText<T, std::void_t<decltype(String(std::declval<const T&>().ToString()))>> : std::true_type {};
} // namespace BoxedDetail

// A value type as an object (the script runtime's box): what a value-type result of a call by name, or a value
// passed where an object is expected, becomes. A value type with its own Equals/GetHashCode (the math types) is
// equal, as an object, only to a box of exactly the same type whose value it Equals: exact per component, unlike
// the value type's ==.
template <class T> class Boxed final : public Object {
public:
    explicit Boxed(T boxedValue) : value(std::move(boxedValue)) {}
    const ScriptClass& GetScriptClass() const override { return ScriptClassOf<T>(); }
    bool Equals(const Object* other) const override {
        if constexpr (BoxedDetail::HasValueEquals<T>::value) {
            const auto* box = dynamic_cast<const Boxed<T>*>(other);
            return box != nullptr && value.Equals(box->value);
        } else
            return Object::Equals(other);
    }
    int32_t GetHashCode() const override {
        if constexpr (BoxedDetail::HasValueEquals<T>::value)
            return int32_t(value.GetHashCode());
        else
            return Object::GetHashCode();
    }
    // The boxed value's own text (a string is itself, a number its decimal form); the class name for a value type
    // without a text form, as for any object.
    String ToString() const override {
        if constexpr (BoxedDetail::HasValueText<T>::value)
            return String(value.ToString());
        else if constexpr (std::is_same_v<T, bool>)
            return Boolean::ToString(value);
        else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int16_t> || std::is_same_v<T, int8_t>)
            return Int32::ToString(int32_t(value));
        else if constexpr (std::is_same_v<T, uint32_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, uint8_t>)
            return UInt32::ToString(uint32_t(value));
        else if constexpr (std::is_same_v<T, int64_t>)
            return Int64::ToString(value);
        else if constexpr (std::is_same_v<T, uint64_t>)
            return UInt64::ToString(value);
        else if constexpr (std::is_same_v<T, float>)
            return Single::ToString(value);
        else if constexpr (std::is_same_v<T, double>)
            return Double::ToString(value);
        else
            return Object::ToString();
    }
    T value;
};

} // namespace System

// --- Conversions -------------------------------------------------------------------------------------------------

template <class T, class = void> struct HasScriptHandleTag : std::false_type {};
template <class T> struct HasScriptHandleTag<T, std::void_t<typename T::ScriptHandleTag>> : std::true_type {};

// A struct of the script side: a class type that is no reference object and no handle (Ref, Obj, String...).
template <class T>
inline constexpr bool kIsScriptStruct =
    std::is_class_v<T> && !std::is_base_of_v<System::Object, T> && !HasScriptHandleTag<T>::value;

template <class T, class Enable = void> struct ScriptValueTraits; // unsupported types do not compile

// The failure of an argument or field conversion.
[[noreturn]] void ThrowScriptConversionError(const ScriptValue& value, const ScriptClass* target);

template <class T> bool TryUnbox(const ScriptValue& value, T& out) {
    if (value.GetKind() != ScriptValueKind::Object)
        return false;
    if (auto* box = dynamic_cast<const System::Boxed<T>*>(value.GetObject().Get())) {
        out = box->value;
        return true;
    }
    return false;
}

template <> struct ScriptValueTraits<bool> {
    static ScriptType MakeType() { return {ScriptTypeCode::Boolean, &ScriptClassOf<bool>()}; }
    static bool From(const ScriptValue& value, bool& out) {
        if (value.GetKind() == ScriptValueKind::Boolean) {
            out = value.GetBool();
            return true;
        }
        return TryUnbox(value, out);
    }
    static ScriptValue To(bool value) { return ScriptValue::FromBool(value); }
};

template <class T> struct ScriptValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr ScriptTypeCode Code() {
        if constexpr (std::is_same_v<T, char16_t>)
            return ScriptTypeCode::Char;
        else if constexpr (sizeof(T) == 1)
            return std::is_signed_v<T> ? ScriptTypeCode::I1 : ScriptTypeCode::U1;
        else if constexpr (sizeof(T) == 2)
            return std::is_signed_v<T> ? ScriptTypeCode::I2 : ScriptTypeCode::U2;
        else if constexpr (sizeof(T) == 4)
            return std::is_signed_v<T> ? ScriptTypeCode::I4 : ScriptTypeCode::U4;
        else
            return std::is_signed_v<T> ? ScriptTypeCode::I8 : ScriptTypeCode::U8;
    }
    using Canonical = std::conditional_t<
        std::is_same_v<T, char16_t>, char16_t,
        std::conditional_t<
            sizeof(T) == 1, std::conditional_t<std::is_signed_v<T>, int8_t, uint8_t>,
            std::conditional_t<
                sizeof(T) == 2, std::conditional_t<std::is_signed_v<T>, int16_t, uint16_t>,
                std::conditional_t<sizeof(T) == 4, std::conditional_t<std::is_signed_v<T>, int32_t, uint32_t>,
                                   std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>>>>>;
    static ScriptType MakeType() { return {Code(), &ScriptClassOf<Canonical>()}; }
    static bool From(const ScriptValue& value, T& out) {
        switch (value.GetKind()) {
        case ScriptValueKind::Int32:
            out = T(value.GetInt32());
            return true;
        case ScriptValueKind::Int64:
            if constexpr (sizeof(T) < 8)
                return false;
            out = T(value.GetInt64());
            return true;
        case ScriptValueKind::Single:
        case ScriptValueKind::Double: {
            // Defined for NaN and out-of-range values: truncated and saturated at 32 or 64 bits.
            const double real =
                value.GetKind() == ScriptValueKind::Single ? double(value.GetFloat()) : value.GetDouble();
            if constexpr (sizeof(T) == 8)
                out = T(ScriptFloatToInt64(real));
            else
                out = T(ScriptFloatToInt32(real));
            return true;
        }
        default: {
            Canonical boxed{};
            if (!TryUnbox(value, boxed))
                return false;
            out = T(boxed);
            return true;
        }
        }
    }
    static ScriptValue To(T value) {
        if constexpr (sizeof(T) == 8)
            return ScriptValue::FromInt64(int64_t(value));
        else
            return ScriptValue::FromInt32(int32_t(value));
    }
};

template <class T> struct ScriptValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static ScriptType MakeType() {
        return {sizeof(T) == 4 ? ScriptTypeCode::R4 : ScriptTypeCode::R8, &ScriptClassOf<T>()};
    }
    static bool From(const ScriptValue& value, T& out) {
        switch (value.GetKind()) {
        case ScriptValueKind::Single:
            out = T(value.GetFloat());
            return true;
        case ScriptValueKind::Double:
            out = T(value.GetDouble());
            return true;
        case ScriptValueKind::Int32:
            out = T(value.GetInt32());
            return true;
        default:
            return TryUnbox(value, out);
        }
    }
    static ScriptValue To(T value) {
        if constexpr (sizeof(T) == 4)
            return ScriptValue::FromFloat(value);
        else
            return ScriptValue::FromDouble(value);
    }
};

// Enums cross as 32-bit integers.
template <class T> struct ScriptValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static ScriptType MakeType() { return {ScriptTypeCode::ValueType, &ScriptClassOf<T>()}; }
    static bool From(const ScriptValue& value, T& out) {
        if (value.GetKind() == ScriptValueKind::Int32) {
            out = T(value.GetInt32());
            return true;
        }
        if (value.GetKind() == ScriptValueKind::Int64) {
            out = T(value.GetInt64());
            return true;
        }
        return TryUnbox(value, out);
    }
    static ScriptValue To(T value) { return ScriptValue::FromInt32(int32_t(value)); }
};

template <> struct ScriptValueTraits<System::String> {
    static ScriptType MakeType() { return {ScriptTypeCode::String, &ScriptClassOf<System::String>()}; }
    static bool From(const ScriptValue& value, System::String& out) {
        if (value.GetKind() == ScriptValueKind::String) {
            out = value.GetString();
            return true;
        }
        if (value.IsNull()) {
            out = System::String();
            return true;
        }
        return TryUnbox(value, out);
    }
    static ScriptValue To(const System::String& value) { return ScriptValue::FromString(value); }
};

template <class U> struct ScriptValueTraits<Ref<U>> {
    static ScriptType MakeType() {
        if constexpr (std::is_same_v<U, System::Object>)
            return {ScriptTypeCode::Object, &ScriptClassOf<U>()};
        else
            return {ScriptTypeCode::Class, &ScriptClassOf<U>()};
    }
    static bool From(const ScriptValue& value, Ref<U>& out) {
        if (value.IsNull()) {
            out = nullptr;
            return true;
        }
        if constexpr (std::is_same_v<U, System::Object>) {
            out = value.ToObject();
            return true;
        } else {
            if (value.GetKind() != ScriptValueKind::Object)
                return false;
            U* object = dynamic_cast<U*>(value.GetObject().Get());
            out = Ref<U>(object);
            return object != nullptr;
        }
    }
    static ScriptValue To(const Ref<U>& value) { return ScriptValue::FromObject(value); }
};

template <class T> struct ScriptValueTraits<T, std::enable_if_t<kIsScriptStruct<T>>> {
    static ScriptType MakeType() { return {ScriptTypeCode::ValueType, &ScriptClassOf<T>()}; }
    static bool From(const ScriptValue& value, T& out) {
        if (value.GetKind() == ScriptValueKind::Struct && value.GetClassArgument() == &ScriptClassOf<T>()) {
            out = *static_cast<const T*>(value.GetStructAddress());
            return true;
        }
        return TryUnbox(value, out);
    }
    static ScriptValue To(const T& value) { return ScriptValue::FromObject(MakeRef<System::Boxed<T>>(value)); }
};

namespace ScriptClassDetail {
// The record of System.Type (CoreLibrary.cpp).
const ScriptClass& RuntimeTypeClass();
} // namespace ScriptClassDetail

// A `Type` argument, result or field: the class record itself; null stays null. Attribute arguments and calls by
// name carry it as a ScriptValue of kind Type.
template <> struct ScriptValueTraits<const ScriptClass*> {
    static ScriptType MakeType() { return {ScriptTypeCode::Class, &ScriptClassDetail::RuntimeTypeClass()}; }
    static bool From(const ScriptValue& value, const ScriptClass*& out) {
        if (value.GetKind() == ScriptValueKind::Type) {
            out = value.GetClassArgument();
            return true;
        }
        if (value.IsNull()) {
            out = nullptr;
            return true;
        }
        return false;
    }
    static ScriptValue To(const ScriptClass* value) {
        return value != nullptr ? ScriptValue::FromType(value) : ScriptValue();
    }
};

// The type of a field, parameter or result; built once, shared by every member of that C++ type.
template <class T> const ScriptType& ScriptTypeOf() {
    using Type = std::remove_cv_t<std::remove_reference_t<T>>;
    static ScriptType type;
    static std::atomic<bool> built{false};
    if (!built.load(std::memory_order_acquire)) {
        std::lock_guard<std::recursive_mutex> lock(GetScriptClassBuildMutex());
        ScriptType made;
        if constexpr (std::is_void_v<Type>)
            made = ScriptType{ScriptTypeCode::Void, nullptr};
        else
            made = ScriptValueTraits<Type>::MakeType();
        // A type reached again while it was being made (through a record that refers back) is already stored.
        if (!built.load(std::memory_order_relaxed)) {
            type = made;
            built.store(true, std::memory_order_release);
        }
    }
    return type;
}

template <class T> ScriptValue ToScriptValue(const T& value) {
    return ScriptValueTraits<std::remove_cv_t<T>>::To(value);
}

// The value as a T; throws ArgumentException naming both types when it does not convert.
template <class T> T FromScriptValue(const ScriptValue& value) {
    T out{};
    if (!ScriptValueTraits<T>::From(value, out))
        ThrowScriptConversionError(value, ScriptTypeOf<T>().klass);
    return out;
}
