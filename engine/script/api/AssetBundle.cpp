/*
 * Lets scripts load assets from a bundle, unload it and read the results of bundle requests. Both
 * Load overloads and AssetBundleRequest::asset go through one helper, so they share the engine's
 * rules for matching name and type. Raw object pointers from the engine are wrapped in Obj before
 * they reach the caller.
 */
#include "engine/script/api/AssetBundle.h"

#include "engine/script/InternalCalls.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace TavroEngine {

namespace {

Object* LoadFromBundle(AssetBundle* bundle, System::String name, const ScriptClass* type) {
    static InternalCall<Object* (*)(AssetBundle*, System::String, const ScriptClass*)> s_Call(
        "TavroEngine.AssetBundle::Load(System.String,System.Type)");
    return s_Call.Get()(bundle, std::move(name), type);
}

} // namespace

Obj<Object> AssetBundle::mainAsset() {
    static InternalCall<Object* (*)(AssetBundle*)> s_Call("TavroEngine.AssetBundle::get_mainAsset()");
    return Obj<Object>(s_Call.Get()(this));
}

Obj<Object> AssetBundle::Load(System::String name, const ScriptClass* type) {
    return Obj<Object>(LoadFromBundle(this, std::move(name), type));
}

Obj<Object> AssetBundle::Load(System::String name) {
    // The base class Object as the type lets any asset class match, so the name alone decides
    // which asset is returned.
    return Load(std::move(name), &Object::StaticClass());
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    static InternalCall<void (*)(AssetBundle*, bool)> s_Call("TavroEngine.AssetBundle::Unload(System.Boolean)");
    s_Call.Get()(this, unloadAllLoadedObjects);
}

Obj<AssetBundle> AssetBundleCreateRequest::assetBundle() {
    static InternalCall<AssetBundle* (*)(AssetBundleCreateRequest*)> s_Call(
        "TavroEngine.AssetBundleCreateRequest::get_assetBundle()");
    return Obj<AssetBundle>(s_Call.Get()(this));
}

void AssetBundleCreateRequest::DisableCompatibilityChecks() {
    static InternalCall<void (*)(AssetBundleCreateRequest*)> s_Call(
        "TavroEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()");
    s_Call.Get()(this);
}

Obj<TavroEngine::Object> AssetBundleRequest::asset() {
    // The runtime's null reference for a request without a bundle; the binding's own check for a destroyed one.
    if (m_AssetBundle.GetInstanceID() == 0)
        throw System::NullReferenceException();
    // Nothing is cached: each read performs the load again. The path is copied, not moved, so that
    // the request still holds it for the next read.
    return Obj<TavroEngine::Object>(LoadFromBundle(m_AssetBundle.Get(), m_Path, m_Type));
}

TAVRO_REGISTER_SCRIPT_CLASS(AssetBundle, "TavroEngine", kEngineAssembly) {
    klass.Method("get_mainAsset", &AssetBundle::mainAsset);
    // The casts pick one overload each, since &AssetBundle::Load alone is ambiguous. Both are
    // registered as "Load" and differ only in their parameters.
    klass.Method("Load",
                 static_cast<Obj<Object> (AssetBundle::*)(System::String, const ScriptClass*)>(&AssetBundle::Load));
    klass.Method("Load", static_cast<Obj<Object> (AssetBundle::*)(System::String)>(&AssetBundle::Load));
    klass.Method<&AssetBundle::Unload>();
}

TAVRO_REGISTER_SCRIPT_CLASS(AssetBundleCreateRequest, "TavroEngine", kEngineAssembly) {
    // The name is given as text because the script getter has a get_ prefix that the C++ method
    // lacks.
    klass.Method("get_assetBundle", &AssetBundleCreateRequest::assetBundle);
    klass.Method<&AssetBundleCreateRequest::DisableCompatibilityChecks>();
}

TAVRO_REGISTER_SCRIPT_CLASS(AssetBundleRequest, "TavroEngine", kEngineAssembly) {
    klass.Field<&AssetBundleRequest::m_AssetBundle>();
    klass.Field<&AssetBundleRequest::m_Path>();
    klass.Field<&AssetBundleRequest::m_Type>();
    klass.Method("get_asset", &AssetBundleRequest::asset);
}

} // namespace TavroEngine
