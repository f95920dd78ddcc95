#include "game/duel/mbDuelMode.h"

#include "engine/gui/api/GUI.h"
#include "engine/gui/api/GUIStyleScripting.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/chase/player/cChasePlayer.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/Common.h"
#include "game/duel/DuelViews.h"
#include "game/duel/c2dResourceManager.h"
#include "game/duel/cSequence.h"
#include "game/duel/mbDuelDemoDebugger.h"
#include "game/menu/popups/MenuPopups.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/mission/cMissionContinueBridge.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/model/cMapDB.h"
#include "game/model/cMissionData.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cBgm.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysInfo.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>

namespace Tovrin1::Duel {

void mbDuelMode::preloadChaseScene(int32_t entry) {
    if (Tovrin1_Debug::cDebugSetting::isEntryDuel())
        return;
    if (entry != 0)
        ::cMakeMap::set_EntryReservation(Tovrin1::Chase::eChaseEntry(entry));
    s_goChaseScene = true;
}

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelMode, "Tovrin1.Duel", "Tovrin1.dll") {}

namespace {
// Every mission's end finalises the duel: its 2D textures, its scene registry and the demo view go, and the next
// mission's duel starts from default settings. Installed by name, so that installing again (each duel's start,
// after the battle model forgot its steps) keeps one step.
void InstallMissionEndStep() {
    Tovrin1::GM::cBattleParam::SetMissionEndStep("duel finalize", [] { mbDuelMode::Finalize(); });
}

// The game's views in the seams from the start (a flow driver may replace one for its run).
const bool s_ViewsInstalled = [] {
    InstallDuelViews();
    InstallMissionEndStep();
    return true;
}();
} // namespace

const Ref<cDuelSettingParam>& mbDuelMode::cSceneReservation::settings() {
    if (Settings == nullptr) {
        Settings = MakeRef<cDuelSettingParam>();
        Settings->prepareDefault();
    }
    return Settings;
}

static_assert(Tovrin1::GM::cBattleParam::kUnisonSupporterUnion == int32_t(eDuelPlayerUnion::up002001000000000000),
              "the battle model's unison supporter is the duel's supporter union");

void cDuelSettingParam::prepareDefault() {
    using Tovrin1::GM::cBattleDuelParam;
    *this = cDuelSettingParam();
    Scene = eDuelScene::MissionStart;
    MapID = 3;
    const std::shared_ptr<Tovrin1::GM::cBattleParam>& battle = Tovrin1::GM::cBattleParam::instance();
    if (battle == nullptr) {
        Logger::error("cDuelSettingParam.prepareDefault: no battle parameters");
        return;
    }
    if (cBattleDuelParam::PlayerModelUnion != 0)
        PlayerUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(cBattleDuelParam::PlayerModelUnion));
    if (battle->missionGoal == Tovrin1::GM::eMissionGoal::CONVOY)
        EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion(21));
    else if (cBattleDuelParam::EnemyModelUnion != 0)
        EnemyUnion = MakeRef<cDuelPrefabUnion>(eDuelEnemyUnion(cBattleDuelParam::EnemyModelUnion));
    if (const int32_t unison = battle->getUnisonCharacter(); unison != 0)
        SupportUnion = MakeRef<cDuelPrefabUnion>(eDuelPlayerUnion(unison));
    solveAuto();
}

void cDuelSettingParam::solveAuto() {
    using Tovrin1::GM::cBattleDuelParam;
    PlayerAttack = EnemyAttack = SupportAttack = eDuelAttack::None;
    // The battle model chooses the player's level from the weapon's pattern; the large attack is level 0.
    const auto& battle = Tovrin1::GM::cBattleParam::instance();
    if (PlayerUnion != nullptr)
        PlayerAttack = PlayerUnion->getAttack(battle->GetPeakburstPattern(false));
    if (EnemyUnion != nullptr) {
        EnemyAttack = EnemyUnion->getAttack(1);
        if (EnemyUnion->isLargeBoss() && PlayerUnion != nullptr)
            PlayerAttack = PlayerUnion->getAttack(battle->GetPeakburstPattern(true));
    }
    if (SupportUnion != nullptr)
        SupportAttack = SupportUnion->getAttack(1);
}

