/*
 * Connects script code to asset loading and unloading, asset bundles, layer names, coroutine
 * handles and scriptable objects. Most functions follow one path: convert the script string or
 * wrapper to its native form, call the engine, then turn the native result back into a script
 * wrapper. Type filters arrive as script classes, and where a game object is found for a component
 * type, its matching component is answered instead. Asset bundles need that same matching, so the
 * registration function also hands them two callbacks from here.
 */
#include <string>
#include <vector>

#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/ApplicationPlatform.h"
#include "engine/core/object/hooks/ScriptCalls.h"
#include "engine/core/object/managers/TagManager.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/PreloadManager.h"
#include "engine/player/ResourceManager.h"
#include "engine/script/ComponentLookup.h"
#include "engine/script/InternalCalls.h"
#include "engine/script/NativeCoroutine.h"
#include "engine/script/ScriptObjectOperations.h"
#include "engine/script/ScriptRuntimeManager.h"
#include "engine/script/ScriptingBackend.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/Component.h"
#include "engine/script/api/LayerMask.h"
#include "engine/script/api/ScriptableObject.h"
#include "engine/script/api/YieldInstruction.h"
#include "engine/script/bindings/BindingSupport.h"
#include "engine/script/bindings/Bindings.h"
#include "platform/runtime/ScriptClass.h"

namespace {

using Wrapper = TavroEngine::Object;

::AsyncOperation* NativeOperation(const TavroEngine::AsyncOperation* handle) {
    // The handle keeps the address of its native operation in m_Ptr. The cast checks nothing, so
    // the caller must make sure the handle itself is not null.
    return reinterpret_cast<::AsyncOperation*>(handle->m_Ptr);
}

// Tests the class of the script object at run time; the C++ type says nothing here, since every
// wrapper is handled as the common base.
bool IsOfType(const Wrapper* wrapper, const ScriptClass* type) {
    return ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), type);
}

// --- Resources -----------------------------------------------------------------------------------------------------

Wrapper* Resources_Load(System::String path, const ScriptClass* type) {
    if (type == nullptr)
        RaiseNullArgument();
    // Set by the callback below. It is kept apart from the callback's own result because the
    // script may need a component while the loader deals in assets.
    Wrapper* found = nullptr;
    // The callback answers null for an asset that does not fit. Example: for a component type and
    // a game object asset, the first test fails, the component lookup fills found, and the
    // callback returns the game object while the script receives the component.
    LoadResource(ToUTF8(path), [&found, type](Object& asset) -> Object* {
        Wrapper* wrapper = GetScriptingWrapper(&asset);
        if (wrapper == nullptr)
            return nullptr;
        if (IsOfType(wrapper, type))
            found = wrapper;
        else if (GameObject* gameObject = dynamic_object_cast<GameObject>(&asset))
            found = GetComponentByClass(*gameObject, type);
        return found != nullptr ? &asset : nullptr;
    });
    return found;
}

// The authoring project's asset at a path, through the authoring tool's entry; the player has no project, so null.
// Like Load, a game object answers with its component of a component type.
Wrapper* Resources_LoadAssetAtPath(System::String path, const ScriptClass* type) {
    const ApplicationPlatformHooks& hooks = GetApplicationPlatformHooks();
    if (hooks.projectAssetAtPath == nullptr)
        return nullptr;
    const int32_t instanceID = hooks.projectAssetAtPath(ToUTF8(path).c_str());
    // An instance ID of 0 stands for no asset at that path.
    if (instanceID == 0)
        return nullptr;
    // The hook hands back only an ID; the reference turns it into an object, which can still be
    // null and is tested for that below.
    PPtr<Object> reference;
    reference.SetInstanceID(instanceID);
    Object* asset = reference.Get();
    Wrapper* wrapper = asset != nullptr ? GetScriptingWrapper(asset) : nullptr;
    // A null type accepts whatever asset is there, unlike Load, which raises for it. A missing
    // wrapper also leaves here, as null, before its class would be asked for.
    if (wrapper == nullptr || type == nullptr || IsOfType(wrapper, type))
        return wrapper;
    if (GameObject* gameObject = dynamic_object_cast<GameObject>(asset))
        return GetComponentByClass(*gameObject, type);
    return nullptr;
}

Ref<System::Array<Obj<Wrapper>>> Resources_FindObjectsOfTypeAll(const ScriptClass* type) {
    return FindObjectsOfTypeMode(type, kFindAllObjects);
}

