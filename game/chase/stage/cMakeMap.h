#pragma once

// The chase stage manager: the one behaviour, on the stage root object "MapRoot" of the "Chase" scene, that owns a
// chase stage from its set-up to the change of scene at its end. It reads the stage files, builds the course from
// road parts, steps every actor of the stage in one fixed order once per frame (Update, then LateUpdate), keeps
// the stage's clocks, distances, energy, kills and hit registries, tests the mission goal and hands over to the
// "Duel" scene, exactly once: every ending first sets the race state to CLOSING and none starts while it is.
//
// Who calls what:
// - The mission flow, before the scene loads: sets the statics below (mission name, goal, map, entry reservation),
//   then MissionInit and StageInit. The statics outlive the scene; the duel reads them after it.
// - The engine: Awake, Start (which runs Start2, the stage's set-up), Update, LateUpdate, OnDestroy.
// - Every chase object (player, enemies, bosses, course behaviours, the HUD) through the accessors; the ones that
//   hold no reference find the manager through the static map root.
// Main thread only: messages, coroutines and physics callbacks; nothing takes a lock.
//
// The members are grouped by concern; the set-up, scene flow and frame are in cMakeMap.cpp, cMakeMapScene.cpp and
// cMakeMapFrame.cpp, each other concern in a file of its own named after it.

#include "engine/script/Obj.h"
#include "engine/script/api/ScriptBehaviour.h"
#include "game/boss/cBossBehaviour.h"
#include "game/boss/mbChaseBossAI.h"
#include "game/chase/runtime/eItemKind.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/ChaseStageTypes.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cFloorInfo.h"
#include "game/chase/stage/eStageParamKind.h"
#include "game/data/model/GameEnum.h"
#include "game/duel/mbDuelMode.h"
#include "game/model/eMissionGoal.h"
#include "platform/runtime/IEnumerator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TavroEngine {
class Animation;
class AnimationClip;
class AnimationState;
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
class Rigidbody2D;
class Collider2D;
struct Matrix4x4;
enum class AnimationCullingType : int32_t;
enum class RigidbodyInterpolation : int32_t;
enum class CollisionDetectionMode : int32_t;
} // namespace TavroEngine

namespace Tovrin1::Chase {
class cChaseEnemy;
class cChaseInput;
class cChaseRaceView;
class cChaseItem;
class mbChaseGimicEntry;
} // namespace Tovrin1::Chase
namespace Tovrin1::GM {
class cBattleParam;
class cBattlePlayerParam;
class cOrbiumAction;
} // namespace Tovrin1::GM

class cBossBehaviour;
class cItemTrans;
class cChaseAttackInfo;
class cChaseMove2D;
class cChaseGoalEnemy;
class cChaseCamera;
class cChaseAudioClip;
class cChaseStageParams;
class cChasePlayer;
class cPlayer01Behaviour;
class mbChaseBossAI;
class mbChaseEnemyEntry;

class mbChasePrevent;

class cMakeMap : public TavroEngine::ScriptBehaviour {
    TAVRO_SCRIPT_CLASS(cMakeMap, TavroEngine::ScriptBehaviour)

public:
    using eChaseEntry = Tovrin1::Chase::eChaseEntry;
    using eDuelScene = Tovrin1::Duel::eDuelScene;
    using eMissionGoal = Tovrin1::GM::eMissionGoal;
    using eMap = Tovrin1::Map::eMap;
    using cChaseEnemy = Tovrin1::Chase::cChaseEnemy;
    using eItemKind = Tovrin1::Chase::eItemKind;

    // ---- Constants. A "frame" is 1/60 s of camera-clip time; one frame of course is FRAME_2_METER metres.
    static constexpr float SEC2FRAME = 60.0f;
    static constexpr float FRAME_2_METER = 0.3f;
    static constexpr float RADIAN2DEGREE = 57.295761f;
    static constexpr float MAP_SCALE = 1.0f;
    static constexpr float CAMERA_SPEED = 1.5432099f;
    static constexpr float Camera2BikeLen = 6.0f;
    static constexpr float TireRadius = 0.6f;

    static constexpr int32_t LANE_MASK = 100;
    static constexpr float LANE_MAX = 5.0f;
    static constexpr float PLAYER_LANE_MAX = 6.7f;
    static constexpr float LANE_SIZE = 2.6f;
    static constexpr float LANE_SCALE = 0.7692308f;
    static constexpr float PLAYER_DEFAULT_Z = 20.0f;
    static constexpr int32_t PLAYER_FRAME = 20;
    static constexpr int32_t MAP_PARTS_KIND = 26;
    static constexpr int32_t MAP_PARTS_SUB = 2;
    static constexpr int32_t MAP_PARTS_NUM = 50;
    static constexpr int32_t MAP_KIND_STRAIGHT00 = 0;
    static constexpr int32_t MAP_KIND_JUMP = 4;
    static constexpr int32_t BASE_COUNT = 4;
    static constexpr int32_t ENTER_BACK_MAP_NUM = 4;
    static constexpr int32_t ITEM_CANCEL_MAP_NUM = 4;
    static constexpr float JUNC_DISTANCE_MIN = 0.5f;
    static constexpr float JUNC_DISTANCE_MAX = 10.0f;
    static constexpr float CONTINUE_BACK_FRAME = 5.0f;

    static constexpr int32_t ITEM_INTERVAL = 30;
    static constexpr int32_t ITEM_NO_GROUP = -1;
    static constexpr int32_t ZAKO_ENERGY_NUM = 3;
    static constexpr float ENERGY_HIT_RADIUS = 1.0f;
    static constexpr int32_t FRAME_FAR_COUNT = 700;
    static constexpr int32_t FRAME_MID_COUNT = 250;
    static constexpr int32_t FRAME_GONE_COUNT = 200;
    static constexpr int32_t UPDATE_WAIT_COUNT = 2;
    static constexpr float ENTRY_LIMIT1 = 10.0f;
    static constexpr float ENTRY_LIMIT2 = 5.0f;

    static constexpr int32_t ITEMBOX_LAYOUT = 0;
    static constexpr float ITEMBOX_ICON_X = 30.0f;
    static constexpr float ITEMBOX_ICON_Y = 625.0f;
    static constexpr float ITEMBOX_ICON_Z = -100.0f;
    static constexpr float ITEMBOX_ICON_W = 40.0f;
    static constexpr float ITEMBOX_ICON_ANGX = -15.0f;
    static constexpr float ITEMBOX_ICON_SIZE1 = 300.0f;
    static constexpr float ITEMBOX_ICON_SIZE2 = 100.0f;
    static constexpr float ITEMBOX_ICON_WAIT = 0.5f;

    static constexpr float BOSS_IS_NEAR = 200.0f;
    static constexpr float BOSS_RANGE_Z = 5.0f;
    static constexpr float ZAKO_RANGE_Z = 5.0f;
    static constexpr float ENEMY_NEAR_X = 1.0f;
    static constexpr float ENEMY_NEAR_Z = 3.0f;
    static constexpr float ENEMY_DEAD_SPEED_BONUS = 1.0f;
    static constexpr float BOSS_ROLLING_TIME = 0.2f;
    static constexpr float BOSS_LB_TIME = 60.0f;
    static constexpr float BOSS_ATTACK_ROOM = 80.0f;
    static constexpr float DRAVIK_ATTACK_ROOM = 1.0f;
    static constexpr float SORRELK_ATTACK_ROOM = 1.0f;
    static constexpr int32_t BossIndexInEnemies = -1;
    static constexpr int32_t InvalidIndexInEnemies = -2;
    static constexpr float MIN_AIM_Y = -1.0f;

