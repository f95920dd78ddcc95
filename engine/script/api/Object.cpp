/*
 * Forwards the script API's object operations to the engine through internal calls, each pairing a
 * signature string with a function pointer type that has to agree with the binding behind it.
 * Handles are unwrapped to raw wrapper pointers on the way in, and a raw pointer that comes back
 * is wrapped in Obj again. Equality, inequality and the truth test all end in one comparison
 * binding, so they can't disagree about destroyed objects. The overloads with fewer arguments fill
 * in a default and call the fuller one.
 */
#include "engine/script/api/Object.h"

#include "engine/script/InternalCalls.h"
#include "engine/script/Obj.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Vector3.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

System::String Object::name() {
    static InternalCall<System::String (*)(Object*)> s_Call("TavroEngine.Object::get_name()");
    return s_Call.Get()(this);
}

void Object::set_name(System::String value) {
    static InternalCall<void (*)(Object*, System::String)> s_Call("TavroEngine.Object::set_name(System.String)");
    // The string came in by value, so it can be moved on into the binding's own by-value
    // parameter.
    s_Call.Get()(this, std::move(value));
}

void Object::set_hideFlags(HideFlags value) {
    static InternalCall<void (*)(Object*, HideFlags)> s_Call(
        "TavroEngine.Object::set_hideFlags(TavroEngine.HideFlags)");
    s_Call.Get()(this, value);
}

System::String Object::ToString() const {
    static InternalCall<System::String (*)(Object*)> s_Call("TavroEngine.Object::ToString()");
    // The binding takes a plain pointer, hence the const_cast in this const override.
    return s_Call.Get()(const_cast<Object*>(this));
}

namespace {
// Equals and the equality operator are two wrappers of one internal call: they share its one slot, resolved once.
InternalCall<bool (*)(Object*, Object*)> s_CompareBaseObjectsInternal(
    "TavroEngine.Object::CompareBaseObjectsInternal(TavroEngine.Object,TavroEngine.Object)");
} // namespace

// A destroyed object therefore equals an object from outside this hierarchy: the cast turns the
// other one into null, and destroyed objects equal null.
bool Object::Equals(const System::Object* other) const {
    // Any other kind of object counts as null.
    auto* otherWrapper = dynamic_cast<Object*>(const_cast<System::Object*>(other));
    return s_CompareBaseObjectsInternal.Get()(const_cast<Object*>(this), otherWrapper);
}

bool Object::op_Equality(const Obj<Object>& a, const Obj<Object>& b) {
    return s_CompareBaseObjectsInternal.Get()(a.Get(), b.Get());
}

bool Object::CompareBaseObjects(const Obj<Object>& lhs, const Obj<Object>& rhs) {
    return op_Equality(lhs, rhs);
}

bool Object::op_Inequality(const Obj<Object>& a, const Obj<Object>& b) {
    return !op_Equality(a, b);
}

// An object that was destroyed reads as false here, even though its handle still carries a nonzero
// instance ID.
bool Object::op_Implicit(const Obj<Object>& exists) {
    return !op_Equality(exists, nullptr);
}

void Object::Destroy(const Obj<Object>& obj, float t) {
    static InternalCall<void (*)(Object*, float)> s_Call(
        "TavroEngine.Object::Destroy(TavroEngine.Object,System.Single)");
    s_Call.Get()(obj.Get(), t);
}

void Object::Destroy(const Obj<Object>& obj) {
    Destroy(obj, 0.0f);
}

// Has a binding of its own instead of going through Destroy, so a change made to Destroy here
// doesn't reach it.
void Object::DestroyObject(const Obj<Object>& obj, float t) {
    static InternalCall<void (*)(Object*, float)> s_Call(
        "TavroEngine.Object::DestroyObject(TavroEngine.Object,System.Single)");
    s_Call.Get()(obj.Get(), t);
}

void Object::DestroyObject(const Obj<Object>& obj) {
    DestroyObject(obj, 0.0f);
}

void Object::DestroyImmediate(const Obj<Object>& obj, bool allowDestroyingAssets) {
    static InternalCall<void (*)(Object*, bool)> s_Call(
        "TavroEngine.Object::DestroyImmediate(TavroEngine.Object,System.Boolean)");
    s_Call.Get()(obj.Get(), allowDestroyingAssets);
}

// Leaves asset destruction off; a caller that means to destroy an asset has to pass true itself.
void Object::DestroyImmediate(const Obj<Object>& obj) {
    DestroyImmediate(obj, false);
}

void Object::DontDestroyOnLoad(const Obj<Object>& target) {
    static InternalCall<void (*)(Object*)> s_Call("TavroEngine.Object::DontDestroyOnLoad(TavroEngine.Object)");
    s_Call.Get()(target.Get());
}

Obj<Object> Object::Internal_CloneSingle(const Obj<Object>& data) {
    static InternalCall<Object* (*)(Object*)> s_Call("TavroEngine.Object::Internal_CloneSingle(TavroEngine.Object)");
    return Obj<Object>(s_Call.Get()(data.Get()));
}

Obj<Object> Object::Internal_InstantiateSingle(const Obj<Object>& data, const Vector3& position,
                                               const Quaternion& rotation) {
    static InternalCall<Object* (*)(Object*, Vector3*, Quaternion*)> s_Call(
        "TavroEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(TavroEngine.Object,TavroEngine.Vector3&,"
        "TavroEngine.Quaternion&)");
    // The binding takes non-const pointers, so it gets local copies and can't write through to the
    // caller's const arguments.
    Vector3 positionCopy = position;
    Quaternion rotationCopy = rotation;
    return Obj<Object>(s_Call.Get()(data.Get(), &positionCopy, &rotationCopy));
}

Ref<System::Array<Obj<Object>>> Object::FindObjectsOfType(const ScriptClass* type) {
    static InternalCall<Ref<System::Array<Obj<Object>>> (*)(const ScriptClass*)> s_Call(
        "TavroEngine.Object::FindObjectsOfType(System.Type)");
    return s_Call.Get()(type);
}

// Builds the complete array and takes element 0, so one call costs as much as finding every object
// of the type. With IDs 12, 30 and 45 found in that order it returns 12. An empty array gives an
// empty handle, not an exception.
Obj<Object> Object::FindObjectOfType(const ScriptClass* type) {
    Ref<System::Array<Obj<Object>>> found = FindObjectsOfType(type);
    if (found == nullptr)
        throw System::NullReferenceException();
    return found->Length() > 0 ? (*found)[0] : Obj<Object>();
}

void Object::CheckNullArgument(const ObjHandleBase& arg, const char16_t* message) {
    // Only a reference to nothing: a destroyed object keeps its instance ID and is left to the engine.
    if (arg.GetInstanceID() == 0)
        throw System::ArgumentException(System::String(message));
}

TAVRO_REGISTER_SCRIPT_CLASS(Object, "TavroEngine", kEngineAssembly) {
    // Both names are shared with a template overload; the casts pick the untyped form that takes
    // the class at run time.
    klass.Method("FindObjectsOfType",
                 static_cast<Ref<System::Array<Obj<Object>>> (*)(const ScriptClass*)>(&Object::FindObjectsOfType));
    klass.Method("FindObjectOfType", static_cast<Obj<Object> (*)(const ScriptClass*)>(&Object::FindObjectOfType));
}

} // namespace TavroEngine
