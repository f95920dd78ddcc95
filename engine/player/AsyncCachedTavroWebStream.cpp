#include "engine/player/AsyncCachedTavroWebStream.h"

#include <cstdio>

#include "engine/bundles/CachingManager.h"
#include "engine/bundles/WebStreamFormat.h"
#include "engine/core/memory/Allocation.h"
#include "engine/core/object/base/Object.h"
#include "engine/core/object/base/PPtr.h"
#include "engine/core/utility/StringUtilities.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/serialize/PersistentManager.h"

AsyncCachedTavroWebStream::AsyncCachedTavroWebStream(std::string url, int32_t version, uint32_t crc)
    : m_Url(std::move(url)), m_Version(version), m_CRC(crc) {}

AsyncCachedTavroWebStream* AsyncCachedTavroWebStream::Create(const std::string& url, int32_t version, uint32_t crc) {
    AsyncCachedTavroWebStream* operation = TAVRO_NEW(AsyncCachedTavroWebStream, kMemManager)(url, version, crc);
    if (operation != nullptr)
        GetPreloadManager().AddToQueue(operation);
    return operation;
}

void AsyncCachedTavroWebStream::Perform() {
    LoadFromCache();
    SetProgress(1.0f);
}

AsyncCachedTavroWebStream::~AsyncCachedTavroWebStream() {
    // A bundle made here that never reached the main thread has no instance ID: nothing else knows it.
    if (m_Bundle != nullptr && m_Bundle->GetInstanceID() == 0)
        DeleteObjectNoUnregister(m_Bundle);
}

namespace {
void UnregisterFiles(PersistentManager& manager, const std::vector<std::string>& files, size_t count) {
    for (size_t i = 0; i < count && i < files.size(); ++i)
        manager.UnloadStream(files[i]);
}
} // namespace

void AsyncCachedTavroWebStream::LoadFromCache() {
    Cache& cache = GetCachingManager().GetCurrentCache();
    const std::string entry = cache.GetFolderPath(cache.URLToFolderName(m_Url, m_Version), false);
    if (entry.empty()) {
        m_Error = "Cannot find cache folder for " + m_Url;
        return;
    }
    // The names are checked like a stream's directory names before they are joined to the entry's path.
    std::vector<std::string> files;
    if (!ReadCacheInfo(entry, nullptr, &files) || files.empty()) {
        // Not cached, or an entry without a usable file list: nothing there can be opened. Nothing is deleted: such
        // an entry is indexed with time 0 and is the first that eviction takes.
        m_Error = "Could not read __info file.";
        return;
    }
    const int64_t now = CacheTimeNow();
    WriteCacheInfo(entry, files, now);
    cache.UpdateTimestamp(entry, now);
    if (m_CRC != 0) {
        uint32_t crc = Crc32Init();
        std::vector<uint8_t> buffer(65536);
        for (const std::string& name : files) {
            FILE* file = std::fopen((entry + "/" + name).c_str(), "rb");
            if (file == nullptr)
                continue;
            size_t n = 0;
            while ((n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
                crc = Crc32Update(crc, buffer.data(), n);
            std::fclose(file);
        }
        crc = Crc32Final(crc);
        if (crc != m_CRC) {
            // The folder goes at once; the index keeps the entry until eviction finds its folder gone.
            cache.DeleteEntryFolder(entry);
            m_Error = FormatString("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached "
                                   "AssetBundle",
                                   m_CRC, crc);
            return;
        }
    }
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr) {
        m_Error = "Cannot load cached AssetBundle.";
        return;
    }
    {
        PersistentManagerLock lock(*manager);
        for (size_t i = 0; i < files.size(); ++i) {
            if (manager->IsStreamLoaded(files[i])) {
                UnregisterFiles(*manager, files, i);
                m_Error = "Cannot load cached AssetBundle. A file of the same name is already loaded from another "
                          "AssetBundle.";
                m_FileInUse = true;
                return;
            }
            if (!manager->LoadExternalStream(files[i], entry + "/" + files[i])) {
                // The caller downloads instead, and the download registers the same names: none may stay taken.
                // The entry stays; a download that writes it again replaces it.
                UnregisterFiles(*manager, files, i + 1);
                m_Error = "Cannot load cached AssetBundle.";
                return;
            }
        }
    }
    // The bundle object of the first file is read from this thread; the main thread's integration step awakes it.
    AssetBundle* bundle = nullptr;
    if (const int32_t localID = FindAssetBundleLocalID(files.front(), true))
        bundle = dynamic_object_cast<AssetBundle>(
            InstanceIDToObjectThreadSafe(manager->InstanceIDFromPathAndLocalID(files.front(), localID)));
    if (bundle == nullptr) {
        // An entry without a bundle object opens as an empty bundle that passes the runtime check. It gets its
        // instance ID on the main thread, so nothing can reach it before it is complete.
        Object* made = Object::ProduceWithoutInstanceID(AssetBundle::kClassID, kMemBaseObject);
        bundle = dynamic_object_cast<AssetBundle>(made);
        if (bundle == nullptr) {
            if (made != nullptr)
                DeleteObjectNoUnregister(made);
            UnregisterFiles(*manager, files, files.size());
            m_Error = "Cannot load cached AssetBundle.";
            return;
        }
        bundle->Reset();
        bundle->AfterLoadOnLoadingThread();
    }
    AssetBundle::CachedFiles record;
    record.version = m_Version;
    record.names = std::move(files);
    bundle->SetCachedFiles(std::move(record));
    m_Bundle = bundle;
}

void AsyncCachedTavroWebStream::IntegrateMainThread() {
    if (PersistentManager* manager = GetPersistentManager())
        manager->IntegrateThreadedObjects();
    if (m_Bundle != nullptr) {
        if (m_Bundle->GetInstanceID() == 0) {
            Object::AllocateAndAssignInstanceID(m_Bundle);
            m_Bundle->AwakeFromLoad(kDidLoadThreaded);
        }
        m_BundleID = m_Bundle->GetInstanceID();
        m_Bundle = nullptr;
    }
    SetDone();
}
