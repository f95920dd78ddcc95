#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/script/Obj.h"
#include "engine/script/ScriptingBackend.h"
#include "platform/runtime/Array.h"

// How a binding hands an array to script code. The script host makes it from the element's class record
// (ScriptingArrayNew), every element its default value; the binding then fills values in place through the element
// storage (ScriptingArrayElementPtr) and engine objects as their wrappers (ScriptingArraySetElement). A slot the
// binding does not write stays null, so an array of objects never carries a stale element. Main thread only, as the
// bindings are.
//
//     auto result = NewScriptingArray<Obj<TavroEngine::Material>>(count);
//     for (int32_t i = 0; i < count; ++i)
//         SetScriptingArrayElement(*result, i, WrapperAs<TavroEngine::Material>(material[i]));

// A new array of `length` default elements of T. A negative length throws OverflowException, as `new T[n]` does.
template <class T> Ref<System::Array<T>> NewScriptingArray(int32_t length) {
    if (length < 0)
        throw System::OverflowException(u"Arithmetic operation resulted in an overflow.");
    // The host finds the array class by its element class: T[]'s record is registered on its first use.
    System::Array<T>::StaticClass();
    Ref<System::Object> made = ScriptingArrayNew(ScriptTypeOf<T>().klass, sizeof(T), length);
    return RefAs<System::Array<T>>(made);
}

// The storage of an array's elements, for filling values in place: the first element, the others following it
// (null for an empty array).
template <class T> T* ScriptingArrayElements(System::Array<T>& array) {
    return static_cast<T*>(ScriptingArrayElementPtr(&array, 0, sizeof(T)));
}

// Stores an engine object's wrapper in an array of engine objects (null stores null). Typed, so it cannot be refused
// for its class; an index outside the array stores nothing.
template <class T>
void SetScriptingArrayElement(System::Array<Obj<T>>& array, int32_t index, std::type_identity_t<T>* wrapper) {
    ScriptingArraySetElement(&array, index, wrapper);
}

// The texts as a new string array, each converted from UTF-8.
Ref<System::Array<System::String>> NewScriptingStringArray(const std::vector<std::string>& texts);
