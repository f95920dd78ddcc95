#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/script/Obj.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/ScriptTraits.h"

namespace TavroEngine::Events {

// An event's argument list: the script runtime's object[] (value types boxed).
using ObjectArray = System::Array<Ref<System::Object>>;

namespace EventDetail {
[[noreturn]] void ThrowInvalidCast(const System::Object& value, const ScriptClass& expected);
[[noreturn]] void ThrowNullValue();
} // namespace EventDetail

// How one type argument of an event travels through the object array: boxed into it, tested against it ("is T"),
// and taken out of it again. Value types (numbers, bool, byte, enums, the math structs) are boxes of exactly their
// type; strings are boxes of System.String; script objects (`Ref<U>`) and engine objects (`Obj<U>`) are the objects
// themselves. Reference types pass null through; a value type cannot be null.
template <class T, class Enable = void> struct EventArgument {
    static constexpr bool kIsValueType = true;
    static const ScriptClass& Class() { return ScriptClassOf<T>(); }
    static Ref<System::Object> Box(const T& value) { return MakeRef<System::Boxed<T>>(value); }
    static bool Is(const System::Object& value) { return dynamic_cast<const System::Boxed<T>*>(&value) != nullptr; }
    static T Unbox(System::Object* value) {
        if (value == nullptr)
            EventDetail::ThrowNullValue();
        auto* box = dynamic_cast<System::Boxed<T>*>(value);
        if (box == nullptr)
            EventDetail::ThrowInvalidCast(*value, Class());
        return box->value;
    }
};

template <> struct EventArgument<System::String> {
    static constexpr bool kIsValueType = false;
    static const ScriptClass& Class() { return ScriptClassOf<System::String>(); }
    static Ref<System::Object> Box(const System::String& value) {
        if (value.IsNull())
            return nullptr;
        return MakeRef<System::Boxed<System::String>>(value);
    }
    // The box an event reuses from raise to raise: `spare` is refilled when nothing but the event holds it, and
    // replaced by a new box when a listener kept the last one (that box keeps its text).
    static Ref<System::Object> BoxReusing(Ref<System::Object>& spare, const System::String& value) {
        if (value.IsNull())
            return nullptr;
        if (spare == nullptr || spare->GetRefCount() != 1)
            spare = MakeRef<System::Boxed<System::String>>(value);
        else
            static_cast<System::Boxed<System::String>&>(*spare).value = value;
        return spare;
    }
    // Lets the reused box drop its text once the raise is over, unless a listener kept the box.
    static void ReleaseSpare(Ref<System::Object>& spare) {
        if (spare != nullptr && spare->GetRefCount() == 1)
            static_cast<System::Boxed<System::String>&>(*spare).value = System::String();
    }
    static bool Is(const System::Object& value) {
        return dynamic_cast<const System::Boxed<System::String>*>(&value) != nullptr;
    }
    static System::String Unbox(System::Object* value) {
        if (value == nullptr)
            return System::String();
        auto* box = dynamic_cast<System::Boxed<System::String>*>(value);
        if (box == nullptr)
            EventDetail::ThrowInvalidCast(*value, Class());
        return box->value;
    }
};

template <class U> struct EventArgument<Ref<U>> {
    static constexpr bool kIsValueType = false;
    static const ScriptClass& Class() { return ScriptClassOf<U>(); }
    static Ref<System::Object> Box(const Ref<U>& value) { return Ref<System::Object>(value.Get()); }
    static bool Is(const System::Object& value) { return dynamic_cast<const U*>(&value) != nullptr; }
    static Ref<U> Unbox(System::Object* value) {
        if (value == nullptr)
            return nullptr;
        U* object = dynamic_cast<U*>(value);
        if (object == nullptr)
            EventDetail::ThrowInvalidCast(*value, Class());
        return Ref<U>(object);
    }
};

// Engine objects travel as their wrappers; a destroyed object's handle no longer reaches its wrapper and goes in
// as null.
template <class U> struct EventArgument<Obj<U>> {
    static constexpr bool kIsValueType = false;
    static const ScriptClass& Class() { return ScriptClassOf<U>(); }
    static Ref<System::Object> Box(const Obj<U>& value) { return Ref<System::Object>(value.Get()); }
    static bool Is(const System::Object& value) { return dynamic_cast<const U*>(&value) != nullptr; }
    static Obj<U> Unbox(System::Object* value) {
        if (value == nullptr)
            return Obj<U>();
        U* object = dynamic_cast<U*>(value);
        if (object == nullptr)
            EventDetail::ThrowInvalidCast(*value, Class());
        return Obj<U>(object);
    }
};

} // namespace TavroEngine::Events
