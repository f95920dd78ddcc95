#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/NamedObject.h"
#include "engine/core/object/PPtr.h"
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

// Downloaded content (class 142): a container from lower-case asset path to asset (several assets may share a path),
// a main asset, and the preload table that lists, per asset, what it depends on. The objects a bundle names stay in
// memory while the bundle is loaded (the unused-asset collector treats bundles as roots); AssetBundle.Unload
// destroys the bundle, and with it, when asked, every object it named. Main thread only.
//
// Bundles are not read from downloads or files yet: nothing in this build creates one from data. The class, its
// lookups and its unloading are complete so that the script API and the collector work against it; a loader fills a
// bundle through AddAsset / SetMainAsset (or its stored form) once the download cache delivers bundle files.
class AssetBundle : public NamedObject {
    TAVRO_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142, false)

    using Entry = std::pair<std::string, AssetBundle_AssetInfo>;
    using Container = std::vector<Entry>; // ordered by path (byte-wise), equal paths in insertion order

    AssetBundle(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~AssetBundle() override;

    // The main asset, its preload span loaded first; null when the bundle has none or it cannot be loaded.
    Object* GetMainAsset() const;
    // Every object stored under the name (its ASCII capitals lowered), each loaded with its preload span, in
    // container order; entries whose object cannot be loaded are left out.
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
        transfer.Transfer(m_PreloadTable, "m_PreloadTable");
        transfer.TransferWithTypeString(m_Container, "m_Container", "map");
        transfer.Transfer(m_MainAsset, "m_MainAsset");
        if constexpr (TransferFunction::IsReading())
            SortAfterRead();
    }

private:
    AssetBundle_AssetInfo MakeInfo(Object* asset, const std::vector<Object*>& dependencies);
    Object* LoadWithPreloads(const AssetBundle_AssetInfo& info) const;
    void SortAfterRead();

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetBundle_AssetInfo m_MainAsset;
};

// AssetBundle.Unload: with unloadAllLoadedObjects every loaded object the bundle names is destroyed too; without, they
// stay as they are (still referenced by whoever uses them). The bundle itself is destroyed in both cases. Runs with
// the loading thread held off, since a load in progress may be reading the objects.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);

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