Wrapper* Resources_GetBuiltinResource(const ScriptClass* type, System::String path) {
    if (type == nullptr)
        RaiseNullArgument();
    const std::string name = ToUTF8(path);
    // Covers a null path as well, since ToUTF8 turns null into the empty string.
    if (name.empty())
        RaiseArgumentException("Invalid path");
    // The built-in lookup goes by native class ID, and a negative one means the script class has
    // none to search by. This comes after the argument checks, so a bad path raises even for such
    // a type.
    const int32_t classID = ScriptingClassToClassID(type);
    if (classID < 0)
        return nullptr;
    Wrapper* wrapper = GetScriptingWrapper(GetBuiltinResourceByType(classID, name));
    // The search went by class ID alone, so the result is held against the requested script class
    // before it is handed out.
    return IsOfType(wrapper, type) ? wrapper : nullptr;
}

void Resources_UnloadAsset(Wrapper* assetToUnload) {
    // A wrapper that resolves to nothing is ignored without an exception.
    Object* object = ResolveOrNull<Object>(assetToUnload);
    if (object == nullptr)
        return;
    // Freeing a game object, a component on one or a bundle this way would leave the others pointing at freed
    // memory; those go through Destroy and AssetBundle.Unload.
    Component* component = dynamic_object_cast<Component>(object);
    // A component that belongs to no game object passes this test and is unloaded like any other
    // asset.
    if (dynamic_object_cast<GameObject>(object) != nullptr || dynamic_object_cast<AssetBundle>(object) != nullptr ||
        (component != nullptr && component->GetGameObject() != nullptr)) {
        // A refused object is logged, not raised: the script carries on and the object stays
        // loaded.
        ErrorString("UnloadAsset may only be used on individual assets and can not be used on GameObject's / "
                    "Components or AssetBundles");
        return;
    }
    UnloadObjectFromScript(object);
}

Ref<TavroEngine::AsyncOperation> Resources_UnloadUnusedAssets() {
    // The handle owns the reference the creation hands out.
    Ref<TavroEngine::AsyncOperation> handle = MakeRef<TavroEngine::AsyncOperation>();
    handle->Adopt(CreateUnloadUnusedAssetsOperation());
    return handle;
}

// --- Asynchronous operations, asset bundles ----------------------------------------------------------------------

AssetBundleCreateOperation& CreateOperation(TavroEngine::AssetBundleCreateRequest* self) {
    // A null handle, a handle without a native operation and a handle around some other kind of
    // operation all end up as null here, because dynamic_cast passes null through. All three
    // therefore raise the same exception.
    auto* operation = self != nullptr ? dynamic_cast<AssetBundleCreateOperation*>(NativeOperation(self)) : nullptr;
    if (operation == nullptr)
        RaiseNullExceptionObject(nullptr);
    return *operation;
}

TavroEngine::AssetBundle* AssetBundleCreateRequest_get_assetBundle(TavroEngine::AssetBundleCreateRequest* self) {
    return WrapperAs<TavroEngine::AssetBundle>(CreateOperation(self).GetAssetBundle());
}

void AssetBundleCreateRequest_DisableCompatibilityChecks(TavroEngine::AssetBundleCreateRequest* self) {
    CreateOperation(self).DisableCompatibilityChecks();
}

Wrapper* AssetBundle_get_mainAsset(TavroEngine::AssetBundle* self) {
    // A bundle that cannot be resolved raises here, so GetMainAsset runs only on a live one.
    return GetScriptingWrapper(ResolveOrRaise<AssetBundle>(self).GetMainAsset());
}

Wrapper* AssetBundle_Load(TavroEngine::AssetBundle* self, System::String name, const ScriptClass* type) {
    if (type == nullptr)
        RaiseNullArgument();
    // The script class is passed on as the bundle's opaque type; the two functions below are what
    // the bundle can use to interpret it.
    return GetScriptingWrapper(ResolveOrRaise<AssetBundle>(self).Load(ToUTF8(name), type));
}

// What a bundle asks of a script type: the asset's wrapper is of it, or a game object has a component of it.
bool AssetIsOfScriptType(Object& asset, AssetBundle::ScriptType type) {
    // The cast back is valid because AssetBundle_Load passes a ScriptClass pointer as that type.
    // Any other caller that gives a bundle a type has to pass the same kind of pointer.
    return IsOfType(GetScriptingWrapper(&asset), static_cast<const ScriptClass*>(type));
}

// The lookup yields a script wrapper, but the bundle works with native objects, so the wrapper is
// exchanged for the object behind it. Null means the game object has no such component.
Object* ComponentOfScriptType(GameObject& gameObject, AssetBundle::ScriptType type) {
    TavroEngine::Component* component = GetComponentByType(gameObject, static_cast<const ScriptClass*>(type));
    return component != nullptr ? GetCachedPtrFromScriptingWrapper(component) : nullptr;
}