    static constexpr float SLIDE_WAIT_TIME1 = 1.1f;
    static constexpr float SLIDE_WAIT_TIME2 = 0.5f;
    static constexpr float SLIDE_WAIT_TIME3 = 0.5f;
    static constexpr float JUMP_WAIT_TIME1 = 1.0f;
    static constexpr float JUMP_WAIT_TIME3 = 0.5f;
    static constexpr float DAMAGE_WAIT_COUNT = 2.0f;
    static constexpr float NO_OP_WAIT_COUNT = 1.0f;
    static constexpr float SLIP_WAIT_COUNT = 2.0f;
    static constexpr float BAN_TIME = 3.0f;
    static constexpr float LIMIT_BURST_INVINCIBLE_TIME = 1.0f;
    static constexpr float MAGIC_BULLET_INTERVAL = 0.05f;
    static constexpr float PC_DAMAGE_SPEED_RATE = 10.0f;

    static constexpr float WALL_ATTACK_MIN_INIT = 1000.0f;
    static constexpr float WALL_ATTACK_PLAYER_X = 0.4f;
    static constexpr float WALL_ATTACK_LIMIT = 0.001f;
    static constexpr float WALL_ATTACK_RANGE_Z = 8.0f;

    static constexpr float PLAYER_2D_RADIUS = 0.3f;
    static constexpr float COLLISION2D_SCALE_X = 0.4f;
    static constexpr float COLLISION2D_SCALE_Y = 0.4f;

    static constexpr float WINNING_TIME_SCALE = 0.3f;
    static constexpr float WINNING_TIME_SCALE_START = 0.1f;
    static constexpr float WINNING_TIME_SCALE_WAIT1 = 0.5f;
    static constexpr float WINNING_TIME_SCALE_WAIT2 = 2.2f;
    static constexpr float WINNING_RUN_WAIT1 = 1.2f;
    static constexpr float WINNING_RUN_WAIT2 = 0.48f;

    static constexpr int32_t LAYER_HIT_MAP = 8;
    static constexpr int32_t LAYER_HIT_ITEM = 9;
    static constexpr int32_t LAYER_HIT_ENEMY = 10;
    static constexpr int32_t LAYER_HIT_FENCE = 11;
    static constexpr int32_t LAYER_HIT_PLAYER = 12;
    static constexpr int32_t LAYER_HIT_PLAYER_WEP = 13;
    static constexpr int32_t LAYER_HIT_BOSS = 14;
    static constexpr int32_t LAYER_MDL_PLAYER = 15;
    static constexpr int32_t LAYER_MDL_ENEMY = 16;
    static constexpr int32_t LAYER_HIT2D_WALL = 17;
    static constexpr int32_t LAYER_HIT2D_0 = 18;
    static constexpr int32_t LAYER_HIT2D_1 = 19;
    static constexpr int32_t LAYER_HIT_SCAN = 20;
    static constexpr int32_t LAYER_HIT_COOL = 24;
    static constexpr int32_t LAYER_SEMI_SCAN = 26;
    static constexpr int32_t ROAD_LIGHT_LAYER = 98304;

    static constexpr const char* CHASE = "Assets/ABResources/Chase/";
    static constexpr const char* m_DefaultStageParam = "StageParam0001";

    // Sound slots of the stage's and the bike's clip lists.
    enum class eACID : int32_t {
        SE_GET_ENERGY = 0,
        SE_BIKE_BOOST,
        SE_FEVER_GEAR_GET,
        SE_SWORD_SWISH01,
        SE_SWORD_SWISH02,
        SE_WALL_ATK_LOOP,
        SE_TUNNEL_LOOP,
        SE_BARRICADE_BREAK,
        SE_SUPER_WALLATK_LOOP,
        SE_DODGE_SIGN,
        SE_NICE_DODGE,
        SE_INTO_PEAKBURST,
        SE_SYS_INFO,
        SE_SYS_RARE_POP,
        SE_SYS_RARE_DROP,
        SE_SYS_RARE_STORE,
        SE_SYS_DEBUFF_ICON,
        SE_SYS_DEBUFF_DAMAGE,
        SE_SYS_DEBUFF_DAMAGE_E,
    };
    enum class eACIDbike : int32_t {
        SE_SLIDING_ROLL = 0,
        SE_SLIDING_ROLL_02,
        SE_BIKE_SLIDE,
        SE_DAMAGE_ROADWALL_LOOP,
        SE_CRASH_BLOCK,
        SE_BIKE_JUMP,
        SE_BIKE_LANDING,
        SE_MOVE_START,
        SE_BIKE_CRASH,
        SE_BIKE_DRIFT_LOOP,
        SE_BIKE_SPIN_LOOP,
    };
    // The player's voice clips (entries of the player voice prefab's clip list).
    enum class eVoicePlayer : int32_t {
        VO_ATTACK_01 = 0,
        VO_ATTACK_02,
        VO_ATTACK_03,
        VO_ATTACK_04,
        VO_ATTACK_FLY,
        VO_WALL_ATTACK,
        VO_ORBIUM_FIRE,
        VO_ORBIUM_THUNDER,
        VO_ORBIUM_GALE,
        VO_ORBIUM_BLIZZARD,
        VO_ORBIUM_COMET,
        VO_DAMAGE_01,
        VO_DAMAGE_02,
        VO_LIMIT_BURST,
        VO_ORBIUM_DRAIN,
        VO_ORBIUM_QUAKE,
        VO_ORBIUM_BIO,
        VO_ORBIUM_BARRIER,
    };

