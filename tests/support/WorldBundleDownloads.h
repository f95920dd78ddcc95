#pragma once

// The built world's bundles, registered by name as the game registers a download, for the content tests that load
// the world's prefabs on the script loop. `Release` unregisters and unloads them all (the fixture's tear-down).

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/bundles/WebStream.h"
#include "engine/core/memory/Allocation.h"
#include "engine/player/AssetBundle.h"
#include "engine/player/AssetBundleLoading.h"
#include "engine/script/api/AssetBundle.h"
#include "game/sys/cResources.h"
#include "tests/support/BuiltContentWorld.h"

class WorldBundleDownloads {
public:
    // Opens the world's bundle of that name and registers its assets by path; false when the world has no such
    // bundle or it does not load.
    bool Register(const BuiltContentWorld& world, const std::string& name) {
        const ContentManifestEntry* entry = world.manifest.FindByName(name);
        if (entry == nullptr)
            return false;
        std::ifstream in(world.server / "iOS" / entry->md5, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WebStream* stream = TAVRO_NEW(WebStream, kMemFile)(nullptr, 0, 0);
        stream->Retain();
        m_Streams.push_back(stream);
        stream->FeedDownloadData(bytes.data(), bytes.size(), true);
        UpdateWebStreams();
        stream->BlockUntilLoaded();
        AssetBundle* bundle =
            stream->IsFailed() ? nullptr : ExtractAssetBundle(stream, "http://127.0.0.1/iOS/" + name, true);
        if (bundle == nullptr)
            return false;
        m_Bundles.push_back(bundle);
        m_Names.push_back(name);
        return Tovrin1::Sys::cResources::RegistAssetBundle(
            Obj<TavroEngine::AssetBundle>::FromInstanceID(bundle->GetInstanceID()), name);
    }

    void Release() {
        Tovrin1::Sys::cResources::RemoveAssetBundle(m_Names);
        for (AssetBundle* bundle : m_Bundles)
            UnloadAssetBundle(*bundle, true);
        for (WebStream* stream : m_Streams)
            stream->Release();
        m_Streams.clear();
        m_Bundles.clear();
        m_Names.clear();
    }

private:
    std::vector<WebStream*> m_Streams;
    std::vector<AssetBundle*> m_Bundles;
    std::vector<std::string> m_Names;
};
