#pragma once

// The developer switches that release paths read: where bundles, icons, pages and scenes come from, which asset
// server is selected, whether the network is off, and the boot scene's menu flag. Persisted settings live in the
// preference store under "keyN" (the network switch under "ket6"); a bool is stored as 1/0 and reads true for any
// non-zero value. Init reads them once (game manager wake-up) and applies the asset-server choice. Only the settings
// the system layer reads are kept here; the debug menu adds the rest. Main thread only.

#include <cstdint>
#include <string>

namespace Tovrin1_Debug {

enum class eServerIs : int32_t {
    LOCAL = 0, DEV, SDEV2, SDEV3, CDEV2, CDEV3, TEST, TEST2, TEST3, STG, STG2, CHECK, EXAMIN, PRE, PRODUCT, MAX
};
enum class eAssetBundleFrom : int32_t { DOWNLOAD = 0, STREAMING_ASSETS = 1, INCLUSION = 2 };
enum class eFastBloomIs : int32_t { ORDINARY = 0, ON = 1, OFF = 2 };

class cDebugSetting {
public:
    static constexpr const char* SCENE_FROM = "key8";
    static constexpr const char* ASSET_BUNDLE_FROM = "key9";
    static constexpr const char* HTML_FROM = "key13";
    static constexpr const char* ICON_FROM = "key14";
    static constexpr const char* SERVER_IS = "key16";
    static constexpr const char* NETWORK_OFF = "ket6";
    static constexpr const char* RESIDENT = "Resident";

    // `levelCount` and `residentSceneCount` decide the scene source's default; `isEditor` the others'.
    static void Init(int32_t levelCount = 0, int32_t residentSceneCount = 0, bool isEditor = false);

    static eAssetBundleFrom sceneFrom() { return m_sceneFrom; }
    static void set_sceneFrom(eAssetBundleFrom v);
    static eAssetBundleFrom assetBundleFrom() { return m_assetBundleFrom; }
    static void set_assetBundleFrom(eAssetBundleFrom v);
    static eAssetBundleFrom htmlFrom() { return m_htmlFrom; }
    static void set_htmlFrom(eAssetBundleFrom v);
    static eAssetBundleFrom iconFrom() { return m_iconFrom; }
    static void set_iconFrom(eAssetBundleFrom v);
    static eServerIs serverIs() { return m_serverIs; }
    // Stores a changed value in "key16" and selects that asset server.
    static void set_serverIs(eServerIs v);
    static bool isNetworkOff() { return m_isNetworkOff; }
    static void set_isNetworkOff(bool v);
    static bool isQRTMenu() { return m_isQRTMenu; }
    static void set_isQRTMenu(bool v) { m_isQRTMenu = v; }

    // The fast bloom's override (not stored yet: the debug menu adds its key).
    static eFastBloomIs fastBloomIs() { return m_fastBloomIs; }
    static void set_fastBloomIs(eFastBloomIs v) { m_fastBloomIs = v; }

    static bool IsStreamScene() { return m_sceneFrom != eAssetBundleFrom::INCLUSION; }
    static bool IsAssetBundle() { return m_assetBundleFrom != eAssetBundleFrom::INCLUSION; }
    // Whether the named file comes from the asset server (else from the streaming-assets folder).
    static bool IsDownload(const std::string& name);

private:
    static inline eAssetBundleFrom m_sceneFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eAssetBundleFrom m_assetBundleFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eAssetBundleFrom m_htmlFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eAssetBundleFrom m_iconFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eServerIs m_serverIs = eServerIs::LOCAL;
    static inline bool m_isNetworkOff = false;
    static inline bool m_isQRTMenu = false;
    static inline eFastBloomIs m_fastBloomIs = eFastBloomIs::ORDINARY;
};

} // namespace Tovrin1_Debug
