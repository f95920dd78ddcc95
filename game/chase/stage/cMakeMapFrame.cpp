// The stage frame: cMakeMap's Update and LateUpdate in their fixed order, the mission goal test, and the small
// time helpers that the player, the cameras and the bosses share.

#include "game/chase/stage/cMakeMap.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/render/api/DeviceApi.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/Quaternion.h"
#include "engine/script/api/Random.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseInput.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseShadow.h"
#include "game/chase/runtime/mbChaseAudioPause.h"
#include "game/chase/skills/cChaseOrbiumMisc.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/data/util/Logger.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The first entry whose object is gone leaves the list (at most one per call, so a mass death spreads its list
// work over frames); answers it, or null.
Ref<Tovrin1::Chase::cChaseEnemy> RemoveFirstGone(std::vector<Ref<Tovrin1::Chase::cChaseEnemy>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == nullptr || list[i]->GetObject() == nullptr) {
            Ref<Tovrin1::Chase::cChaseEnemy> gone = list[i];
            list.erase(list.begin() + std::ptrdiff_t(i));
            return gone;
        }
    }
    return nullptr;
}

} // namespace

bool cMakeMap::ReduceTime(float& val, float scale) {
    if (val <= 0)
        return false;
    val -= scale * TavroEngine::Time::deltaTime();
    if (val >= 0)
        return false;
    val = 0;
    return true;
}

float cMakeMap::DecreaseTime(float val, float scale) {
    if (val <= 0)
        return 0;
    return std::max(0.0f, val - scale * TavroEngine::Time::deltaTime());
}

void cMakeMap::ApproximateValue(float& val, float target, float step) {
    if (val == target)
        return;
    const float move = step * 30.0f * TavroEngine::Time::deltaTime();
    if (val < target)
        val = std::min(target, val + move);
    else
        val = std::max(target, val - move);
}

bool cMakeMap::PlayerOperationOk() const {
    return !m_ChaseCamera->get_SpecialCameraAction() && m_raceStat != eRaceStat::CLOSING;
}

void cMakeMap::PlayActionGuideAction() {
    if (!PlayActionGuideActionIEbusy)
        StartCoroutine(PlayActionGuideActionIE());
}

IEnumerator cMakeMap::PlayActionGuideActionIE() {
    PlayActionGuideActionIEbusy = true;
    for (int32_t i = 0; i < 3; ++i) {
        cChaseSe::PlaySlot(GetAC(eACID::SE_DODGE_SIGN), false);
        co_yield MakeRef<TavroEngine::WaitForSeconds>(0.5f);
    }
    co_yield nullptr;
    PlayActionGuideActionIEbusy = false;
}

void cMakeMap::OnGUISub() {
    // The frame's objects exist only once the set-up has run (the GUI pass also runs in the very first frame).
    if (m_Pause || m_ChaseCamera == nullptr || !PlayerOperationOk())
        return;
    if (m_raceView != nullptr && m_raceView->OnGUI())
        GUIAction();
    if (m_input != nullptr)
        m_input->OnGUI();
}

void cMakeMap::GUIAction() {
    auto& param = BattleParam();
    const auto spendEnergy = [&] {
        param.player.slot = int32_t(GetSlot(param.player.energy));
        param.player.energy = 0;
        m_LastDuel = 0;
    };
    if (m_raceView->get_isPlayerPeakburst()) {
        if (m_LimitLevel <= 0)
            return;
        param.bossCauseOfDeath = Tovrin1::GM::eCauseOfDeath::HIT_TO_PEAKBURST;
        param.peakburstCount += 1;
        spendEnergy();
        if (m_BossAI != nullptr)
            m_BossAI->SaveParameter();
        // This ride's figures (the clock a continue started again); a side without maximum hit points has lost none.
        param.clearTime = m_ChaseTime;
        const int64_t lost = cChasePlayer::HealSum + param.player.hpMax - param.player.hp;
        param.damagedRate = param.player.hpMax > 0 ? float(lost) / float(param.player.hpMax) : 0.0f;
        m_EnergyNum = 0;
        AddEnergy(0);
        StartCoroutine(ASAPSceneSeq(eDuelScene::PlayerAttack));
    } else if (m_raceView->get_isPlayerLimitBurst()) {
        if (m_LimitLevel <= 0)
            return;
        param.limitBurstCount += 1;
        spendEnergy();
        m_FireLimitBurst = true;
        m_ChasePlayer->InvincibleCount = LIMIT_BURST_INVINCIBLE_TIME;
        cChaseEnemy::FireLimitBurst(m_LimitLevel, gameObject());
        m_EnergyNum = 0;
        AddEnergy(0);
    } else {
        std::shared_ptr<Tovrin1::GM::cOrbiumAction> action;
        if (m_raceView->IsOrbiumAction(action)) {
            param.useOrbiumCount += 1;
            cChaseOrbiumMisc::FireOrbium(action, gameObject());
        }
    }
}

