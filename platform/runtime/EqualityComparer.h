#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/String.h"

namespace System::Collections::Generic {

namespace ComparerDetail {
template <class T, class = void> struct HasMemberHash : std::false_type {};
template <class T>
struct HasMemberHash<T, std::void_t<decltype(int32_t(std::declval<const T&>().GetHashCode()))>> : std::true_type {};
template <class T, class = void> struct HasMemberEquals : std::false_type {};
template <class T>
struct HasMemberEquals<T, std::void_t<decltype(bool(std::declval<const T&>().Equals(std::declval<const T&>())))>>
    : std::true_type {};
} // namespace ComparerDetail

// The default equality of the script runtime's hashed containers: the hash codes the runtime's primitives give
// (an int is its own hash, a long folds its halves, a float hashes its bit pattern), strings and objects by
// their own GetHashCode/Equals, other types by a GetHashCode member and their own typed Equals where they have one
// (the math value types: exact per component, where their == is approximate), else ==.
template <class T, class Enable = void> struct EqualityComparer {
    static int32_t GetHashCode(const T& value) {
        if constexpr (ComparerDetail::HasMemberHash<T>::value)
            return int32_t(value.GetHashCode());
        else
            static_assert(sizeof(T) == 0, "the key type needs a GetHashCode member or its own EqualityComparer");
    }
    static bool Equals(const T& a, const T& b) {
        if constexpr (ComparerDetail::HasMemberEquals<T>::value)
            return bool(a.Equals(b));
        else
            return a == b;
    }
};

template <class T>
struct EqualityComparer<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
    static int32_t GetHashCode(T value) {
        if constexpr (std::is_enum_v<T>)
            return EqualityComparer<std::underlying_type_t<T>>::GetHashCode(std::underlying_type_t<T>(value));
        else if constexpr (std::is_same_v<T, bool>)
            return value ? 1 : 0;
        else if constexpr (sizeof(T) == 8)
            return int32_t(uint32_t(uint64_t(value)) ^ uint32_t(uint64_t(value) >> 32));
        else if constexpr (sizeof(T) == 4)
            return int32_t(value);
        else if constexpr (std::is_same_v<T, char16_t>)
            return int32_t(uint32_t(value) | (uint32_t(value) << 16));
        else if constexpr (std::is_signed_v<T> && sizeof(T) == 2)
            return int32_t(uint16_t(value)) | (int32_t(value) << 16);
        else if constexpr (std::is_signed_v<T> && sizeof(T) == 1)
            return int32_t(uint8_t(value)) | (int32_t(value) << 8);
        else
            return int32_t(value);
    }
    static bool Equals(T a, T b) { return a == b; }
};

template <class T> struct EqualityComparer<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static int32_t GetHashCode(T value) {
        // 0 and -0 are equal, so they hash alike.
        if (value == T(0))
            return 0;
        if constexpr (sizeof(T) == 4)
            return std::bit_cast<int32_t>(value);
        else {
            const uint64_t bits = std::bit_cast<uint64_t>(value);
            return int32_t(uint32_t(bits) ^ uint32_t(bits >> 32));
        }
    }
    // The runtime's Equals: NaN equals NaN.
    static bool Equals(T a, T b) { return a == b || (a != a && b != b); }
};

template <> struct EqualityComparer<String> {
    // A null key is refused by the containers before it gets here.
    static int32_t GetHashCode(const String& value) { return value.GetHashCode(); }
    static bool Equals(const String& a, const String& b) { return a == b; }
};

template <class U> struct EqualityComparer<Ref<U>> {
    static int32_t GetHashCode(const Ref<U>& value) { return value.Get() != nullptr ? value->GetHashCode() : 0; }
    static bool Equals(const Ref<U>& a, const Ref<U>& b) {
        if (a.Get() == nullptr || b.Get() == nullptr)
            return a.Get() == b.Get();
        return a->Equals(b.Get());
    }
};

} // namespace System::Collections::Generic
