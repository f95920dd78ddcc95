#include "game/sys/cDebugSetting.h"

#include "engine/script/api/PlayerPrefs.h"
#include "game/sys/cWWW.h"

namespace Tovrin1_Debug {

namespace {
using TavroEngine::PlayerPrefs;
System::String Key(const char* key) { return System::String::FromUTF8(key); }

eAssetBundleFrom ReadFrom(const char* key, eAssetBundleFrom def) {
    return eAssetBundleFrom(PlayerPrefs::GetInt(Key(key), int32_t(def)));
}
void StoreFrom(eAssetBundleFrom& field, const char* key, eAssetBundleFrom v) {
    if (field == v)
        return;
    field = v;
    PlayerPrefs::TrySetInt(Key(key), int32_t(v));
}
} // namespace

void cDebugSetting::Init(int32_t levelCount, int32_t residentSceneCount, bool isEditor) {
    m_isNetworkOff = PlayerPrefs::GetInt(Key(NETWORK_OFF), 0) != 0;
    m_sceneFrom = ReadFrom(SCENE_FROM, levelCount > residentSceneCount ? eAssetBundleFrom::INCLUSION
                                                                       : eAssetBundleFrom::DOWNLOAD);
    const eAssetBundleFrom def = isEditor ? eAssetBundleFrom::INCLUSION : eAssetBundleFrom::DOWNLOAD;
    m_assetBundleFrom = ReadFrom(ASSET_BUNDLE_FROM, def);
    m_htmlFrom = ReadFrom(HTML_FROM, def);
    m_iconFrom = ReadFrom(ICON_FROM, def);
    m_serverIs = eServerIs(PlayerPrefs::GetInt(Key(SERVER_IS), int32_t(eServerIs::TEST)));
    Tovrin1::Sys::cWWW::Setup(m_serverIs);
}

void cDebugSetting::set_sceneFrom(eAssetBundleFrom v) { StoreFrom(m_sceneFrom, SCENE_FROM, v); }
void cDebugSetting::set_assetBundleFrom(eAssetBundleFrom v) { StoreFrom(m_assetBundleFrom, ASSET_BUNDLE_FROM, v); }
void cDebugSetting::set_htmlFrom(eAssetBundleFrom v) { StoreFrom(m_htmlFrom, HTML_FROM, v); }
void cDebugSetting::set_iconFrom(eAssetBundleFrom v) { StoreFrom(m_iconFrom, ICON_FROM, v); }

void cDebugSetting::set_serverIs(eServerIs v) {
    if (m_serverIs == v)
        return;
    m_serverIs = v;
    PlayerPrefs::TrySetInt(Key(SERVER_IS), int32_t(v));
    Tovrin1::Sys::cWWW::Setup(v);
}

void cDebugSetting::set_isNetworkOff(bool v) {
    if (m_isNetworkOff == v)
        return;
    m_isNetworkOff = v;
    PlayerPrefs::TrySetInt(Key(NETWORK_OFF), v ? 1 : 0);
}

bool cDebugSetting::IsDownload(const std::string& name) {
    // Icon bundles follow the icon source too; the icon manager's names join this rule when it lands.
    if (name.starts_with("scene_"))
        return m_sceneFrom == eAssetBundleFrom::DOWNLOAD;
    if (name.starts_with(RESIDENT))
        return m_iconFrom == eAssetBundleFrom::DOWNLOAD;
    return m_assetBundleFrom == eAssetBundleFrom::DOWNLOAD;
}

} // namespace Tovrin1_Debug