    // ---- Static state: one copy for the program, kept across scene loads (the mission flow sets it before a chase
    // scene loads and the duel reads it after).
    static constexpr float DEFAULT_TIME_LIMIT = 180.0f;
    static inline float TIME_LIMIT = DEFAULT_TIME_LIMIT;
    // A fresh program's map is m001003; every stage that is built names its own (the mission flow sets the
    // mission's, the stage tests and benches theirs), so nothing rides the default by accident.
    static inline eMap m_MapID = eMap::m001003;
    static inline int32_t m_LastDuel = 0;
    static inline int32_t m_CheckPoint = 0;
    static inline int32_t m_animIdx = 0;
    static inline bool m_is1stRound = false;
    static inline std::vector<int32_t> m_PartsIdx = std::vector<int32_t>(MAP_PARTS_NUM, 0);
    static inline std::string m_MissionName = "mission0001";
    static inline std::string m_DefaultEntryName = "entry0001";
    static inline std::string m_DefaultBossAI = "bossai0001";
    static inline std::string m_NextMission;
    static inline eMissionGoal m_MissionGoal = eMissionGoal::BOSS;
    static inline int32_t m_TotalDeadCount = 0;
    static inline bool m_EnemyGoal = false;
    static inline bool m_IsAutoPlayEnabled = false;
    static inline bool m_IsAutoPlay = false;
    static inline bool m_Setuped = false;
    static inline bool m_CircuitCource = true;
    static inline float m_ChaseTime = 0;
    static inline bool m_RaidBoss = false;
    static inline std::vector<std::vector<float>> m_BossIllParams; // empty: none yet
    static inline Obj<TavroEngine::Animation> m_DummyAnim;
    static inline Obj<TavroEngine::GameObject> s_PartsParent;
    static inline std::vector<Obj<TavroEngine::GameObject>> m_Parts =
        std::vector<Obj<TavroEngine::GameObject>>(MAP_PARTS_KIND);
    static inline std::vector<Obj<TavroEngine::AnimationClip>> m_Clips =
        std::vector<Obj<TavroEngine::AnimationClip>>(MAP_PARTS_KIND);
    static inline Obj<TavroEngine::GameObject> m_MapRoot;
    static inline Obj<TavroEngine::GameObject> m_RootCamera;
    static inline Obj<TavroEngine::GameObject> m_RailCamera;
    // The camera guard under the rig root (off until a boss behaviour that needs it switches it on).
    static inline Obj<mbChasePrevent> m_Prevent;
    static inline Obj<TavroEngine::Animation> m_CameraAnim;
    static inline float m_DistanceToGoalCopy = 0;
    static inline std::string m_PlayerName = "Char/001/char001001.prefab";
    static inline std::string m_WeaponName = "Weapon/001/wep001001.prefab";
    static inline std::string m_MapPath = "MapParts/BG/m001/003/";
    static inline bool lastPause = false;
    static inline eChaseEntry s_EntryReservation = eChaseEntry::None;
    static inline int32_t RareDropVal1 = 0;
    static inline int32_t RareDropVal2 = 0;
    // The default course table, used when no stage table names one.
    static constexpr const char* m_DefaultMapName = "map001";

    // ---- Instance state (initial values of the constructor; the rest start zero, false or null).
    // Sound.
    Obj<TavroEngine::GameObject> m_PlayerVoice;
    Obj<TavroEngine::GameObject> m_PlayerNarration;
    Obj<TavroEngine::GameObject> m_BikeAudio;
    Obj<TavroEngine::GameObject> m_SettingSeObj;
    // The stage's, the bike's and the setting's sound slots.
    Obj<cChaseAudioClip> m_AudioClip;
    Obj<cChaseAudioClip> m_BikeAudioClip;
    Obj<cChaseAudioClip> m_SettingAC;
    Obj<TavroEngine::AudioSource> m_TunnelAS;
    std::string SE_MAP_BIKE_SLIDE_LOOP = "se_bike_slide_loop";
    std::string SE_MAP_BIKE_SLIP = "se_bike_slip";
    // Player equipment.
    bool m_SetBike = false;
    int32_t m_BikeID = 1;
    int32_t m_PlayerID = 1;
    int32_t m_CostumeID = 1;
    int32_t m_WeaponID = 1;
    int32_t m_WeaponAttackMax = 1;
    float m_WeaponAttackSpeed = 1.0f;
    float m_AttackScale = 1.0f;
    float m_DamageScale = 1.0f;
    float m_DeathTime = 4.0f;
    bool m_AutoAttack = false;
    bool m_AlwaysHitLottery = false;
    // Targeting.
    Ref<cChaseEnemy> m_WallEnemy;
    int32_t m_NearestEnemy = -2;
    int32_t m_AimedEnemy = -2;
    int32_t m_AimedSlot = -1;
    std::array<int32_t, 2> m_LockOnNums{};
    std::array<int32_t, 2> m_LockOnFly{};
    std::array<float, 2> m_EnemyDistance{};
    std::array<Ref<cChaseEnemy>, 2> m_NearEnemy;
    int32_t m_LockOnNum = 0;
    bool m_IsTutorial = false;
    int32_t m_LimitBurstDefeatCount = 0;
    float m_niceDodgeTime = 0;
    // Course.
    float m_MapPartsTime = 0;
    int32_t m_animIdxOld = 0;
    int32_t m_PlayerMapIdx = 0;
    int32_t m_MapPartsNum = MAP_PARTS_NUM;
    std::vector<Obj<TavroEngine::GameObject>> m_Maps = std::vector<Obj<TavroEngine::GameObject>>(MAP_PARTS_NUM);
    std::vector<int32_t> m_MapFrameSum = std::vector<int32_t>(MAP_PARTS_NUM, 0);
    float m_PlayerCourse = 0;
    float m_BossCourse = 0;
    int32_t m_LastMapIdx = 0;
    bool m_CourseChanging = false;
    bool m_InTunnel = false;
    float m_CullingLength = 400.0f;
    // Speed.
    float m_MinSpeed = 0;
    float m_MaxSpeed = 0;
    float m_RateSpeed = 0;
    int32_t m_SpeedGeta = 0;
    float m_CameraSpeedTarget = 1.0f;
    float m_CameraSpeed = 1.0f;
    float m_CameraSpeedStep = 0;
    float SUPER_SPEED_WAIT_COUNT = 3.0f;
    float m_SuperSpeedTime = 0;
    bool m_SuperSlow = false;
    int32_t m_SuperSlowCount = 0;
    // Debug settings, read once in Awake.
    bool m_GameTimeStop = false;
    bool m_PlayerInvincible = false;
    // Seconds the boss's special gauge takes to fill: BOSS_LB_TIME, or the stage parameter of that name when above 0.
    float m_BossPeakburstTime = BOSS_LB_TIME;
    // Defaults.
    std::string m_DefaultMissionName = "mission0001";
    std::string m_DefaultStageName = "stage0001";
    // Time.
    float m_Ctime = 0;
    float m_GameTime = 0;
    float m_TotalTime = 0;
    float m_FrameSum = 0;
    float m_FrameLastSum = 0;
    float m_FrameSumAll = 0;
    float m_ClipTime = 0;
    float m_ClipLengthOld = 0;
    float m_ClipLength = 0;
    int32_t m_updateCount = 0;
    float m_FadeInWait = 0.3f;
    bool m_Pause = false;
    Ref<TavroEngine::AnimationState> m_CurrentAnim;
    // Declared for the files; nothing reads it.
    Ref<cChaseRenderSettingsBinary> m_SettingsBinary;
    // Scene objects.
    Obj<cChaseCamera> m_ChaseCamera;
    Obj<TavroEngine::GameObject> m_CameraGUI3d;
    Obj<TavroEngine::GameObject> m_GuiRootObj;
    Obj<TavroEngine::GameObject> m_SkyBox;
    Obj<TavroEngine::GameObject> m_SettingObj;
    Obj<TavroEngine::GameObject> m_Collision2DObj;
    // Boss: slot 0 is the stage's boss (null when the stage has none).
    std::array<Ref<cChaseEnemy>, 5> m_ChaseBoss;
    Obj<cBossBehaviour> m_BossBehaviour;
    Obj<TavroEngine::GameObject> m_BossBase;
    Obj<mbChaseBossAI> m_BossAI;
    bool m_BossShield = false;
    float m_BossCamera = 0;
    float m_QuakeCamera = 0;
    float m_QuakeRate = 0;
    // Enemies and projectiles.
    std::vector<Ref<cChaseEnemy>> m_ChaseEnemies;
    std::vector<Ref<cChaseEnemy>> m_Bullets;
    int32_t m_EnemyAlive = 0;
    std::array<Obj<TavroEngine::GameObject>, BASE_COUNT> m_BikeBase;
    // Items and energy.
    int32_t m_ItemFarOrg = 0;
    int32_t m_ItemFar = 0;
    int32_t m_ItemMiddleOrg = 0;
    int32_t m_ItemMiddle = 0;
    int32_t m_ItemIdx = 0;
    int32_t m_ItemLastIdx = 0;
    int32_t m_ItemGone = 0;
    int32_t m_EnergyNum = 0;
    int32_t m_EnergyNumOld = 0;
    int32_t w_EnergyNum = 0;
    int32_t m_LimitLevel = 0;
    bool m_FireLimitBurst = false;
    float m_ChainTime = 0;
    int32_t m_Chain = 0;
    // Distances: m_DuelBossDistanceOld follows m_DuelBossDistance by m_DuelBossDistanceStep and is what GetBossZ
    // answers (frames). The others are metres.
    float m_DuelBossDistance = 100.0f;
    float m_DuelBossDistanceOld = 100.0f;
    float m_DuelBossDistanceStep = 0;
    float m_GoalLine = 0;
    float m_TotalDistance = 0;
    float m_OdoMeter = 0;
    float m_DistanceMax = 0;
    float m_DistanceToGoal = 0;
    float m_DistanceGoalBoss = 0;
    // Player and battle. The battle record of the running mission and its two sides, taken when the stage wakes:
    // the stage keeps working on that record for its whole life.
    std::shared_ptr<Tovrin1::GM::cBattleParam> m_btlParam;
    Tovrin1::GM::cBattlePlayerParam* m_btlPlayer = nullptr;
    Tovrin1::GM::cBattlePlayerParam* m_btlEnemy = nullptr;
    Obj<cChasePlayer> m_ChasePlayer;
    Ref<Tovrin1::Chase::cChaseInput> m_input;
    // The supporter's barrier actions (first turn of a mission with a supporter's regeneration).
    std::vector<std::shared_ptr<Tovrin1::GM::cOrbiumAction>> m_SSOrbiumAction;
    bool m_is1stTurn = false;
    // Race: the HUD's one entry point, made by setupRaceView and destroyed with the stage.
    Ref<Tovrin1::Chase::cChaseRaceView> m_raceView;
    // Copied from the race view by setupRaceView.
    GameEnum::Element m_orbiumElement = GameEnum::Element::None;
    int64_t m_orbiumAttack = 0;
    eRaceStat m_raceStat = eRaceStat::INIT;
    const Ref<Tovrin1::Chase::cChaseRaceView>& get_raceView() const { return m_raceView; }
    bool PlayActionGuideActionIEbusy = false;

