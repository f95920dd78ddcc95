/*
 * Builds the map from encoded bundle file name to version, and the lists of chase and duel
 * bundles, in a chain of callbacks. Setup sends the launch request, onLaunch stores the reply's
 * map and starts loadVersion, and the table then comes either from the resources or through a cWWW
 * download that ends in onSuccess. Both ways meet in the loadVersion that takes bytes. The two
 * done flags let a caller poll the progress, and a failed step leaves its flag false until a retry
 * gets through.
 */
#include "game/sys/cVersion.h"

#include "engine/script/api/AssetBundle.h"
#include "engine/script/api/WWW.h"
#include "engine/render/api/MaterialApi.h"
#include "game/data/util/Logger.h"
#include "game/network/RequestHelper.h"
#include "game/network/Responses.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cResources.h"
#include "game/sys/cSerializeUtil.h"
#include "game/sys/cWWW.h"
#include "game/sys/mbGameManager.h"

#include <algorithm>

namespace Tovrin1::Sys {

namespace {
using Tovrin1_Debug::cDebugSetting;
using Tovrin1_Debug::eAssetBundleFrom;

// Passes the reply on to the static functions and holds no state, so each request can have a
// listener of its own.
class VersionLaunchListener : public Network::LaunchListener::IEventListener {
public:
    void onLaunch(Network::LaunchResponse* res) override {
        cVersion::onLaunch(res->AssetBundleList, res->AppleJudging);
    }
    void onLaunchFailed(int errorCode) override { cVersion::onLaunchFailed(errorCode); }
};

// Only a dot after the last slash starts an extension: "a/b.x" becomes "a/b.tavro3d", while
// "a.b/c" becomes "a.b/c.tavro3d".
std::string WithBundleExtension(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return name.substr(0, dot) + ".tavro3d";
    return name + ".tavro3d";
}

// Keeps the order of names. The comparison is exact, so loadList must spell the names as the
// version table does, without extension or encoding.
std::vector<std::string> NamesNotIn(const std::vector<std::string>& names, const std::vector<std::string>& loadList) {
    std::vector<std::string> out;
    for (const std::string& n : names)
        if (std::find(loadList.begin(), loadList.end(), n) == loadList.end())
            out.push_back(n);
    return out;
}
} // namespace

void cVersion::Setup() {
    s_isDone = false;
    // With the network off no launch reply will come, so the launch counts as done and the
    // versions can come from the table.
    if (cDebugSetting::isNetworkOff()) {
        s_isDoneLaunch = true;
        loadVersion();
        return;
    }
    s_isDoneLaunch = false;
    launchRequest();
}

void cVersion::launchRequest() {
    Network::RequestHelper::getAssetBundles(std::make_shared<VersionLaunchListener>());
}

void cVersion::onLaunch(const std::map<std::string, int32_t>& assetBundles, bool appleJudging) {
    Logger::info("=== onLaunch ===");
    s_assetBundleList = std::make_shared<AssetBundleList>(assetBundles);
    // The server is switched before loadVersion, so the fetch starts with the new setting in
    // place.
    if (appleJudging)
        cDebugSetting::set_serverIs(Tovrin1_Debug::eServerIs::EXAMIN);
    s_isDoneLaunch = true;
    loadVersion();
}

void cVersion::onLaunchFailed(int errorCode) {
    Logger::info("=== onLaunchFailed === err=" + std::to_string(errorCode));
    // The completion sends the launch request again, and a good reply then goes on through
    // onLaunch as usual.
    if (s_commonError)
        s_commonError(errorCode, [] { launchRequest(); });
}

void cVersion::loadVersion() {
    if (cDebugSetting::assetBundleFrom() == eAssetBundleFrom::INCLUSION) {
        Obj<TavroEngine::TextAsset> ta =
            cResources::Load(VERSION_ASSET_PATH).As<TavroEngine::TextAsset>();
        if (ta != nullptr) {
            Ref<System::Array<uint8_t>> bytes = ta->bytes();
            loadVersion(std::vector<uint8_t>(bytes->begin(), bytes->end()));
        }
        // Set even when the asset is absent; the lists then stay as they were.
        s_isDone = true;
        return;
    }
    Ref<cWWW> www = MakeRef<cWWW>(VERSION, s_assetBundleList != nullptr);
    www->set_onSuccess(&cVersion::onSuccess);
}

void cVersion::onSuccess(cWWW* www) {
    Obj<TavroEngine::AssetBundle> bundle = www->assetBundle();
    if (bundle == nullptr) {
        // A download that opened as no bundle is a failed download, retried through the alert.
        mbGameManager::OpenWWWError(www);
        return;
    }
    {
        Obj<TavroEngine::TextAsset> ta = bundle->mainAsset().As<TavroEngine::TextAsset>();
        if (ta != nullptr) {
            Ref<System::Array<uint8_t>> bytes = ta->bytes();
            // An unreadable table is only logged, so that the unload, the dispose and the done
            // flag below still happen.
            try {
                loadVersion(std::vector<uint8_t>(bytes->begin(), bytes->end()));
            } catch (const System::Exception&) {
                Logger::error("version table unreadable");
            }
        }
        // Unloading with true also destroys the assets loaded from the bundle, so the table has to
        // be read before this.
        bundle->Unload(true);
    }
    www->Dispose();
    s_isDone = true;
}

// Fills local containers and stores them at the end, so a table that raises leaves the present
// lists untouched.
void cVersion::loadVersion(const std::vector<uint8_t>& table) {
    // The table is a map from bundle name to version; another graph raises as the cast to that map does.
    const auto read = System::Runtime::Serialization::StringInt32DictionaryFromGraph(cSerializeUtil::Load(table));
    if (!read)
        throw System::InvalidCastException();
    const std::vector<std::pair<std::string, int32_t>>& entries = *read;
    auto list = std::make_shared<AssetBundleList>();
    std::vector<std::string> chase, duel;
    for (const auto& [name, version] : entries) {
        // The prefix lists keep the plain name, while the map takes the encoded one: "Chase_a"
        // with version 3 goes into chase as it is and into the map under
        // Encode("Chase_a.tavro3d").
        if (name.starts_with("Chase_"))
            chase.push_back(name);
        else if (name.starts_with("Duel_"))
            duel.push_back(name);
        (*list)[cWWW::Encode(name + ".tavro3d")] = version;
    }
    // A map that is already there, from a launch reply or an earlier table, keeps its versions;
    // the chase and duel lists are replaced either way.
    if (s_assetBundleList == nullptr)
        s_assetBundleList = std::move(list);
    s_chaseAssetBundle = std::move(chase);
    s_duelAssetBundle = std::move(duel);
}

int32_t cVersion::GetVersion(const std::string& abName) {
    if (s_assetBundleList != nullptr) {
        // The key must be built as loadVersion builds it, extension first and then encoding, or
        // the lookup misses.
        auto it = s_assetBundleList->find(cWWW::Encode(WithBundleExtension(abName)));
        if (it != s_assetBundleList->end())
            return it->second;
    }
    Logger::warning("GetVersion(" + abName + ") missing");
    return DEFAULT_VERSION;
}

// Appends the extension instead of replacing one: "a.b" is looked up as "a.b.tavro3d" here but as
// "a.tavro3d" in GetVersion.
bool cVersion::isExistAssetBundle(const std::string& name) {
    return s_assetBundleList != nullptr && s_assetBundleList->contains(cWWW::Encode(name + ".tavro3d"));
}

std::vector<std::string> cVersion::GetChaseUnloadList(const std::vector<std::string>& loadList) {
    return NamesNotIn(s_chaseAssetBundle, loadList);
}
std::vector<std::string> cVersion::GetDuelUnloadList(const std::vector<std::string>& loadList) {
    return NamesNotIn(s_duelAssetBundle, loadList);
}

// The installed error handler is kept.
void cVersion::Reset() {
    s_assetBundleList = nullptr;
    s_chaseAssetBundle.clear();
    s_duelAssetBundle.clear();
    s_isDone = false;
    s_isDoneLaunch = false;
}

} // namespace Tovrin1::Sys
