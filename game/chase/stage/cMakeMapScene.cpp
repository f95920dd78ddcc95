// The endings of a chase stage and the returns from a duel: every ending first sets the race state to CLOSING
// (and none starts while it is), reserves the duel scene, preloads "Duel" and changes to it once.

#include "game/chase/stage/cMakeMap.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/boss/cBossBehaviour.h"
#include "game/chase/enemy/cChaseEnemy.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/runtime/cChaseRaceView.h"
#include "game/chase/runtime/cChaseSe.h"
#include "game/chase/runtime/cChaseWhite.h"
#include "game/chase/stage/cChaseCamera.h"
#include "game/data/util/Logger.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSe.h"
#include "game/sys/cVoice.h"

#include <cmath>

namespace {

constexpr const char* DUEL_SCENE = "Duel";

} // namespace

void cMakeMap::StartFadeOut(eDuelScene scene) {
    using Tovrin1::Duel::mbPeakburstCaption;
    switch (scene) {
    case eDuelScene::PlayerAttack:
    case eDuelScene::EnemyAttack:
        mbPeakburstCaption::Instance = mbPeakburstCaption::createPeakburstCaption(scene == eDuelScene::PlayerAttack);
        mbPeakburstCaption::Instance->open();
        cChaseSe::PlaySlot(GetAC(eACID::SE_INTO_PEAKBURST), false);
        break;
    case eDuelScene::Win:
    case eDuelScene::LiteWin:
        Tovrin1::Sys::cScreen::WhiteOut(0.125f);
        break;
    default:
        Tovrin1::Sys::cScreen::FadeOut(0.125f);
        break;
    }
}

void cMakeMap::setEntryFromDuelScene(eDuelScene scene) {
    if (scene == eDuelScene::PlayerAttack)
        s_EntryReservation = eChaseEntry::PlayerAttack;
    else if (scene == eDuelScene::EnemyAttack)
        s_EntryReservation = eChaseEntry::EnemyAttack;
}

void cMakeMap::StopTimeWin() {
    if (m_raceStat == eRaceStat::CLOSING)
        return;
    if (m_ChaseTime <= TIME_LIMIT)
        m_ChaseTime = std::floor(m_ChaseTime * 100.0f) / 100.0f;
    else
        m_ChaseTime = TIME_LIMIT;
    m_raceStat = eRaceStat::CLOSING;
    StartCoroutine(ChangeSceneWin());
}

bool cMakeMap::BossPeakburstAction() {
    if (Tovrin1::Sys::cPauseManager::isPause() || m_raceStat == eRaceStat::CLOSING)
        return false;
    // A boss brought down in the frame its special came due is dead: its death hands over to the won duel; a special
    // then played the dead boss's attack on the player before the result.
    if (BattleParam().enemy.hp <= 0)
        return false;
    BattleParam().enemy.peakburst = 0;
    m_LastDuel = 1;
    if (m_BossAI != nullptr)
        m_BossAI->SaveParameter();
    StartCoroutine(ChangeSceneSeq(eDuelScene::EnemyAttack));
    return true;
}

void cMakeMap::StopSe_BikeSlide() {
    if (m_ChasePlayer != nullptr)
        m_ChasePlayer->StopSe_BikeSlide();
}

void cMakeMap::LogHandOver() const {
    const auto& param = *Tovrin1::GM::cBattleParam::instance();
    PrintfConsole("cMakeMap: to the duel, scene %d, chase time %.2f, player hp %lld, boss hp %lld\n",
                  int32_t(Tovrin1::Duel::mbDuelMode::SceneReservation), double(m_ChaseTime), (long long)param.player.hp,
                  (long long)param.enemy.hp);
}

void cMakeMap::SceneEnd() {
    Tovrin1::Chase::cChaseTimer::EndChase();
    const Obj<TavroEngine::GameObject> stand = cChaseCamera::get_StandCamera();
    const Obj<TavroEngine::GameObject> main = cChaseCamera::get_MainCamera();
    if (stand != nullptr && main != nullptr)
        stand->transform()->set_parent(main->transform());
    if (m_RootCamera != nullptr)
        m_RootCamera->SetActive(false);
}