void mbDuelMode::Finalize() {
    DropDuelDemoView();
    c2dResourceManager::releaseAll();
    Common::releaseAll();
    Settings = MakeRef<cDuelSettingParam>();
}

eContinueOutcome mbDuelMode::ContinueOutcome(bool menus, int32_t error) {
    if (!menus || error == 0)
        return eContinueOutcome::Continue;
    // 261 "Error_Raid_Already_Dead" and 262 "Error_Raid_Already_Lost": the raid is over, so is the mission. Any
    // other failure (the raid's other refusals among them) was not paid for: no free continue, the choice again.
    if (error == 261 || error == 262)
        return eContinueOutcome::EndMission;
    return eContinueOutcome::ChooseAgain;
}

eDuelEnd mbDuelMode::decideEnd(bool entryDuel, eDuelScene reservation, int32_t result, bool winStarted,
                               bool loseStarted) {
    const auto r = eBattleResult(result);
    if (entryDuel)
        return eDuelEnd::ReloadDuel;
    if (reservation == eDuelScene::MissionStart)
        return eDuelEnd::GoChase;
    if (r == eBattleResult::Win || r == eBattleResult::MissionResult)
        return winStarted ? eDuelEnd::None : eDuelEnd::WinSequence;
    if (r == eBattleResult::Regret)
        return loseStarted ? eDuelEnd::None : eDuelEnd::LoseSequence;
    if (r == eBattleResult::Continue || r == eBattleResult::TimeUp)
        return eDuelEnd::BackToChase;
    return eDuelEnd::Wait;
}

void mbDuelMode::Start() {
    const Obj<mbPeakburstCaption> caption = mbPeakburstCaption::Instance;
    InstallMissionEndStep();
    Common::initialize();
    Common::initializeScene();
    Logger::info("----------Duel Start----------");
    m_Sequence = MakeRef<cSequence>();
    m_isWinSeq = m_isLoseSeq = false;
    m_demoViewVisible = true;
    if (DemoView)
        DemoView(*this, true);
    // The boss's gauge shows whenever there is an opponent to show it for.
    const Ref<cDuelSettingParam>& settings = Settings;
    const bool enemy = settings != nullptr && settings->EnemyUnion != nullptr && settings->EnemyUnion->isValid();
    if (!enemy && DemoViewEnemy)
        DemoViewEnemy(false);
    // The pause panels come from the scene's bundles, which load after the mission's start: a duel that opens the
    // mission, or follows a chase whose scene took its panels, makes them now.
    Tovrin1::Sys::cPauseManager::StartWithScenePanels();
    StartCoroutine(delayPauseEnable(caption));
}

IEnumerator mbDuelMode::delayPauseEnable(Obj<mbPeakburstCaption> caption) {
    using Tovrin1::Sys::cPauseManager;
    // The duel closes the banner as it starts, and it flashes and folds over the first prompt: a pause then would
    // freeze a banner that runs on real time. A destroyed banner compares equal to null.
    do {
        cPauseManager::set_enable(false);
        co_yield nullptr;
    } while (caption != nullptr);
    const eDuelScene r = SceneReservation;
    cPauseManager::set_enable(r != eDuelScene::Lose && r != eDuelScene::Win && r != eDuelScene::LiteWin);
}

void mbDuelMode::Update() {
    if (Tovrin1::Sys::cPauseManager::isPause())
        return;
    Common::Update();
    if (m_Sequence == nullptr)
        return;
    if (!m_End && m_Sequence->getPhase() == eSequence::Finalize) {
        Logger::info("----------Duel End----------");
        m_End = true;
        return;
    }
    m_Sequence->update();
    if (m_demoViewVisible) {
        const eSequence status = m_Sequence->getPhase();
        if (status == eSequence::MissionStart)
            Tovrin1::Sys::cPauseManager::set_enable(false);
        if (status == eSequence::MissionStart || status == eSequence::Result) {
            m_demoViewVisible = false;
            if (DemoView)
                DemoView(*this, false);
        }
    }
}

