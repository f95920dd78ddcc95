#pragma once

#include <string>

#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/RememberedCast.h"
#include "engine/script/Obj.h"
#include "engine/script/ScriptingArrayResults.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/ScriptingExceptions.h"
#include "engine/script/ScriptingObjectWrapper.h"
#include "engine/script/api/Object.h"

// The bound-object conventions of the bindings.

// The engine object of a wrapper when it is a T (its cached address, else its instance ID resolved), else null.
template <class T> T* ResolveOrNull(const TavroEngine::Object* wrapper) {
    ::Object* object = ScriptingToObject(wrapper, T::kClassID);
    // The cached address is checked too: a wrapper reaches a binding of another class only through a bad cast,
    // and the binding must not treat the object as something it is not.
    return object != nullptr && object->IsDerivedFromClass(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

// The same, raising NullReferenceException (empty message) into the calling script code when there is none.
template <class T> T& ResolveOrRaise(const TavroEngine::Object* wrapper) {
    T* object = ResolveOrNull<T>(wrapper);
    if (object == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *object;
}

// The wrapper of an engine object as the script class W, or null (no object, or a wrapper of another class). Getters
// hand out wrappers of the same classes over and over: the cast remembers its last answer per wrapper class.
template <class W> W* WrapperAs(::Object* object) {
    return RememberedCast<W>(GetScriptingWrapper(object));
}

// The search of Object.FindObjectsOfType (mode 1) and Resources.FindObjectsOfTypeAll (mode 2) as a script array
// (ObjectBindings.cpp).
Ref<System::Array<Obj<TavroEngine::Object>>> FindObjectsOfTypeMode(const ScriptClass* type, int32_t mode);

inline std::string ToUTF8(const System::String& text) {
    return ScriptingStringToUTF8(text);
}
