/*
 * Brings a chase stage up, takes it from its opening to the running race, and lets go of it at the
 * end. Awake takes the battle parameters and prepares input, camera and enemy types; Start resets
 * the mission's running figures on the first turn and then calls Start2, which builds rig, course,
 * player, boss and entry list in an order where later steps use earlier ones. The entry
 * reservation decides where on the course the chase begins and who starts in a roll. A set-up step
 * that cannot go on sets m_StartFailed and leaves the rest unbuilt.
 */
#include "game/chase/stage/cMakeMap.h"

#include "engine/animation/animator/api/AnimatorApi.h"
#include "engine/animation/api/AnimationApi.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/hud/cRaidAnnounceMessage.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseAttackInfo.h"
#include "game/chase/runtime/cChaseAudioClip.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/mbChaseBuff.h"
#include "game/chase/runtime/mbChaseIll.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/runtime/mbChasePool.h"
#include "game/chase/runtime/mbChaseRegene.h"
#include "game/chase/skills/cChaseOrbiumBarrier.h"
#include "game/chase/stage/ChaseStageRecords.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cChaseStageParams.h"
#include "game/chase/stage/cItemTrans.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/cDuelBossLook.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/model/MapReflection.h"
#include "game/model/cBattleParam.h"
#include "game/model/cPlayerWealth.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <string>

namespace {

std::string Seconds(float seconds) {
    return std::to_string(seconds);
}

// An instance of the prefab at `path`, parented to `parent` and named `name`; null when the prefab is missing.
// The sky box keeps the prefab's pose, the setting stands at the origin.
Obj<TavroEngine::GameObject> PlaceStageObject(const std::string& path, const Obj<TavroEngine::GameObject>& parent,
                                              const char* name, bool keepPose) {
    const Obj<TavroEngine::GameObject> prefab = Tovrin1::Sys::cResources::Load(path).As<TavroEngine::GameObject>();
    if (prefab == nullptr)
        return nullptr;
    const Obj<TavroEngine::GameObject> obj =
        keepPose
            ? TavroEngine::Object::Instantiate(prefab)
            : TavroEngine::Object::Instantiate(prefab, TavroEngine::Vector3(), TavroEngine::Quaternion::identity());
    obj->transform()->set_parent(parent->transform());
    obj->set_name(name);
    return obj;
}

} // namespace

// The player and enemy pointers point into the object m_btlParam refers to, so the three are taken
// together; replacing one alone would leave the others on different data.
void cMakeMap::TakeBattleParam() {
    m_btlParam = Tovrin1::GM::cBattleParam::instance();
    m_btlPlayer = &m_btlParam->player;
    m_btlEnemy = &m_btlParam->enemy;
}

// Takes the parameters on first use, so a caller does not depend on Awake having run before it.
Tovrin1::GM::cBattleParam& cMakeMap::BattleParam() {
    if (m_btlParam == nullptr)
        TakeBattleParam();
    return *m_btlParam;
}

void cMakeMap::Awake() {
    using Tovrin1_Debug::cDebugSetting;
    m_PlayerInvincible = cDebugSetting::isChasePlayerInvincible();
    m_GameTimeStop = cDebugSetting::isChaseTimeStop();
    TakeBattleParam();
    // The debug switches and battle parameters above are set even when this test ends Awake early;
    // the input object, the camera tables and the enemy types are not.
    if (TavroEngine::GameObject::Find("MapRoot") == nullptr) {
        Logger::info("============= NUll Awake =============");
        return;
    }
    Logger::info("============= cMakeMap Awake =============");
    const float started = TavroEngine::Time::realtimeSinceStartup();
    m_input = MakeRef<Tovrin1::Chase::cChaseInput>();
    cChaseCamera::preload();
    // A chase scene loaded again after a duel makes its enemies and boss from the bundles loaded now: the duel
    // released the bundles under the types' templates while their loaded flags stayed, and such a chase entered none
    // of its enemies.
    cChaseEnemy::unloadTypes();
    cChaseEnemy::preloadCommon();
    Logger::info("========== Awake time " + Seconds(TavroEngine::Time::realtimeSinceStartup() - started));
}

