#pragma once

#include "engine/script/Obj.h"
#include "engine/script/api/AsyncOperation.h"
#include "engine/script/api/Object.h"

namespace TavroEngine {

// Downloaded content: assets by name and a main asset. Unload destroys the bundle (and, when asked, everything
// loaded from it).
class AssetBundle : public Object {
    TAVRO_SCRIPT_CLASS(AssetBundle, Object)

    // The main asset with what it depends on loaded first; null when there is none.
    Obj<Object> mainAsset();
    // The first asset stored under the name (matched in lower case) whose class is the type or derives from it.
    // A null type raises NullReferenceException "(null)".
    Obj<Object> Load(System::String name, const ScriptClass* type);
    Obj<Object> Load(System::String name);
    void Unload(bool unloadAllLoadedObjects);
};

// The creation of a bundle from downloaded bytes.
class AssetBundleCreateRequest : public AsyncOperation {
    TAVRO_SCRIPT_CLASS(AssetBundleCreateRequest, AsyncOperation)
    // The bundle made, null while there is none.
    Obj<AssetBundle> assetBundle();
    void DisableCompatibilityChecks();
};

// A load of a bundle's asset that finishes later; asset loads it again by name and type.
class AssetBundleRequest : public AsyncOperation {
    TAVRO_SCRIPT_CLASS(AssetBundleRequest, AsyncOperation)
    // A null bundle raises NullReferenceException.
    Obj<TavroEngine::Object> asset();

    Obj<AssetBundle> m_AssetBundle;
    System::String m_Path;
    const ScriptClass* m_Type = nullptr;
};

} // namespace TavroEngine