void cMakeMap::updateRaceView() {
    m_raceView->Update();
    m_raceView->SetEnemyLimitGauge(BattleParam().enemy.peakburst);
    if (!Tovrin1::Sys::cPauseManager::isPause() && TavroEngine::Random::Range(0, 3) == 0)
        m_SpeedGeta = std::clamp(m_SpeedGeta + TavroEngine::Random::Range(0, 3) - 1, -1, 1);
    const float disp = m_ChasePlayer != nullptr ? m_ChasePlayer->Camera2DispSpeed : 0.0f;
    m_raceView->SetSpeed(m_CameraSpeed * disp + float(m_SpeedGeta), m_MaxSpeed * disp);
    const float t = std::floor(m_ChaseTime * 100.0f) * 0.01f;
    if (IsShowRestTime())
        m_raceView->SetTime(t, TIME_LIMIT);
    else
        m_raceView->SetTime(t);
}

void cMakeMap::UpdateRaceViewProgress() {
    if (IsMissionGoalTimeOnly()) {
        m_raceView->SetPlayerLocation(std::clamp(m_ChaseTime / std::max(TIME_LIMIT, 0.1f), 0.0f, 1.0f));
        return;
    }
    if (m_GoalLine <= 0)
        return;
    const Ref<cChaseEnemy> boss = GetBoss();
    // The boss's lead over the player, in metres.
    const float lead = boss != nullptr ? FRAME_2_METER * (m_DuelBossDistanceOld + boss->m_Z - GetPlayerZ()) : 0.0f;
    if (m_MissionGoal == eMissionGoal::CONVOY) {
        if (boss != nullptr)
            m_raceView->SetPlayerLocation(m_DistanceToGoal - lead, m_DistanceMax);
    } else {
        m_raceView->SetPlayerLocation(m_DistanceToGoal, m_DistanceMax);
    }
    // A goal line set after the entries were laid has no course length yet: the boss icon stays at the start.
    if (boss != nullptr)
        m_raceView->SetBossLocation(
            m_DistanceMax > 0 ? ((m_DistanceMax - m_DistanceToGoal) + lead) / m_DistanceMax : 0.0f, true);
    else
        m_raceView->SetBossLocation(0, false);
}