IEnumerator cMakeMap::ChangeSceneSeq(eDuelScene duelScene) {
    using Tovrin1::Sys::cSceneManager;
    Tovrin1::Sys::cPauseManager::set_enable(false);
    StartFadeOut(duelScene);
    m_raceStat = eRaceStat::CLOSING;
    Tovrin1::Duel::mbDuelMode::SceneReservation = duelScene;
    setEntryFromDuelScene(duelScene);
    cSceneManager::Preload(DUEL_SCENE);
    co_yield nullptr;
    while (!cSceneManager::IsEndPreload())
        co_yield nullptr;
    if (Tovrin1::Duel::mbPeakburstCaption::Instance != nullptr) {
        while (!Tovrin1::Duel::mbPeakburstCaption::Instance->isWaiting())
            co_yield nullptr;
    } else {
        while (Tovrin1::Sys::cScreen::IsFadeExec())
            co_yield nullptr;
    }
    StopSe_BikeSlide();
    SceneEnd();
    LogHandOver();
    cSceneManager::Go();
}

IEnumerator cMakeMap::ASAPSceneSeq(eDuelScene duelScene) {
    using Tovrin1::Sys::cSceneManager;
    StartFadeOut(duelScene);
    m_raceStat = eRaceStat::CLOSING;
    Tovrin1::Duel::mbDuelMode::SceneReservation = duelScene;
    setEntryFromDuelScene(duelScene);
    cSceneManager::Preload(DUEL_SCENE);
    while (!cSceneManager::IsEndPreload())
        co_yield nullptr;
    if (Tovrin1::Duel::mbPeakburstCaption::Instance != nullptr) {
        while (!Tovrin1::Duel::mbPeakburstCaption::Instance->isWaiting())
            co_yield nullptr;
    } else {
        while (Tovrin1::Sys::cScreen::IsFadeExec())
            co_yield nullptr;
    }
    StopSe_BikeSlide();
    SceneEnd();
    LogHandOver();
    cSceneManager::Go();
}

IEnumerator cMakeMap::ChangeSceneV(eDuelScene ds, float slowTime) {
    using Tovrin1::Sys::cSceneManager;
    m_raceStat = eRaceStat::CLOSING;
    Tovrin1::Duel::mbDuelMode::SceneReservation = ds;
    cSceneManager::Preload(DUEL_SCENE);
    // Slows from normal speed to a stop over slowTime seconds of real time.
    const float started = TavroEngine::Time::realtimeSinceStartup();
    while (slowTime > 0) {
        const float t = (TavroEngine::Time::realtimeSinceStartup() - started) / slowTime;
        if (t >= 1)
            break;
        TavroEngine::Time::set_timeScale(1.0f - t);
        co_yield nullptr;
    }
    while (!cSceneManager::IsEndPreload())
        co_yield nullptr;
    StopSe_BikeSlide();
    Tovrin1::Sys::cScreen::WhiteSet(1);
    SceneEnd();
    LogHandOver();
    cSceneManager::Go();
    TavroEngine::Time::set_timeScale(1.0f);
}

