#include "game/mission/mbMissionStartDriver.h"

#include "engine/animation/api/AnimationApi.h"
#include "engine/audio/api/Audio.h"
#include "engine/core/log/Log.h"
#include "engine/script/api/Application.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Object.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/enemy/cChaseWallPost.h"
#include "game/chase/hud/cChainKillPanel.h"
#include "game/chase/runtime/cChaseCollision.h"
#include "game/chase/runtime/cChaseHoming.h"
#include "game/chase/hud/cEnemyDamagePanel.h"
#include "game/chase/hud/mbVirtualPad.h"
#include "game/chase/hud/cTargetMarkPanel.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseItem.h"
#include "game/chase/runtime/cChaseLink.h"
#include "game/chase/runtime/mbChaseLight.h"
#include "game/chase/stage/cItemTrans.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/db/Database.h"
#include "game/data/model/EnemyRows.h"
#include "game/data/model/Mission.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/duel/mbDuelMode.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cSysInfo.h"
#include "game/sys/cVersion.h"
#include "platform/ios/Platform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

TAVRO_REGISTER_SCRIPT_CLASS(mbMissionStartDriver, "", "Tovrin1.dll") {
    klass.Fields<&mbMissionStartDriver::m_MissionId, &mbMissionStartDriver::m_MissionName,
                 &mbMissionStartDriver::m_Goal, &mbMissionStartDriver::m_Map, &mbMissionStartDriver::m_Bundles,
                 &mbMissionStartDriver::m_PlayerHp, &mbMissionStartDriver::m_BossHp>();
}

namespace {

using Tovrin1::Network::StartMissionListener;
using Tovrin1::Network::StartMissionResponse;

// The client's database, made here when no scene made one (the reply's tables are committed to it). It lives to the
// end of the process: destroyed among the statics, it would wait on its worker's lock after that was gone.
Database* s_Database = nullptr;

struct StartReply : StartMissionListener::IEventListener {
    std::shared_ptr<DriverMissionStart> record = std::make_shared<DriverMissionStart>();
    void onStartMission(StartMissionResponse* r) override {
        record->response = std::make_shared<StartMissionResponse>(*r);
        record->done = true;
    }
    void onStartMissionFailed(int code) override {
        record->errorCode = code;
        record->done = true;
    }
};

void Say(const std::string& text) {
    PrintfConsole("mbMissionStartDriver: %s at %.3f\n", text.c_str(), double(TavroEngine::Time::time()));
}

Obj<TavroEngine::Transform> Joint(const Obj<TavroEngine::GameObject>& piece, const char16_t* prefix) {
    return piece == nullptr ? Obj<TavroEngine::Transform>() : cChaseLink::FindJoint(piece->transform(), prefix);
}

} // namespace

void mbMissionStartDriver::Awake() {
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
}

void mbMissionStartDriver::Start() {
    StartCoroutine(Run());
}

std::shared_ptr<DriverMissionStart> StartDriverMission(const std::string& missionId) {
    if (Database::Instance() == nullptr) {
        TavroLibs::File::SetDataFolder(TavroEngine::Application::persistentDataPath().ToUTF8());
        s_Database = new Database();
    }
    if (gv::Instance() == nullptr)
        gv::Create();
    using TavroEngine::PlayerPrefs;
    gv& g = *gv::Instance();
    g.SessionId = PlayerPrefs::GetString(System::String(u"chase_session_id")).ToUTF8();
    g.SharedKey = PlayerPrefs::GetString(System::String(u"chase_shared_key")).ToUTF8();
    auto listener = std::make_shared<StartReply>();
    Tovrin1::Model::Mission mission;
    mission.Id = missionId;
    Tovrin1::Network::RequestHelper::startMission(listener, mission, nullptr);
    return listener->record;
}

IEnumerator LoadDriverTexts() {
    Tovrin1::Sys::cLocalization::SetupEarly();
    if (Tovrin1::Sys::cVersion::assetBundleList() == nullptr) {
        Tovrin1::Sys::cVersion::loadVersion();
        while (!Tovrin1::Sys::cVersion::IsDone())
            co_yield nullptr;
    }
    Tovrin1::Sys::CallService(Tovrin1::Sys::SysServices().commonSetup);
    Tovrin1::Sys::cLocalization::Setup();
    while (!Tovrin1::Sys::cLocalization::IsDone())
        co_yield nullptr;
}

