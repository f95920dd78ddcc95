/*
 * Implements the script object operations: comparing, cloning, destroying, naming and searching.
 * Wrappers come in, are resolved to native objects, and results go back as wrappers or script
 * strings. How a wrapper without a native object is treated depends on the call: cloning and the
 * name and flag accessors raise, while DestroyImmediate, KeepOnLoad and ToString carry on with
 * null.
 */
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/gameobject/GameObjectSearch.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/hooks/ScriptingWrapper.h"
#include "engine/player/LoadedLevel.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/Obj.h"
#include "engine/script/ScriptObjectOperations.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Vector3.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"
#include "engine/serialize/CloneObject.h"

namespace {

using Wrapper = TavroEngine::Object;

bool CompareBaseObjectsInternal(Wrapper* left, Wrapper* right) {
    return CompareBaseObjects(left, right);
}

Wrapper* Internal_CloneSingle(Wrapper* data) {
    return GetScriptingWrapper(DuplicateObject(&ResolveOrRaise<Object>(data)));
}

Wrapper* INTERNAL_CALL_Internal_InstantiateSingle(Wrapper* data, TavroEngine::Vector3* position,
                                                  TavroEngine::Quaternion* rotation) {
    // The source and both pointers are checked before anything is duplicated, so a failed check
    // leaves no stray copy behind.
    Object& source = ResolveOrRaise<Object>(data);
    NullCheckArgument(position);
    NullCheckArgument(rotation);
    return GetScriptingWrapper(DuplicateObjectAt(&source, Vector3f(position->x, position->y, position->z),
                                                 Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w)));
}

void Destroy(Wrapper* object, float t) {
    // Passes on the instance ID rather than a resolved object, so nothing is raised here for an
    // object that is already gone.
    DestroyObjectFromScript(GetInstanceIDFromScriptingWrapper(object), t);
}

void DestroyImmediate(Wrapper* object, bool allowDestroyingAssets) {
    // An object that no longer resolves is skipped, so a second call on the same wrapper does
    // nothing.
    if (Object* resolved = ResolveOrNull<Object>(object))
        DestroyObjectImmediateFromScript(resolved, allowDestroyingAssets);
}

System::String get_name(Wrapper* self) {
    return ScriptingStringNew(ResolveOrRaise<Object>(self).GetName());
}

void set_name(Wrapper* self, System::String value) {
    Object& object = ResolveOrRaise<Object>(self);
    // The converted text is a temporary that ends with this statement, so SetName must copy what
    // it keeps.
    object.SetName(ToUTF8(value).c_str());
}

// Named differently from its script name, DontDestroyOnLoad, which is also the engine function it
// calls. A null result is passed straight on to that function.
void KeepOnLoad(Wrapper* target) {
    ::DontDestroyOnLoad(ResolveOrNull<Object>(target));
}

void set_hideFlags(Wrapper* self, TavroEngine::HideFlags value) {
    ResolveOrRaise<Object>(self).SetHideFlags(uint32_t(value));
}

System::String ToString(Wrapper* self) {
    // Uses the resolve that does not raise, so a wrapper without a native object can still be
    // turned into text, unlike in get_name.
    return ScriptingStringNew(ObjectToString(ResolveOrNull<Object>(self)).c_str());
}

Ref<System::Array<Obj<Wrapper>>> FindObjectsOfType(const ScriptClass* type) {
    return FindObjectsOfTypeMode(type, kFindActiveSceneObjects);
}

} // namespace

// Object.FindObjectsOfType and Resources.FindObjectsOfTypeAll: the wrappers as a new array, or the null array when
// the search refuses the type (it logged why).
Ref<System::Array<Obj<TavroEngine::Object>>> FindObjectsOfTypeMode(const ScriptClass* type, int32_t mode) {
    FoundObjectsBuffer buffer;
    // Refers into buffer, so it is valid only while buffer lives.
    FoundObjectList& found = buffer.list;
    if (!FindAllObjectsOfType(type, mode, found))
        return nullptr;
    // A search that succeeds but finds nothing gives an array of length 0, which callers can tell
    // apart from the null of a refused type.
    auto result = NewScriptingArray<Obj<Wrapper>>(int32_t(found.size()));
    for (size_t i = 0; i < found.size(); ++i)
        SetScriptingArrayElement(*result, int32_t(i), found[i]);
    return result;
}

void RegisterObjectBindings() {
    RegisterInternalCall("TavroEngine.Object::CompareBaseObjectsInternal", &CompareBaseObjectsInternal);
    RegisterInternalCall("TavroEngine.Object::Internal_CloneSingle", &Internal_CloneSingle);
    RegisterInternalCall("TavroEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle",
                         &INTERNAL_CALL_Internal_InstantiateSingle);
    RegisterInternalCall("TavroEngine.Object::Destroy", &Destroy);
    // Two script names share one native function, so a change to Destroy affects both.
    RegisterInternalCall("TavroEngine.Object::DestroyObject", &Destroy);
    RegisterInternalCall("TavroEngine.Object::DestroyImmediate", &DestroyImmediate);
    RegisterInternalCall("TavroEngine.Object::get_name", &get_name);
    RegisterInternalCall("TavroEngine.Object::set_name", &set_name);
    RegisterInternalCall("TavroEngine.Object::DontDestroyOnLoad", &KeepOnLoad);
    RegisterInternalCall("TavroEngine.Object::set_hideFlags", &set_hideFlags);
    RegisterInternalCall("TavroEngine.Object::ToString", &ToString);
    RegisterInternalCall("TavroEngine.Object::FindObjectsOfType", &FindObjectsOfType);
}