    // ---- Life cycle and scene flow (cMakeMap.cpp, cMakeMapScene.cpp).
    void Start2();
    IEnumerator OpeningSeq();
    void setRaceStat();
    bool IsRaceStatClosing() const { return m_raceStat == eRaceStat::CLOSING; }
    bool IsRaceStatRace() const { return m_raceStat == eRaceStat::RACE; }
    void StopTimeWin();
    IEnumerator ChangeSceneSeq(eDuelScene duelScene);
    IEnumerator ASAPSceneSeq(eDuelScene duelScene);
    IEnumerator ChangeSceneWin();
    IEnumerator ChangeSceneV(eDuelScene ds, float slowTime);
    IEnumerator PlayerRolling();
    IEnumerator BossRolling();
    IEnumerator ChangeCourse(float target);
    void StartFadeOut(eDuelScene scene);
    void setEntryFromDuelScene(eDuelScene scene);
    bool BossPeakburstAction();
    void SetupBoss();
    void setupRaceView();
    void SetLimitGauge();
    void UpdateSpeedRate();
    // The mission's clear time and damage rates into the battle parameters as this ride ends it (cBattleParam).
    void RecordMissionFigures();
    void SceneEnd();
    // One log line as the stage hands over to the duel: the reserved duel scene, the chase time, both sides' hit
    // points.
    void LogHandOver() const;
    // The boss's action and hit points last said in the log.
    int32_t m_BossActionSaid = -1;
    int64_t m_BossHpSaid = -1;
    bool m_BossSeenSaid = false;
    void StopSe_BikeSlide();
    static void MissionInit();
    static void StageInit();

    // ---- The frame (cMakeMapFrame.cpp).
    void OnGUISub();
    void updateRaceView();
    // The GUI pass's action when the race view took a tap: peakburst, limit burst or an orbium action.
    void GUIAction();
    // The progress bar's player and boss icons (frame step 23).
    void UpdateRaceViewProgress();
    // True exactly in the frame in which a running timer expires (it is then 0).
    static bool ReduceTime(float& val, float scale);
    static float DecreaseTime(float val, float scale);
    // Moves val towards target by step * 30 * frame time, never past it.
    static void ApproximateValue(float& val, float target, float step);
    bool PlayerOperationOk() const;
    float GetCurrentTime() const { return m_Ctime; }
    void PlayActionGuideAction();
    IEnumerator PlayActionGuideActionIE();