IEnumerator LoadDriverAccessTables() {
    Tovrin1::Sys::cParam::Setup();
    while (!Tovrin1::Sys::cParam::IsDone())
        co_yield nullptr;
}

IEnumerator mbMissionStartDriver::Run() {
    // The game manager wakes with the level; its first frame runs before the request.
    co_yield nullptr;
    using TavroEngine::PlayerPrefs;
    const int32_t goal = PlayerPrefs::GetInt(System::String(u"chase_goal"), m_Goal);
    // The mission's table name (the stage manager's readers refuse one that is not a plain name).
    const System::String missionName = PlayerPrefs::GetString(System::String(u"chase_mission"), m_MissionName);
    // Only a folder comes from the settings; the file names are the driver's own.
    m_CaptureDir = PlayerPrefs::GetString(System::String(u"chase_capture_dir")).ToUTF8();
    m_StartEnergy = std::max(0, PlayerPrefs::GetInt(System::String(u"chase_energy"), 0));
    m_HazardAt = float(PlayerPrefs::GetInt(System::String(u"chase_hazard_at"), -1));
    m_GatesFrom = float(PlayerPrefs::GetInt(System::String(u"chase_gates_from"), -1));
    m_GatesLeft = std::max(0, PlayerPrefs::GetInt(System::String(u"chase_gates"), 2));
    m_GatesUntil = float(PlayerPrefs::GetInt(System::String(u"chase_gates_until"), -1));
    m_WallPostAt = float(PlayerPrefs::GetInt(System::String(u"chase_wall_post_at"), -1));
    m_HighBombAt = float(PlayerPrefs::GetInt(System::String(u"chase_highbomb_at"), -1));
    m_HighBombUprightAt = float(PlayerPrefs::GetInt(System::String(u"chase_highbomb_upright_at"), -1));
    m_WallPostHp = std::max(1, PlayerPrefs::GetInt(System::String(u"chase_wall_post_hp"), m_WallPostHp));
    // The device's gyroscope as the boot's system set-up reads it, and the player's tilt-steering option as the
    // configuration stores it (preference "gyro_sensor"; off by default): with both a tilt steers.
    Tovrin1::Sys::cSysInfo::isSupportGyro = TavroEngine::SystemInfo::supportsGyroscope();
    if (PlayerPrefs::GetInt(System::String(u"gyro_sensor"), 0) != 0)
        GameSetting::set_GyroSensor(true);
    // The debug setting that shows the rider's own damage numbers.
    if (PlayerPrefs::GetInt(System::String(u"chase_reveal_hp"), 0) != 0)
        Tovrin1_Debug::cDebugSetting::set_isRevealHp(true);
    // A run that stands for the title flow's game: the pause menu's retire then goes to the game server.
    if (PlayerPrefs::GetInt(System::String(u"chase_title_flow"), 0) != 0)
        Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    if (m_CaptureDir.find("..") != std::string::npos || m_CaptureDir.find('\0') != std::string::npos)
        m_CaptureDir.clear();

    const std::string missionId = m_MissionId != nullptr ? m_MissionId.ToUTF8() : std::string();
    const std::shared_ptr<DriverMissionStart> reply = StartDriverMission(missionId);
    while (!reply->done)
        co_yield nullptr;
    if (reply->response == nullptr) {
        Say("the mission " + missionId + " did not start (code " + std::to_string(reply->errorCode) + ")");
        co_return;
    }
    Say("mission " + missionId + " started with " + std::to_string(reply->response->RareDrops.size()) + " rare drops");

    // The mission flow's hand-over, then the chase's bundles and its scene.
    // The battle set-up the mission flow makes from the player's model (its least form: the hit points).
    Tovrin1::GM::cBattleParam::MissionStart();
    // The mission the pause menu's retire names, as the mission flow hands it over.
    Tovrin1::Model::Mission mission;
    mission.Id = missionId;
    cMissionStartBridge::set_mission(std::make_shared<Tovrin1::Model::Mission>(mission));
    if (!Tovrin1::Sys::cPauseManager::links().mission)
        Tovrin1::Sys::cPauseManager::links().mission = [] { return cMissionStartBridge::mission().get(); };
    // The gauge points of each enemy type's kill, from the reply's enemy rows (a driven start has no master tables
    // to read them back from).
    cMissionStartBridge::setEnemyLimitPoints(reply->response->Enemies);
    Say("enemy records " + std::to_string(reply->response->Enemies.size()));
    auto& battle = *Tovrin1::GM::cBattleParam::instance();
    battle.player.hp = battle.player.hpMax = m_PlayerHp;
    battle.enemy.hp = battle.enemy.hpMax = m_BossHp;
    cMissionStartBridge::s_startMissionRes = reply->response;
    cMissionStartBridge::HandOverToChase(missionName != nullptr ? missionName.ToUTF8() : std::string(),
                                         Tovrin1::GM::eMissionGoal(goal), Tovrin1::Map::eMap(m_Map), false);
    // Bundles are asked for by their versions: without the boot, the version table comes from the asset server here.
    co_yield StartCoroutine(LoadDriverTexts());
    if (m_Bundles != nullptr)
        for (int32_t i = 0; i < m_Bundles->Length(); ++i)
            if ((*m_Bundles)[i] != nullptr)
                Tovrin1::Sys::cResources::RegistAssetBundleLoad((*m_Bundles)[i].ToUTF8());
    co_yield nullptr;
    while (Tovrin1::Sys::cResources::IsLoading())
        co_yield nullptr;
    Say(std::string("goal ") + Tovrin1::GM::ToString(Tovrin1::GM::eMissionGoal(goal)) + ", loading Chase");
    m_Started = true;
    TavroEngine::Application::LoadLevel(System::String(u"Chase"));
}