void cMakeMap::Start() {
    using Tovrin1::GM::cBattleParam;
    Logger::info("===cMakeMap#Start()===");
    // Whether the mission offers auto play, and the player's last choice for it.
    if (gv* g = gv::Instance(); g != nullptr && g->MissionData != nullptr) {
        // The stored choice counts only where the mission offers auto play; otherwise it stays off
        // whatever the player chose last.
        m_IsAutoPlayEnabled = GameSetting::IsAutoPlayEnabled(g->MissionData.get());
        m_IsAutoPlay = m_IsAutoPlayEnabled && GameSetting::AutoPlay.get(g->MissionData.get());
    }
    gameObject()->AddComponent<mbChasePool>();
    // Turn numbers 0 and 1 both count as the first turn.
    m_is1stTurn = cBattleParam::GetTurn() < 2;
    UI_Common::EnableAudioListener(false);
    // These figures run across the turns of a mission, so they are reset on the first turn only. A
    // chase entered again after a duel keeps its chase time and dead count at this point.
    if (m_is1stTurn) {
        mbChaseBossAI::ResetParameter();
        m_is1stRound = true;
        cChaseCamera::set_GearTime(0);
        m_ChaseTime = 0;
        m_TotalDeadCount = 0;
        Tovrin1::Chase::cChaseTimer::StartMission();
    }
    StartSupportSkills();
    Tovrin1::Chase::cChaseTimer::StartChase(this);
    // A queued mission takes effect here, before Start2 builds the stage, and the name is cleared
    // so that it is applied once.
    if (!m_NextMission.empty()) {
        Tovrin1::GM::cBattleParamSub::SetMission(m_NextMission);
        m_MissionName = m_NextMission;
        m_NextMission.clear();
        m_EnemyGoal = false;
    }
    cChaseAttackInfo::m_MakeMap = gameObject();
    // The stage's map is current from here (the player's bike, the riders and the duels between the turns take
    // its reflection) until the mission ends: nothing else makes a map current in play, and without one every
    // reflection set-up of the stage's models does nothing.
    Tovrin1::Map::cMap::Setup(m_MapID);
    Start2();
    const Obj<TavroEngine::Transform> root = transform();
    const int32_t count = root->childCount();
    for (int32_t i = 0; i < count; ++i) {
        const Obj<TavroEngine::GameObject> child = root->GetChild(i)->gameObject();
        if (child->name().ToUTF8().starts_with("road"))
            Tovrin1::Sys::cMisc::TouchMaterial(child);
    }
}

// Each AutoRegene skill adds a regeneration component on every turn, but its two barriers on the
// first turn only. The four values are used as follows: v[0] is the heal value in hundredths, v[1]
// the timer's length with a floor of 0.5, v[2] the barriers' hit points, at least 1, and v[3]
// their duration, at least 2. Values of 5, 0, 0, 0 therefore give a heal value of 0.05, a timer of
// 0.5, 1 hit point and a duration of 2.
void cMakeMap::StartSupportSkills() {
    using Tovrin1::GM::cOrbium;
    using Tovrin1::GM::cOrbiumAction;
    using Tovrin1::GM::cSupportSkill;
    for (const cSupportSkill& skill : BattleParam().supportSkill) {
        if (skill.id != cSupportSkill::AutoRegene)
            continue;
        // The values come from the server: a skill without its four is not used.
        if (skill.values.size() < 4) {
            Logger::warning("cMakeMap: support skill " + std::to_string(skill.id) + " has " +
                            std::to_string(skill.values.size()) + " values, 4 needed; not used");
            continue;
        }
        const std::vector<int64_t>& v = skill.values;
        const Obj<mbChaseRegene> regene = gameObject()->AddComponent<mbChaseRegene>();
        regene->m_Timer = 0;
        regene->m_TimerMax = std::max(float(v[1]), 0.5f);
        regene->m_HealValue = float(v[0]) * 0.01f;
        if (!m_is1stTurn)
            continue;
        auto barrier = std::make_shared<cOrbium>();
        barrier->initialize(20, -1);
        auto magicBarrier = std::make_shared<cOrbium>();
        magicBarrier->initialize(116, -1);
        const auto none = std::make_shared<cOrbium>();
        m_SSOrbiumAction = {std::make_shared<cOrbiumAction>(barrier, none, 100.0f, 100.0f, -1),
                            std::make_shared<cOrbiumAction>(magicBarrier, none, 100.0f, 100.0f, -1)};
        const Obj<cChaseOrbium0012Beh> b12 = gameObject()->AddComponent<cChaseOrbium0012Beh>();
        const Obj<cChaseOrbium0013Beh> b13 = gameObject()->AddComponent<cChaseOrbium0013Beh>();
        cChaseOrbium0012Beh::m_OrbiumAction = m_SSOrbiumAction[0];
        cChaseOrbium0013Beh::m_OrbiumAction = m_SSOrbiumAction[1];
        cChaseOrbium0012Beh::m_ID = 20;
        cChaseOrbium0013Beh::m_ID = 116;
        cChaseOrbium0012Beh::m_FireTime = cChaseOrbium0013Beh::m_FireTime = TavroEngine::Time::realtimeSinceStartup();
        b12->m_SSDuration = b13->m_SSDuration = float(std::max<int64_t>(v[3], 2));
        b12->m_SSMaxHP = b13->m_SSMaxHP = std::max<int64_t>(v[2], 1);
    }
}

