#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/base/NamedObject.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/player/AsyncOperation.h"

// One asset a bundle names: the asset and the span of the bundle's preload table that must be loaded before it.
struct AssetBundle_AssetInfo {
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

// The serialization hash of one script class a bundle's objects were stored with.
struct AssetBundleScriptInfo {
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(className, "className");
        transfer.Transfer(nameSpace, "nameSpace");
        transfer.Transfer(assemblyName, "assemblyName");
        transfer.Transfer(hash, "hash");
    }
};

class WebStream;
class GameObject;

// Downloaded content (class 142): a container from lower-case asset path to asset (several assets may share a path),
// a main asset, and the preload table that lists, per asset, what it depends on. The unused-asset collector keeps an
// open bundle but does not follow its references, so a bundle by itself keeps none of its assets alive: what a
// script no longer holds may be collected and is loaded again from the bundle when asked. AssetBundle.Unload
// destroys the bundle, and with it, when asked, every object it named. Main thread only.
//
// A bundle opened from a download (AssetBundleLoading.h) holds a reference on its web stream, whose memory the
// bundle's serialized files are read from; one opened from the download cache holds the list of its cache files.
// Either way unloading closes those files, so the same bundle can be opened again. AddAsset / SetMainAsset build a
// bundle in memory (the bundle builder and tests).
class AssetBundle : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142, false)

    using Entry = std::pair<std::string, AssetBundle_AssetInfo>;
    using Container = std::vector<Entry>; // ordered by path (byte-wise), equal paths in insertion order

    // A bundle is never saved with a scene: it comes from a download or the cache and goes when unloaded.
    AssetBundle(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) { SetHideFlags(kDontSave); }

    // Where the bundle's files come from (at most one is set).
    struct CachedFiles {
        int32_t version = 0;
        std::vector<std::string> names; // in the entry's __info order
    };
    // Takes a reference on the stream (released when the bundle is destroyed).
    void SetWebStream(WebStream* stream);
    WebStream* GetWebStream() const { return m_WebStream; }
    void SetCachedFiles(CachedFiles files);
    const CachedFiles* GetCachedFiles() const { return m_CachedFiles.get(); }

    // Compatibility stamps checked when the bundle is opened (TestAssetBundleCompatibility).
    uint32_t m_RuntimeCompatibility = 1;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int32_t, uint32_t>> m_ClassCompatibility;
    ~AssetBundle() override;
    bool SkipInGarbageScan() const override { return true; }

    // The main asset; its preload slice is loaded first when the asset is not in memory yet. Null when the bundle has
    // none or it cannot be loaded.
    Object* GetMainAsset() const;
    // Loads the preload slice of an asset that is not loaded yet: the main asset for an empty name, else the first
    // entry of that name.
    void PreloadAssetDependencies(const std::string& name) const;
    // The entries stored under the name (its ASCII capitals lowered), as indices [first, last) of the container.
    std::pair<size_t, size_t> GetPathRange(const std::string& name) const;
    // Resolves each reference of the asset's preload slice (only the part inside the table: spans come from files).
    void LoadPreloadSlice(const AssetBundle_AssetInfo& info) const;
    // A script type as the script host knows it (its class record); opaque here.
    using ScriptType = const void*;
    // The script host's answers about a script type: whether the asset's script-side wrapper (made on demand) is of
    // the type or derives from it, and a game object's component of the type (null when it has none). Installed by
    // the script host's bindings; without them no asset is of any type.
    struct ScriptTypeQueries {
        bool (*isOfType)(Object& asset, ScriptType type) = nullptr;
        Object* (*componentOfType)(GameObject& gameObject, ScriptType type) = nullptr;
    };
    static void SetScriptTypeQueries(const ScriptTypeQueries& queries);
    // The first asset of the name that is of the type, else the component of the type of a game object of that name;
    // entries are tried in order and only the answered entry's preload slice is loaded. Null when none matches.
    Object* Load(const std::string& name, ScriptType type) const;
    // For each entry of the range in order: the asset is resolved (entries that give none are skipped); an asset of
    // the type matches, and a game object is asked for its component of the type: when stopping after the first
    // match, only when the game object itself did not match; without stopping, also when it did. A null type matches
    // every asset as it is. Each match has its entry's preload slice loaded and is collected.
    void CollectMatchingAssets(std::pair<size_t, size_t> range, ScriptType type, std::vector<Object*>& result,
                               bool stopAfterFirst) const;
    // Every object stored under the name, in container order, each with its preload slice.
    std::vector<Object*> LoadAssets(const std::string& name) const;

    // For building bundles: an entry in order (after entries of an equal path) whose preload span holds
    // `dependencies`; the main asset likewise.
    void AddAsset(const std::string& path, Object* asset, const std::vector<Object*>& dependencies = {});
    void SetMainAsset(Object* asset, const std::vector<Object*>& dependencies = {});
    const Container& GetContainer() const { return m_Container; }
    const std::vector<PPtr<Object>>& GetPreloadTable() const { return m_PreloadTable; }
    const AssetBundle_AssetInfo& GetMainAssetInfo() const { return m_MainAsset; }

    static const char* GetTypeString() { return "AssetBundle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.SetVersion(3);
        transfer.Transfer(m_PreloadTable, "m_PreloadTable");
        transfer.TransferWithTypeString(m_Container, "m_Container", "map");
        transfer.Transfer(m_MainAsset, "m_MainAsset");
        transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
        transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
        transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
        if constexpr (TransferFunction::IsReading())
            SortAfterRead();
    }