void mbMissionStartDriver::Update() {
    if (!m_Started)
        return;
    const Obj<TavroEngine::GameObject> root = cMakeMap::GetMapRoot();
    const Obj<cMakeMap> mm = root != nullptr ? root->GetComponent<cMakeMap>() : Obj<cMakeMap>();
    const int32_t reservation = int32_t(Tovrin1::Duel::mbDuelMode::SceneReservation);
    if (reservation != m_Reservation) {
        m_Reservation = reservation;
        Say("duel booked " + std::to_string(reservation));
    }
    if (mm != nullptr)
        Watch(*mm);
}

void mbMissionStartDriver::Watch(cMakeMap& mm) {
    if (mm.GetInstanceID() != m_StageId) {
        m_StageId = mm.GetInstanceID();
        m_RingTold = false;
        m_ItemsTold = false;
        m_RaceStat = -1;
        m_AnimIdx = -1;
    }
    const auto& maps = mm.GetMaps();
    const int32_t n = int32_t(maps.size());
    if (!m_RingTold && n > 0 && cMakeMap::m_Setuped) {
        // The ring: pieces chained joint to joint (all but the seam before the first piece laid).
        float worst = 0;
        int32_t met = 0;
        for (int32_t i = 0; i < n; ++i) {
            const auto start = Joint(maps[size_t(i)], u"joint_start");
            const auto end = Joint(maps[size_t((i + n - 1) % n)], u"joint_end");
            if (start == nullptr || end == nullptr)
                continue;
            const float gap = (start->position() - end->position()).magnitude();
            if (gap < 1e-4f)
                ++met;
            else
                worst = std::max(worst, gap);
        }
        Say("ring of " + std::to_string(n) + " pieces, " + std::to_string(met) + " joints meet");
        m_RingTold = true;
        m_PieceX.assign(size_t(n), 0);
        m_PieceZ.assign(size_t(n), 0);
        for (int32_t i = 0; i < n; ++i)
            if (maps[size_t(i)] != nullptr) {
                m_PieceX[size_t(i)] = maps[size_t(i)]->transform()->position().x;
                m_PieceZ[size_t(i)] = maps[size_t(i)]->transform()->position().z;
            }
    }
    if (!m_ItemsTold && !mm.m_Item.empty()) {
        int32_t energy = 0;
        for (const Ref<cItemTrans>& it : mm.m_Item)
            if (it != nullptr &&
                Tovrin1::Chase::cChaseItem::GetItemGroup(it->kind) == Tovrin1::Chase::eItemGroup::ENERGY)
                ++energy;
        Say("energy placed " + std::to_string(energy) + " of " + std::to_string(mm.m_Item.size()) + " entries");
        m_ItemsTold = true;
    }
    const int32_t stat = int32_t(mm.m_raceStat);
    if (stat != m_RaceStat) {
        m_RaceStat = stat;
        if (stat == 2 && m_StartEnergy > 0) {
            mm.AddEnergy(m_StartEnergy);
            m_StartEnergy = 0;
        }
        static const char* const names[] = {"INIT", "OPENING", "RACE", "CLOSING"};
        Say(std::string("race ") + (stat >= 0 && stat < 4 ? names[stat] : "?") + ", chase time " +
            std::to_string(cMakeMap::m_ChaseTime));
    }
    if (cMakeMap::m_animIdx != m_AnimIdx && n > 0) {
        if (m_AnimIdx > 0 && cMakeMap::m_animIdx < m_AnimIdx)
            Say("lap " + std::to_string(++m_Laps));
        m_AnimIdx = cMakeMap::m_animIdx;
        const int32_t current = ((m_AnimIdx - 1) % n + n) % n;
        const int32_t kind = size_t(current) < cMakeMap::m_PartsIdx.size() ? cMakeMap::m_PartsIdx[size_t(current)] : -1;
        float speed = 0;
        std::string playing = "none";
        if (cMakeMap::m_CameraAnim != nullptr) {
            const int32_t states = cMakeMap::m_CameraAnim->GetStateCount();
            for (int32_t i = 0; i < states; ++i) {
                const Ref<TavroEngine::AnimationState> s = cMakeMap::m_CameraAnim->GetStateAtIndex(i);
                if (s != nullptr && s->enabled()) {
                    playing = s->name().ToUTF8();
                    speed = s->speed();
                    break;
                }
            }
        }
        char line[160];
        std::snprintf(line, sizeof line, "piece %d kind %d plays %s at %.4f course speed %.4f", current, kind,
                      playing.c_str(), double(speed), double(mm.m_CameraSpeed * cMakeMap::CAMERA_SPEED));
        Say(line);
    }
    // Pieces that moved were re-linked ahead of the player.
    for (int32_t i = 0; i < n && size_t(i) < m_PieceX.size(); ++i) {
        if (maps[size_t(i)] == nullptr)
            continue;
        const TavroEngine::Vector3 p = maps[size_t(i)]->transform()->position();
        if (std::fabs(p.x - m_PieceX[size_t(i)]) + std::fabs(p.z - m_PieceZ[size_t(i)]) > 0.01f) {
            const auto start = Joint(maps[size_t(i)], u"joint_start");
            const auto end = Joint(maps[size_t((i + n - 1) % n)], u"joint_end");
            const float gap =
                start != nullptr && end != nullptr ? (start->position() - end->position()).magnitude() : -1;
            char line[120];
            std::snprintf(line, sizeof line, "piece %d re-linked, joint gap %.6f", i, double(gap));
            Say(line);
            m_PieceX[size_t(i)] = p.x;
            m_PieceZ[size_t(i)] = p.z;
        }
    }
    if (mm.m_InTunnel != m_InTunnel) {
        m_InTunnel = mm.m_InTunnel;
        Say(m_InTunnel ? "tunnel in" : "tunnel out");
    }
    const bool loop = mm.m_TunnelAS != nullptr && mm.m_TunnelAS->isPlaying();
    if (loop != m_TunnelLoop) {
        m_TunnelLoop = loop;
        Say(loop ? "tunnel loop plays" : "tunnel loop stops");
    }
    // The tunnel lights as the setting's light switch last applied them.
    if (mm.m_SettingObj != nullptr)
        if (const Obj<mbChaseSetLight> lights = mm.m_SettingObj->GetComponent<mbChaseSetLight>(); lights != nullptr) {
            const int32_t on = lights->m_LastTunnel ? 1 : 0;
            if (on != m_TunnelLights) {
                m_TunnelLights = on;
                Say(on != 0 ? "tunnel lights on" : "tunnel lights off");
            }
        }
    // Sounds that start under the stage (the player's, the course's and the stage's own).
    {
        std::vector<int32_t> playing;
        const auto sources = mm.gameObject()->GetComponentsInChildren<TavroEngine::AudioSource>();
        for (int32_t i = 0; i < sources->Length(); ++i) {
            const Obj<TavroEngine::AudioSource>& source = (*sources)[i];
            if (source == nullptr || !source->isPlaying() || source->clip() == nullptr)
                continue;
            const int32_t id = source->GetInstanceID();
            playing.push_back(id);
            if (std::find(m_Playing.begin(), m_Playing.end(), id) == m_Playing.end())
                Say("sound " + source->clip()->name().ToUTF8() + " plays");
        }
        m_Playing.swap(playing);
    }
    const int32_t energy = Tovrin1::GM::cBattleParam::instance()->player.energy;
    if (energy != m_Energy) {
        m_Energy = energy;
        Say("energy " + std::to_string(energy));
    }
    // Frames of the stage at fixed chase times, for the run's reference pictures.
    static constexpr float kShots[] = {2.0f, 20.0f};
    for (int32_t i = 0; i < 2; ++i) {
        if ((m_Shots & (1 << i)) != 0 || cMakeMap::m_ChaseTime < kShots[i] || m_CaptureDir.empty())
            continue;
        m_Shots |= 1 << i;
        const std::string name = "chase-" + std::to_string(int32_t(kShots[i])) + "s.png";
        ios::Platform::Get().RequestCapture(m_CaptureDir + "/" + name);
        Say("frame " + name + " requested, chase time " + std::to_string(cMakeMap::m_ChaseTime));
    }
    // A swipe's jump: the latched input, or the player's jump it turned into within the same frame.
    const Obj<cChasePlayer> player = mm.get_ChasePlayer();
    const bool jump = mm.get_InputJump() || (player != nullptr && player->JumpCountWait1 > 0);
    if (jump != m_Jump) {
        m_Jump = jump;
        if (jump)
            Say("jump latched");
    }
    if (player != nullptr)
        WatchRider(mm, *player);
}

