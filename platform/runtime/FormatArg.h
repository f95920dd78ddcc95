#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

class ScriptValue;

namespace System {

struct DateTime;
struct TimeSpan;

namespace FormatDetail {
template <class T, class = void> struct HasToString : std::false_type {};
template <class T>
struct HasToString<T, std::void_t<decltype(String(std::declval<const T&>().ToString()))>> : std::true_type {};
} // namespace FormatDetail

// One argument of composite formatting (the `object` of `String.Format`): numbers, booleans, characters, strings,
// dates and durations take the item's format ("{0:F2}"); objects and other types with a ToString() give that text
// and ignore it; null gives "". The argument refers to the caller's value, so it lives only for the call.
class FormatArg {
public:
    enum class Kind : uint8_t { Null, Boolean, Char, Int, UInt, Single, Double, String, DateTime, TimeSpan, Custom };

    FormatArg(std::nullptr_t) noexcept {}
    FormatArg(bool value) noexcept : m_Kind(Kind::Boolean) { m_Int = value ? 1 : 0; }
    FormatArg(char16_t value) noexcept : m_Kind(Kind::Char) { m_Int = value; }
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                            !std::is_same_v<T, char16_t> && !std::is_same_v<T, char>,
                                        int> = 0>
    FormatArg(T value) noexcept {
        if constexpr (std::is_signed_v<T>) {
            m_Kind = Kind::Int;
            m_Int = int64_t(value);
        } else {
            m_Kind = Kind::UInt;
            m_UInt = uint64_t(value);
        }
        m_Bits = uint8_t(sizeof(T) * 8);
    }
    // Enums format as their number.
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T value) noexcept : FormatArg(std::underlying_type_t<T>(value)) {}
    FormatArg(float value) noexcept : m_Kind(Kind::Single) { m_Double = value; }
    FormatArg(double value) noexcept : m_Kind(Kind::Double) { m_Double = value; }
    FormatArg(const String& value) noexcept : m_Kind(Kind::String), m_String(&value) {}
    FormatArg(const char16_t* value);
    FormatArg(const char* utf8);
    FormatArg(const DateTime& value) noexcept;
    FormatArg(const TimeSpan& value) noexcept;
    FormatArg(const ScriptValue& value);
    template <class U> FormatArg(const Ref<U>& object) noexcept {
        if (object.Get() != nullptr) {
            m_Kind = Kind::Custom;
            m_Pointer = object.Get();
            m_ToString = [](const void* pointer) -> String { return static_cast<const U*>(pointer)->ToString(); };
        }
    }
    template <class T, std::enable_if_t<std::is_class_v<T> && FormatDetail::HasToString<T>::value &&
                                            !std::is_same_v<T, String>,
                                        int> = 0>
    FormatArg(const T& value) noexcept : m_Kind(Kind::Custom), m_Pointer(&value) {
        m_ToString = [](const void* pointer) -> String { return String(static_cast<const T*>(pointer)->ToString()); };
    }

    FormatArg(const FormatArg&) = default;
    FormatArg& operator=(const FormatArg&) = default;

    Kind GetKind() const { return m_Kind; }
    // The argument's text for the item's format (null or empty: the default text).
    String Format(const String& format) const;

private:
    Kind m_Kind = Kind::Null;
    uint8_t m_Bits = 0;
    union {
        int64_t m_Int = 0;
        uint64_t m_UInt;
        double m_Double;
    };
    const String* m_String = nullptr;
    String m_OwnedString; // text made from a literal or a script value
    const void* m_Pointer = nullptr;
    String (*m_ToString)(const void*) = nullptr;
};

template <class... A> String String::Format(const String& format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(format, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list, int32_t(sizeof...(A)));
    }
}

} // namespace System
