#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// How one C++ type takes part in a transfer: the type name written into type trees and which transfer operation
// moves it. A class or structure with a body declares
//     static const char* GetTypeString();
//     template <class TransferFunction> void Transfer(TransferFunction& transfer);
// and is handled by the primary template; basic values and the standard containers are specialised below.
// Engine code can describe its own containers by specialising SerializeTraits in the same way.
template <class T> struct SerializeTraits {
    static const char* GetTypeString() { return T::GetTypeString(); }
    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer) {
        data.Transfer(transfer);
    }
    static constexpr bool kIsBasicType = false;
    // The remap transfer walks only what might hold a reference; a body that says kHoldsNoReference is skipped.
    static constexpr bool kMightContainPPtr = !requires { requires T::kHoldsNoReference; };
    // Fewest bytes one value takes in a binary stream; 0 when the body decides. Used to check element counts read
    // from a stream before anything is allocated.
    static constexpr uint64_t kMinimumBinarySize = 0;
};

template <class T> struct BasicSerializeTraits {
    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer) {
        transfer.TransferBasicData(data);
    }
    static constexpr bool kIsBasicType = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr uint64_t kMinimumBinarySize = sizeof(T);
};

#define TAVRO_BASIC_SERIALIZE_TRAITS(TYPE, NAME)                                                                      \
    template <> struct SerializeTraits<TYPE> : BasicSerializeTraits<TYPE> {                                           \
        static const char* GetTypeString() { return NAME; }                                                          \
    };

TAVRO_BASIC_SERIALIZE_TRAITS(bool, "bool")
TAVRO_BASIC_SERIALIZE_TRAITS(char, "char")
TAVRO_BASIC_SERIALIZE_TRAITS(signed char, "SInt8")
TAVRO_BASIC_SERIALIZE_TRAITS(unsigned char, "UInt8")
TAVRO_BASIC_SERIALIZE_TRAITS(short, "SInt16")
TAVRO_BASIC_SERIALIZE_TRAITS(unsigned short, "UInt16")
TAVRO_BASIC_SERIALIZE_TRAITS(int, "int")
TAVRO_BASIC_SERIALIZE_TRAITS(unsigned int, "unsigned int")
TAVRO_BASIC_SERIALIZE_TRAITS(long, "SInt64")
TAVRO_BASIC_SERIALIZE_TRAITS(unsigned long, "UInt64")
TAVRO_BASIC_SERIALIZE_TRAITS(long long, "SInt64")
TAVRO_BASIC_SERIALIZE_TRAITS(unsigned long long, "UInt64")
TAVRO_BASIC_SERIALIZE_TRAITS(float, "float")
TAVRO_BASIC_SERIALIZE_TRAITS(double, "double")
#undef TAVRO_BASIC_SERIALIZE_TRAITS

static_assert(sizeof(long) == 8 && sizeof(int) == 4 && sizeof(short) == 2, "basic value widths are fixed");

template <class Traits, class Alloc> struct SerializeTraits<std::basic_string<char, Traits, Alloc>> {
    using StringType = std::basic_string<char, Traits, Alloc>;
    static const char* GetTypeString() { return "string"; }
    // The transfers' string operations add no padding; a string in a body is always followed by an Align.
    template <class TransferFunction> static void Transfer(StringType& data, TransferFunction& transfer) {
        transfer.TransferString(data);
        transfer.Align();
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr uint64_t kMinimumBinarySize = 4;
};

// The converters' temporary strings (engine/core/memory/TempString.h) are stored as strings.
class TempString;
template <> struct SerializeTraits<TempString> {
    static const char* GetTypeString() { return "string"; }
    template <class TransferFunction> static void Transfer(TempString& data, TransferFunction& transfer) {
        transfer.TransferString(data);
        transfer.Align();
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr uint64_t kMinimumBinarySize = 4;
};

template <class T, class Alloc> struct SerializeTraits<std::vector<T, Alloc>> {
    static const char* GetTypeString() { return "vector"; }
    template <class TransferFunction> static void Transfer(std::vector<T, Alloc>& data, TransferFunction& transfer) {
        transfer.TransferSTLStyleArray(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr uint64_t kMinimumBinarySize = 4;
};

template <class First, class Second> struct SerializeTraits<std::pair<First, Second>> {
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer) {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<First>::kMightContainPPtr || SerializeTraits<Second>::kMightContainPPtr;
    static constexpr uint64_t kMinimumBinarySize =
        SerializeTraits<First>::kMinimumBinarySize + SerializeTraits<Second>::kMinimumBinarySize;
};

template <class Key, class Value, class Compare, class Alloc>
struct SerializeTraits<std::map<Key, Value, Compare, Alloc>> {
    static const char* GetTypeString() { return "map"; }
    template <class TransferFunction>
    static void Transfer(std::map<Key, Value, Compare, Alloc>& data, TransferFunction& transfer) {
        transfer.TransferSTLStyleMap(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<std::pair<Key, Value>>::kMightContainPPtr;
    static constexpr uint64_t kMinimumBinarySize = 4;
};

template <class Key, class Compare, class Alloc> struct SerializeTraits<std::set<Key, Compare, Alloc>> {
    static const char* GetTypeString() { return "set"; }
    template <class TransferFunction>
    static void Transfer(std::set<Key, Compare, Alloc>& data, TransferFunction& transfer) {
        transfer.TransferSTLStyleSet(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<Key>::kMightContainPPtr;
    static constexpr uint64_t kMinimumBinarySize = 4;
};

// The engine's growable array (declared in engine/core, which knows nothing of transfers). References (PPtr,
// ImmediateRef) carry their own bodies and type strings and need no traits here.
template <typename T> class DynamicArray;

template <class T> struct SerializeTraits<DynamicArray<T>> {
    static const char* GetTypeString() { return "vector"; }
    template <class TransferFunction> static void Transfer(DynamicArray<T>& data, TransferFunction& transfer) {
        transfer.TransferSTLStyleArray(data);
    }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;
    static constexpr uint64_t kMinimumBinarySize = 4;
};

// Bytes that a stream must still hold for `count` elements of T; an element of undecided size counts as one byte
// so that a corrupt count cannot make a reader allocate far more than the stream could ever fill.
template <class T> constexpr uint64_t MinimumBytesForElements(uint64_t count) {
    constexpr uint64_t perElement = SerializeTraits<T>::kMinimumBinarySize == 0 ? 1 : SerializeTraits<T>::kMinimumBinarySize;
    return count * perElement;
}

// Shorthand for bodies: TRANSFER(m_Layer) transfers the member under its own name.
#ifndef TRANSFER
#define TRANSFER(x) transfer.Transfer(x, #x)
#endif
