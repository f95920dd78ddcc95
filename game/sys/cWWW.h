#pragma once

// The game's one way to fetch a file that is not built in: an asset bundle, a texture or a text bundle. One cWWW is
// one file. The name becomes a URL on the selected asset server (base URL, "iOS/", the MD5 server name, "?" and the
// version in ten digits) or a file URL in the streaming-assets folder; "http://" URLs asked with the cache go through
// the engine's version-keyed download cache. A coroutine on the game manager object waits for the request and calls
// onSuccess or onError; a failure without onError joins the game manager's download-failure alert, whose one button
// retries every listed download (mbGameManager.h). The asset servers' base URLs are settings (engine/player/ServerSettings.h); an
// unset index keeps the previous URL. Main thread only.

#include "engine/script/Obj.h"
#include "game/sys/cDebugSetting.h"
#include "platform/runtime/IEnumerator.h"
#include "platform/runtime/Object.h"

#include <functional>
#include <string>

namespace TavroEngine {
class WWW;
class AssetBundle;
class Texture2D;
class Object;
enum class RuntimePlatform : int32_t;
} // namespace TavroEngine

namespace Tovrin1::Sys {

class cWWW : public System::Object {
public:
    using dCallback = std::function<void(cWWW*)>;
    static constexpr const char* SUBDIR = "iOS/";

    // Selects the asset server of index 0..14; any other index, or one without a URL, keeps the previous one.
    static void Setup(Tovrin1_Debug::eServerIs serverIs);
    static std::string SERVER_URL() { return ServerUrl(); }
    static std::string DefaultUrl() { return ServerUrl() + SUBDIR; }
    static std::string GetUrl(const std::string& name, const std::string& url);
    // The address of a file of the streaming-assets folder on `platform`: "file://localhost" + path on the phone
    // and a macOS editor host, "file://" + path on a Windows editor host, the path itself on Android.
    static std::string LocalFileUrl(const std::string& path, TavroEngine::RuntimePlatform platform);
    // The server file name: MD5 of AddAppVer(base name) + extension.
    static std::string Encode(const std::string& fileName);
    static std::string AddAppVer(const std::string& fname);
    static void Init() {}

    cWWW(std::string name, bool useCache);
    // `useCache` false for a file that is not a bundle (an image): the version-keyed cache holds bundles only, and a
    // request through it answers no texture.
    cWWW(std::string url, std::string name, dCallback onSuccess, dCallback onError, bool useCache = true);
    ~cWWW() override;

    const std::string& name() const { return m_name; }
    bool isDone() const { return m_isDone; }
    std::string url();
    float progress();
    Obj<TavroEngine::AssetBundle> assetBundle();
    Obj<TavroEngine::Texture2D> texture();
    std::string error();
    const dCallback& onError() const { return m_onError; }
    void set_onError(dCallback cb) { m_onError = std::move(cb); }
    const dCallback& onSuccess() const { return m_onSuccess; }
    void set_onSuccess(dCallback cb) { m_onSuccess = std::move(cb); }
    // The base URL this download was made for (retries keep it).
    const std::string& baseUrl() const { return m_url; }
    // The engine request's version: the bundle's version through the cache, -1 for a plain request.
    int32_t requestVersion() const { return m_version; }

    void retry();
    void Dispose();

private:
    void genWWW();
    void start();
    static IEnumerator downloadSeq(Ref<cWWW> self, Ref<TavroEngine::WWW> request);
    void finish();

    std::string m_name;
    std::string m_url;
    bool m_useCache = false;
    bool m_isDone = false;
    Ref<TavroEngine::WWW> m_www;
    int32_t m_version = -1;
    dCallback m_onError;
    dCallback m_onSuccess;

    // The current server, index 9's until Setup chooses; read from the settings on first use (not while the
    // program's statics start, before the platform knows its home folder).
    static std::string& ServerUrl();
};

} // namespace Tovrin1::Sys