// The damage numbers the HUD shows now (its pooled copies that are active).
int32_t mbMissionStartDriver::ShownDamageNumbers(cMakeMap& mm) {
    const Ref<Tovrin1::Chase::cChaseRaceView> view = mm.get_raceView();
    if (view == nullptr || view->m_targetMark == nullptr || view->m_targetMark->m_enemyDamagePanel == nullptr)
        return 0;
    const auto& panel = *view->m_targetMark->m_enemyDamagePanel;
    int32_t shown = 0;
    for (int32_t i = 0; i < Tovrin1::Common::cEnemyDamagePanel::m_panelMax; ++i)
        if (panel.pooled(i) != nullptr && panel.pooled(i)->activeSelf())
            ++shown;
    return shown;
}

// The wall-side post: entered at its chase second beside the rider, then its grind (the rider's wall attack, the
// hit points it loses tick by tick, the sparks) and its end.
void mbMissionStartDriver::WatchWallPost(cMakeMap& mm, cChasePlayer& player) {
    using Tovrin1::Chase::cChaseWallPost;
    if (m_WallPostAt >= 0 && mm.IsRaceStatRace() && cMakeMap::m_ChaseTime >= m_WallPostAt) {
        m_WallPostAt = -1;
        m_WallPost = MakeRef<cChaseWallPost>(mm.gameObject());
        if (m_WallPost->EntryDirect(mm.transform(), 2.0f, float(m_WallPostHp), 0) != nullptr) {
            mm.AddChaseEnemies(m_WallPost);
            Say("wall post entered with " + std::to_string(m_WallPostHp) + " hp");
        } else {
            m_WallPost = nullptr;
        }
    }
    if (player.m_WallAttacked != m_WallAttack && (m_WallAttack = player.m_WallAttacked))
        Say(std::string("wall attack on ") +
            (m_WallPost != nullptr && player.m_WallAttackEnemy.Get() == m_WallPost.Get() ? "the post" : "an enemy"));
    if (m_WallPost == nullptr)
        return;
    const int64_t hp = m_WallPost->CurrentHP();
    if (m_WallPostHpSeen >= 0 && hp < m_WallPostHpSeen)
        Say("wall post hp " + std::to_string(hp) + (m_WallPost->m_WallAttacked ? ", ground" : ""));
    m_WallPostHpSeen = hp;
    if (m_WallPost->m_Sparks > m_WallPostSparks) {
        m_WallPostSparks = m_WallPost->m_Sparks;
        Say("wall sparks " + std::to_string(m_WallPostSparks));
    }
    if (m_WallPost->GetObject() == nullptr) {
        const bool ground = m_WallPost->GetCauseOfDeath() == Tovrin1::GM::eCauseOfDeath::HIT_TO_WALL_ATTACK;
        Say(std::string("wall post gone") + (hp == 0 ? (ground ? ", killed by the wall attack" : ", killed") : ""));
        m_WallPost = nullptr;
    }
}