// A missing rail animation or clip counts as length 0, so such a piece takes up no time when
// Start2 adds up clip lengths for a continue.
float cMakeMap::CameraClipLength(int32_t kind) const {
    if (m_CameraAnim == nullptr)
        return 0;
    const Obj<TavroEngine::AnimationClip> clip = m_CameraAnim->GetClip(("clip" + std::to_string(kind)).c_str());
    return clip == nullptr ? 0.0f : clip->length();
}

// Starts the rail camera on the clip of the current piece's kind, `offset` seconds in. m_animIdx
// must already be a valid index of m_PartsIdx, which Start2 makes sure of just before the call.
// When the clip is missing, m_CurrentAnim and the clip lengths keep their earlier values.
void cMakeMap::PlayFirstCameraClip(float offset) {
    if (m_CameraAnim == nullptr)
        return;
    const std::string name = "clip" + std::to_string(m_PartsIdx[size_t(m_animIdx)]);
    const Ref<TavroEngine::AnimationState> state = (*m_CameraAnim)[name.c_str()];
    if (state == nullptr) {
        Logger::error("cMakeMap: the rail camera has no " + name);
        return;
    }
    m_ClipLength = m_ClipLengthOld = state->length();
    state->set_speed(m_CameraSpeed * CAMERA_SPEED);
    m_CameraAnim->Play(name.c_str());
    if (offset > 0)
        state->set_time(offset);
    m_CurrentAnim = state;
}