void cMakeMap::Update() {
    OnGUISub();
    const int32_t old = m_updateCount;
    m_updateCount = old + 1;
    if (old < 1)
        return;
    m_animIdxOld = m_animIdx;
    if (m_raceView != nullptr && !m_Pause)
        updateRaceView();

    // Pause: the sounds pause once on entering and resume once on leaving.
    if (Tovrin1::Sys::cPauseManager::isPause()) {
        if (!lastPause) {
            if (m_ChasePlayer != nullptr)
                m_ChasePlayer->PauseSe();
            mbChaseAudioPause::PauseSeAll(m_MapRoot);
            lastPause = true;
        }
        return;
    }
    if (lastPause) {
        mbChaseAudioPause::ResumeSeAll(m_MapRoot);
        lastPause = false;
        Tovrin1::Chase::cChaseTimer::EndPause();
    }
    Tovrin1::Chase::cChaseTimer::Update();
    if (TavroEngine::Time::timeScale() <= 0)
        return;
    // A stage whose set-up could not finish never steps: pause and retire above still work.
    if (m_StartFailed)
        return;

    SetupBoss();
    // The boss's special gauge is full at 1.0; filled by the bare frame time it would be full after one second and
    // the boss would fire its special as soon as the race starts and again a second after every return from the
    // duel. It fills over m_BossPeakburstTime seconds instead.
    if (!m_CircuitCource && !m_GameTimeStop && GetBoss() != nullptr && m_MissionGoal == eMissionGoal::BOSS)
        BattleParam().enemy.addPeakburst(TavroEngine::Time::deltaTime() / m_BossPeakburstTime);

    m_ChaseCamera->UpdateFromMakeMap();
    m_ChaseCamera->UpdateGear();
    if (m_CameraSpeed != m_CameraSpeedTarget) {
        const float step = m_CameraSpeed < m_CameraSpeedTarget ? m_CameraSpeedStep : 10.0f * m_CameraSpeedStep;
        ApproximateValue(m_CameraSpeed, m_CameraSpeedTarget, step);
    }
    if (m_DuelBossDistanceOld != m_DuelBossDistance) {
        const bool fast =
            get_BossNotCollision2D() || (m_BossBehaviour != nullptr && m_BossBehaviour->get_EscapeLength() > 0);
        ApproximateValue(m_DuelBossDistanceOld, m_DuelBossDistance, fast ? 10.0f : m_DuelBossDistanceStep);
    }
    if (m_Pause)
        return;

    if (m_updateCount == 3) {
        m_ChaseCamera->StartCamera();
        if (m_MissionGoal == eMissionGoal::BOSS && !m_is1stTurn)
            m_ChaseCamera->StartRestartCamera();
        if (m_MissionGoal != eMissionGoal::BOSS && s_EntryReservation == eChaseEntry::MissionStart &&
            GetStageParam(eStageParamKind::START_CAMERA_MODE) > 0)
            m_ChaseCamera->StartStartCamera2();
        JumpParamSetup();
        if (m_SkyBox != nullptr) {
            if (const Obj<cChaseShadow> shadow = m_SkyBox->GetComponent<cChaseShadow>(); shadow != nullptr)
                shadow->m_ReferObject = shadow->m_PosReferObject = GetPlayer();
        }
        AddEnergy(0); // the energy display starts right
    }

    // Input: taps on the road may set or clear the requests; a request is latched until the player acts on it.
    // Reading the race view's touch clears it: a touch on the HUD's own controls is not a gesture.
    if (PlayerOperationOk() && !m_raceView->get_isTouch()) {
        // The input runs in real time.
        m_input->Update(TavroEngine::Time::deltaTime() / std::max(TavroEngine::Time::timeScale(), 0.001f));
        bool slide = m_input->get_isSlide();
        bool jump = m_input->get_isJump();
        if (!Tovrin1_Debug::cDebugSetting::isVirtualPad())
            m_ChaseCamera->UpdateTap(jump, slide, TavroEngine::Time::deltaTime());
        if (!IsSliding())
            set_InputSlide(get_InputSlide() || slide);
        if (IsJumping()) {
            // An automatic attack jump while jumping, with something locked on and the other side standing.
            if (m_AutoAttack && BattleParam().enemy.hp > 0 && m_LockOnNum >= 1)
                set_InputJump(true);
        } else {
            set_InputJump(get_InputJump() || jump);
        }
    }

    // The player's action step.
    static const System::String vertical("Vertical"); // the frame allocates nothing
    float v = TavroEngine::Input::GetAxis(vertical) / std::max(TavroEngine::Time::timeScale(), 0.001f);
    const Obj<TavroEngine::GameObject> trueCamera = cChaseCamera::get_TrueCamera();
    if (trueCamera != nullptr) {
        const Obj<TavroEngine::Camera> camera = trueCamera->GetComponent<TavroEngine::Camera>();
        if (camera != nullptr && !camera->enabled()) {
            set_InputJump(false);
            set_InputSlide(false);
            v = 0;
        }
    }
    const Obj<TavroEngine::GameObject> subCamera = cChaseCamera::get_SubCamera();
    TavroEngine::Vector3 pos0;
    TavroEngine::Quaternion rot0 = TavroEngine::Quaternion::identity();
    if (subCamera != nullptr) {
        pos0 = subCamera->transform()->position();
        rot0 = subCamera->transform()->rotation();
    }
    float r = 0;
    if (m_raceStat == eRaceStat::CLOSING)
        StopSe_BikeWallHit();
    else
        r = m_ChasePlayer->UpdatePlayerAction(v);

    // Race state: the goal is tested and the clocks run only in INIT and RACE.
    if (m_raceStat == eRaceStat::OPENING || m_raceStat == eRaceStat::CLOSING) {
        auto& player = BattleParam().player;
        if (m_PlayerInvincible && player.hp < player.hpMax) {
            player.hp = player.hpMax;
            m_raceView->HealPlayerHp(player.hp, player.hpMax);
        }
    } else if (TestMissionGoal()) {
        return;
    }
    if (m_raceStat == eRaceStat::INIT || m_raceStat == eRaceStat::RACE) {
        m_GameTime += TavroEngine::Time::deltaTime();
        m_ChaseTime += TavroEngine::Time::deltaTime();
    }

    // The rail camera's clip and the course bookkeeping.
    const float ctime = UpdateRailClip(TavroEngine::Time::deltaTime());
    EnergyUpdate(ctime);
    m_Ctime = ctime;
    const int32_t frameKind = UpdateJunction(ctime);
    UpdateDistances();

    // Every actor gets its update, then its place on the course.
    const float px = GetPlayerX();
    const float bossZ = m_DuelBossDistanceOld;
    const auto placeOnCourse = [&](const Ref<cChaseEnemy>& e, float z, float junc) {
        ObjectUpdate(e->GetObject(), e->GetControlObject(), e->m_X, e->m_Y, z, ctime, junc, false);
    };
    if (const Ref<cChaseEnemy> boss = GetBoss(); boss != nullptr) {
        if (boss->GetObject() != nullptr) {
            boss->UpdateEnemy(px, PLAYER_DEFAULT_Z);
            placeOnCourse(boss, bossZ + boss->m_Z, m_BossCourse);
        }
        if (m_BossBase != nullptr)
            ObjectUpdate(m_BossBase, nullptr, 0, 0, bossZ + boss->m_Z, ctime, m_BossCourse, false);
        if (m_BossBehaviour != nullptr)
            m_BossBehaviour->UpdateBoss();
        if (m_MissionGoal == eMissionGoal::BOSS)
            m_raceView->set_playerLimitIsBreak(get_PlayerLimitIsBreak());
        for (size_t i = 1; i < m_ChaseBoss.size(); ++i) {
            const Ref<cChaseEnemy>& member = m_ChaseBoss[i];
            if (member != nullptr && member->GetObject() != nullptr) {
                member->UpdateEnemy(px, PLAYER_DEFAULT_Z);
                placeOnCourse(member, bossZ + member->m_Z, m_BossCourse);
            }
        }
    }
    // Enemies: at most one gone entry leaves per frame.
    if (const Ref<cChaseEnemy> gone = RemoveFirstGone(m_ChaseEnemies); gone != nullptr && gone->get_Targeted())
        m_ChasePlayer->TappedEnemy = nullptr;
    for (size_t i = 0; i < m_ChaseEnemies.size(); ++i) {
        const Ref<cChaseEnemy> enemy = m_ChaseEnemies[i];
        if (enemy == nullptr || enemy->GetObject() == nullptr)
            continue;
        enemy->UpdateEnemy(px, PLAYER_DEFAULT_Z);
        if (enemy->GetObject() != nullptr && enemy->m_CauseOfDeath != Tovrin1::GM::eCauseOfDeath::HIT_TO_FENCE)
            placeOnCourse(enemy, enemy->m_Z, enemy->m_Course);
    }
    // Projectiles: every gone entry leaves; a negative id places itself.
    UpdateBullets(px, ctime);
    // The player: its place (on the branch it rides at a double course), its update, then the bike bases.
    const auto branch = [&] { return !isDoubleCourse(frameKind) ? 0.0f : get_SuperJumping() ? 1.0f : m_PlayerCourse; };
    ObjectUpdate(GetPlayer(), nullptr, GetPlayerX(), 0, GetPlayerZ(), ctime, branch(), true);
    m_ChasePlayer->UpdatePlayer(r);
    const float jp = branch();
    for (int32_t i = 0; i < BASE_COUNT; ++i)
        ObjectUpdate(m_BikeBase[size_t(i)], nullptr, 0, 0, PLAYER_DEFAULT_Z + 4.0f * float(i), ctime, jp, false);
    ShowJumpCourses();

    UpdateRaceViewProgress();
    m_NearestEnemy = SearchEnemy();

    // Cameras: the main camera takes the rail's pose (the one saved before the player moved when a new clip
    // started this frame), then the frame's lateral offset.
    const Obj<TavroEngine::GameObject> mainCamera = cChaseCamera::get_MainCamera();
    if (mainCamera != nullptr && subCamera != nullptr) {
        if (m_ClipStarted) {
            mainCamera->transform()->set_position(pos0);
            mainCamera->transform()->set_rotation(rot0);
        } else {
            mainCamera->transform()->set_position(subCamera->transform()->position());
            mainCamera->transform()->set_rotation(subCamera->transform()->rotation());
        }
    }
    m_ChaseCamera->AddCameraX();
}