namespace {

// The course's own "fence01" gate: its road part is where the copies the driver puts ahead of the bike stand.
Obj<TavroEngine::GameObject> CourseGate(cMakeMap& mm) {
    for (const Ref<cItemTrans>& it : mm.m_Item)
        if (it != nullptr && it->kind == Tovrin1::Chase::eItemKind::FENCE01 && it->Object != nullptr)
            return it->Object;
    return nullptr;
}

// Whether one of the bike's bodies took the object's contact as a fence's hit (a contact ignored leaves no record).
bool BodyMet(cChasePlayer& player, const Obj<TavroEngine::GameObject>& object) {
    const auto bodies = player.GetPlayer()->GetComponentsInChildren<cChaseCollision>(true);
    for (int32_t i = 0; bodies != nullptr && i < bodies->Length(); ++i)
        if (const Obj<TavroEngine::GameObject> met = (*bodies)[i]->m_OtherObject;
            met != nullptr && (met == object || met->transform()->parent() == object->transform()))
            return true;
    return false;
}

} // namespace

// From the chase second of "chase_gates_from" (until that of "chase_gates_until", when given), the first moment of
// each of the next slides ("chase_gates", 2 by default) puts a copy of the course's "fence01" gate 5 m ahead of the bike, on the road part the course's own gate
// stands on, so the rider slides through its triggers however long the load before the race took (the input's
// swipes come by frame).
bool mbMissionStartDriver::PlaceGateAhead(cMakeMap& mm, cChasePlayer& player) {
    const bool sliding = mm.IsSliding();
    const bool started = sliding && !m_GateSliding;
    m_GateSliding = sliding;
    if (!started || m_GatesFrom < 0 || m_GatesLeft <= 0 || !mm.IsRaceStatRace() ||
        cMakeMap::m_ChaseTime < m_GatesFrom || (m_GatesUntil >= 0 && cMakeMap::m_ChaseTime >= m_GatesUntil) ||
        player.GetPlayer() == nullptr)
        return false;
    const Obj<TavroEngine::GameObject> course = CourseGate(mm);
    if (course == nullptr)
        return false;
    const Obj<TavroEngine::Transform> bike = player.GetPlayer()->transform();
    const Obj<TavroEngine::GameObject> gate = TavroEngine::Object::Instantiate(course);
    gate->set_name(System::String(u"fence01"));
    gate->transform()->set_parent(course->transform()->parent());
    gate->transform()->set_position(bike->TransformPoint(TavroEngine::Vector3(0, 0, 5)));
    gate->transform()->set_rotation(bike->rotation());
    gate->SetActive(true);
    mm.ResetCollisions(gate);
    --m_GatesLeft;
    Say("gate fence01 ahead");
    return true;
}