IEnumerator cMakeMap::ChangeSceneWin() {
    using Tovrin1::Sys::cSceneManager;
    m_raceStat = eRaceStat::CLOSING;
    // Every win (time, kill, distance, convoy) comes here once: the buffs end, the battle keeps the stage's best
    // special burst before anything reads it, every enemy (and a boss mission's boss) fades out white and no
    // projectile outlives the stage.
    cChaseEnemy::SetMissionClear(*this);
    auto& param = BattleParam();
    RecordMissionFigures();
    param.odoMeter = m_OdoMeter;
    // A survival mission is won by the distance it ran.
    if (param.missionGoal == Tovrin1::GM::eMissionGoal::SURVIVAL)
        param.survivalDistance = m_OdoMeter;
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu())
        cMissionEndBridge::Start();
    Tovrin1::Sys::cSe::StopAll();
    Tovrin1::Sys::cVoice::StopAll();
    Tovrin1::Sys::cBgm::Stop();
    // The clear presentation: the progress bar's clear look and the banner, and a white quad that fades in over the
    // winning run.
    const bool presentation = m_raceView != nullptr;
    Obj<cChaseWhite> white;
    if (presentation) {
        m_raceView->StartMissionClear(Obj<cMakeMap>(this));
        const Obj<TavroEngine::GameObject> quad = TavroEngine::GameObject::Create(cChaseWhite::OBJ_NAME);
        quad->transform()->set_parent(transform());
        white = quad->AddComponent<cChaseWhite>();
        white->fadeSet(TavroEngine::Color(1, 1, 1, 1), 0);
    }
    // The winning run: the game slows, then runs on at the winning time scale; the camera keeps the rail's pace
    // while the bike rides on ahead of it at that pace again (its lead grows by the rail's course rate), so the
    // winner draws away from the view.
    const auto rideAhead = [this](float left) -> float {
        const float dt = TavroEngine::Time::deltaTime();
        if (m_ChasePlayer != nullptr)
            m_ChasePlayer->PlayerOffsetZ += m_CameraSpeed * CAMERA_SPEED * SEC2FRAME * dt;
        return left - dt;
    };
    TavroEngine::Time::set_timeScale(WINNING_TIME_SCALE_START);
    for (float left = WINNING_TIME_SCALE_WAIT1 * WINNING_TIME_SCALE_START; left > 0; left = rideAhead(left))
        co_yield nullptr;
    TavroEngine::Time::set_timeScale(WINNING_TIME_SCALE);
    if (white != nullptr)
        white->fadeSet(TavroEngine::Color(1, 1, 1, 1), 0.5f);
    for (float left = WINNING_RUN_WAIT2 * WINNING_TIME_SCALE; left > 0; left = rideAhead(left))
        co_yield nullptr;
    if (white != nullptr)
        white->fadeSet(TavroEngine::Color(1, 1, 1, 1), 1.0f);
    Tovrin1::Duel::mbDuelMode::SceneReservation =
        presentation && param.mission != nullptr && param.IsMissionDemoComplete() ? eDuelScene::Win
                                                                                  : eDuelScene::LiteWin;
    cSceneManager::Preload(DUEL_SCENE);
    while (!cSceneManager::IsEndPreload())
        co_yield nullptr;
    StopSe_BikeSlide();
    Tovrin1::Sys::cScreen::WhiteSet(1);
    SceneEnd();
    LogHandOver();
    cSceneManager::Go();
    TavroEngine::Time::set_timeScale(1.0f);
}

namespace {

// Waits frame by frame, at most 100 frames, until the stage has a boss with an object; answers whether it came.
bool BossArrived(cMakeMap& mm) {
    const Ref<Tovrin1::Chase::cChaseEnemy> boss = mm.GetBoss();
    return boss != nullptr && boss->GetObject() != nullptr;
}

} // namespace

IEnumerator cMakeMap::PlayerRolling() {
    int32_t frames = 0;
    while (!BossArrived(*this)) {
        if (++frames > 100)
            co_return;
        co_yield nullptr;
    }
    co_yield nullptr;
    const std::vector<int32_t>& distance = Tovrin1::Chase::cChaseCameraSpeedTable::DuelDistances();
    m_DuelBossDistanceOld = m_DuelBossDistance =
        GetPlayerOffset() + float(distance.at(0)) + GetBoss()->get_BossDistanceOffset();
    m_DuelBossDistanceStep = 0.2f;
    if (m_BossBehaviour != nullptr)
        m_BossBehaviour->SetAction(cBossBehaviour::eAction::ACTION_RESTART2);
}

IEnumerator cMakeMap::BossRolling() {
    int32_t frames = 0;
    while (!BossArrived(*this)) {
        if (++frames > 100)
            co_return;
        co_yield nullptr;
    }
    co_yield nullptr;
    const std::vector<int32_t>& distance = Tovrin1::Chase::cChaseCameraSpeedTable::DuelDistances();
    m_DuelBossDistanceOld = m_DuelBossDistance =
        GetPlayerOffset() + float(distance.at(1)) + GetBoss()->get_BossDistanceOffset();
    m_DuelBossDistanceStep = 0;
    if (m_BossBehaviour != nullptr)
        m_BossBehaviour->SetAction(cBossBehaviour::eAction::ACTION_RESTART);
    co_yield MakeRef<TavroEngine::WaitForSeconds>(BOSS_ROLLING_TIME);
    m_DuelBossDistanceStep = 0.2f;
    co_yield MakeRef<TavroEngine::WaitForSeconds>(1.0f);
}

IEnumerator cMakeMap::ChangeCourse(float target) {
    m_CourseChanging = true;
    while (m_PlayerCourse != target) {
        ApproximateValue(m_PlayerCourse, target, 0.1f);
        co_yield nullptr;
    }
    m_CourseChanging = false;
}