    // ---- Accessors.
    static float get_TimeLimit() { return TIME_LIMIT; }
    static void set_TimeLimit(float value) { TIME_LIMIT = value; }
    static float get_ChaseTime() { return m_ChaseTime; }
    static eItemKind get_bossKind() { return m_BossKind; }
    // The boss the stage of that mission fields (its entry's last boss or escort line, as the chase takes it), read
    // from the mission's tables without touching the stage's statics: the duel before the chase draws its opponent
    // by it. NONE when the tables are missing, malformed or field no boss.
    static eItemKind StageBossKind(const std::string& mission, int32_t stageIndex);
    static int32_t get_RareDropVal1() { return RareDropVal1; }
    static void set_RareDropVal1(int32_t value) { RareDropVal1 = value; }
    static int32_t get_RareDropVal2() { return RareDropVal2; }
    static void set_RareDropVal2(int32_t value) { RareDropVal2 = value; }
    static bool get_CircuitCource() { return m_CircuitCource; }
    static bool get_RaidBoss() { return m_RaidBoss; }
    static bool get_is1stRound() { return m_is1stRound; }
    static int32_t get_animIdx() { return m_animIdx; }
    static void set_animIdx(int32_t value) { m_animIdx = value; }
    static eChaseEntry get_EntryReservation() { return s_EntryReservation; }
    static void set_EntryReservation(eChaseEntry value) { s_EntryReservation = value; }
    static const std::string& get_PlayerName() { return m_PlayerName; }
    static const std::string& get_WeaponName() { return m_WeaponName; }
    static Obj<TavroEngine::GameObject> get_MapRoot() { return m_MapRoot; }
    static Obj<TavroEngine::GameObject> GetMapRoot() { return m_MapRoot; }
    int32_t get_MapPartsNum() const { return m_MapPartsNum; }
    const std::vector<Obj<TavroEngine::GameObject>>& GetMaps() const { return m_Maps; }
    float get_GoalLine() const { return m_GoalLine; }
    void set_GoalLine(float value) { m_GoalLine = value; }
    float get_DistanceGoalBoss() const { return m_DistanceGoalBoss; }
    void set_DistanceGoalBoss(float value) { m_DistanceGoalBoss = value; }
    int32_t get_EnemyAlive() const { return m_EnemyAlive; }
    float get_TotalDistance() const { return m_TotalDistance; }
    int32_t get_PlayerMapIdx() const { return m_PlayerMapIdx; }
    int32_t get_LimitLevel() const { return m_LimitLevel; }
    const std::vector<Ref<cChaseEnemy>>& get_ChaseEnemies() const { return m_ChaseEnemies; }
    const std::array<Ref<cChaseEnemy>, 5>& get_ChaseBosses() const { return m_ChaseBoss; }
    // A boss copy's slot (1 to 4; the bosses that split fill and clear them); slot 0 is set_ChaseBoss's.
    void SetChaseBossSlot(int32_t slot, const Ref<cChaseEnemy>& e);
    float get_DuelBossDistance() const { return m_DuelBossDistance; }
    void set_DuelBossDistance(float value) { m_DuelBossDistance = value; }
    float get_DuelBossDistanceStep() const { return m_DuelBossDistanceStep; }
    void set_DuelBossDistanceStep(float value) { m_DuelBossDistanceStep = value; }
    float GetBossZ() const { return m_DuelBossDistanceOld; }
    float get_PlayerCourse() const { return m_PlayerCourse; }
    void set_PlayerCourse(float value) { m_PlayerCourse = value; }
    float get_BossCourse() const { return m_BossCourse; }
    void set_BossCourse(float value) { m_BossCourse = value; }
    Obj<TavroEngine::GameObject> GetBossBase() const { return m_BossBase; }
    Obj<cBossBehaviour> GetBossBehaviour() const { return m_BossBehaviour; }
    bool get_BossShield() const { return m_BossShield; }
    void set_BossShield(bool value);
    Obj<cChaseCamera> get_ChaseCamera() const { return m_ChaseCamera; }
    Obj<cChasePlayer> get_ChasePlayer() const { return m_ChasePlayer; }
    Obj<cChasePlayer> GetChasePlayer() const { return m_ChasePlayer; }
    int32_t get_updateCount() const { return m_updateCount; }
    bool get_Pause() const { return m_Pause; }
    float get_CameraSpeed() const { return m_CameraSpeed; }
    void set_CameraSpeed(float value) { m_CameraSpeed = value; }
    float get_CameraSpeedTarget() const { return m_CameraSpeedTarget; }
    void set_CameraSpeedTarget(float value) { m_CameraSpeedTarget = value; }
    float get_SuperSpeedTime() const { return m_SuperSpeedTime; }
    void set_SuperSpeedTime(float value) { m_SuperSpeedTime = value; }
    int32_t get_EnergyNum() const { return m_EnergyNum; }
    void set_EnergyNum(int32_t value) { m_EnergyNum = value; }
    float get_BossCamera() const { return m_BossCamera; }
    void set_BossCamera(float value) { m_BossCamera = value; }
    float get_QuakeCamera() const { return m_QuakeCamera; }
    void set_QuakeCamera(float value) { m_QuakeCamera = value; }
    float get_QuakeRate() const { return m_QuakeRate; }
    void set_QuakeRate(float value) { m_QuakeRate = value; }

    static float GetLaneSize() { return LANE_SIZE; }
    static float GetPlayerOffset() { return PLAYER_DEFAULT_Z; }
    static float GetCollision2DScaleY() { return COLLISION2D_SCALE_Y; }
    // Time counts toward the goal only (the progress bar shows time).
    static bool IsMissionGoalTimeOnly();
    static bool IsShowRestTime();
    bool get_PlayerInvincible() const;
    int32_t GetMapFrameSum(int32_t idx) const;
    int32_t GetMapNum() const { return int32_t(m_Maps.size()); }
    void AddChaseEnemies(const Ref<cChaseEnemy>& enemy);
    Ref<cChaseEnemy> get_ChaseBoss() const;
    Ref<cChaseEnemy> GetBoss() const;
    void set_ChaseBoss(const Ref<cChaseEnemy>& value);
    Obj<TavroEngine::GameObject> GetBossObj() const;
    float get_DistanceToBoss() const;
    bool DistanceBossFixed() const { return m_DuelBossDistanceOld == m_DuelBossDistance; }
    void FlashBossZ() { m_DuelBossDistanceOld = m_DuelBossDistance; }
    bool get_PlayerLimitIsBreak() const;
    bool get_BossNotCollision2D() const;
    float get_BossPeakburst() const;
    void ReduceBossPeakburst(float val);
    Obj<TavroEngine::GameObject> GetPlayerBase(int32_t index) const;
    float GetPlayerY() const;
    float GetPlayerBodyOffsetY() const;
    static bool PlayerNoOp();
    void SetCool(const Obj<TavroEngine::GameObject>& obj) const;
    std::string get_SE_MAP_WALL_ATK_LOOP() const;
    Obj<cChaseAudioClip> get_SettingAC() const { return m_SettingAC; }
    // A clip of the stage's or the bike's sound slots; null when the list has no such slot.
    Obj<TavroEngine::AudioClip> GetAC(eACID val) const;
    Obj<TavroEngine::AudioClip> GetBikeAC(eACIDbike val) const;
    // Asks the player's voice object for voice set `id` (its mbChasePlayVoice picks and plays one voice of the set;
    // nothing without one); m_LastVoice keeps the last one asked for.
    void PlayVoice(eVoicePlayer id);
    eVoicePlayer m_LastVoice = eVoicePlayer(-1);

    static Obj<TavroEngine::GameObject> get_MainCamera();
    static Obj<TavroEngine::GameObject> get_SubCamera();
    static Obj<TavroEngine::GameObject> get_TrueCamera();
    static Obj<TavroEngine::GameObject> get_StandCamera();
    static Obj<TavroEngine::GameObject> GetTrueCamera() { return get_TrueCamera(); }