// The high bar: a "highbomb" from the rider's bundle 5 m ahead of the bike, on the course gate's road part, as the
// first slide from "chase_highbomb_at" that no gate was put ahead of starts, or (from "chase_highbomb_upright_at")
// while the rider is neither sliding nor jumping nor in a damage's lock. Once the bike is 2 m past it with no fence
// hit recorded, or a hit's damage came (or 3 s on), the driver says whether the rider went under it or took its hit,
// and takes the bar away.
void mbMissionStartDriver::WatchHighBomb(cMakeMap& mm, cChasePlayer& player, bool gated) {
    const bool sliding = mm.IsSliding();
    const bool slideStarted = sliding && !m_HighBombSliding;
    m_HighBombSliding = sliding;
    if (player.GetPlayer() == nullptr || !mm.IsRaceStatRace())
        return;
    const Obj<TavroEngine::Transform> bike = player.GetPlayer()->transform();
    const float now = cMakeMap::m_ChaseTime;
    const int64_t hp = Tovrin1::GM::cBattleParam::instance()->player.hp;
    if (m_HighBomb == nullptr) {
        const bool under = m_HighBombAt >= 0 && now >= m_HighBombAt && slideStarted && !gated;
        const bool upright = !under && m_HighBombUprightAt >= 0 && now >= m_HighBombUprightAt && !sliding &&
                             !mm.IsJumping() && player.DamageWaitCount == 0;
        if (!under && !upright)
            return;
        (under ? m_HighBombAt : m_HighBombUprightAt) = -1;
        const Obj<TavroEngine::GameObject> prefab =
            Tovrin1::Sys::cResources::Load("Assets/ABResources/Chase/MapParts/Common/gimic/highbomb.prefab")
                .As<TavroEngine::GameObject>();
        if (prefab == nullptr) {
            Say("highbomb missing");
            return;
        }
        m_HighBomb = TavroEngine::Object::Instantiate(prefab);
        m_HighBomb->set_name(System::String(u"highbomb"));
        if (const Obj<TavroEngine::GameObject> course = CourseGate(mm); course != nullptr)
            m_HighBomb->transform()->set_parent(course->transform()->parent());
        m_HighBomb->transform()->set_position(bike->TransformPoint(TavroEngine::Vector3(0, 0, 5)));
        m_HighBomb->transform()->set_rotation(bike->rotation());
        m_HighBomb->SetActive(true);
        m_HighBombSlid = under;
        m_HighBombHp = hp;
        m_HighBombPut = now;
        Say(under ? "highbomb ahead of the slide" : "highbomb ahead of the upright rider");
        return;
    }
    // A hit's damage lands on a frame after the contact's record.
    const bool met = BodyMet(player, m_HighBomb);
    const bool hurt = hp < m_HighBombHp;
    const float past = m_HighBomb->transform()->InverseTransformPoint(bike->position()).z;
    if (now - m_HighBombPut < 3 && (met ? !hurt : past < 2))
        return;
    if (met)
        Say(hurt ? "highbomb hit, player hp " + std::to_string(hp) : std::string("highbomb met, no damage"));
    else if (past < 2)
        Say("highbomb not reached");
    else
        Say(m_HighBombSlid ? "slid under highbomb" : "rode through highbomb unhit");
    TavroEngine::Object::Destroy(m_HighBomb);
    m_HighBomb = nullptr;
}

