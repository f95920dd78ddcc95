/*
 * Creates script data assets by asking the engine for an object, either by class name or by class,
 * and links instances made with a plain C++ constructor to an engine object. Both creation paths
 * get an untyped object back and narrow it to ScriptableObject before returning it.
 */
#include "engine/script/api/ScriptableObject.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<ScriptableObject> ScriptableObject::CreateInstance(System::String className) {
    static InternalCall<Object* (*)(System::String)> s_Call(
        "TavroEngine.ScriptableObject::CreateInstance(System.String)");
    return Obj<Object>(s_Call.Get()(std::move(className))).As<ScriptableObject>();
}

Obj<ScriptableObject> ScriptableObject::CreateInstance(const ScriptClass* type) {
    // Both class-based entry points share one internal call, so they cannot differ in behaviour.
    return CreateInstanceFromType(type);
}

Obj<ScriptableObject> ScriptableObject::CreateInstanceFromType(const ScriptClass* type) {
    static InternalCall<Object* (*)(const ScriptClass*)> s_Call(
        "TavroEngine.ScriptableObject::CreateInstanceFromType(System.Type)");
    return Obj<Object>(s_Call.Get()(type)).As<ScriptableObject>();
}

void ScriptableObject::Internal_CreateScriptableObject(ScriptableObject* self) {
    static InternalCall<void (*)(ScriptableObject*)> s_Call(
        "TavroEngine.ScriptableObject::Internal_CreateScriptableObject(TavroEngine.ScriptableObject)");
    s_Call.Get()(self);
}

TAVRO_REGISTER_SCRIPT_CLASS(ScriptableObject, "TavroEngine", kEngineAssembly) {
    klass.Method("CreateInstance",
                 static_cast<Obj<ScriptableObject> (*)(System::String)>(&ScriptableObject::CreateInstance));
    klass.Method("CreateInstance",
                 static_cast<Obj<ScriptableObject> (*)(const ScriptClass*)>(&ScriptableObject::CreateInstance));
    // Registered as private, unlike the two CreateInstance overloads, which are the forms script
    // code is meant to see.
    klass.Method<&ScriptableObject::CreateInstanceFromType>(kMethodPrivate);
}

} // namespace TavroEngine
