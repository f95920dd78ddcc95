#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/Object.h"
#include "platform/runtime/Array.h"

namespace TavroEngine {

// The assets of the player's "Resources" folders and queries over every loaded object. Types are class records
// (`&Texture2D::StaticClass()` for `typeof(Texture2D)`); the typed forms are templates over them.
class Resources : public System::Object {
    TAVRO_SCRIPT_CLASS(Resources, System::Object)

    // The first asset stored at the path (matched in lower case) that is of the type; for a game object stored
    // there, its component of the type. Null when none is. A null type raises NullReferenceException "(null)".
    static Obj<TavroEngine::Object> Load(System::String path, const ScriptClass* systemTypeInstance);
    static Obj<TavroEngine::Object> Load(System::String path);
    template <class T> static Obj<T> Load(System::String path) {
        return Load(std::move(path), &ScriptClassOf<T>()).template Cast<T>();
    }

    // There is no asset database in the player: always null.
    static Obj<TavroEngine::Object> LoadAssetAtPath(System::String assetPath, const ScriptClass* type);
    template <class T> static Obj<T> LoadAssetAtPath(System::String assetPath) {
        return LoadAssetAtPath(std::move(assetPath), &ScriptClassOf<T>()).template Cast<T>();
    }

    // Every loaded object of the type, assets and inactive objects included; the null array for an invalid type.
    static Ref<System::Array<Obj<TavroEngine::Object>>> FindObjectsOfTypeAll(const ScriptClass* type);
    // The engine's built-in resource of that file name when it is of the type, else null. An empty path raises
    // ArgumentException "Invalid path".
    static Obj<TavroEngine::Object> GetBuiltinResource(const ScriptClass* type, System::String path);

    // Frees the loaded asset's memory; a later use of a reference to it loads it again from its file.
    static void UnloadAsset(const Obj<TavroEngine::Object>& assetToUnload);
    // Starts unloading every asset nothing references; yield the operation to wait for it.
    static Ref<AsyncOperation> UnloadUnusedAssets();

    // A typed copy of an untyped object array (null stays null; an element that is not a T throws
    // InvalidCastException).
    template <class T>
    static Ref<System::Array<Obj<T>>> ConvertObjects(const Ref<System::Array<Obj<TavroEngine::Object>>>& raw) {
        return TavroEngine::Object::ConvertObjectArray<T>(raw);
    }
};

// A load of a resource that finishes later; asset loads the resource again by path and type.
class ResourceRequest : public AsyncOperation {
    TAVRO_SCRIPT_CLASS(ResourceRequest, AsyncOperation)
    // (Object alone would name System::Object here, the base of the request classes.)
    Obj<TavroEngine::Object> asset();

    System::String m_Path;
    const ScriptClass* m_Type = nullptr;
};

} // namespace TavroEngine