// Builds the stage in dependency order and finally places it at its starting point. Each early
// return comes with m_StartFailed set and leaves later objects such as the player, the boss or the
// ring unmade, so code that runs afterwards has to look at that flag before using them.
void cMakeMap::Start2() {
    using Tovrin1::GM::cBattleParam;
    cChaseEnemy::m_SerialID = 1;
    m_LockOnNums = {0, 0};
    m_LockOnFly = {0, 0};
    m_MapPartsTime = 0;
    SetupName();
    cChaseSe::m_MakeMap = this;
    cChaseVoice::m_MakeMap = this;
    m_AudioClip = GetComponentInChildren<cChaseAudioClip>();
    if (m_BikeAudio != nullptr)
        m_BikeAudioClip = m_BikeAudio->GetComponent<cChaseAudioClip>();

    m_ChaseCamera = GetComponent<cChaseCamera>();
    if (m_ChaseCamera == nullptr) {
        // The frame needs the camera rig from its second frame on: without it the stage stays unbuilt.
        Logger::error("cMakeMap: the stage object has no cChaseCamera; the stage does not start");
        m_StartFailed = true;
        return;
    }
    m_ChaseCamera->mm = this;
    const float started = TavroEngine::Time::realtimeSinceStartup();

    m_SkyBox = PlaceStageObject(std::string(CHASE) + m_MapPath + "skybox.prefab", gameObject(), "skybox", true);
    m_SettingObj = PlaceStageObject(std::string(CHASE) + m_MapPath + "setting.prefab", gameObject(), "setting", false);
    m_SettingSeObj = nullptr;
    if (m_SettingObj != nullptr) {
        const Obj<TavroEngine::Transform> setting = m_SettingObj->transform();
        // Only the first child named "se" is taken; a setting without one leaves m_SettingSeObj
        // null.
        for (int32_t i = 0; i < setting->childCount(); ++i) {
            const Obj<TavroEngine::GameObject> child = setting->GetChild(i)->gameObject();
            if (child->name().ToUTF8() == "se") {
                m_SettingSeObj = child;
                m_SettingAC = child->AddComponent<cChaseAudioClip>();
                m_SettingAC->m_ReferAudioObj = child;
                break;
            }
        }
    }

    // The stage's tables: one that cannot serve stops the set-up (its file and field are in the log).
    if (!ReadStageTables()) {
        m_StartFailed = true;
        return;
    }
    // The course: the road parts of its kinds, sampled; kind 0 stands in for every missing kind, so without it no
    // course can be laid.
    if (m_CourseBinary == nullptr || m_CourseBinary->m_PartsIdx == nullptr) {
        Logger::error("cMakeMap: the stage has no course table; the stage does not start");
        m_StartFailed = true;
        return;
    }
    std::vector<int32_t> course;
    course.reserve(size_t(m_CourseBinary->m_PartsIdx->Length()));
    for (int32_t i = 0; i < m_CourseBinary->m_PartsIdx->Length(); ++i)
        course.push_back(int32_t((*m_CourseBinary->m_PartsIdx)[i]));
    if (!FloorSetupForCourse(course)) {
        Logger::error("cMakeMap: no usable road part of kind 0; the stage does not start");
        m_StartFailed = true;
        return;
    }
    // Has to come before the MID_BG_OFF query further down, which would read 0 from a table not
    // yet filled.
    if (!ReadStageParamTable()) {
        m_StartFailed = true;
        return;
    }
    UpdateSpeedRate();

    m_CameraGUI3d = TavroEngine::GameObject::Find("CameraGUI3D");
    m_EnergyNum = BattleParam().player.energy;
    Tovrin1::Sys::cPauseManager::set_enable(true);

    // This sets the state to INIT and turns pausing off again, so it has to run before either way
    // into the race. Both need its result as well: the opening sequence waits on m_raceView, and
    // setRaceStat moves the state on to RACE.
    setupRaceView();
    if (!Tovrin1_Debug::cDebugSetting::isEntryChase())
        StartCoroutine(OpeningSeq());
    else
        setRaceStat();

    m_Collision2DObj = TavroEngine::GameObject::Find("Collision2D");

    // The player: the bike of the player's current one unless the stage names its own.
    if (!m_SetBike) {
        // Without a current bike m_BikeID keeps the value it already had, and that one is loaded.
        const auto& wealth = Tovrin1::GM::cPlayerWealth::Instance();
        if (wealth != nullptr && wealth->CurrentBike != nullptr)
            m_BikeID = wealth->CurrentBike->getID();
    }
    Tovrin1::Chase::cChaseBike::preload(m_BikeID);
    m_ChasePlayer = gameObject()->AddComponent<Tovrin1::Chase::cChaseBike>().As<cChasePlayer>();
    m_ChasePlayer->m_Ill = gameObject()->AddComponent<mbChaseIll>();
    m_ChasePlayer->m_Buff = gameObject()->AddComponent<mbChaseBuff>();
    cChasePlayer::s_Current = m_ChasePlayer;
    cChasePlayer::basePreload();
    m_ChasePlayer->Init(gameObject());
    m_ChasePlayer->EntryPlayer(transform());
    AddBikeBodies();
    m_ChasePlayer->m_input = m_input;
    // The healed total runs over the whole mission and goes out through RecordMissionFigures, so
    // later turns leave it alone; only the first turn and a continue set it to 0.
    if (m_is1stTurn)
        m_ChasePlayer->HealSum = 0;
    for (int32_t i = 0; i < BASE_COUNT; ++i) {
        m_BikeBase[size_t(i)] =
            TavroEngine::GameObject::Create(System::String(("BikeBase" + std::to_string(i)).c_str()));
        m_BikeBase[size_t(i)]->transform()->set_parent(transform());
    }
    m_ChasePlayer->setSkill(BattleParam().bikeSkillFlag);
    m_ChasePlayer->setHandling(BattleParam().bikeHandling);
    m_ChasePlayer->setAccel(BattleParam().bikeAccel);

    if (m_RootCamera != nullptr)
        m_RootCamera->SetActive(true);
    m_ChaseCamera->Start2();
    set_WallHitCameraCount(0);
    set_DamageCameraCountW(0);
    AssembleCourse(course, GetStageParam(eStageParamKind::MID_BG_OFF) == 0);

    EnergyNumUpdate(nullptr);
    // PlayFirstCameraClip sets the clip's speed from m_CameraSpeed, so the first clip starts at
    // the target speed.
    m_CameraSpeed = m_CameraSpeedTarget;
    m_ClipTime = 0;

    // The boss (or the escorted vehicle).
    set_ChaseBoss(cChaseEnemy::CreateBoss(m_BossKind, gameObject()));
    // The duels this stage hands over to are fought with this boss; its bundle may not outlive the chase scene.
    Tovrin1::Duel::cDuelBossLook::KeepColours(Tovrin1::Chase::cChaseItem::GetBossId(m_BossKind));
    // A stage may have no boss, and then m_BossBehaviour is not set here; the code that uses it
    // tests it for null. A boss that does have an object must carry a cBossBehaviour, or the
    // set-up ends.
    if (const Ref<cChaseEnemy> boss = GetBoss(); boss != nullptr) {
        m_DuelBossDistanceOld = m_DuelBossDistance;
        boss->EntryEnemy(transform(), m_BossKind, 2, false, 0, 0, 0);
        if (boss->GetObject() != nullptr) {
            m_BossBehaviour = boss->GetObject()->GetComponentInChildren<cBossBehaviour>();
            if (m_BossBehaviour == nullptr) {
                Logger::error("cMakeMap: the boss object has no cBossBehaviour; the stage does not start");
                m_StartFailed = true;
                return;
            }
            m_BossBehaviour->SetMakeMap(this);
        }
        m_BossBase = TavroEngine::GameObject::Create("BossBase");
        m_BossBase->transform()->set_parent(transform());
        // An AI component already on the stage object is used again, so there is no second one
        // driving the same boss.
        m_BossAI = GetComponent<mbChaseBossAI>();
        if (m_BossAI == nullptr)
            m_BossAI = gameObject()->AddComponent<mbChaseBossAI>();
        m_BossAI->Setup();
    }
    // Makes the entry list that the search for m_ItemIdx further down walks through.
    EnergySetup();

    // Starting position.
    float offset = 0;
    if (s_EntryReservation == eChaseEntry::Continue) {
        Logger::info("CONTINUE START " + std::to_string(m_animIdx) + " " + std::to_string(m_TurnIndex));
        using G = eMissionGoal;
        const bool distanceGoal = m_MissionGoal == G::CONVOY || m_MissionGoal == G::ARRIVAL2 ||
                                  m_MissionGoal == G::ARRIVAL || m_MissionGoal == G::TIMELIMIT ||
                                  m_MissionGoal == G::SURVIVAL;
        // The remaining distance is turned from metres into frames and taken from the goal line,
        // which gives the frame the player had reached. Taking off PLAYER_DEFAULT_Z leads from the
        // player back to the rail camera, CONTINUE_BACK_FRAME sets the restart a little earlier,
        // and SEC2FRAME turns the result into seconds of clip time. Goals outside this group go on
        // from the piece they were left on, at the start of its clip.
        if (distanceGoal) {
            // The course time of the place the player fell back to, found along the pieces' clips.
            // When no piece holds that time (a loss before the first metres), the piece stays the one left.
            const float t =
                (m_GoalLine - m_DistanceToGoalCopy / FRAME_2_METER - PLAYER_DEFAULT_Z - CONTINUE_BACK_FRAME) /
                SEC2FRAME;
            float acc = 0;
            // Walks the pieces until the one whose span holds t. With clips of 2, 3 and 4 seconds
            // and t = 4, piece 0 ends at 2, piece 1 spans 2 to 5 and is chosen, and the offset
            // into its clip is 2 seconds. A time exactly on a boundary belongs to the earlier
            // piece.
            for (int32_t k = 0; k < m_MapPartsNum && size_t(k) < m_PartsIdx.size(); ++k) {
                const float length = CameraClipLength(m_PartsIdx[size_t(k)]);
                if (acc < t && t <= acc + length) {
                    offset = t - acc;
                    m_animIdx = k;
                    break;
                }
                acc += length;
            }
        }
        if (m_MissionGoal == G::CONVOY && m_BossBehaviour != nullptr)
            m_BossBehaviour->m_HealSum = 0;
        // A continue is scored afresh: ailments, healing, checkpoint and chase time start over
        // although the mission goes on.
        cChasePlayer::ResetIll();
        m_ChasePlayer->HealSum = 0;
        m_CheckPoint = 0;
        m_PlayerMapIdx = 0;
        m_ChaseTime = 0;
    } else if (m_TurnIndex == 0) {
        m_animIdx = 0;
        m_CheckPoint = 0;
        m_PlayerMapIdx = 0;
        // Filled only while empty, so values gathered earlier are not wiped by starting on turn
        // index 0 again.
        if (m_MissionGoal == eMissionGoal::BOSS && m_BossIllParams.empty())
            m_BossIllParams.assign(5, std::vector<float>(16, 0.0f));
    } else {
        // A later turn starts some pieces before the one it was left on, wrapping round the ring:
        // with a step of 2 on a ring of 10 pieces, index 1 becomes -1 and then 9. The wrap is done
        // once, so a step longer than the ring can still leave a negative index, which the range
        // check below turns into 0.
        m_animIdx -= ENTER_BACK_MAP_NUM;
        if (m_animIdx < 0)
            m_animIdx += m_MapPartsNum;
        m_PlayerMapIdx = 0;
    }

    HideTemplates();
    m_GuiRootObj = TavroEngine::GameObject::Find("GuiRoot");
    // Protects the m_PartsIdx access in PlayFirstCameraClip; an index outside the ring or the
    // table falls back to the first piece.
    if (m_animIdx < 0 || m_animIdx >= m_MapPartsNum || size_t(m_animIdx) >= m_PartsIdx.size())
        m_animIdx = 0;
    PlayFirstCameraClip(offset);
    // Kept because PlaceRing moves m_animIdx on to the next clip, while the entry search below
    // needs the piece the stage starts on.
    const int32_t piece = m_animIdx;
    // The side that was struck in the duel comes back rolling: the player after an enemy's attack,
    // with the crash sound and one more deathblow counted, or the boss after the player's.
    if (s_EntryReservation == eChaseEntry::EnemyAttack) {
        StartCoroutine(PlayerRolling());
        BattleParam().deathblowCount += 1;
        if (const Obj<TavroEngine::GameObject> player = GetPlayer(); player != nullptr) {
            const auto animators = player->GetComponentsInChildren<TavroEngine::Animator>(true);
            for (const auto& animator : *animators)
                animator->SetTrigger("Chase_Restart_Player");
        }
        cChaseSe::PlaySlot(GetBikeAC(eACIDbike::SE_BIKE_CRASH), false);
    } else if (s_EntryReservation == eChaseEntry::PlayerAttack) {
        StartCoroutine(BossRolling());
    }
    // The ring around the current piece, the rail camera's anchor on it, then the next clip's index.
    PlaceRing();
    // Finds the first entry on the starting piece or a later one, so the entries of earlier pieces
    // are passed over. When there is none, m_ItemIdx keeps its value.
    for (size_t i = 0; i < m_Item.size(); ++i) {
        if (m_Item[i] != nullptr && m_Item[i]->mapIdx >= piece) {
            m_ItemIdx = int32_t(i);
            break;
        }
    }
    if (m_MissionGoal == eMissionGoal::CONVOY)
        m_raceView->ChangeProgressIconBoss2Guest();
    else
        m_raceView->SetBossLocation(0, false);
    // A start further along the course needs its distance at once, not a full course length. The
    // clip time covered is turned into frames, the player's lead over the rail point is added, and
    // the rest up to the goal line is turned into metres: a line at 3000 frames with the player at
    // 2000 leaves 1000 frames times FRAME_2_METER. Past the line it stays at 0.
    if (m_animIdx >= 2) {
        m_MapPartsTime = m_FrameSum;
        if (m_GoalLine > 0)
            m_DistanceToGoal =
                std::max(0.0f, (m_GoalLine - ((m_FrameSum + m_Ctime) * SEC2FRAME + PLAYER_DEFAULT_Z)) * FRAME_2_METER);
    }
    // GetMapKind fills these three, but only its return value, the kind of piece at the player's
    // place, is used here.
    int32_t mapidx = 0, objFrame = 0;
    float subFrame = 0;
    TunnelSwitch(isInTunnel(GetMapKind(PLAYER_DEFAULT_Z, 0, mapidx, objFrame, subFrame)));
    cRaidAnnounceMessage::CreateRaidAnnounce(this);
    SetLimitGauge();
    Logger::info("========== Start time " + Seconds(TavroEngine::Time::realtimeSinceStartup() - started));
}

