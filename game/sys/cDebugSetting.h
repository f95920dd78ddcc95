#pragma once

// The developer switches and the choices of where content comes from and which servers are addressed. Persisted
// settings live in the preference store under "keyN" (the network switch under "ket6"); a bool is stored as 1/0
// and reads true for any non-zero value, an enumeration as its integer. Init reads them once (game manager
// wake-up), applies the asset-server choice and derives the recorded game-server choice. Setters write the key at
// once and only on a change. A few values live only for the run (entry selection, the boot scene's menu flag, the
// generators' menu-item flag). Static only. Main thread only.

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
    static constexpr const char* CHASE_CAMERA_DEBUG = "key1";
    static constexpr const char* DUEL_MOTION_DEBUG = "key2";
    static constexpr const char* FPS_INDICATE = "key3";
    static constexpr const char* GUI_ON_OFF = "key4";
    static constexpr const char* NETWORK_OFF = "ket6";
    static constexpr const char* CHASE_PLAYER_INVINCIBLE = "key7";
    static constexpr const char* SCENE_FROM = "key8";
    static constexpr const char* ASSET_BUNDLE_FROM = "key9";
    static constexpr const char* CHASE_TIME_STOP = "key10";
    static constexpr const char* PV_CAMERA = "key12";
    static constexpr const char* HTML_FROM = "key13";
    static constexpr const char* ICON_FROM = "key14";
    static constexpr const char* SERVER_IS = "key16";
    static constexpr const char* VIRTUAL_PAD = "key17";
    static constexpr const char* NERER_OFF = "key18";
    static constexpr const char* SWIPE_TIME = "key19";
    static constexpr const char* XMOVE_SCALE = "key20";
    static constexpr const char* ZMOVE_SCALE = "key21";
    static constexpr const char* TAP_ROOM = "key22";
    static constexpr const char* LOW_HP_PLAYER = "key23";
    static constexpr const char* LOW_HP_BOSS = "key24";
    static constexpr const char* FEWER_HUNTING = "key25";
    static constexpr const char* SHORT_CHASE = "key26";
    static constexpr const char* FAST_PB_PLAYER = "key27";
    static constexpr const char* FAST_PB_BOSS = "key28";
    static constexpr const char* FAST_BLOOM_IS = "key29";
    static constexpr const char* MAINMENU_DEBUG = "key31";
    static constexpr const char* FIXED_INPUT = "key32";
    static constexpr const char* REVEAL_HP = "key33";
    static constexpr const char* CHASE_ESCORT_INVINCIBLE = "key34";
    static constexpr const char* MEM_INDICATE = "key35";
    static constexpr const char* SHOW_COLLISION = "key36";
    static constexpr const char* ROULETTE_CANDIDATE_SHOW = "key37";
    static constexpr const char* CHASE_SEMI_AUTO = "key38";
    static constexpr const char* RESIDENT = "Resident";

    // `levelCount` and `residentSceneCount` decide the scene source's default; `isEditor` the others'.
    static void Init(int32_t levelCount = 0, int32_t residentSceneCount = 0, bool isEditor = false);

