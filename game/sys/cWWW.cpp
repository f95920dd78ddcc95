/*
 * Turns a file name into a URL and downloads it, reporting the end through callbacks or the game
 * manager's alert. Both constructors go straight into start, which builds the engine request and
 * then hands it to a coroutine on the game manager. When the request ends, the coroutine calls
 * finish, unless m_www has changed since. That member ties the object together: retry replaces it,
 * Dispose clears it, and the accessors read through it.
 */
#include "game/sys/cWWW.h"

#include "engine/player/ServerSettings.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/WWW.h"
#include "game/data/session/GameConfig.h"
#include "game/data/util/DataCompressor.h"
#include "game/data/util/Logger.h"
#include "game/sys/cVersion.h"
#include "game/sys/mbGameManager.h"

#include <cstdio>

namespace Tovrin1::Sys {

namespace {
std::string InitialServerUrl() {
    return GetServerSettings().assetServerUrls[size_t(Tovrin1_Debug::eServerIs::STG)];
}

// Splits "dir/base.ext" into base and ".ext" (no extension: empty).
void SplitFileName(const std::string& fileName, std::string& base, std::string& ext) {
    const size_t slash = fileName.find_last_of("/\\");
    std::string file = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos) {
        base = file;
        ext.clear();
    } else {
        base = file.substr(0, dot);
        ext = file.substr(dot);
    }
}
} // namespace

std::string& cWWW::ServerUrl() {
    static std::string url = InitialServerUrl();
    return url;
}

void cWWW::Setup(Tovrin1_Debug::eServerIs serverIs) {
    const int32_t index = int32_t(serverIs);
    // Checked before the cast to size_t, which would turn a negative index into a huge one.
    if (index < 0 || index >= ServerSettings::kServerCount)
        return;
    const std::string& url = GetServerSettings().assetServerUrls[size_t(index)];
    // No outside host is built in: an index without a configured URL keeps the current server.
    if (!url.empty())
        ServerUrl() = url;
}

// Matches the whole name, case included, so callers pass it without directory or extension. At
// version 12, "Common" becomes "Common_12".
std::string cWWW::AddAppVer(const std::string& fname) {
    if (fname == "Resident" || fname == "Common")
        return fname + "_" + std::to_string(GameConfig::Version());
    return fname;
}

std::string cWWW::Encode(const std::string& fileName) {
    std::string base, ext;
    SplitFileName(fileName, base, ext);
    // The extension is part of the hashed text, the directory is not: "x/Common.tavro3d" at
    // version 12 hashes "Common_12.tavro3d".
    return cMd5::get(AddAppVer(base) + ext);
}

std::string cWWW::GetUrl(const std::string& name, const std::string& url) {
    const std::string fileName = name.find('.') != std::string::npos ? name : name + ".tavro3d";
    // The download check and the version lookup take the name as given, without the added
    // extension.
    if (Tovrin1_Debug::cDebugSetting::IsDownload(name)) {
        char query[24];
        // Version 37 gives "?0000000037", so a new version changes the URL.
        std::snprintf(query, sizeof query, "?%010d", cVersion::GetVersion(name));
        return url + Encode(fileName) + query;
    }
    // A file that is not downloaded ignores the base URL passed in.
    const std::string path = TavroEngine::Application::streamingAssetsPath().ToUTF8() + "/" + Encode(fileName);
    return LocalFileUrl(path, TavroEngine::Application::platform());
}

std::string cWWW::LocalFileUrl(const std::string& path, TavroEngine::RuntimePlatform platform) {
    using TavroEngine::RuntimePlatform;
    switch (platform) {
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::OSXEditor:
        return "file://localhost" + path;
    case RuntimePlatform::Android:
        return path;
    default:
        // A Windows editor host, and any other platform: a plain file URL names the file (the asset server's base
        // address would fetch the folder, not the file).
        return "file://" + path;
    }
}

// Without callbacks, a failure goes to the alert, unless set_onError supplies a handler before
// finish runs.
cWWW::cWWW(std::string name, bool useCache) : m_name(std::move(name)), m_url(DefaultUrl()), m_useCache(useCache) {
    start();
}

cWWW::cWWW(std::string url, std::string name, dCallback onSuccess, dCallback onError, bool useCache)
    : m_name(std::move(name)), m_url(std::move(url)), m_useCache(useCache), m_onError(std::move(onError)),
      m_onSuccess(std::move(onSuccess)) {
    start();
}

cWWW::~cWWW() {
    Dispose();
}

void cWWW::start() {
    // Must come first: the coroutine is given the m_www made here.
    genWWW();
    Obj<mbGameManager> host = mbGameManager::get_instance();
    // The coroutine holds this object until the request is done, so a caller may drop its handle meanwhile.
    host->StartCoroutine(downloadSeq(Ref<cWWW>(this), m_www));
}

void cWWW::genWWW() {
    const std::string url = GetUrl(m_name, m_url);
    if (m_useCache && url.starts_with("http://")) {
        m_version = cVersion::GetVersion(m_name);
        m_www = TavroEngine::WWW::LoadFromCacheOrDownload(System::String::FromUTF8(url), m_version);
    } else {
        // Reset because retry runs this again and an earlier cached request may have left its
        // version.
        m_version = -1;
        m_www = MakeRef<TavroEngine::WWW>(System::String::FromUTF8(url));
    }
    Logger::info("[cWWW-url]" + url + "(" + AddAppVer(m_name) + "," + std::to_string(m_version) + ")");
}

IEnumerator cWWW::downloadSeq(Ref<cWWW> self, Ref<TavroEngine::WWW> request) {
    co_yield request;
    // finish reads m_www, which is null after Dispose and another request after retry.
    if (request != self->m_www)
        co_return; // disposed or retried meanwhile: the newer request has its own coroutine
    self->finish();
}

void cWWW::finish() {
    const std::string err = error();
    if (err.empty()) {
        // The callback runs before m_isDone is set, so it still sees isDone() false.
        if (m_onSuccess)
            m_onSuccess(this);
        m_isDone = true;
        return;
    }
    Logger::error("[cWWW-err]" + err + "(" + AddAppVer(m_name) + ")");
    if (m_onError) {
        m_onError(this);
        m_isDone = true;
        return;
    }
    // m_isDone stays false here, so code polling isDone() goes on waiting until a retry completes.
    mbGameManager::OpenWWWError(this);
}

// Like the accessors below, needs a live request: m_www is null after Dispose.
std::string cWWW::url() {
    return m_www->url().ToUTF8();
}
float cWWW::progress() {
    return m_www->progress();
}
Obj<TavroEngine::AssetBundle> cWWW::assetBundle() {
    return m_www->assetBundle();
}
Obj<TavroEngine::Texture2D> cWWW::texture() {
    return m_www->texture();
}
std::string cWWW::error() {
    const System::String e = m_www->error();
    // A null error string becomes empty, which finish takes as success.
    return e.IsNull() ? std::string() : e.ToUTF8();
}

// Keeps name, base URL and callbacks, but works out the URL and version anew.
void cWWW::retry() {
    Dispose();
    start();
}

void cWWW::Dispose() {
    if (m_www != nullptr) {
        m_www->Dispose();
        // Clearing the reference makes a second call harmless, such as the destructor's after an
        // explicit Dispose.
        m_www = nullptr;
    }
}

} // namespace Tovrin1::Sys
