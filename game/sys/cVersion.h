#pragma once

// Which bundles the asset server offers, in which version. The start-up sequence calls Setup: it sends the launch
// request (the reply lists every server file name with its version and the store-review switch), then fetches the
// "version" bundle, whose table names every bundle; from it come the chase and duel bundle lists. The launch reply's
// versions take precedence over the table's. All state is static. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tovrin1::Network {
class LaunchResponse;
}

namespace Tovrin1::Sys {

class cWWW;

class cVersion {
public:
    static constexpr const char* VERSION = "version";
    static constexpr const char* VERSION_ASSET_PATH = "Assets/Editor/tmp/version.bytes";
    static constexpr int32_t DEFAULT_VERSION = 1;
    using AssetBundleList = std::map<std::string, int32_t>;

    static void Setup();
    static bool IsDone() { return s_isDone; }
    static bool IsDoneLaunch() { return s_isDoneLaunch; }
    // The version under the server file name of `abName` (extension replaced by ".tavro3d"); 1 when unknown.
    static int32_t GetVersion(const std::string& abName);
    static bool isExistAssetBundle(const std::string& name);
    static const std::shared_ptr<AssetBundleList>& assetBundleList() { return s_assetBundleList; }
    static std::vector<std::string> GetChaseUnloadList(const std::vector<std::string>& loadList);
    static std::vector<std::string> GetDuelUnloadList(const std::vector<std::string>& loadList);
    static const std::vector<std::string>& chaseAssetBundle() { return s_chaseAssetBundle; }
    static const std::vector<std::string>& duelAssetBundle() { return s_duelAssetBundle; }

    // The launch reply (the launch listener calls it; tests too).
    static void onLaunch(const std::map<std::string, int32_t>& assetBundles, bool appleJudging);
    static void onLaunchFailed(int errorCode);
    // Replaces the bundle list as a launch reply does, without the steps that follow it (tests, tools).
    static void SetAssetBundleList(const std::map<std::string, int32_t>& assetBundles) {
        s_assetBundleList = std::make_shared<AssetBundleList>(assetBundles);
    }
    // Reads a version table (the bytes of the version bundle's main asset).
    static void loadVersion(const std::vector<uint8_t>& table);
    // Fetches the version table (from the resources or the version bundle) without the launch request; `IsDone`
    // answers true once it is read. The boot runs it after the launch; a driver that skips the boot runs it alone.
    static void loadVersion();

    // The common error helper of the menus takes a failed launch and calls the completion when the user has
    // answered; until it is installed a failed launch waits (nothing resends on its own).
    using CommonErrorHandler = std::function<void(int errorCode, std::function<void()> onDone)>;
    static void SetCommonErrorHandler(CommonErrorHandler handler) { s_commonError = std::move(handler); }

    // Back to the state before any Setup (tests).
    static void Reset();

private:
    static void launchRequest();
    static void onSuccess(cWWW* www);

    static inline std::shared_ptr<AssetBundleList> s_assetBundleList;
    static inline std::vector<std::string> s_chaseAssetBundle;
    static inline std::vector<std::string> s_duelAssetBundle;
    static inline bool s_isDone = false;
    static inline bool s_isDoneLaunch = false;
    static inline CommonErrorHandler s_commonError;
};

} // namespace Tovrin1::Sys