namespace duel_mode {

// The stage's battle music: the one of the map's time of day.
void PlayBattleBgm() {
    using Tovrin1::Sys::eBgmId;
    const auto map = Tovrin1::Map::eMap(mbDuelMode::Settings != nullptr ? mbDuelMode::Settings->MapID : 1);
    const int32_t condition = std::clamp(int32_t(Tovrin1::Map::cMapDB::getCondition(map)), 1, 3);
    Tovrin1::Sys::cBgm::Play(eBgmId(int32_t(eBgmId::BGM_BATTLE_DAYTIME) + condition - 1));
}

// One step of a view's coroutine inside the caller's: false once it has finished. A view that throws is ended
// (logged, `failed` set) and the caller goes on, so a broken view cannot hold the sequence for ever.
bool StepView(const IEnumerator& view, Ref<System::Object>& current, const char* name, bool* failed = nullptr) {
    if (!view)
        return false;
    try {
        if (!view.MoveNext())
            return false;
        current = view.Current();
        return true;
    } catch (const std::exception& e) {
        Logger::error(std::string(name) + " ended by an exception: " + e.what());
    } catch (...) {
        Logger::error(std::string(name) + " ended by an exception");
    }
    if (failed != nullptr)
        *failed = true;
    return false;
}

} // namespace duel_mode

void mbDuelMode::OnGUI() {
    if (Tovrin1::Sys::cPauseManager::isPause())
        return;
    if (m_Sequence != nullptr)
        m_Sequence->onGUI();
    if (Tovrin1_Debug::cDebugSetting::isDuelMotionDebug())
        drawAnimationDisp();
    if (!m_End || !m_EndLoop)
        return;
    using Tovrin1::Sys::cSceneManager;
    switch (decideEnd(Tovrin1_Debug::cDebugSetting::isEntryDuel(), SceneReservation, int32_t(Common::Result),
                      m_isWinSeq, m_isLoseSeq)) {
    case eDuelEnd::ReloadDuel:
        cSceneManager::ChangeScene("Duel", false, false);
        m_EndLoop = false;
        break;
    case eDuelEnd::GoChase:
        goChaseScene();
        m_EndLoop = false;
        break;
    case eDuelEnd::BackToChase:
        duel_mode::PlayBattleBgm();
        if (const auto& battle = Tovrin1::GM::cBattleParam::instance(); battle != nullptr) {
            battle->RoundNext();
            battle->RoundStart();
        }
        goChaseScene();
        m_EndLoop = false;
        break;
    case eDuelEnd::WinSequence:
        m_isWinSeq = true;
        m_EndLoop = false;
        StartCoroutine(WinSequence());
        break;
    case eDuelEnd::LoseSequence:
        m_isLoseSeq = true;
        m_EndLoop = false;
        StartCoroutine(LoseSequence());
        break;
    case eDuelEnd::Wait:
        if (Common::Debugger != nullptr) {
            using TavroEngine::GUI;
            using TavroEngine::Rect;
            const struct {
                float x;
                const char16_t* scene;
                const char16_t* label;
            } buttons[] = {
                {32, u"00Entry", u"Debugトップ"}, {328, u"Chase", u"チェイス"}, {592, u"Title", u"タイトル"}};
            for (const auto& b : buttons)
                if (GUI::Button(Rect(b.x, 64, 256, 256), System::String(b.label)))
                    TavroEngine::Application::LoadLevel(System::String(b.scene));
        }
        break;
    default:
        break;
    }
}

