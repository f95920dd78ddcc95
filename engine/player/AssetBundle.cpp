#include "engine/player/AssetBundle.h"

#include <algorithm>

#include <set>

#include "engine/bundles/FileStream.h"
#include "engine/bundles/WebStream.h"
#include "engine/core/log/Log.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/ClassRegistration.h"
#include "engine/core/object/base/ObjectDestruction.h"
#include "engine/core/object/gameobject/GameObject.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/PreloadManager.h"
#include "engine/serialize/ObjectTransferRegistry.h"
#include "engine/serialize/PersistentManager.h"

namespace {

bool EntryLess(const AssetBundle::Entry& a, const AssetBundle::Entry& b) {
    return a.first < b.first;
}

} // namespace

AssetBundle::~AssetBundle() {
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

void AssetBundle::SetWebStream(WebStream* stream) {
    if (stream != nullptr)
        stream->Retain();
    if (m_WebStream != nullptr)
        m_WebStream->Release();
    m_WebStream = stream;
}

void AssetBundle::SetCachedFiles(CachedFiles files) {
    m_CachedFiles = std::make_unique<CachedFiles>(std::move(files));
}

AssetBundle_AssetInfo AssetBundle::MakeInfo(Object* asset, const std::vector<Object*>& dependencies) {
    AssetBundle_AssetInfo info;
    info.preloadIndex = int32_t(m_PreloadTable.size());
    info.preloadSize = int32_t(dependencies.size());
    info.asset = PPtr<Object>(asset);
    for (Object* dependency : dependencies)
        m_PreloadTable.push_back(PPtr<Object>(dependency));
    return info;
}

void AssetBundle::AddAsset(const std::string& path, Object* asset, const std::vector<Object*>& dependencies) {
    Entry entry(ToLower(path), MakeInfo(asset, dependencies));
    m_Container.insert(std::upper_bound(m_Container.begin(), m_Container.end(), entry, EntryLess), entry);
}

void AssetBundle::SetMainAsset(Object* asset, const std::vector<Object*>& dependencies) {
    m_MainAsset = MakeInfo(asset, dependencies);
}

void AssetBundle::LoadPreloadSlice(const AssetBundle_AssetInfo& info) const {
    // A span read from a file is not trusted: only the part inside the table is loaded.
    const int64_t tableSize = int64_t(m_PreloadTable.size());
    const int64_t begin = std::clamp<int64_t>(info.preloadIndex, 0, tableSize);
    const int64_t end = std::clamp<int64_t>(int64_t(info.preloadIndex) + info.preloadSize, begin, tableSize);
    for (int64_t i = begin; i < end; ++i)
        m_PreloadTable[size_t(i)].Get(); // loads it when it is not in memory
}

void AssetBundle::PreloadAssetDependencies(const std::string& name) const {
    const AssetBundle_AssetInfo* info = &m_MainAsset;
    if (!name.empty()) {
        const std::pair<size_t, size_t> range = GetPathRange(name);
        if (range.first == range.second)
            return;
        info = &m_Container[range.first].second;
    }
    // An asset already in memory has what it refers to.
    if (Object::IDToPointer(info->asset.GetInstanceID()) == nullptr && info->preloadSize > 0)
        LoadPreloadSlice(*info);
}

Object* AssetBundle::GetMainAsset() const {
    PreloadAssetDependencies(std::string());
    return m_MainAsset.asset.Get();
}

std::pair<size_t, size_t> AssetBundle::GetPathRange(const std::string& name) const {
    const Entry key(ToLower(name), AssetBundle_AssetInfo());
    const auto range = std::equal_range(m_Container.begin(), m_Container.end(), key, EntryLess);
    return {size_t(range.first - m_Container.begin()), size_t(range.second - m_Container.begin())};
}

namespace {
AssetBundle::ScriptTypeQueries gScriptTypeQueries;
} // namespace

void AssetBundle::SetScriptTypeQueries(const ScriptTypeQueries& queries) {
    gScriptTypeQueries = queries;
}

Object* AssetBundle::Load(const std::string& name, ScriptType type) const {
    std::vector<Object*> found;
    CollectMatchingAssets(GetPathRange(name), type, found, true);
    return found.empty() ? nullptr : found.front();
}

void AssetBundle::CollectMatchingAssets(std::pair<size_t, size_t> range, ScriptType type, std::vector<Object*>& result,
                                        bool stopAfterFirst) const {
    for (size_t i = range.first; i < range.second && i < m_Container.size(); ++i) {
        const AssetBundle_AssetInfo& info = m_Container[i].second;
        Object* asset = info.asset.Get();
        if (asset == nullptr)
            continue;
        // Matches are kept by ID: asking the script host and loading the slice may run engine code.
        int32_t answers[2] = {0, 0};
        const bool isOfType =
            type == nullptr || (gScriptTypeQueries.isOfType != nullptr && gScriptTypeQueries.isOfType(*asset, type));
        if (isOfType)
            answers[0] = asset->GetInstanceID();
        if (type != nullptr && !(isOfType && stopAfterFirst) && gScriptTypeQueries.componentOfType != nullptr)
            if (GameObject* gameObject = dynamic_object_cast<GameObject>(asset))
                if (Object* component = gScriptTypeQueries.componentOfType(*gameObject, type))
                    answers[1] = component->GetInstanceID();
        if (answers[0] == 0 && answers[1] == 0)
            continue;
        LoadPreloadSlice(info);
        for (int32_t answerID : answers)
            if (answerID != 0)
                if (Object* answer = Object::IDToPointer(answerID))
                    result.push_back(answer);
        if (stopAfterFirst)
            return;
    }
}

std::vector<Object*> AssetBundle::LoadAssets(const std::string& name) const {
    std::vector<Object*> result;
    CollectMatchingAssets(GetPathRange(name), nullptr, result, false);
    return result;
}

void AssetBundle::SortAfterRead() {
    std::stable_sort(m_Container.begin(), m_Container.end(), EntryLess);
}

void DestroyLoadedObjectsOfFile(const std::string& path) {
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    std::set<int32_t> instanceIDs;
    manager->GetLoadedInstanceIDsAtPath(path, instanceIDs);
    // Looked up one by one, never loaded: a game object destroyed earlier took its components and children with
    // it. The file's bundle object is one of its objects and goes by the plain destruction (the high-level one
    // refuses a bundle destroyed directly). Game objects and components keep the high-level destruction, so one
    // that is active (a streamed scene's) leaves the scene and its managers before it is freed. Each destruction
    // takes the registry lock while it detaches, and runs the destructors outside it.
    for (int32_t instanceID : instanceIDs) {
        Object* object = Object::IDToPointer(instanceID);
        if (object == nullptr)
            continue;
        if (dynamic_object_cast<AssetBundle>(object) != nullptr)
            DestroySingleObject(object);
        else
            DestroyObjectImmediate(object, true);
    }
    // The file stays registered; what it still names is no longer its (a later load gets fresh instance IDs).
    manager->ForgetInstanceIDsAtPath(path);
}

std::vector<std::string> GetAssetBundleFileNames(const AssetBundle& bundle) {
    std::vector<std::string> names;
    WebStream* stream = bundle.GetWebStream();
    if (stream != nullptr && stream->GetFileStream() != nullptr && stream->GetFileStream()->IsInMemory()) {
        for (const FileStream::FileEntry& file : stream->GetFileStream()->GetFiles())
            names.push_back(file.name);
    } else if (const AssetBundle::CachedFiles* cached = bundle.GetCachedFiles()) {
        names = cached->names;
    }
    return names;
}

void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects) {
    PreloadManager& preload = GetPreloadManager();
    preload.LockPreloading();
    WebStream* stream = bundle.GetWebStream();
    const bool hasFiles = (stream != nullptr && stream->GetFileStream() != nullptr &&
                           stream->GetFileStream()->IsInMemory()) ||
                          bundle.GetCachedFiles() != nullptr;
    if (!hasFiles) {
        // Neither stream data nor a cache record: nothing says which files are the bundle's, so it stays as it is.
        ErrorString("Resource file has already been unloaded.");
    } else {
        // Copied first: destroying the bundle releases the stream and frees the record. The files' objects go (or are
        // detached) first, then the bundle, and only then are the files closed: no object is ever left naming a
        // closed file, and the stream's data outlives every object read from it.
        const std::vector<std::string> files = GetAssetBundleFileNames(bundle);
        const int32_t bundleID = bundle.GetInstanceID();
        PersistentManager* manager = GetPersistentManager();
        for (const std::string& file : files) {
            if (unloadAllLoadedObjects)
                DestroyLoadedObjectsOfFile(file); // the bundle object of the first file goes with them
            else
                manager->ForgetInstanceIDsAtPath(file);
        }
        if (Object* stillThere = Object::IDToPointer(bundleID))
            DestroySingleObject(stillThere);
        for (const std::string& file : files)
            manager->UnloadStream(file);
    }
    preload.UnlockPreloading();
}

void AssetBundleCreateOperation::Complete(AssetBundle* bundle) {
    m_AssetBundle = PPtr<AssetBundle>(bundle);
    m_Done = true;
}

AssetBundleCreateOperation* CreateAssetBundleCreateOperation() {
    return TAVRO_NEW(AssetBundleCreateOperation, kMemManager)();
}

void RegisterAssetBundleClasses() {
    RegisterClassCallbacksFor<AssetBundle>();
}

void RegisterAssetBundleTransfers() {
    RegisterObjectTransfer<AssetBundle>();
}
