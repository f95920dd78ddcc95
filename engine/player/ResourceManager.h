#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object/managers/GameManager.h"
#include "engine/core/object/base/PPtr.h"

// The assets one asset needs loaded before it.
struct ResourceManager_Dependency {
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

// The build's "Resources" assets by path (manager-context slot 12): the container from lower-case asset path to
// asset (several assets may share a path) and, per asset, the assets to load first. Filled from the main data file
// and never changed at run time; main thread only.
class ResourceManager : public GlobalGameManager {
    TAVRO_DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147, false)

    using Entry = std::pair<std::string, PPtr<Object>>;
    using Container = std::vector<Entry>; // ordered by path (byte-wise), equal paths in insertion order
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    ResourceManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    ~ResourceManager() override;

    // The tables only name what scripts may load; they keep nothing alive.
    bool SkipInGarbageScan() const override { return true; }

    // The entries stored under the path with its ASCII capitals lowered (nothing else changes); stored keys that
    // hold capitals can never be found.
    Range GetPathRange(const std::string& path) const;
    // Loads, depth first, everything the asset depends on, directly or through its dependencies; each asset once.
    void PreloadDependencies(int32_t instanceID) const;

    // Adds an entry in order (after the entries with an equal path) and a dependency record; for building data.
    void AddAsset(const std::string& path, Object* asset);
    void AddDependency(Object* asset, const std::vector<Object*>& dependencies);
    const Container& GetContainer() const { return m_Container; }
    const std::vector<ResourceManager_Dependency>& GetDependentAssets() const { return m_DependentAssets; }

    static const char* GetTypeString() { return "ResourceManager"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) {
        Super::Transfer(transfer);
        transfer.TransferWithTypeString(m_Container, "m_Container", "map");
        transfer.Transfer(m_DependentAssets, "m_DependentAssets");
        if constexpr (TransferFunction::IsReading())
            SortAfterRead();
    }

private:
    void SortAfterRead();

    Container m_Container;
    std::vector<ResourceManager_Dependency> m_DependentAssets;
};

// The manager in slot 12, or null.
ResourceManager* GetResourceManager();

// Resources.Load's native half: the entries under the path in their order, each loaded with its dependencies
// first, handed to `pick`, which answers what that asset gives (the asset, a component of its game object) or null
// to go on; the first answer is the result, null when no entry gives one. The script binding picks by script
// class; `pick` may run engine code, so the walk keeps its own copy of the entries.
Object* LoadResource(const std::string& path, const std::function<Object*(Object& asset)>& pick);

// Resources.GetBuiltinResource's native half: the built-in resource of exactly that class and name. An empty path
// is refused ("Invalid path", which the script API raises as an argument exception) and answers null.
Object* GetBuiltinResourceByType(int32_t classID, const std::string& path);