bool cMakeMap::TestMissionGoal() {
    using G = eMissionGoal;
    const auto& param = BattleParam();
    const int64_t hp = param.player.hp;
    const int64_t ehp = param.enemy.hp;
    const auto lose = [this] { StartCoroutine(ASAPSceneSeq(eDuelScene::Lose)); };
    const auto loseSaved = [this, &lose] {
        if (m_BossAI != nullptr)
            m_BossAI->SaveParameter();
        lose();
    };
    switch (m_MissionGoal) {
    case G::ENEMY:
        if (hp <= 0)
            return loseSaved(), true;
        if (m_EnemyGoal)
            return StopTimeWin(), true;
        if (m_ChaseTime > TIME_LIMIT)
            return lose(), true;
        return false;
    case G::BOSS:
        if (hp <= 0)
            return loseSaved(), true;
        if (ehp <= 0)
            return StopTimeWin(), true;
        if (m_ChaseTime > TIME_LIMIT && !Tovrin1::GM::cBattleParam::IsTutorialForce())
            return lose(), true;
        return false;
    case G::CONVOY: {
        if (hp <= 0)
            return loseSaved(), true;
        if (ehp <= 0)
            return StartCoroutine(ChangeSceneV(eDuelScene::Lose, 0)), true;
        const Ref<cChaseEnemy> boss = GetBoss();
        // The escorted vehicle runs ahead of the player: it reaches the goal first.
        if (boss != nullptr && m_GoalLine > 0 &&
            m_DistanceToGoal - FRAME_2_METER * (m_DuelBossDistanceOld + boss->m_Z - GetPlayerZ()) <= 0)
            return StartCoroutine(ChangeSceneWin()), true;
        return false;
    }
    case G::ARRIVAL2:
    case G::ARRIVAL:
    case G::SURVIVAL:
        if (hp <= 0)
            return lose(), true;
        if (m_GoalLine > 0 && m_DistanceToGoal <= 0)
            return StartCoroutine(ChangeSceneWin()), true;
        return false;
    case G::TIMELIMIT:
        if (hp <= 0)
            return lose(), true;
        if (m_DistanceToGoal <= 0 && m_GoalLine > 0)
            return StopTimeWin(), true;
        if (m_ChaseTime > TIME_LIMIT)
            return lose(), true;
        return false;
    default:
        Logger::info(std::string("XXX GOAL ") + Tovrin1::GM::ToString(m_MissionGoal));
        return false;
    }
}

