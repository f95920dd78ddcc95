/*
 * Holds the debug settings as fields backed by PlayerPrefs. Init loads them, and from then on the
 * setters change a field and store it only when the value differs, so readers such as IsDownload
 * work from the fields alone. The two server choices reach further: one is handed to cWWW, the
 * other becomes the connection URL in GameConfig. The functions that take a key go straight to the
 * preferences and leave the fields as they are. Reset does the opposite: it changes fields only,
 * so the next Init brings the stored values back.
 */
#include "game/sys/cDebugSetting.h"

#include "engine/script/api/PlayerPrefs.h"
#include "game/data/session/GameConfig.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cWWW.h"


namespace Tovrin1_Debug {

namespace {
using TavroEngine::PlayerPrefs;
System::String Key(const std::string& key) { return System::String::FromUTF8(key); }

eAssetBundleFrom ReadFrom(const char* key, eAssetBundleFrom def) {
    return cDebugSetting::getAssetBundleFrom(key, def);
}
void StoreFrom(eAssetBundleFrom& field, const char* key, eAssetBundleFrom v) {
    // An unchanged value is not written, and that includes a default. If nothing is stored and
    // Init chose DOWNLOAD, setting DOWNLOAD leaves the key absent, and a later Init works out its
    // default afresh.
    if (field == v)
        return;
    field = v;
    PlayerPrefs::TrySetInt(Key(key), int32_t(v));
}
void StoreFloat(float& field, const char* key, float v) {
    // The comparison is exact, so even the smallest change of the number is stored.
    if (field == v)
        return;
    field = v;
    PlayerPrefs::TrySetFloat(Key(key), v);
}
} // namespace

// Booleans are kept as the integers 1 and 0, the form getBool reads back.
void cDebugSetting::StoreBool(bool& field, const char* key, bool v) {
    if (field == v)
        return;
    field = v;
    PlayerPrefs::TrySetInt(Key(key), v ? 1 : 0);
}

void cDebugSetting::Init(int32_t levelCount, int32_t residentSceneCount, bool isEditor) {
// Pastes the name onto "m_" and reads the switch from its key, with false when nothing is stored.
// Field and key are paired by hand and need not be alike: isMenuDebug is kept under
// MAINMENU_DEBUG.
#define TAVRO_DEBUG_READ(name, key) m_##name = getBool(key, false);
    TAVRO_DEBUG_READ(isChaseCameraDebug, CHASE_CAMERA_DEBUG)
    TAVRO_DEBUG_READ(isDuelMotionDebug, DUEL_MOTION_DEBUG)
    TAVRO_DEBUG_READ(isFpsIndicate, FPS_INDICATE)
    TAVRO_DEBUG_READ(isGuiOnOff, GUI_ON_OFF)
    TAVRO_DEBUG_READ(isNetworkOff, NETWORK_OFF)
    TAVRO_DEBUG_READ(isChasePlayerInvincible, CHASE_PLAYER_INVINCIBLE)
    TAVRO_DEBUG_READ(isChaseTimeStop, CHASE_TIME_STOP)
    TAVRO_DEBUG_READ(isPvCamera, PV_CAMERA)
    TAVRO_DEBUG_READ(isVirtualPad, VIRTUAL_PAD)
    TAVRO_DEBUG_READ(isNererOff, NERER_OFF)
    TAVRO_DEBUG_READ(isLowHpPlayer, LOW_HP_PLAYER)
    TAVRO_DEBUG_READ(isLowHpBoss, LOW_HP_BOSS)
    TAVRO_DEBUG_READ(isFewerHunting, FEWER_HUNTING)
    TAVRO_DEBUG_READ(isShortChase, SHORT_CHASE)
    TAVRO_DEBUG_READ(isFastPBPlayer, FAST_PB_PLAYER)
    TAVRO_DEBUG_READ(isFastPBBoss, FAST_PB_BOSS)
    TAVRO_DEBUG_READ(isMenuDebug, MAINMENU_DEBUG)
    TAVRO_DEBUG_READ(isFixedInput, FIXED_INPUT)
    TAVRO_DEBUG_READ(isRevealHp, REVEAL_HP)
    TAVRO_DEBUG_READ(isChaseEscortInvincible, CHASE_ESCORT_INVINCIBLE)
    TAVRO_DEBUG_READ(isMemIndicate, MEM_INDICATE)
    TAVRO_DEBUG_READ(showCollision, SHOW_COLLISION)
    TAVRO_DEBUG_READ(isRouletteCandidateShow, ROULETTE_CANDIDATE_SHOW)
    TAVRO_DEBUG_READ(isChaseSemiAuto, CHASE_SEMI_AUTO)
#undef TAVRO_DEBUG_READ
    m_swipeTime = getFloat(SWIPE_TIME, 0.02f);
    m_xMoveScale = getFloat(XMOVE_SCALE, 0.6f);
    m_zMoveScale = getFloat(ZMOVE_SCALE, 0.25f);
    m_tapRoom = getInt(TAP_ROOM, 22);
    m_fastBloomIs = eFastBloomIs(getInt(FAST_BLOOM_IS, int32_t(eFastBloomIs::ORDINARY)));

    // A stored choice wins. Without one, a build with more levels than resident scenes is taken to
    // contain the other scenes too: 12 levels against 5 resident scenes give INCLUSION, 5 against
    // 5 give DOWNLOAD.
    m_sceneFrom = ReadFrom(SCENE_FROM, levelCount > residentSceneCount ? eAssetBundleFrom::INCLUSION
                                                                       : eAssetBundleFrom::DOWNLOAD);
    // Bundles, HTML and icons share this default, which depends on the editor flag and not on the
    // level count as the scenes' does.
    const eAssetBundleFrom def = isEditor ? eAssetBundleFrom::INCLUSION : eAssetBundleFrom::DOWNLOAD;
    m_assetBundleFrom = ReadFrom(ASSET_BUNDLE_FROM, def);
    m_htmlFrom = ReadFrom(HTML_FROM, def);
    m_iconFrom = ReadFrom(ICON_FROM, def);
    m_serverIs = eServerIs(PlayerPrefs::GetInt(Key(SERVER_IS), int32_t(eServerIs::TEST)));
    // Called directly because set_serverIs returns early when the value is unchanged, so it would
    // not pass on the value just loaded.
    Tovrin1::Sys::cWWW::Setup(m_serverIs);

    // The API server has no preference of its own; it is recognised by comparing the configured
    // URL with that of each candidate.
    m_apiServerIs = eServerIs::TEST;
    const std::string configured = GameConfig::Game_Server_Url();
    // The first match wins, so the order counts. PRODUCT has no case in getApiServerUrl and gets
    // the configured URL itself, which makes it match whatever the earlier candidates did not; it
    // has to stay last.
    for (eServerIs candidate : {eServerIs::TEST, eServerIs::STG, eServerIs::DEV, eServerIs::CHECK, eServerIs::EXAMIN,
                                eServerIs::PRE, eServerIs::PRODUCT}) {
        if (getApiServerUrl(candidate) == configured) {
            m_apiServerIs = candidate;
            break;
        }
    }
}

void cDebugSetting::set_swipeTime(float v) { StoreFloat(m_swipeTime, SWIPE_TIME, v); }
void cDebugSetting::set_xMoveScale(float v) { StoreFloat(m_xMoveScale, XMOVE_SCALE, v); }
void cDebugSetting::set_zMoveScale(float v) { StoreFloat(m_zMoveScale, ZMOVE_SCALE, v); }
void cDebugSetting::set_tapRoom(int32_t v) {
    if (m_tapRoom == v)
        return;
    m_tapRoom = v;
    PlayerPrefs::TrySetInt(Key(TAP_ROOM), v);
}
void cDebugSetting::set_fastBloomIs(eFastBloomIs v) {
    if (m_fastBloomIs == v)
        return;
    m_fastBloomIs = v;
    PlayerPrefs::TrySetInt(Key(FAST_BLOOM_IS), int32_t(v));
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
    // cWWW is set up again with each real change, so it follows the field.
    Tovrin1::Sys::cWWW::Setup(v);
}

void cDebugSetting::set_apiServerIs(eServerIs v) {
    // LOCAL is refused because it has no URL of its own: getApiServerUrl would answer with the one
    // already configured.
    if (m_apiServerIs == v || v == eServerIs::LOCAL)
        return;
    m_apiServerIs = v;
    // The choice lives on as GameConfig's URL and not as a preference, which is why Init works
    // backwards from that URL.
    GameConfig::setConnectServerUrl(getApiServerUrl(v));
}

std::string cDebugSetting::getApiServerUrl(eServerIs x) {
    using Env = GameConfig::ServerEnvironment;
    switch (x) {
    case eServerIs::DEV: return GameConfig::Game_Server_Url_Of(Env::Development);
    case eServerIs::SDEV2: return GameConfig::Game_Server_Url_Of(Env::SDevelopment2);
    case eServerIs::SDEV3: return GameConfig::Game_Server_Url_Of(Env::SDevelopment3);
    case eServerIs::CDEV2: return GameConfig::Game_Server_Url_Of(Env::CDevelopment2);
    case eServerIs::CDEV3: return GameConfig::Game_Server_Url_Of(Env::CDevelopment3);
    case eServerIs::TEST: return GameConfig::Game_Server_Url_Of(Env::Test);
    case eServerIs::STG: return GameConfig::Game_Server_Url_Of(Env::Staging);
    case eServerIs::CHECK: return GameConfig::Game_Server_Url_Of(Env::Check);
    case eServerIs::EXAMIN: return GameConfig::Game_Server_Url_Of(Env::Jdg);
    case eServerIs::PRE: return GameConfig::Game_Server_Url_Of(Env::Pre);
    // PRODUCT, LOCAL and any value without a case share the configured URL.
    default: return GameConfig::Game_Server_Url();
    }
}

bool cDebugSetting::IsDownload(const std::string& name) {
    // The order settles names that fit several kinds: a streamed scene's name follows the scene
    // source even if it would pass the icon test or carry the RESIDENT prefix.
    if (Tovrin1::Sys::cSceneManager::IsStreamSceneName(name))
        return m_sceneFrom == eAssetBundleFrom::DOWNLOAD;
    if (Tovrin1::Sys::cIconManager::IsIconName(name))
        return m_iconFrom == eAssetBundleFrom::DOWNLOAD;
    // Resident names follow the icon source, not the general bundle source below, so changing
    // m_iconFrom moves both groups together.
    if (name.starts_with(RESIDENT))
        return m_iconFrom == eAssetBundleFrom::DOWNLOAD;
    return m_assetBundleFrom == eAssetBundleFrom::DOWNLOAD;
}

// Any stored number except 0 counts as true, so a 2 reads as true as well.
bool cDebugSetting::getBool(const std::string& key, bool def) { return PlayerPrefs::GetInt(Key(key), def ? 1 : 0) != 0; }
// Writes the preference only. A field loaded from the same key keeps its value until the next
// Init, unlike with the set_ functions.
void cDebugSetting::setBool(const std::string& key, bool flg) { PlayerPrefs::TrySetInt(Key(key), flg ? 1 : 0); }
int32_t cDebugSetting::getInt(const std::string& key, int32_t def) { return PlayerPrefs::GetInt(Key(key), def); }
void cDebugSetting::setInt(const std::string& key, int32_t v) { PlayerPrefs::TrySetInt(Key(key), v); }
float cDebugSetting::getFloat(const std::string& key, float def) { return PlayerPrefs::GetFloat(Key(key), def); }
void cDebugSetting::setFloat(const std::string& key, float v) { PlayerPrefs::TrySetFloat(Key(key), v); }
// Enums are stored as their numbers, so renumbering the enumerators would change the meaning of
// values already saved on a device.
eAssetBundleFrom cDebugSetting::getAssetBundleFrom(const std::string& key, eAssetBundleFrom def) {
    return eAssetBundleFrom(getInt(key, int32_t(def)));
}
void cDebugSetting::setAssetBundleFrom(const std::string& key, eAssetBundleFrom v) { setInt(key, int32_t(v)); }
eServerIs cDebugSetting::getServerIs(const std::string& key, eServerIs def) { return eServerIs(getInt(key, int32_t(def))); }
void cDebugSetting::setServerIs(const std::string& key, eServerIs v) { setInt(key, int32_t(v)); }
eFastBloomIs cDebugSetting::getFastBloomIs(const std::string& key, eFastBloomIs def) {
    return eFastBloomIs(getInt(key, int32_t(def)));
}
void cDebugSetting::setFastBloomIs(const std::string& key, eFastBloomIs v) { setInt(key, int32_t(v)); }

// These are blank values and not Init's defaults: the swipe time becomes 0, where Init falls back
// to 0.02. Neither cWWW nor GameConfig is told, so both keep the server they had.
void cDebugSetting::Reset() {
// Goes through the same switches as the list in Init; a new switch has to be added to both, or it
// would survive a reset.
#define TAVRO_DEBUG_CLEAR(name) m_##name = false;
    TAVRO_DEBUG_CLEAR(isChaseCameraDebug)
    TAVRO_DEBUG_CLEAR(isDuelMotionDebug)
    TAVRO_DEBUG_CLEAR(isFpsIndicate)
    TAVRO_DEBUG_CLEAR(isGuiOnOff)
    TAVRO_DEBUG_CLEAR(isNetworkOff)
    TAVRO_DEBUG_CLEAR(isChasePlayerInvincible)
    TAVRO_DEBUG_CLEAR(isChaseTimeStop)
    TAVRO_DEBUG_CLEAR(isPvCamera)
    TAVRO_DEBUG_CLEAR(isVirtualPad)
    TAVRO_DEBUG_CLEAR(isNererOff)
    TAVRO_DEBUG_CLEAR(isLowHpPlayer)
    TAVRO_DEBUG_CLEAR(isLowHpBoss)
    TAVRO_DEBUG_CLEAR(isFewerHunting)
    TAVRO_DEBUG_CLEAR(isShortChase)
    TAVRO_DEBUG_CLEAR(isFastPBPlayer)
    TAVRO_DEBUG_CLEAR(isFastPBBoss)
    TAVRO_DEBUG_CLEAR(isMenuDebug)
    TAVRO_DEBUG_CLEAR(isFixedInput)
    TAVRO_DEBUG_CLEAR(isRevealHp)
    TAVRO_DEBUG_CLEAR(isChaseEscortInvincible)
    TAVRO_DEBUG_CLEAR(isMemIndicate)
    TAVRO_DEBUG_CLEAR(showCollision)
    TAVRO_DEBUG_CLEAR(isRouletteCandidateShow)
    TAVRO_DEBUG_CLEAR(isChaseSemiAuto)
#undef TAVRO_DEBUG_CLEAR
    m_swipeTime = m_xMoveScale = m_zMoveScale = 0;
    m_tapRoom = 0;
    m_fastBloomIs = eFastBloomIs::ORDINARY;
    m_sceneFrom = m_assetBundleFrom = m_htmlFrom = m_iconFrom = eAssetBundleFrom::DOWNLOAD;
    // With both fields at LOCAL, choosing any other server afterwards counts as a change and is
    // passed on again.
    m_serverIs = m_apiServerIs = eServerIs::LOCAL;
    // Init does not load the entry selection or the two menu flags, so within these two functions
    // only Reset touches them.
    s_entrySelect.clear();
    m_isQRTMenu = m_isMenuItem = false;
}

} // namespace Tovrin1_Debug