    // Player forwarders: each answers the same-named member of the player.
    bool get_ForceSlide() const;
    void set_ForceSlide(bool value);
    bool get_ForceSlideWait() const;
    float get_JumpCountWait1() const;
    void set_JumpCountWait1(float value);
    float get_JumpCountWait2() const;
    void set_JumpCountWait2(float value);
    bool get_BigJumping() const;
    void set_BigJumping(bool value);
    bool GetBigJumping() const { return get_BigJumping(); }
    bool get_SuperJumping() const;
    void set_SuperJumping(bool value);
    float get_SlideCountWait1() const;
    void set_SlideCountWait1(float value);
    float get_JumpYOrg() const;
    void set_JumpYOrg(float value);
    float get_NoOpWaitCount() const;
    void set_NoOpWaitCount(float value);
    float get_DamageCameraCount() const;
    float get_DamageCameraCountW() const;
    void set_DamageCameraCountW(float value);
    float get_WallHitCameraCount() const;
    void set_WallHitCameraCount(float value);
    float get_JumpCountHeight() const;
    void set_JumpCountHeight(float value);
    bool get_GoodSliding() const;
    void set_GoodSliding(bool value);
    bool get_BigJumpAction() const;
    void set_BigJumpAction(bool value);
    bool get_InputJump() const;
    void set_InputJump(bool value);
    bool get_InputSlide() const;
    void set_InputSlide(bool value);
    bool get_InputSemiAuto() const;
    void set_InputSemiAuto(bool value);
    float get_PushBike() const;
    void set_PushBike(float value);
    float get_BarrierWaitCount() const;
    Obj<TavroEngine::GameObject> GetPlayer() const;
    Obj<TavroEngine::GameObject> GetPlayerControl() const;
    Obj<TavroEngine::GameObject> GetPlayerBody() const;
    Obj<TavroEngine::GameObject> GetPlayerHole() const;
    Obj<TavroEngine::GameObject> GetPlayerHips() const;
    Obj<TavroEngine::GameObject> GetPlayerBike001() const;
    Obj<TavroEngine::GameObject> GetSwordRoot() const;
    Obj<cPlayer01Behaviour> GetPlayerBehavior() const;
    void PlaySe_BikeSlide();
    void StopSe_BikeSpin();
    void PlaySe_BikeSpin();
    void StopSe_BikeWallHit();
    void CollisionCheckPlayerFence(float ctime);
    void JumpParamSetup();

    // ---- Stage files (cMakeMapFiles.cpp): the mission, stage, entry, boss-behaviour, course and stage-parameter
    // tables, read in the order readMission, readStage, readEntry, readBossAI, readCourse, then readStageParam. A
    // missing file is logged and leaves its table as it was. A table that is there but cannot serve (a mission
    // without stages, a stage without entry or course names, an unknown item kind, a name that is no plain file
    // name, a bad key among the master-database file's first four) throws FormatException naming file and field,
    // keeps the table as it was, and Start2 stops there. The statics outlive the scene; MissionInit, StageInit and
    // the course tear-down clear them.
    static inline Ref<cChaseMissionBinary> m_MissionBinary;
    static inline Ref<cChaseStageBinary> m_StageBinary;
    static inline Obj<cChaseStageParams> m_StageParam;
    static inline Tovrin1::Chase::eItemKind m_BossKind = Tovrin1::Chase::eItemKind::NONE;
    Ref<cChaseMapCourseBinary> m_CourseBinary;

    static int32_t readMission(Obj<TavroEngine::GameObject> go);
    static void readStage(int32_t idx);
    static void readEntry();
    static void readBossAI();
    void readCourse();
    static void readStageParam(Obj<TavroEngine::GameObject> go);
    static void readStageParam(Obj<TavroEngine::GameObject> go, const std::string& fileName);
    static int32_t readMissionFromLocal();
    static int32_t readMissionFromMasterDB() { return 0; }
    static void readStageFromLocal(int32_t idx);
    static void readStageFromMasterDB() {}
    static void readEntryFromLocal();
    static void readEntryFromMasterDB() {}
    // The target lists of the entry list's enemies that read several values (distances, lanes, times), by their
    // record's index in the list; an empty list where a record has its one target only. They come from the stage
    // table's second entry table (its first is the entry list): one record per value, of the enemy's kind, with the
    // record's index in the list as m_X, the value's place in its list as m_Z and the value as m_Target. The enemy
    // entry component reads them for the stage files; without a stage table, a second name or its file, none.
    static std::vector<std::vector<int32_t>> readEntryTargets();
    static void readBossAIFromLocal();
    void readCourseFromLocal();
    void readCourseFromMasterDB();
    static void readStageParamFromLocal(Obj<TavroEngine::GameObject> go);
    static void readStageParamFromMasterDB(Obj<TavroEngine::GameObject> go);
    // 0 before a parameter table is read, else the table's value of the kind (0 when it gives none).
    static float GetStageParam(eStageParamKind kind);
    static void SetStageParam(eStageParamKind kind, float value);
    // ---- The course: road parts, their sampled floor, the ring, the rail clip and placement on the course
    // (cMakeMapCourse.cpp, cMakeMapCourseQuery.cpp, cMakeMapTracking.cpp). Course positions are frames of the rail
    // clips (60 to a clip second, 0.3 m each), lateral positions lane units (2.6 m), branches 0 or 1.
    static constexpr int32_t SE_TUNNEL_LOOP = 6;
    // Per road-part kind: the template name, then the middle-background variant names ("" for none).
    static const std::vector<std::vector<std::string>> partsName;
    static inline std::vector<std::vector<Obj<TavroEngine::GameObject>>> m_MiddleBG =
        std::vector<std::vector<Obj<TavroEngine::GameObject>>>(MAP_PARTS_KIND);
    // Per kind, per branch, per sample; empty for kinds without template.
    static inline std::vector<std::vector<std::vector<cFloorInfo>>> m_FloorInfo =
        std::vector<std::vector<std::vector<cFloorInfo>>>(MAP_PARTS_KIND);

    void SetupName();
    // False when kind 0 (the fallback of every other kind) has no usable template: the stage cannot start.
    static bool FloorSetup(const std::vector<bool>& useTable);
    // Marks the kinds of `course` (a kind outside 0..25 as kind 0) and runs FloorSetup for them.
    static bool FloorSetupForCourse(const std::vector<int32_t>& course);
    // The floor table of every kind with a template: the rig ("Dummy/Camera..." under m_DummyAnim) posed at each
    // frame of the kind's clip, the road found under the five lanes by a ray down onto the floor collider.
    static void SampleFloorTable();
    // A template the sampling and the ring can use: its camera clip, a floor collider per branch ("floor..." for
    // one course, "floor_00" and "floor_01" for two) and both joints. Any other counts as missing.
    static bool IsUsableTemplate(const Obj<TavroEngine::GameObject>& part, int32_t kind);
    // The ring of pieces for `course`, chained joint to joint under the stage object; the middle backgrounds are
    // placed only with `placeBackgrounds` (the stage parameter MID_BG_OFF is 0), the random draws are made anyway.
    void AssembleCourse(const std::vector<int32_t>& course, bool placeBackgrounds);
    static void HideTemplates();
    // Draws the jump pieces' jump course only while the rider flies it (the big jump): from the main course beneath,
    // its deck and drop, drawn from above for the jump, laid a grey plane across the view as the camera passed over
    // the drop below its own height.
    void ShowJumpCourses();
    // Lap length, the passed time of this lap, the ring placed around the current piece; then the next clip index.
    void PlaceRing();
    // The rig root and the rail camera take the pose of `piece`, whose clip the rail camera plays next (the clip
    // moves the rail camera's children in the piece's own space).
    static void MoveRailToPiece(const Obj<TavroEngine::GameObject>& piece);
    // Switches the camera guard (m_Prevent) on or off; nothing without one.
    static void PreventEnable(bool value);
    // The rail camera's child the view follows: "Camera" on a one-course piece (the rail camera itself when it has
    // no such child); on a two-course piece "Camera_00", with "Camera_01" in `second` (the view blends the two by
    // the player's course). Null without a rail camera.
    static Obj<TavroEngine::Transform> RailView(int32_t kind, Obj<TavroEngine::Transform>& second);
    // The kind of the piece whose clip the rail camera plays (-1 before the ring exists).
    int32_t GetRailKind() const;
    void CheckMapRound();
    void TunnelSwitch(bool isin);
    static void DestroyAll();
    // frames(kind): samples of branch 0 minus one; 0 for a kind without floor table.
    static int32_t GetFrames(int32_t kind);
    // A kind the course table names: outside 0..25 falls back to kind 0 with a log line.
    static int32_t CheckedKind(int32_t kind, const char* source);