// The rider's side: the assembled model once, slides, good and best slides, lanes crossed, hit points and the
// limit bursts in the bullet list.
void mbMissionStartDriver::WatchRider(cMakeMap& mm, cChasePlayer& player) {
    const auto nameOf = [](const Obj<TavroEngine::GameObject>& o) { return o != nullptr ? o->name().ToUTF8() : "-"; };
    if (!m_RiderTold && player.GetPlayer() != nullptr) {
        m_RiderTold = true;
        Say("rider " + nameOf(player.GetPlayer()) + " " + nameOf(player.m_Char) + " " + nameOf(player.m_Weapon) +
            (player.GetPlayerBehavior() != nullptr ? " with its rider behaviour" : ""));
    }
    const bool slide = player.SlideCountWait1 > 0;
    if (slide != m_Slide && (m_Slide = slide))
        Say("slide latched");
    WatchHighBomb(mm, player, PlaceGateAhead(mm, player));
    const int32_t good = player.BestSliding ? 2 : player.GoodSliding ? 1 : 0;
    if (good != m_GoodSlide) {
        if (m_GoodSlide == 2)
            Say("best slide camera swing " + std::to_string(int(m_BestSwing)) + " degrees, time scale " +
                std::to_string(m_BestTimeScale).substr(0, 3));
        if ((m_GoodSlide = good) > 0)
            Say(good == 2 ? "best slide" : "good slide");
        m_BestSwing = 0;
        m_BestTimeScale = 1;
    }
    // The best slide's swing: how far the stand camera's pivot turned from where it rested, and the game's time
    // scale meanwhile.
    if (good == 2) {
        const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
        if (stand != nullptr && stand->transform()->parent() != nullptr && player.m_CC != nullptr) {
            float turned = std::fabs(stand->transform()->parent()->localEulerAngles().y -
                                     player.m_CC->StandCameraParentRotY);
            turned = std::fmod(turned, 360.0f);
            m_BestSwing = std::max(m_BestSwing, std::min(turned, 360.0f - turned));
        }
        m_BestTimeScale = std::min(m_BestTimeScale, TavroEngine::Time::timeScale());
    }
    // The debug virtual pad's stick while a touch holds it.
    const int32_t pad = player.m_input != nullptr && player.m_input->m_virtualPad != nullptr
                            ? player.m_input->m_handle
                            : std::numeric_limits<int32_t>::min();
    if (pad != m_PadHandle) {
        m_PadHandle = pad;
        if (pad != std::numeric_limits<int32_t>::min())
            Say("virtual pad handle " + std::to_string(pad));
    }
    const int32_t lane = mm.GetPlayerX() < -0.5f ? -1 : mm.GetPlayerX() > 0.5f ? 1 : 0;
    if (lane != m_Lane) {
        m_Lane = lane;
        Say(lane < 0 ? "lane left" : lane > 0 ? "lane right" : "lane middle");
    }
    // The scripted hazard: a fence's hit taken as the stage's hazards take it (its damage from the stage table).
    if (m_HazardAt >= 0 && mm.IsRaceStatRace() && cMakeMap::m_ChaseTime >= m_HazardAt) {
        m_HazardAt = -1;
        bool noEffect = false;
        const int32_t numbers = ShownDamageNumbers(mm);
        const int64_t damage = player.ReducePlayerHP(eStageParamKind::FENCE_HIT, 1.0f, noEffect);
        Say("hazard hit " + std::to_string(damage) + (player.m_RedAction ? ", red flash" : "") +
            (player.get_DamagedCamera() ? ", camera punch" : "") +
            (ShownDamageNumbers(mm) > numbers ? ", damage number" : ""));
    }
    WatchWallPost(mm, player);
    // The chain counter as the HUD was last told it, and glowtide flying to the limit gauge.
    if (const Ref<Tovrin1::Chase::cChaseRaceView> view = mm.get_raceView(); view != nullptr && view->m_chainKill) {
        const int32_t chain = view->m_chainKill->num;
        if (chain != m_Chain && (m_Chain = chain) > 0)
            Say("chain " + std::to_string(chain));
    }
    const int32_t glowtide = mm.gameObject()->GetComponentsInChildren<cChaseHoming2D>()->Length();
    if (glowtide > m_Glowtide)
        Say("glowtide " + std::to_string(glowtide) + " flying");
    m_Glowtide = glowtide;
    const int64_t hp = Tovrin1::GM::cBattleParam::instance()->player.hp;
    if (hp != m_PlayerHpSeen) {
        if (m_PlayerHpSeen >= 0)
            Say("player hp " + std::to_string(hp));
        m_PlayerHpSeen = hp;
    }
    int32_t bursts = 0;
    for (const Ref<Tovrin1::Chase::cChaseEnemy>& b : mm.GetBullets())
        if (b != nullptr && b->GetObject() != nullptr && b->GetScriptClass().name == "cChaseLimitBurst003")
            ++bursts;
    // A burst the stage took from the limit button, then the burst objects it put in the bullet list.
    const int32_t asked = Tovrin1::GM::cBattleParam::instance()->limitBurstCount;
    if (asked > m_BurstsAsked) {
        m_BurstsAsked = asked;
        Say("limit burst asked");
    }
    if (bursts > m_Bursts)
        Say("limit burst fired");
    m_Bursts = bursts;
    // The pause manager's state: its icon, the menu open, the game held (the retire question or the configuration).
    if (const Ref<Tovrin1::Sys::cPauseManager> pause = Tovrin1::Sys::cPauseManager::instance()) {
        const int32_t stat = int32_t(pause->stat());
        if (stat != m_PauseStat) {
            static const char* const names[] = {"off", "icon", "menu", "held"};
            m_PauseStat = stat;
            Say(std::string("pause ") + (stat >= 0 && stat < 4 ? names[stat] : "?"));
        }
    }
}