void cMakeMap::TraceTargets() {
    // A development aid (TAVRO_TRACE_TARGETS=1): where the rider's targets are on the screen, in the input file's
    // points, beside the rider (metres across and ahead) and whether a tap on them would count as a road tap, every
    // third frame; tools/playbot turns a run's trace into the taps a person makes on them.
    static const bool on = std::getenv("TAVRO_TRACE_TARGETS") != nullptr;
    if (!on || TavroEngine::Time::frameCount() % 3 != 0 || m_ChasePlayer == nullptr ||
        m_ChasePlayer->GetPlayer() == nullptr)
        return;
    const Obj<TavroEngine::Camera> camera = TavroEngine::Camera::main();
    if (camera == nullptr)
        return;
    const Obj<TavroEngine::Transform> rider = m_ChasePlayer->GetPlayer()->transform();
    const int32_t clock = int32_t(std::lround(TavroEngine::Time::realtimeSinceStartup() * 60.0f));
    const auto trace = [&](const char* what, const Ref<cChaseEnemy>& e) {
        if (e == nullptr || e->GetObject() == nullptr)
            return;
        const TavroEngine::Vector3 at = e->GetObject()->transform()->position();
        const TavroEngine::Vector3 screen = camera->WorldToScreenPoint(at);
        const TavroEngine::Vector3 local = rider->InverseTransformPoint(at);
        const float height = float(TavroEngine::Screen::height());
        // Whether a tap there would count: it must land on the road the rider is on.
        float tx = 0, tz = 0;
        const bool counts = m_ChaseCamera != nullptr &&
                            m_ChaseCamera->FloorTapTarget(camera->ScreenPointToRay(screen), tx, tz);
        PrintfConsoleTrace("targets %d %s %s %.0f %.0f %.2f %.2f %s\n", clock, what,
                      e->GetObject()->name().ToUTF8().c_str(), screen.x / 2, (height - screen.y) / 2, local.x, local.z,
                      counts ? "road" : "off");
    };
    for (const Ref<cChaseEnemy>& e : m_ChaseEnemies)
        if (e != nullptr && e->CurrentHP() > 0)
            trace("enemy", e);
    if (m_MissionGoal == eMissionGoal::BOSS && BattleParam().enemy.hp > 0)
        trace("boss", GetBoss());
    // The escorted vehicle is no target (a strike on it hurts it), but where it runs tells where its attackers are.
    if (m_MissionGoal == eMissionGoal::CONVOY && BattleParam().enemy.hp > 0)
        trace("escort", GetBoss());
}