void AssetBundle_Unload(TavroEngine::AssetBundle* self, bool unloadAllLoadedObjects) {
    UnloadAssetBundle(ResolveOrRaise<AssetBundle>(self), unloadAllLoadedObjects);
}

// --- Layer masks, coroutine handles, scriptable objects ----------------------------------------------------------

System::String LayerMask_LayerToName(int32_t layer) {
    // The cast turns a negative layer into a very large one: -1 reaches LayerName as 4294967295.
    return ScriptingStringNew(LayerName(uint32_t(layer)).c_str());
}

int32_t LayerMask_NameToLayer(System::String layerName) {
    const std::string name = ToUTF8(layerName);
    // Unnamed layers are entered under the empty name; none of them has a name to find.
    return name.empty() ? -1 : LayerFromName(name);
}

void Coroutine_ReleaseCoroutine(TavroEngine::Coroutine* self) {
    if (self == nullptr)
        return;
    // The record is read before m_Ptr is cleared, and m_Ptr is cleared before the release. A
    // repeated call then finds no record and releases nothing twice.
    NativeCoroutine* record = self->GetNativeCoroutine();
    self->m_Ptr = 0;
    if (record != nullptr)
        ReleaseCoroutineFromManaged(record);
}

void ScriptableObject_Internal_CreateScriptableObject(TavroEngine::ScriptableObject* self) {
    if (self == nullptr)
        RaiseNullArgument();
    // The script object already exists here, so it is bound in place; the two CreateInstance
    // functions below return an object instead.
    BindScriptableObjectCreatedWithNew(self);
}

Wrapper* ScriptableObject_CreateInstance(System::String className) {
    return CreateScriptableObject(ToUTF8(className).c_str());
}

// The type goes on unchecked, so the handling of a null one is left to
// CreateScriptableObjectWithType.
Wrapper* ScriptableObject_CreateInstanceFromType(const ScriptClass* type) {
    return CreateScriptableObjectWithType(type);
}

} // namespace

void RegisterResourcesBindings() {
    // The bundle callbacks are installed before the bundle calls are registered, so a script that
    // can reach AssetBundle.Load finds type matching already in place.
    AssetBundle::ScriptTypeQueries queries;
    queries.isOfType = &AssetIsOfScriptType;
    queries.componentOfType = &ComponentOfScriptType;
    AssetBundle::SetScriptTypeQueries(queries);
    RegisterInternalCall("TavroEngine.Resources::Load", &Resources_Load);
    RegisterInternalCall("TavroEngine.Resources::LoadAssetAtPath", &Resources_LoadAssetAtPath);
    RegisterInternalCall("TavroEngine.Resources::FindObjectsOfTypeAll", &Resources_FindObjectsOfTypeAll);
    RegisterInternalCall("TavroEngine.Resources::GetBuiltinResource", &Resources_GetBuiltinResource);
    RegisterInternalCall("TavroEngine.Resources::UnloadAsset", &Resources_UnloadAsset);
    RegisterInternalCall("TavroEngine.Resources::UnloadUnusedAssets", &Resources_UnloadUnusedAssets);
    RegisterInternalCall("TavroEngine.AssetBundleCreateRequest::get_assetBundle",
                         &AssetBundleCreateRequest_get_assetBundle);
    RegisterInternalCall("TavroEngine.AssetBundleCreateRequest::DisableCompatibilityChecks",
                         &AssetBundleCreateRequest_DisableCompatibilityChecks);
    RegisterInternalCall("TavroEngine.AssetBundle::get_mainAsset", &AssetBundle_get_mainAsset);
    RegisterInternalCall("TavroEngine.AssetBundle::Load", &AssetBundle_Load);
    RegisterInternalCall("TavroEngine.AssetBundle::Unload", &AssetBundle_Unload);
    RegisterInternalCall("TavroEngine.LayerMask::LayerToName", &LayerMask_LayerToName);
    RegisterInternalCall("TavroEngine.LayerMask::NameToLayer", &LayerMask_NameToLayer);
    RegisterInternalCall("TavroEngine.Coroutine::ReleaseCoroutine", &Coroutine_ReleaseCoroutine);
    RegisterInternalCall("TavroEngine.ScriptableObject::Internal_CreateScriptableObject",
                         &ScriptableObject_Internal_CreateScriptableObject);
    RegisterInternalCall("TavroEngine.ScriptableObject::CreateInstance", &ScriptableObject_CreateInstance);
    RegisterInternalCall("TavroEngine.ScriptableObject::CreateInstanceFromType",
                         &ScriptableObject_CreateInstanceFromType);
}
