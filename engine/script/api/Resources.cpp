/*
 * Passes resource loading, lookup and unloading on to internal calls and registers the methods for
 * use by name. Raw object pointers returned by the engine are wrapped in Obj handles here. A
 * ResourceRequest goes back through Load with its stored path and type.
 */
#include "engine/script/api/Resources.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

Obj<TavroEngine::Object> Resources::Load(System::String path, const ScriptClass* systemTypeInstance) {
    static InternalCall<TavroEngine::Object* (*)(System::String, const ScriptClass*)> s_Call(
        "TavroEngine.Resources::Load(System.String,System.Type)");
    // The call returns a raw pointer, which is wrapped before it reaches the caller; the path is
    // moved because it is not used again.
    return Obj<TavroEngine::Object>(s_Call.Get()(std::move(path), systemTypeInstance));
}

Obj<TavroEngine::Object> Resources::Load(System::String path) {
    // Object is the base type, so this form accepts an asset of whatever type is stored there.
    return Load(std::move(path), &TavroEngine::Object::StaticClass());
}

Obj<TavroEngine::Object> Resources::LoadAssetAtPath(System::String assetPath, const ScriptClass* type) {
    static InternalCall<TavroEngine::Object* (*)(System::String, const ScriptClass*)> s_Call(
        "TavroEngine.Resources::LoadAssetAtPath(System.String,System.Type)");
    return Obj<TavroEngine::Object>(s_Call.Get()(std::move(assetPath), type));
}

Ref<System::Array<Obj<TavroEngine::Object>>> Resources::FindObjectsOfTypeAll(const ScriptClass* type) {
    static InternalCall<Ref<System::Array<Obj<TavroEngine::Object>>> (*)(const ScriptClass*)> s_Call(
        "TavroEngine.Resources::FindObjectsOfTypeAll(System.Type)");
    // The array already arrives as a counted Ref, so no wrapping is needed.
    return s_Call.Get()(type);
}

Obj<TavroEngine::Object> Resources::GetBuiltinResource(const ScriptClass* type, System::String path) {
    // The type comes before the path here, the reverse of Load; the signature string and pointer
    // type follow that order.
    static InternalCall<TavroEngine::Object* (*)(const ScriptClass*, System::String)> s_Call(
        "TavroEngine.Resources::GetBuiltinResource(System.Type,System.String)");
    return Obj<TavroEngine::Object>(s_Call.Get()(type, std::move(path)));
}

void Resources::UnloadAsset(const Obj<TavroEngine::Object>& assetToUnload) {
    static InternalCall<void (*)(TavroEngine::Object*)> s_Call(
        "TavroEngine.Resources::UnloadAsset(TavroEngine.Object)");
    // Only the raw pointer crosses the call; the caller keeps its handle.
    s_Call.Get()(assetToUnload.Get());
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() {
    static InternalCall<Ref<AsyncOperation> (*)()> s_Call("TavroEngine.Resources::UnloadUnusedAssets()");
    return s_Call.Get()();
}

Obj<TavroEngine::Object> ResourceRequest::asset() {
    // Nothing is cached: each call runs the load again, and m_Path is copied so that later calls
    // still have it.
    return Resources::Load(m_Path, m_Type);
}

TAVRO_REGISTER_SCRIPT_CLASS(Resources, "TavroEngine", kEngineAssembly) {
    klass.Flags(kClassSealed);
    // Load is overloaded, so the cast selects which function is registered; both forms share one
    // script name and differ in their parameters.
    klass.Method("Load",
                 static_cast<Obj<TavroEngine::Object> (*)(System::String, const ScriptClass*)>(&Resources::Load));
    klass.Method("Load", static_cast<Obj<TavroEngine::Object> (*)(System::String)>(&Resources::Load));
    klass.Method("LoadAssetAtPath", static_cast<Obj<TavroEngine::Object> (*)(System::String, const ScriptClass*)>(
                                        &Resources::LoadAssetAtPath));
    // These have a single overload, so the member pointer alone is enough.
    klass.Method<&Resources::FindObjectsOfTypeAll>();
    klass.Method<&Resources::GetBuiltinResource>();
    klass.Method<&Resources::UnloadAsset>();
    klass.Method<&Resources::UnloadUnusedAssets>();
}

TAVRO_REGISTER_SCRIPT_CLASS(ResourceRequest, "TavroEngine", kEngineAssembly) {
    // Path and type are registered as fields, as they are the whole input of asset().
    klass.Field<&ResourceRequest::m_Path>();
    klass.Field<&ResourceRequest::m_Type>();
    // Registered under the property getter's name, which differs from the C++ method name.
    klass.Method("get_asset", &ResourceRequest::asset);
}

} // namespace TavroEngine