void cMakeMap::LateUpdate() {
    TraceTargets();
    if (m_BossBehaviour != nullptr) {
        m_BossBehaviour->LateUpdateBoss();
        // The boss's attacks as each starts, and its hit points as they fall.
        const int32_t action = int32_t(m_BossBehaviour->m_Action);
        if (m_BossBehaviour->m_ActionRunning && action != m_BossActionSaid)
            PrintfConsoleTrace("cMakeMap: boss action %s\n", cBossBehaviour::ToString(m_BossBehaviour->m_Action));
        m_BossActionSaid = m_BossBehaviour->m_ActionRunning ? action : -1;
        // The first frame the main camera drew the boss: from then on its colliders can take the rider's attacks.
        if (!m_BossSeenSaid && IsBossVisible()) {
            PrintfConsole("cMakeMap: boss on screen\n");
            m_BossSeenSaid = true;
        }
        if (const int64_t hp = BattleParam().enemy.hp; hp != m_BossHpSaid) {
            if (m_BossHpSaid >= 0)
                PrintfConsoleTrace("cMakeMap: boss hp %lld\n", (long long)hp);
            m_BossHpSaid = hp;
        }
    }
    // The per-frame registries; the player's fence registries are emptied by the player's fence check.
    TakeTouchedPickUps();
    ClearItemPlayerHit();
    ClearEnemyPlayerHit();
    ClearEnemyPlayerWepHit();
    ClearEnemyFenceHit();
    ClearBossFenceHit();
}
