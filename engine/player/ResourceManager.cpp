/*
 * Finds assets by path and loads them with what they depend on. Both tables are sorted vectors
 * searched by binary search: the container by path, the dependency records by instance ID. Adding
 * inserts in order and reading sorts again, so lookups can rely on that order. LoadResource ties
 * the parts together: it finds the entries of a path, loads each asset, preloads its dependencies
 * and lets the caller's function choose the result.
 */
#include "engine/player/ResourceManager.h"

#include <algorithm>
#include <set>

#include "engine/core/log/Log.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/object/managers/ManagerContext.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/BuiltinResourceManager.h"

namespace {


// Compares paths only, so entries sharing a path count as equal and come back together as one
// range.
bool EntryLess(const ResourceManager::Entry& a, const ResourceManager::Entry& b) {
    return a.first < b.first;
}

bool DependencyLess(const ResourceManager_Dependency& a, const ResourceManager_Dependency& b) {
    return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
}

// Walks the records from one asset downwards; the table must be sorted by DependencyLess. With 10
// needing 20 and 30, and 20 needing 30, it loads 20, then 30 through 20, and then finds 30 already
// in memory.
void PreloadRecursive(const std::vector<ResourceManager_Dependency>& table, int32_t instanceID,
                      std::set<int32_t>& handled) {
    if (handled.count(instanceID) != 0)
        return;
    ResourceManager_Dependency key;
    key.m_Object = PPtr<Object>::FromInstanceID(instanceID);
    auto found = std::lower_bound(table.begin(), table.end(), key, DependencyLess);
    // lower_bound gives the first record not below the ID, which may belong to another asset. No
    // exact match means the asset has no recorded dependencies.
    if (found == table.end() || found->m_Object.GetInstanceID() != instanceID)
        return;
    // Marked before its dependencies are visited, so two assets that need each other end the
    // recursion instead of repeating it.
    handled.insert(instanceID);
    for (const PPtr<Object>& dependency : found->m_Dependencies) {
        dependency.Get(); // loads it when it is not in memory
        PreloadRecursive(table, dependency.GetInstanceID(), handled);
    }
}

} // namespace

ResourceManager::~ResourceManager() = default;

// std::string's comparison is byte-wise (char_traits<char>::compare works as memcmp) with the shorter of two
// strings first when it is a prefix of the other, which is the container's order.
ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const {
    // The null object in the key has no effect, as the comparison looks at the path alone.
    const Entry key(ToLower(path), PPtr<Object>());
    return std::equal_range(m_Container.begin(), m_Container.end(), key, EntryLess);
}

void ResourceManager::PreloadDependencies(int32_t instanceID) const {
    std::set<int32_t> handled;
    PreloadRecursive(m_DependentAssets, instanceID, handled);
}

void ResourceManager::AddAsset(const std::string& path, Object* asset) {
    Entry entry(path, PPtr<Object>(asset));
    // upper_bound places the entry behind those with the same path. Inserting invalidates any
    // Range obtained earlier.
    m_Container.insert(std::upper_bound(m_Container.begin(), m_Container.end(), entry, EntryLess), entry);
}

void ResourceManager::AddDependency(Object* asset, const std::vector<Object*>& dependencies) {
    ResourceManager_Dependency record;
    record.m_Object = PPtr<Object>(asset);
    for (Object* dependency : dependencies)
        record.m_Dependencies.push_back(PPtr<Object>(dependency));
    m_DependentAssets.insert(
        std::upper_bound(m_DependentAssets.begin(), m_DependentAssets.end(), record, DependencyLess), record);
}

void ResourceManager::SortAfterRead() {
    // Stable: entries stored under one path keep their stored order.
    std::stable_sort(m_Container.begin(), m_Container.end(), EntryLess);
    // PreloadRecursive searches this table by instance ID, so the stored order cannot be relied
    // on.
    std::sort(m_DependentAssets.begin(), m_DependentAssets.end(), DependencyLess);
}

ResourceManager* GetResourceManager() {
    return dynamic_object_cast<ResourceManager>(GetManagerPtrFromContext(kResourceManagerSlot));
}

Object* LoadResource(const std::string& path, const std::function<Object*(Object& asset)>& pick) {
    ResourceManager* manager = GetResourceManager();
    if (manager == nullptr)
        return nullptr;
    const ResourceManager::Range range = manager->GetPathRange(path);
    const std::vector<ResourceManager::Entry> entries(range.first, range.second);
    for (const ResourceManager::Entry& entry : entries) {
        Object* asset = entry.second.Get();
        if (asset == nullptr)
            continue;
        // The ID is kept because the preload may run further loading; the asset is then looked up
        // again by ID rather than through the old pointer, and skipped if it is gone.
        const int32_t instanceID = asset->GetInstanceID();
        manager->PreloadDependencies(instanceID);
        asset = Object::IDToPointer(instanceID);
        if (asset == nullptr)
            continue;
        if (Object* picked = pick(*asset))
            return picked;
    }
    return nullptr;
}

Object* GetBuiltinResourceByType(int32_t classID, const std::string& path) {
    if (path.empty()) {
        ErrorString("Invalid path");
        return nullptr;
    }
    BuiltinResourceManager* manager = GetBuiltinResourceManager();
    return manager != nullptr ? manager->GetResource(classID, path) : nullptr;
}