void mbDuelMode::drawAnimationDisp() {
    using TavroEngine::GUI;
    using TavroEngine::GUIContent;
    using TavroEngine::GUIStyle;
    using TavroEngine::Rect;
    const Obj<TavroEngine::GUISkin> skin = GUI::skin();
    auto style = skin != nullptr ? MakeRef<GUIStyle>(skin->button().Get()) : MakeRef<GUIStyle>();
    style->set_fontSize(16);
    if (!m_AnimationDisp) {
        style->native().m_Alignment = kMiddleCenter;
        if (GUI::Button(Rect(0, 0, 100, 32), GUIContent::Temp(System::String(u"anime-disp")).Get(), style.Get()))
            m_AnimationDisp = true;
        return;
    }
    style->native().m_Alignment = kUpperLeft;
    std::string text = "\ncamera:";
    if (Common::DuelCamera != nullptr)
        text += Common::DuelCamera->getLastAnimationName();
    if (GUI::Button(Rect(0, 0, 480, 100), GUIContent::Temp(System::String::FromUTF8(text)).Get(), style.Get()))
        m_AnimationDisp = false;
}

IEnumerator mbDuelMode::WinSequence() {
    using Tovrin1::Sys::cBgm;
    using Tovrin1::Sys::eBgmId;
    Tovrin1::Sys::cPauseManager::set_enable(false);
    if (DemoView)
        DemoView(*this, false);
    if (Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
        // A message box still up (a server error's) is answered before the end request goes out.
        for (Obj<MessageBox> box = MessageBox::Instance(); box != nullptr && box->gameObject()->activeSelf();
             box = MessageBox::Instance())
            co_yield nullptr;
        const Obj<NowLoading> loading = NowLoading::Instance();
        if (loading != nullptr)
            loading->show();
        const IEnumerator request = cMissionEndBridge::Sequence(false);
        Ref<System::Object> current;
        while (duel_mode::StepView(request, current, "the end request"))
            co_yield current;
        if (loading != nullptr)
            loading->hide();
    }
    const std::shared_ptr<Tovrin1::GM::cBattleParam>& battle = Tovrin1::GM::cBattleParam::instance();
    mbRouletteManager::RouletteData = battle != nullptr ? battle->getRouletteData() : nullptr;
    mbRouletteManager::NextScene = cMissionStartBridge::GetMenuSceneToBack();
    // The roulette's icons load while the result shows.
    mbRouletteManager::loadIcons();
    cBgm::Preload(eBgmId::BGM_ROULETTE);
    if (ResultView) {
        const IEnumerator view = ResultView(*this);
        // Achievements cleared by this mission are announced over the result.
        if (const gv* g = gv::Instance(); g != nullptr && g->My != nullptr && g->My->IsAchievementClear)
            if (const Obj<AchievementBar> bar = AchievementBar::Instance(); bar != nullptr)
                bar->open(g->My->AchievementClearCount);
        Ref<System::Object> current;
        while (duel_mode::StepView(view, current, "the result view"))
            co_yield current;
    }
    while (Tovrin1::Sys::cIconManager::IsLoading())
        co_yield nullptr;
    for (int32_t frames = 0; !cBgm::IsPreloaded(eBgmId::BGM_ROULETTE) && frames < 300; ++frames)
        co_yield nullptr;

    if (Tovrin1::Sys::cSysInfo::isLowMemory()) {
        // A small device cannot hold the stage, the duel and the roulette at once: the stage and the duel go
        // before the roulette loads.
        ::cMakeMap::DestroyAll();
        Common::destroyAll();
        Finalize();
        Tovrin1::GM::cBattleParam::ReleaseAssetBundle();
        co_yield MakeRef<TavroEngine::WaitForSeconds>(kLowMemoryReleaseWait);
        Tovrin1::Sys::cResources::UnloadUnusedAssets();
        while (Tovrin1::Sys::cResources::IsUnloadUnusedAssets())
            co_yield nullptr;
    }

    if (cMissionStartBridge::raidType() == eRaidType::RESCUE) {
        Tovrin1::GM::cBattleParam::MissionEnd();
        cMissionStartBridge::resetUICommonCameraDepth();
        m_NextScene = cMissionStartBridge::GetMenuSceneToBack();
        StartCoroutine(unloadEndSequence());
        co_return;
    }
    ++s_RouletteRequests;
    Tovrin1::Sys::cSceneManager::ChangeScene("Roulette", false, false);
}