    static bool isJump(int32_t kind) { return kind == 4; }
    static bool isJunction(int32_t kind) { return kind >= 11 && kind <= 13; }
    static bool isDoubleCourse(int32_t kind) { return isJump(kind) || isJunction(kind); }
    static bool isInTunnel(int32_t kind) { return kind >= 21 && kind <= 24; }
    int32_t GetMapKind(float offsetFrame, float ctime, int32_t& mapidx, int32_t& objFrame, float& subFrame) const;
    bool ExistFloor(float offsetFrame) const;
    bool IsMapJump(float offsetFrame, float ctime) const;
    static float GetLinearTbl(const float* tbl, int32_t n, float x);
    static TavroEngine::Vector3 CalcFloor(const cFloorInfo& fi, TavroEngine::Quaternion& qu, int32_t kind, int32_t ki,
                                          int32_t objFrame, float subframe, float posX);
    TavroEngine::Vector3 CalcObjectTrans(cFloorInfo& fi, TavroEngine::Matrix4x4& m, TavroEngine::Vector3& ang,
                                         float offsetFrame, float ctime, float junc, float posX);
    static bool IsParent(const Obj<TavroEngine::Transform>& t, const std::string& name);
    static void SetAnimationInfo(const Obj<TavroEngine::GameObject>& obj, TavroEngine::AnimationCullingType cullType);
    static void SetRigidbodySetting(const Obj<TavroEngine::GameObject>& obj, TavroEngine::RigidbodyInterpolation ri,
                                    TavroEngine::CollisionDetectionMode cdm);
    static void SetRigidContinuous(const Obj<TavroEngine::GameObject>& obj);
    static void SetModelLayer(const Obj<TavroEngine::GameObject>& obj, int32_t layer);
    static void DestroyObject(Obj<TavroEngine::GameObject>& obj) { obj = nullptr; }

    // The stage frame's course steps, in frame order: the rail clip (answers the frame's clip time and sets
    // m_ClipStarted), the map kind 20 frames ahead with the junction choice (answers that kind), the distances;
    // the frame places each actor with ObjectUpdate.
    float UpdateRailClip(float deltaTime);
    int32_t UpdateJunction(float ctime);
    void UpdateDistances();
    void ObjectUpdate(const Obj<TavroEngine::GameObject>& obj, const Obj<TavroEngine::GameObject>& ctrl, float posX,
                      float posY, float offsetFrame, float ctime, float junc, bool isPlayer);
    // The piece half a ring behind the one whose clip just started: linked to its predecessor, its pick-ups gone.
    void RecyclePart(int32_t animIdx);
    // The piece recycled when the clip of piece `animIdx` starts, and the piece it is linked to, in a ring of `n`.
    static void GetRecycleIndex(int32_t animIdx, int32_t n, int32_t& k, int32_t& prev);
    void RecycleItems(const Obj<TavroEngine::GameObject>& piece, const Obj<TavroEngine::GameObject>& prevPiece);
    // A new lap: entries other than pick-ups act again.
    void ResetItemsForLap();

    // ---- Course entries and energy (cMakeMapEntries.cpp): the stage's entries in course order, walked by a far
    // window (shows them 700 frames ahead), a near window (energy's near look 250 frames ahead) and the entry step.
    std::vector<Ref<cItemTrans>> m_Item;
    Obj<Tovrin1::Chase::mbChaseGimicEntry> m_EntryGimic;
    Obj<mbChaseEnemyEntry> m_EntryEnemy;
    // Builds m_Item from the stage's entry list along the ring (once, after the pieces and the boss exist).
    void EnergySetup();
    // One entry of the list at step `k` on piece `p` (kind `pk`), `sum` frames into the lap, `off` into the piece.
    void PlaceEntry(const Ref<Tovrin1::Chase::cChaseItem>& d, int32_t k, int32_t p, int32_t pk, int32_t sum,
                    int32_t off, int32_t pass, float& wf, float& wg, int32_t& fenceIdx, int32_t& objIdx);
    static void setEnergyVisual(const Obj<TavroEngine::GameObject>& obj, int32_t type);
    void EnergyUpdate(float ctime);
    int32_t EnergyUpdateSub(int32_t index, int32_t frameNow, float ctime);
    void UpdateEnemyAlive();
    static float GetSlot(int32_t num);
    void AddEnergy(int32_t num);
    void EnergyNumUpdate(const Obj<TavroEngine::GameObject>& seObj);
    void launchMessage(int32_t id, float lifeTime);
    void killMessage();
    // The boss action of a boss-action entry kind.
    static cBossBehaviour::eAction BossActionOf(Tovrin1::Chase::eItemKind kind);
    // A boss attack entry may start now: same course, boss near and not about to jump, the camera on.
    bool BossAttackRoom(float ctime) const;
    void ResetCollisions(const Obj<TavroEngine::GameObject>& obj);
    void ResetShutters();

