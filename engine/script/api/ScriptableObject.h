#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/Object.h"

namespace TavroEngine {

// The base of script-defined data assets: script objects without a game object. Make them with CreateInstance; the
// C++ default constructor only makes the bare instance the engine binds to its object.
class ScriptableObject : public Object {
    TAVRO_SCRIPT_CLASS(ScriptableObject, Object)

    // A new object of the script class of that name (which must derive from ScriptableObject), or null with a
    // logged error.
    static Obj<ScriptableObject> CreateInstance(System::String className);
    // A new object of the class; null for a null class.
    static Obj<ScriptableObject> CreateInstance(const ScriptClass* type);
    static Obj<ScriptableObject> CreateInstanceFromType(const ScriptClass* type);
    template <class T> static Obj<T> CreateInstance() { return CreateInstance(&ScriptClassOf<T>()).template As<T>(); }

    // Gives an instance made with MakeRef (the script `new`) its engine object, with a warning that CreateInstance
    // is the way to make one. An instance that has its object already is left alone.
    static void Internal_CreateScriptableObject(ScriptableObject* self);
};

} // namespace TavroEngine