// A persisted bool: getter, setter (writes the key on a change), field.
#define TAVRO_DEBUG_BOOL(name, key)                                                                                    \
    static bool name() { return m_##name; }                                                                            \
    static void set_##name(bool v) { StoreBool(m_##name, key, v); }
    TAVRO_DEBUG_BOOL(isChaseCameraDebug, CHASE_CAMERA_DEBUG)
    TAVRO_DEBUG_BOOL(isDuelMotionDebug, DUEL_MOTION_DEBUG)
    TAVRO_DEBUG_BOOL(isFpsIndicate, FPS_INDICATE)
    TAVRO_DEBUG_BOOL(isGuiOnOff, GUI_ON_OFF)
    TAVRO_DEBUG_BOOL(isNetworkOff, NETWORK_OFF)
    TAVRO_DEBUG_BOOL(isChasePlayerInvincible, CHASE_PLAYER_INVINCIBLE)
    TAVRO_DEBUG_BOOL(isChaseTimeStop, CHASE_TIME_STOP)
    TAVRO_DEBUG_BOOL(isPvCamera, PV_CAMERA)
    TAVRO_DEBUG_BOOL(isVirtualPad, VIRTUAL_PAD)
    TAVRO_DEBUG_BOOL(isNererOff, NERER_OFF)
    TAVRO_DEBUG_BOOL(isLowHpPlayer, LOW_HP_PLAYER)
    TAVRO_DEBUG_BOOL(isLowHpBoss, LOW_HP_BOSS)
    TAVRO_DEBUG_BOOL(isFewerHunting, FEWER_HUNTING)
    TAVRO_DEBUG_BOOL(isShortChase, SHORT_CHASE)
    TAVRO_DEBUG_BOOL(isFastPBPlayer, FAST_PB_PLAYER)
    TAVRO_DEBUG_BOOL(isFastPBBoss, FAST_PB_BOSS)
    TAVRO_DEBUG_BOOL(isMenuDebug, MAINMENU_DEBUG)
    TAVRO_DEBUG_BOOL(isFixedInput, FIXED_INPUT)
    TAVRO_DEBUG_BOOL(isRevealHp, REVEAL_HP)
    TAVRO_DEBUG_BOOL(isChaseEscortInvincible, CHASE_ESCORT_INVINCIBLE)
    TAVRO_DEBUG_BOOL(isMemIndicate, MEM_INDICATE)
    TAVRO_DEBUG_BOOL(showCollision, SHOW_COLLISION)
    TAVRO_DEBUG_BOOL(isRouletteCandidateShow, ROULETTE_CANDIDATE_SHOW)
    TAVRO_DEBUG_BOOL(isChaseSemiAuto, CHASE_SEMI_AUTO)
#undef TAVRO_DEBUG_BOOL

    static float swipeTime() { return m_swipeTime; }
    static void set_swipeTime(float v);
    static float xMoveScale() { return m_xMoveScale; }
    static void set_xMoveScale(float v);
    static float zMoveScale() { return m_zMoveScale; }
    static void set_zMoveScale(float v);
    static int32_t tapRoom() { return m_tapRoom; }
    static void set_tapRoom(int32_t v);
    static eFastBloomIs fastBloomIs() { return m_fastBloomIs; }
    static void set_fastBloomIs(eFastBloomIs v);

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

    // The recorded game-server choice (not persisted); LOCAL and the current value are refused. The address
    // handed on changes nothing in this build: the game server stays the configured one.
    static eServerIs apiServerIs() { return m_apiServerIs; }
    static void set_apiServerIs(eServerIs v);
    // The game-server base address of a role ("http://<host>/api"); roles without their own address, and any
    // other value, give the production address. The hosts are settings (GameConfig).
    static std::string getApiServerUrl(eServerIs x);

    static void set_entrySelect(const std::string& v) { s_entrySelect = v; }
    static bool isEntryChase() { return s_entrySelect == "Chase"; }
    static bool isEntryDuel() { return s_entrySelect == "Duel"; }
    static bool isQRTMenu() { return m_isQRTMenu; }
    static void set_isQRTMenu(bool v) { m_isQRTMenu = v; }
    static bool isMenuItem() { return m_isMenuItem; }
    static void set_isMenuItem(bool v) { m_isMenuItem = v; }

    static bool IsStreamScene() { return m_sceneFrom != eAssetBundleFrom::INCLUSION; }
    static bool IsAssetBundle() { return m_assetBundleFrom != eAssetBundleFrom::INCLUSION; }
    // Whether the named file comes from the asset server (else from the streaming-assets folder); an icon bundle
    // (a name cIconManager reads as one of its kinds) goes by the icons' setting.
    static bool IsDownload(const std::string& name);

    // Typed preference access.
    static bool getBool(const std::string& key, bool def);
    static void setBool(const std::string& key, bool flg);
    static int32_t getInt(const std::string& key, int32_t def);
    static void setInt(const std::string& key, int32_t v);
    static float getFloat(const std::string& key, float def);
    static void setFloat(const std::string& key, float v);
    // The enumerations are stored as their integer values.
    static eAssetBundleFrom getAssetBundleFrom(const std::string& key, eAssetBundleFrom def);
    static void setAssetBundleFrom(const std::string& key, eAssetBundleFrom v);
    static eServerIs getServerIs(const std::string& key, eServerIs def);
    static void setServerIs(const std::string& key, eServerIs v);
    static eFastBloomIs getFastBloomIs(const std::string& key, eFastBloomIs def);
    static void setFastBloomIs(const std::string& key, eFastBloomIs v);

    // Every field back to its value before Init (tests).
    static void Reset();

private:
    static void StoreBool(bool& field, const char* key, bool v);

#define TAVRO_DEBUG_FIELD(name) static inline bool m_##name = false;
    TAVRO_DEBUG_FIELD(isChaseCameraDebug)
    TAVRO_DEBUG_FIELD(isDuelMotionDebug)
    TAVRO_DEBUG_FIELD(isFpsIndicate)
    TAVRO_DEBUG_FIELD(isGuiOnOff)
    TAVRO_DEBUG_FIELD(isNetworkOff)
    TAVRO_DEBUG_FIELD(isChasePlayerInvincible)
    TAVRO_DEBUG_FIELD(isChaseTimeStop)
    TAVRO_DEBUG_FIELD(isPvCamera)
    TAVRO_DEBUG_FIELD(isVirtualPad)
    TAVRO_DEBUG_FIELD(isNererOff)
    TAVRO_DEBUG_FIELD(isLowHpPlayer)
    TAVRO_DEBUG_FIELD(isLowHpBoss)
    TAVRO_DEBUG_FIELD(isFewerHunting)
    TAVRO_DEBUG_FIELD(isShortChase)
    TAVRO_DEBUG_FIELD(isFastPBPlayer)
    TAVRO_DEBUG_FIELD(isFastPBBoss)
    TAVRO_DEBUG_FIELD(isMenuDebug)
    TAVRO_DEBUG_FIELD(isFixedInput)
    TAVRO_DEBUG_FIELD(isRevealHp)
    TAVRO_DEBUG_FIELD(isChaseEscortInvincible)
    TAVRO_DEBUG_FIELD(isMemIndicate)
    TAVRO_DEBUG_FIELD(showCollision)
    TAVRO_DEBUG_FIELD(isRouletteCandidateShow)
    TAVRO_DEBUG_FIELD(isChaseSemiAuto)
#undef TAVRO_DEBUG_FIELD
    static inline float m_swipeTime = 0;
    static inline float m_xMoveScale = 0;
    static inline float m_zMoveScale = 0;
    static inline int32_t m_tapRoom = 0;
    static inline eFastBloomIs m_fastBloomIs = eFastBloomIs::ORDINARY;
    static inline eAssetBundleFrom m_sceneFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eAssetBundleFrom m_assetBundleFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eAssetBundleFrom m_htmlFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eAssetBundleFrom m_iconFrom = eAssetBundleFrom::DOWNLOAD;
    static inline eServerIs m_serverIs = eServerIs::LOCAL;
    static inline eServerIs m_apiServerIs = eServerIs::LOCAL;
    static inline std::string s_entrySelect;
    static inline bool m_isQRTMenu = false;
    static inline bool m_isMenuItem = false;
};

} // namespace Tovrin1_Debug