// Creates the race view and settles the damage held in reserve for both sides. The view gets hit
// points and reserve as they were, and only then is the reserve taken off: with 1000 points and
// 300 in reserve it is given 1000 and 300, and the parameters end at 700 and 0. Subtracting first
// would show the loss twice. Hit points stop at 0.
void cMakeMap::setupRaceView() {
    auto& param = BattleParam();
    m_raceView = MakeRef<Tovrin1::Chase::cChaseRaceView>();
    m_raceView->SetupPlayerHp(param.player.hp, param.player.hpMax, param.player.limitDamageReserve);
    // The enemy's reserve is added to the damage totals here because it is set to 0 further down.
    param.addMaxDamage(param.enemy.limitDamageReserve);
    param.totalDamageCount += param.enemy.limitDamageReserve;
    param.player.hp = std::max<int64_t>(0, param.player.hp - param.player.limitDamageReserve);
    param.player.limitDamageReserve = 0;
    if (s_EntryReservation == eChaseEntry::Continue) {
        if (m_MissionGoal == eMissionGoal::CONVOY)
            param.ContinueEscort();
        for (const auto& action : param.player.orbiumAction)
            if (action != nullptr)
                action->charge = 1;
    }
    m_raceView->SetupEnemyHp(param.enemy.hp, param.enemy.hpMax, param.enemy.limitDamageReserve);
    param.enemy.hp = std::max<int64_t>(0, param.enemy.hp - param.enemy.limitDamageReserve);
    param.enemy.limitDamageReserve = 0;
    m_raceView->SetEnemyLimitGauge(param.enemy.peakburst);
    w_EnergyNum = -1;
    Tovrin1::Sys::cPauseManager::set_enable(false);
    m_raceStat = eRaceStat::INIT;
    m_orbiumElement = m_raceView->get_orbiumElement();
    m_orbiumAttack = m_raceView->get_orbiumAttack();
}

