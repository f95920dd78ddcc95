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

void AsyncCachedTavroWebStream::UnregisterFiles(size_t count) {
    PersistentManager* manager = GetPersistentManager();
    for (size_t i = 0; i < count && i < m_Files.size(); ++i)
        manager->UnloadStream(m_Files[i]);
}

void AsyncCachedTavroWebStream::LoadFromCache() {
    Cache& cache = GetCachingManager().GetCurrentCache();
    const std::string entry = cache.GetFolderPath(cache.URLToFolderName(m_Url, m_Version), false);
    if (entry.empty()) {
        m_Error = "Cannot find cache folder for " + m_Url;
        return;
    }
    // The names are checked like a stream's directory names before they are joined to the entry's path.
    if (!ReadCacheInfo(entry, nullptr, &m_Files) || m_Files.empty()) {
        // Not cached, or an entry without a usable file list: nothing there can be opened. Nothing is deleted: such
        // an entry is indexed with time 0 and is the first that eviction takes.
        m_Error = "Could not read __info file.";
        return;
    }
    const int64_t now = CacheTimeNow();
    WriteCacheInfo(entry, m_Files, now);
    cache.UpdateTimestamp(entry, now);
    if (m_CRC != 0) {
        uint32_t crc = Crc32Init();
        std::vector<uint8_t> buffer(65536);
        for (const std::string& name : m_Files) {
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
        for (size_t i = 0; i < m_Files.size(); ++i) {
            if (manager->IsStreamLoaded(m_Files[i])) {
                UnregisterFiles(i);
                m_Error = "Cannot load cached AssetBundle. A file of the same name is already loaded from another "
                          "AssetBundle.";
                m_FileInUse = true;
                return;
            }
            if (!manager->LoadExternalStream(m_Files[i], entry + "/" + m_Files[i])) {
                // The caller downloads instead, and the download registers the same names: none may stay taken.
                // The entry stays; a download that writes it again replaces it.
                UnregisterFiles(i + 1);
                m_Error = "Cannot load cached AssetBundle.";
                return;
            }
        }
    }
        // Files that are no bundle's never open as one, from the cache no more than from a download. This is the
        // cache's own check, so it comes after the CRC and the registration have given their verdicts.
        if (!IsAssetBundleFileList(m_Files)) {
            UnregisterFiles(m_Files.size());
            cache.RemoveEntry(entry);
            m_Error = "The tavro3d file is not a valid asset bundle.";
            return;
        }
    if (const int32_t localID = FindAssetBundleLocalID(m_Files.front(), true))
        m_BundleObjectID = manager->InstanceIDFromPathAndLocalID(m_Files.front(), localID);
    m_Opened = true;
}

void AsyncCachedTavroWebStream::IntegrateMainThread() {
    if (PersistentManager* manager = GetPersistentManager())
        manager->IntegrateThreadedObjects();
    if (m_Opened) {
        PPtr<Object> reference;
        reference.SetInstanceID(m_BundleObjectID);
        AssetBundle* bundle = m_BundleObjectID != 0 ? dynamic_object_cast<AssetBundle>(reference.Get()) : nullptr;
        if (bundle == nullptr) {
            // An entry without a bundle object opens as an empty bundle that passes the runtime check.
            bundle = dynamic_object_cast<AssetBundle>(
                Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            if (bundle != nullptr) {
                bundle->Reset();
                bundle->AwakeFromLoad(kDefaultAwakeFromLoad);
            }
        }
        if (bundle != nullptr) {
            AssetBundle::CachedFiles files;
            files.version = m_Version;
            files.names = m_Files;
            bundle->SetCachedFiles(std::move(files));
            m_BundleID = bundle->GetInstanceID();
        } else {
            UnregisterFiles(m_Files.size());
            m_Error = "Cannot load cached AssetBundle.";
        }
    }
    SetDone();
}