private:
    AssetBundle_AssetInfo MakeInfo(Object* asset, const std::vector<Object*>& dependencies);
    void SortAfterRead();

    AssetBundle_AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    WebStream* m_WebStream = nullptr;
    std::unique_ptr<CachedFiles> m_CachedFiles;
};

// AssetBundle.Unload: with unloadAllLoadedObjects every loaded object of the bundle's files (for a bundle built in
// memory: every object it names) is destroyed too; without, they stay as independent objects. The bundle is destroyed
// and its files are closed, so the same download or cache entry can be opened again. A bundle whose web stream no
// longer holds its data logs "Resource file has already been unloaded." and stays. Runs with the loading thread held
// off, since a load in progress may be reading the objects.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
// The names of the bundle's serialized files: its web stream's in-memory files, else its cache files; empty for a
// bundle built in memory.
std::vector<std::string> GetAssetBundleFileNames(const AssetBundle& bundle);
// Destroys every loaded object of the file (nothing is loaded for it), then detaches the file's object records; the
// file stays registered (UnloadAssetBundle closes it after the bundle object is gone).
void DestroyLoadedObjectsOfFile(const std::string& path);

// The engine side of AssetBundleCreateRequest: the operation that makes a bundle from downloaded bytes. It holds the
// bundle it made and the flag that asks the bundle's loading to check the data's compatibility with this engine.
// Made done by whoever creates the bundle (Complete); until then the bundle is null.
class AssetBundleCreateOperation : public AsyncOperation {
public:
    AssetBundleCreateOperation() = default;

    bool IsDone() const override { return m_Done; }
    float GetProgress() const override { return m_Done ? 1.0f : 0.0f; }

    AssetBundle* GetAssetBundle() const { return m_AssetBundle; }
    // The bundle (null for a failed creation), and done.
    void Complete(AssetBundle* bundle);

    int32_t GetCompatibilityChecks() const { return m_CompatibilityChecks; }
    void DisableCompatibilityChecks() { m_CompatibilityChecks = 0; }

private:
    PPtr<AssetBundle> m_AssetBundle;
    int32_t m_CompatibilityChecks = 1;
    bool m_Done = false;
};

// A new operation with its one reference for the caller (operations are freed by their last Release, under the
// label they are made with).
AssetBundleCreateOperation* CreateAssetBundleCreateOperation();

// Registered with the player's classes.
void RegisterAssetBundleClasses();
void RegisterAssetBundleTransfers();