// A stage without a player or a boss behaviour reports 0 for the healing that would come from it,
// so this can be called after a set-up that stopped early.
void cMakeMap::RecordMissionFigures() {
    BattleParam().RecordMissionFigures(m_ChaseTime, m_ChasePlayer != nullptr ? m_ChasePlayer->HealSum : 0,
                                       m_MissionGoal == eMissionGoal::CONVOY,
                                       m_BossBehaviour != nullptr ? m_BossBehaviour->m_HealSum : 0);
}

// Takes the speed range from the table's first and last entries, in hundredths: 60 and 140 give
// 0.6 and 1.4, and m_RateSpeed becomes 1 / 0.8 = 1.25, the factor that maps the range to 0..1.
void cMakeMap::UpdateSpeedRate() {
    const std::vector<int32_t>& s = Tovrin1::Chase::cChaseCameraSpeedTable::Speeds();
    m_MinSpeed = float(s.front()) * 0.01f;
    m_MaxSpeed = float(s.back()) * 0.01f;
    // The table's loader keeps the ends apart, so the range is never empty.
    m_RateSpeed = 1.0f / (m_MaxSpeed - m_MinSpeed);
    // After an enemy's attack the gear is lost. It has to be cleared before GetCameraSpeed, which
    // reads the gear time, so that the chase starts from the bottom of the range.
    if (s_EntryReservation == eChaseEntry::EnemyAttack)
        cChaseCamera::set_GearTime(0);
    m_CameraSpeedTarget = m_CameraSpeed = cChaseCamera::GetCameraSpeed();
    m_CameraSpeedStep = 0.02f;
}