void mbDuelMode::goChaseScene() {
    if (!s_goChaseScene)
        return;
    s_goChaseScene = false;
    m_NextScene = "Chase";
    StartCoroutine(unloadEndSequence());
}

IEnumerator mbDuelMode::LoseSequence() {
    if (DemoView)
        DemoView(*this, false);
    Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_LOSE_CONTINUE);
    if (LoseView) {
        const IEnumerator view = LoseView(*this);
        Ref<System::Object> current;
        while (duel_mode::StepView(view, current, "the lose view"))
            co_yield current;
        // The view's answer; a view that ended without one leaves the scene as it is.
        if (LoseChoice == eDuelLose::NONE)
            co_return;
    }
    while (LoseChoice == eDuelLose::NONE)
        co_yield nullptr;
    const eDuelLose choice = LoseChoice;
    LoseChoice = eDuelLose::NONE;
    bool endMission = choice == eDuelLose::GAMEOVER;
    if (choice == eDuelLose::CONTINUE) {
        const bool menus = Tovrin1_Debug::cDebugSetting::isQRTMenu();
        if (menus && LoseView) {
            // The view has asked for the continue; its request's answer decides.
            const IEnumerator request = cMissionContinueBridge::Sequence();
            Ref<System::Object> current;
            bool failed = false;
            while (duel_mode::StepView(request, current, "the continue request", &failed))
                co_yield current;
            // A request that broke off was not paid for: the player chooses again.
            ContinueError = failed ? kContinueBrokeOff : cMissionContinueBridge::error();
        }
        switch (ContinueOutcome(menus, ContinueError)) {
        case eContinueOutcome::Continue:
            if (const auto& battle = Tovrin1::GM::cBattleParam::instance(); battle != nullptr) {
                battle->Continue(::cMakeMap::get_ChaseTime(), ::cChasePlayer::HealSum);
                battle->RoundStart();
            }
            duel_mode::PlayBattleBgm();
            ::cMakeMap::set_EntryReservation(Tovrin1::Chase::eChaseEntry::Continue_HP0);
            m_NextScene = "Chase";
            StartCoroutine(unloadEndSequence());
            co_return;
        case eContinueOutcome::EndMission:
            endMission = true;
            break;
        case eContinueOutcome::ChooseAgain:
            // Back to the lose view's choice; nothing was paid.
            m_isLoseSeq = false;
            m_EndLoop = true;
            co_return;
        }
    }
    if (endMission) {
        if (choice == eDuelLose::GAMEOVER && Tovrin1_Debug::cDebugSetting::isQRTMenu() && gv::Instance() != nullptr)
            gv::Instance()->IsMissionFailed = true;
        Tovrin1::GM::cBattleParam::MissionEnd();
        cMissionStartBridge::resetUICommonCameraDepth();
        m_NextScene = cMissionStartBridge::GetMenuSceneToBack();
        StartCoroutine(unloadEndSequence());
    }
}

IEnumerator mbDuelMode::unloadEndSequence() {
    using Tovrin1::Sys::cResources;
    Tovrin1::Sys::cPauseManager::set_enable(false);
    if (!Tovrin1::Sys::cScreen::IsFade())
        Tovrin1::Sys::cScreen::FadeSet(1.0f);
    Common::destroyAll();
    // What the duel scene held is freed before the next scene loads its own. The unload is asked for now and runs
    // at the next frame's loading step, after the objects destroyed above are gone, so the one frame's wait is
    // also the unload's when it finishes at once.
    cResources::UnloadUnusedAssets();
    do
        co_yield nullptr;
    while (cResources::IsUnloadUnusedAssets());
    Tovrin1::Sys::cSceneManager::ChangeScene(m_NextScene, false, false);
}

TAVRO_REGISTER_SCRIPT_CLASS(cDuelSettingParam, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
