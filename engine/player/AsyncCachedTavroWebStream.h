#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/player/PreloadManager.h"

class AssetBundle;

// Opens the download-cache entry of a URL and version as an asset bundle. On the loading thread it finds the entry
// (CachingManager.h), refreshes its last-use time, checks the CRC of its files when one is given, registers the files
// with the persistent manager as files on disk, and finds the bundle object in the first file (after a PreloadData at
// local ID 1, or at local ID 1) or makes an empty one without an instance ID, with the entry's file list attached;
// on the main thread the new bundle gets its ID and awakes, and the operation is done. WWWCached polls it and uses
// the bundle, reports the error, or downloads instead. The error and the file-in-use flag are final when Perform ends.
//
// A failed open unregisters the files it registered, so a later attempt (or the download the caller falls back to,
// which registers the same names) can register them again. An entry that fails its CRC loses its folder, and one
// whose files open but are no bundle's is removed, so a damaged download is never served again; one whose files do
// not register, or that another bundle holds, is kept.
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
    ~AsyncCachedTavroWebStream() override;
    void LoadFromCache();

    int32_t m_BundleID = 0;
    // Found or made on the loading thread, handed to the main thread by the integration step (not owned once it has
    // an instance ID).
    AssetBundle* m_Bundle = nullptr;
    std::string m_Url;
    std::string m_Error;
    int32_t m_Version;
    uint32_t m_CRC;
    bool m_FileInUse = false;
};
