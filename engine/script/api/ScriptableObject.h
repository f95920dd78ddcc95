#pragma once

#include <type_traits>
#include <utility>

#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"

namespace TavroEngine {

// The base of script-defined data assets: script objects without a game object. Make them with CreateInstance, which
// makes the engine object and its script instance together. The script `new` of such a class is Create<T>(...): the
// C++ constructor alone only makes the bare instance (the one the engine binds to its object on the CreateInstance
// path), and Create links it to a new engine object of its own.
class ScriptableObject : public Object {
    TAVRO_SCRIPT_CLASS(ScriptableObject, Object)

    // A new object of the script class of that name (which must derive from ScriptableObject), or null with a
    // logged error.
    static Obj<ScriptableObject> CreateInstance(System::String className);
    // A new object of the class; null for a null class.
    static Obj<ScriptableObject> CreateInstance(const ScriptClass* type);
    static Obj<ScriptableObject> CreateInstanceFromType(const ScriptClass* type);
    template <class T> static Obj<T> CreateInstance() { return CreateInstance(&ScriptClassOf<T>()).template As<T>(); }

    // The script `new T(arguments...)`: the instance, then Internal_CreateScriptableObject with it, which makes and
    // links its engine object (with the engine's warning that CreateInstance is the way to make one). The link comes
    // right after the C++ constructor, not inside ScriptableObject's: until the subclass constructor has run the
    // object is not yet a T, so neither its class nor its Awake could be reached from there. Null when the engine
    // object could not be made (the instance is then released).
    template <class T, class... A> static Obj<T> Create(A&&... arguments) {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "Create makes scriptable objects");
        Ref<Object> made(new T(std::forward<A>(arguments)...));
        T* instance = static_cast<T*>(made.Get());
        Internal_CreateScriptableObject(instance);
        return instance->GetInstanceID() != 0 ? Obj<T>(instance) : Obj<T>();
    }

    // Gives an instance made without its engine object its one, with a warning that CreateInstance is the way to
    // make one. An instance that has its object already is left alone.
    static void Internal_CreateScriptableObject(ScriptableObject* self);
};

} // namespace TavroEngine
