#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/player/PreloadManager.h"

// Opens the download-cache entry of a URL and version as an asset bundle. On the loading thread it finds the entry
// (CachingManager.h), refreshes its last-use time, checks the CRC of its files when one is given, and registers the
// files with the persistent manager as files on disk; on the main thread it finds the bundle object in the first file
// (after a PreloadData at local ID 1, or at local ID 1) or makes an empty one, attaches the entry's file list and sets
// done. WWWCached polls it and uses the bundle, reports the error, or downloads instead.
//
// A failed open unregisters the files it registered, so a later attempt (or a download) can register them again. An
// entry that fails its CRC or whose files do not open is deleted from the cache, so a damaged download is never
// served again; one whose files another bundle holds is kept.
class AsyncCachedTavroWebStream final : public PreloadManagerOperation {
public:
    // Queued on the preload manager; the caller holds the one reference it is made with.
    static AsyncCachedTavroWebStream* Create(const std::string& url, int32_t version, uint32_t crc);

    void Perform() override;
    void IntegrateMainThread() override;

    // Valid once done.
    int32_t GetBundleInstanceID() const { return m_BundleID; }
    const std::string& GetError() const { return m_Error; }
    bool IsFileInUse() const { return m_FileInUse; }

private:
    AsyncCachedTavroWebStream(std::string url, int32_t version, uint32_t crc);
    void LoadFromCache();
    void UnregisterFiles(size_t count);

    int32_t m_BundleID = 0;
    int32_t m_BundleObjectID = 0; // the bundle object found in the first file, resolved on the main thread
    bool m_Opened = false;
    std::string m_Url;
    std::string m_Error;
    int32_t m_Version;
    uint32_t m_CRC;
    bool m_FileInUse = false;
    std::vector<std::string> m_Files;
};