// The gauge gets the full value with its fraction, while the log line is written only when the
// whole part changes: going from 1.9 to 2.1 logs level 2, going on to 2.8 logs nothing.
void cMakeMap::SetLimitGauge() {
    const float g = GetSlot(m_EnergyNum);
    m_raceView->SetPlayerLimitGauge(g);
    if (int32_t(g) != m_LimitLevel)
        PrintfConsoleTrace("cMakeMap: limit level %d, energy %d, chase time %.2f\n", int32_t(g), m_EnergyNum,
                      double(m_ChaseTime));
    m_LimitLevel = int32_t(g);
}

// Stores the current piece as the checkpoint when the boss is first within its visibility range. A
// checkpoint other than 0 is not replaced; on piece 0 the stored value is still 0, so a later call
// can set it again. Chases entered from a duel or a continue are left out.
void cMakeMap::SetupBoss() {
    if (s_EntryReservation != eChaseEntry::None && s_EntryReservation != eChaseEntry::MissionStart)
        return;
    if (m_CheckPoint != 0 || m_BossBehaviour == nullptr)
        return;
    if (get_DistanceToBoss() < m_BossBehaviour->m_VisibilityOutRange)
        m_CheckPoint = m_animIdx;
}

// Both the opening sequence and the debug entry that skips it end here. The fade is set directly
// because the second way runs no fade-in.
void cMakeMap::setRaceStat() {
    Tovrin1::Sys::cPauseManager::set_enable(true);
    m_raceStat = eRaceStat::RACE;
    Tovrin1::Sys::cScreen::FadeSet(0);
    PrintfConsole("cMakeMap: race starts, goal %s, goal line %.0f m ahead, time limit %.0f s\n",
                  Tovrin1::GM::ToString(m_MissionGoal), double(m_GoalLine > 0 ? m_DistanceToGoal : 0.0f),
                  double(TIME_LIMIT));
}