    // ---- Targeting, kills and hit registries (cMakeMapTargets.cpp).
    // The player's lateral position in lane units, and its course position in frames.
    float GetPlayerX() const;
    float GetPlayerZ() const;
    // The frame's target search: answers the nearest target (index in m_ChaseEnemies, -1 for the boss group, -2
    // for none) and fills the lock-on counts per side, the wall enemy and the aim.
    int32_t SearchEnemy();
    void CheckEnemyOne(float& wallMin, const Ref<cChaseEnemy>& enemy, bool boss);
    static void CheckEnemySub(float& minMag, int32_t& minIdx, int32_t& minSlot, const TavroEngine::Vector3& pos,
                              const Ref<cChaseEnemy>& enemy, int32_t i, int32_t j);
    static bool IsEnemyVisible(const Ref<cChaseEnemy>& enemy);
    bool IsBossVisible() const;
    bool CheckEnemy(const Ref<cChaseEnemy>& tgt) const;
    void CountDead(int32_t enemyId);
    // The mission's enemy goals (null entries never occur); empty when the mission has none.
    static std::vector<Ref<cChaseGoalEnemy>> m_GoalEnemy;
    bool IsGoalEnemy(int32_t enemyId) const;
    // The first attack descriptor from t up the parents, stopping below the map root; null for none.
    static Obj<cChaseAttackInfo> GetAttackInfo(const Obj<TavroEngine::Transform>& t);
    static eStageParamKind GetAttackKind(const Obj<TavroEngine::Transform>& t);
    void SetAttackInfo(const Obj<TavroEngine::GameObject>& obj, eStageParamKind kind, float decval);
    // Every collision under obj learns the stage (zero absorption range) and, for a layer of 0 or more, takes it;
    // then the rigid bodies get ri and cdm.
    void SetCollisionLayer(const Obj<TavroEngine::GameObject>& obj, int32_t layer,
                           TavroEngine::RigidbodyInterpolation ri, TavroEngine::CollisionDetectionMode cdm);
    Tovrin1::GM::eChainKill CountChainKill();
    void ResetChainKill();
    // A narrow dodge of an attack (cool) or a gimmick: rewarded at most once a second.
    void incNiceDodgeCount(bool isCool, bool isGimmick);
    void AddBullets(const Ref<cChaseEnemy>& enemy);
    // The frame's bullet step (cMakeMapBullets.cpp): every entry whose object is gone leaves in one pass, in list
    // order, each projectile told once (BulletDropped) even when it is listed twice; then each live entry is updated
    // with (px, 20) and, with an id of 0 or more, placed at course time `ctime` (a projectile listed twice is updated
    // twice). An update that throws is logged and the loop goes on with the next.
    void UpdateBullets(float px, float ctime);
    std::vector<Ref<cChaseEnemy>>& GetBullets() { return m_Bullets; }
    // A chase object's 2D body named `name` under the stage's 2D root (cMakeMapCollision2D.cpp); fills the body, its
    // colliders and its mover.
    Obj<TavroEngine::GameObject> AddCollision2D(Obj<TavroEngine::Rigidbody2D>& body,
                                                std::vector<Obj<TavroEngine::Collider2D>>& colliders,
                                                Obj<cChaseMove2D>& move, float radius, float height,
                                                const std::string& name);
    int32_t CountNullBullet() const;
    bool IsJumping() const;
    bool IsSliding() const;
    Obj<TavroEngine::GameObject> GetCameraGUI3D() const { return m_CameraGUI3d; }
    // The handles the rider's animation polls: playerID 0 the player, 1 the boss where a handle answers for it.
    bool GetHandleBurst(int32_t playerID);
    bool GetHandleSlip(int32_t playerID) const;
    float GetHandleSpeed(int32_t playerID) const;
    float GetHandleDir(int32_t playerID) const;
    float GetHandleV(int32_t playerID) const;
    int32_t GetHandleBigJump(int32_t playerID) const;
    float GetHandleVertical(int32_t playerID) const;
    float GetHandleAttack(int32_t playerID) const;
    float GetHandleWallAttack(int32_t playerID) const;
    float GetHandleWallCounterAttack(int32_t playerID) const;

    // Hit registries: filled by the collision dispatch during the physics step. The player's fence check empties
    // its two after reading; the others are emptied by ClearFrameRegistries at every LateUpdate.
    using HitList = std::vector<Obj<TavroEngine::GameObject>>;
    // m_EnemyEnemyHit has no filler and no reader: it stays empty.
    HitList m_ItemPlayerHit, m_PlayerFenceHit, m_PlayerFenceOut, m_EnemyFenceHit, m_EnemyPlayerHit, m_EnemyPlayerWepHit,
        m_EnemyEnemyHit, m_BossFenceHit;
    void AddItemPlayerHit(const Obj<TavroEngine::GameObject>& obj) { m_ItemPlayerHit.push_back(obj); }
    void ClearItemPlayerHit() { m_ItemPlayerHit.clear(); }
    // The energy pick-ups the player's bodies touched this frame (the item registry, before it is emptied): each
    // entry is consumed once (gone for good, like a recycled pick-up) and adds the stage's GET_ENERGY value, at
    // least 1, through AddEnergy, which plays the pick-up sound. Answers how many were taken.
    int32_t TakeTouchedPickUps();
    // The bike's two bodies for the collision dispatch ("bikecollisionU" upper, "bikecollisionD" lower, on the
    // player layer, each a box with a frozen, gravity-free body so the course's static colliders report contacts),
    // put under the player's body when the bike brought none.
    void AddBikeBodies();
    void AddPlayerFenceHit(const Obj<TavroEngine::GameObject>& obj) { m_PlayerFenceHit.push_back(obj); }
    HitList& GetPlayerFenceHit() { return m_PlayerFenceHit; }
    void ClearPlayerFenceHit() { m_PlayerFenceHit.clear(); }
    void AddPlayerFenceOut(const Obj<TavroEngine::GameObject>& obj) { m_PlayerFenceOut.push_back(obj); }
    HitList& GetPlayerFenceOut() { return m_PlayerFenceOut; }
    void ClearPlayerFenceOut() { m_PlayerFenceOut.clear(); }
    void AddEnemyFenceHit(const Obj<TavroEngine::GameObject>& obj) { m_EnemyFenceHit.push_back(obj); }
    HitList& GetEnemyFenceHit() { return m_EnemyFenceHit; }
    void ClearEnemyFenceHit() { m_EnemyFenceHit.clear(); }
    void AddEnemyPlayerHit(const Obj<TavroEngine::GameObject>& obj) { m_EnemyPlayerHit.push_back(obj); }
    HitList& GetEnemyPlayerHit() { return m_EnemyPlayerHit; }
    void ClearEnemyPlayerHit() { m_EnemyPlayerHit.clear(); }
    void AddEnemyPlayerWepHit(const Obj<TavroEngine::GameObject>& obj) { m_EnemyPlayerWepHit.push_back(obj); }
    HitList& GetEnemyPlayerWepHit() { return m_EnemyPlayerWepHit; }
    void ClearEnemyPlayerWepHit() { m_EnemyPlayerWepHit.clear(); }
    void AddBossFenceHit(const Obj<TavroEngine::GameObject>& obj) { m_BossFenceHit.push_back(obj); }
    HitList& GetBossFenceHit() { return m_BossFenceHit; }
    void ClearBossFenceHit() { m_BossFenceHit.clear(); }
    void ClearFrameRegistries();

private:
    // Start2's table steps: the five tables, then (after the course set-up) the stage parameters and the time
    // limit. False when a table cannot serve (logged with file and field): the stage does not start.
    bool ReadStageTables();
    bool ReadStageParamTable();
    void Awake();
    void Start();
    void Update();
    void LateUpdate();
    void TraceTargets();
    void OnDestroy();

    // Start: a supporter's automatic regeneration also raises the two barriers on the mission's first turn.
    void StartSupportSkills();
    // The length of the rail camera's clip of a road-part kind (0 when it has none).
    float CameraClipLength(int32_t kind) const;
    // Plays the current piece's clip on the rail camera at the course speed, from `offset` seconds.
    void PlayFirstCameraClip(float offset);
    // The battle parameters taken by Awake (taken now by a stage that was never woken).
    Tovrin1::GM::cBattleParam& BattleParam();
    void TakeBattleParam();
    // The mission goal test of the frame (race INIT or RACE); true when it ended the frame's step.
    bool TestMissionGoal();

    // A new road-part clip started in this frame: the main camera then takes the pose saved before the player
    // moved.
    bool m_ClipStarted = false;
    // The turn index readMission answered (0 on the first turn).
    int32_t m_TurnIndex = 0;
    // Start2 could not build the stage (what was missing is in the log): the frame step never runs, pause and
    // retire still work.
    bool m_StartFailed = false;
};