// Pausing stays off until setRaceStat, so the fade and the ready-go display run without a pause.
// The narration comes after the race has started and does not hold it up.
IEnumerator cMakeMap::OpeningSeq() {
    m_raceStat = eRaceStat::OPENING;
    Tovrin1::Sys::cPauseManager::set_enable(false);
    if (m_FadeInWait > 0)
        co_yield MakeRef<TavroEngine::WaitForSeconds>(m_FadeInWait);
    Tovrin1::Sys::cScreen::FadeIn();
    while (Tovrin1::Sys::cScreen::IsFade())
        co_yield nullptr;
    m_raceView->StartReadyGo(Obj<cMakeMap>(this));
    while (!m_raceView->get_isDone())
        co_yield nullptr;
    setRaceStat();
    if (m_PlayerNarration != nullptr) {
        // The narration of the goal: its voice set by the goal.
        const Obj<mbChasePlayVoice> voice = m_PlayerNarration->GetComponent<mbChasePlayVoice>();
        const int32_t goal = int32_t(m_MissionGoal);
        if (voice != nullptr && goal >= 1 && goal <= 7) {
            // Indexed by the goal's number: goal 2 plays set 3, and goals 5 to 7 share set 1. The
            // range check above keeps the index inside the table.
            static constexpr int32_t kSetOfGoal[8] = {0, 0, 3, 2, 0, 1, 1, 1};
            voice->m_PlaySet = kSetOfGoal[goal];
            voice->m_Play = true;
        }
        // Leaves the voice ten seconds before its object is destroyed; the wait is the same when
        // no voice was started.
        co_yield MakeRef<TavroEngine::WaitForSeconds>(10.0f);
        TavroEngine::Object::Destroy(m_PlayerNarration);
        m_PlayerNarration = nullptr;
    }
}

void cMakeMap::MissionInit() {
    m_MissionBinary = nullptr;
    m_BossKind = eItemKind::NONE;
}

// Goes further than MissionInit: a new stage also starts its chase time and both rare-drop values
// from 0.
void cMakeMap::StageInit() {
    m_StageBinary = nullptr;
    m_BossKind = eItemKind::NONE;
    m_ChaseTime = 0;
    RareDropVal1 = 0;
    RareDropVal2 = 0;
}

// Clears the static references to this stage, which would otherwise outlive it. The map root and
// the current player are cleared only while they are still this stage's own, so a stage that has
// already put in its own objects keeps them.
void cMakeMap::OnDestroy() {
    cChaseAttackInfo::m_MakeMap = nullptr;
    cChaseSe::m_MakeMap = nullptr;
    cChaseVoice::m_MakeMap = nullptr;
    if (m_MapRoot == gameObject())
        m_MapRoot = nullptr;
    if (cChasePlayer::s_Current == m_ChasePlayer)
        cChasePlayer::s_Current = nullptr;
    if (m_raceView != nullptr) {
        m_raceView->Destroy();
        m_raceView = nullptr;
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cMakeMap, "", "Tovrin1.dll") {}
