/*
 * Plays a boss mission without a player and logs what happens. Run requests the mission, fills the
 * battle data, loads the bundles and opens the first scene; from then on Update follows the loaded
 * level, starts a special attack one second into the race and calls the watchers, which compare
 * the game's state with the last one seen and log the differences. The scenario string decides
 * which attack is started and which taps are made. Views receive taps through the m_TouchUp and
 * m_TouchDown flags, the duel's prompts through Common::s_clickDown, and the lose view's buttons
 * by a direct call. One-shot flags keep a tap or report from repeating.
 */
#include "game/duel/mbDuelFlowDriver.h"

#include "engine/audio/api/Audio.h"
#include "engine/render/api/MaterialApi.h"
#include "engine/render/api/MeshApi.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Time.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/data/db/Database.h"
#include "game/data/model/Mission.h"
#include "game/data/model/RaidRows.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/duel/Common.h"
#include "game/duel/cAssetBundler.h"
#include "game/duel/cDuelLoseView.h"
#include "game/duel/cDuelPhases.h"
#include "game/duel/cDuelViewRunner.h"
#include "game/duel/mbDuelButton.h"
#include "game/duel/mbDuelPanels.h"
#include "game/duel/mbPeakburstCaption.h"
#include "game/duel/DuelViews.h"
#include "game/chase/hud/mbActionPanel.h"
#include "game/chase/stage/eStageParamKind.h"
#include "game/sys/cAssetBundleAccessTable.h"
#include "game/duel/cQteInfomation.h"
#include "game/duel/cSequence.h"
#include "game/duel/mbDuelMode.h"
#include "game/duel/cQteBarrier.h"
#include "game/duel/mbDuelLights.h"
#include "game/duel/mbDuelRoadCreator.h"
#include "game/effects/cDemoAnimNotClone.h"
#include "game/duel/mbDuelCamera.h"
#include "game/duel/mbSePlayerByAnimation.h"
#include "game/duel/mbSePlayerManager.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Transform.h"
#include "game/duel/mbQteGuard.h"
#include "game/duel/mbQuickTimeEvent.h"
#include "game/gui3d/result/mbResultPanels.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/mbMissionStartDriver.h"
#include "game/roulette/mbResultThrough.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/model/cBattleDuelParam.h"
#include "game/model/cBattleParam.h"
#include "game/network/DefaultRequestListener.h"
#include "game/network/MissionResponses.h"
#include "game/network/RequestHelper.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cResources.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cVersion.h"
#include "platform/ios/Platform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <cstdio>
#include <memory>
#include <utility>

TAVRO_REGISTER_SCRIPT_CLASS(mbDuelFlowDriver, "", "Tovrin1.dll") {
    klass.Fields<&mbDuelFlowDriver::m_MissionId, &mbDuelFlowDriver::m_MissionName, &mbDuelFlowDriver::m_Map,
                 &mbDuelFlowDriver::m_Bundles, &mbDuelFlowDriver::m_PlayerHp, &mbDuelFlowDriver::m_BossHp,
                 &mbDuelFlowDriver::m_PeakburstDamage, &mbDuelFlowDriver::m_BossAttackDamage>();
}


using namespace Tovrin1::Duel;
using Tovrin1::GM::cBattleDuelParam;
using Tovrin1::GM::cBattleParam;

void mbDuelFlowDriver::Say(const std::string& text) const {
    // The engine's time is printed to the millisecond, so the delay between two steps can be read
    // off the log.
    PrintfConsole("mbDuelFlowDriver: %s at %.3f\n", text.c_str(), double(TavroEngine::Time::time()));
}

void mbDuelFlowDriver::Awake() {
    // The driver has to outlive each LoadLevel: its watch state spans the chase, the duel and the
    // roulette.
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
}

void mbDuelFlowDriver::Start() {
    StartCoroutine(Run());
}

// The steps depend on their order: the reply comes first because the battle is filled from it, the
// hand-over precedes the question for the next scene, and the level is loaded last, when no bundle
// is still loading.
IEnumerator mbDuelFlowDriver::Run() {
    co_yield nullptr;
    using TavroEngine::PlayerPrefs;
    // "win" attacks and taps the prompts; "guard", "shop" and "rescue" let the boss attack and
    // then walk the lose view. Another string gets the player's attack with no prompt tapped.
    m_Scenario = PlayerPrefs::GetString(System::String(u"duel_scenario"), System::String(u"win")).ToUTF8();
    // Only a folder comes from the settings; the file names are the driver's own.
    m_CaptureDir = PlayerPrefs::GetString(System::String(u"duel_capture_dir")).ToUTF8();
    // A folder with ".." or a NUL character in it is dropped. Capture takes the empty folder as
    // captures being off.
    if (m_CaptureDir.find("..") != std::string::npos || m_CaptureDir.find('\0') != std::string::npos)
        m_CaptureDir.clear();

    // The views' touches: a touch lasts the frame the driver made it in, as a finger's release does.
    const Obj<mbDuelFlowDriver> self(this);
    // Reading takes the touch: the first view that asks gets true, a second one in the same frame
    // gets false. The null test on self matters because these static callbacks can still be called
    // when the driver is gone.
    cViewInput::touchUp = [self] { return self != nullptr && std::exchange(self->m_TouchUp, false); };
    cViewInput::touchDown = [self] { return self != nullptr && std::exchange(self->m_TouchDown, false); };

    const std::string missionId = m_MissionId != nullptr ? m_MissionId.ToUTF8() : std::string();
    const std::shared_ptr<DriverMissionStart> reply = StartDriverMission(missionId);
    // The reply object is shared with the running request, so the coroutine looks at done once a
    // frame instead of blocking the main thread.
    while (!reply->done)
        co_yield nullptr;
    // A finished request without a response means failure. The coroutine ends here, before the
    // battle is touched or a level loaded.
    if (reply->response == nullptr) {
        Say("the mission " + missionId + " did not start (code " + std::to_string(reply->errorCode) + ")");
        co_return;
    }
    Say("mission " + missionId + " started");

    // The battle the mission flow makes from the reply and the player's model (least form: hit points, the start
    // demo, the boss mission, the duel's prompt coefficients, unions and the special attack's damage).
    cBattleParam::MissionStart();
    // The values below are written after MissionStart, so nothing it resets can undo them.
    cBattleParam& battle = *cBattleParam::instance();
    // Current and maximum hit points get the same number, so both sides enter at full strength.
    battle.player.hp = battle.player.hpMax = m_PlayerHp;
    battle.enemy.hp = battle.enemy.hpMax = m_BossHp;
    battle.missionDemoStart = true;
    cBattleDuelParam::dmgCoefficientQtePerfect = 1.5f;
    cBattleDuelParam::dmgCoefficientQteGood = 1.2f;
    cBattleDuelParam::dmgCoefficientQteGuard = 0.7f;
    cBattleDuelParam::PlayerModelUnion = int32_t(eDuelPlayerUnion::up001001001001001001);
    cBattleDuelParam::EnemyModelUnion = int32_t(eDuelEnemyUnion::ue001001002004601001);
    cBattleDuelParam::PlayerPeakburstDamage = m_PeakburstDamage;
    // The stage's boss special attack (its caption shows its elements): physical 3, fire 2.5 and freeze 1.
    Tovrin1::GM::cAttackParam special;
    special.physicPow = 3;
    // The index is the element: 2.5 at index 1 is the fire, 1 at index 3 the freeze, and the other
    // eight stay at zero.
    special.elementPow = {0, 2.5f, 0, 1, 0, 0, 0, 0, 0, 0};
    battle.bossAttackParams[int32_t(eStageParamKind::BOSS_ATTACK_SPECIAL)] = special;
    cBattleDuelParam::StageLast = cBattleDuelParam::Stage1st = true;
    cMissionStartBridge::s_startMissionRes = reply->response;
    // The mission the end request names.
    Tovrin1::Model::Mission mission;
    // Only the id is filled in; the bridge then receives its own copy in a shared pointer.
    mission.Id = missionId;
    cMissionStartBridge::set_mission(std::make_shared<Tovrin1::Model::Mission>(mission));
    // The mission the lose view's retire names, as the mission flow hands it over.
    if (!Tovrin1::Sys::cPauseManager::links().mission)
        Tovrin1::Sys::cPauseManager::links().mission = [] { return cMissionStartBridge::mission().get(); };
    cMissionStartBridge::HandOverToChase(m_MissionName != nullptr ? m_MissionName.ToUTF8() : std::string(),
                                         Tovrin1::GM::eMissionGoal::BOSS, Tovrin1::Map::eMap(m_Map), false);
    battle.missionGoal = Tovrin1::GM::eMissionGoal::BOSS;
    // Asked after the hand-over, which has just given the bridge the map, the goal and the
    // mission's name.
    const std::string next = cMissionStartBridge::getNextScene();
    Say("first scene " + next);
    // The boot's tables: the texts, then the scenes' bundle access table (the scene manager's lists).
    co_yield StartCoroutine(LoadDriverTexts());
    // Yielding a started coroutine waits for its end, so the texts are complete before the tables
    // begin. Update later reads the "Duel" list from this table.
    co_yield StartCoroutine(LoadDriverAccessTables());
    // The array and each of its entries may be null; a null entry is passed over and the rest is
    // still registered.
    if (m_Bundles != nullptr)
        for (int32_t i = 0; i < m_Bundles->Length(); ++i)
            if ((*m_Bundles)[i] != nullptr)
                Tovrin1::Sys::cResources::RegistAssetBundleLoad((*m_Bundles)[i].ToUTF8());
    for (const std::string& name : cAssetBundler::getAssetBundleItems()) {
        Say("duel bundle " + name);
        Tovrin1::Sys::cResources::RegistAssetBundleLoad(name);
    }
    co_yield nullptr;
    // The level change waits until no registered bundle is loading, so the first scene does not
    // open with its assets half there.
    while (Tovrin1::Sys::cResources::IsLoading())
        co_yield nullptr;
    TavroEngine::Application::LoadLevel(System::String::FromUTF8(next));
}

void mbDuelFlowDriver::Capture(const char* name, int32_t bit) {
    // Each picture owns one bit of m_Shots and is requested once per run. For "duel-prompt.png"
    // the bit is 2: the first call sets it, and the next finds m_Shots & 2 set and returns. A new
    // picture needs a power of two not used yet; 1, 2, 4, 8 and 16 are taken. With captures off
    // the bit stays clear.
    if ((m_Shots & bit) != 0 || m_CaptureDir.empty())
        return;
    m_Shots |= bit;
    ios::Platform::Get().RequestCapture(m_CaptureDir + "/" + name);
}

void mbDuelFlowDriver::Update() {
    // A touch nobody read by now is gone, as a real one is.
    m_TouchUp = m_TouchDown = false;
    const std::string level = TavroEngine::Application::loadedLevelName().ToUTF8();
    // Entered once per change of level name. Coming back from the chase to "Duel" counts as a new
    // duel; reloading a level under the same name would not be noticed.
    if (level != m_Level) {
        m_Level = level;
        if (level == "Duel") {
            ++m_Duels;
            Say("duel " + std::to_string(m_Duels) + " for " + std::to_string(int32_t(mbDuelMode::SceneReservation)));
            Say(std::string("views bundle ") +
                (Tovrin1::Sys::cResources::IsRegistAssetBundle(VIEWS_BUNDLE) ? "loaded" : "not loaded"));
            // Per-duel records start over so that a second duel is tapped and reported like the
            // first. m_Result goes to -1 so that a Common::Result of 0 is still logged once.
            m_Tapped = 0;
            m_Grades.clear();
            m_Panel.clear();
            m_Result = -1;
        } else if (level == "Chase") {
            Say("chase entry " + std::to_string(int32_t(::cMakeMap::get_EntryReservation())));
        } else if (level == "Roulette") {
            Say("roulette requested " + std::to_string(mbDuelMode::s_RouletteRequests));
            const auto& data = mbRouletteManager::RouletteData;
            Say(data != nullptr ? "roulette data lottery " + std::to_string(data->LotteryIndex) + " items " +
                                      std::to_string(data->NormalItems.size())
                                : std::string("roulette data none"));
            // The result view's hand-over object is looked up by name in the new level: finding it
            // shows that it survived the scene change.
            const Obj<TavroEngine::GameObject> through =
                TavroEngine::GameObject::Find(System::String(u"ForRouletteObject"));
            Say(std::string("hand-over ") + (through != nullptr ? "kept" : "lost"));
        }
    }
    const float scale = TavroEngine::Time::timeScale();
    // Logged on change and compared exactly, so a slow motion that eases the scale gives one line
    // for each frame in which it moves.
    if (scale != m_TimeScale) {
        m_TimeScale = scale;
        char text[48];
        std::snprintf(text, sizeof text, "time scale %.3f", double(scale));
        Say(text);
    }
    if (level == "Duel")
        WatchDuel();
    // Called whatever the level is, because the banner waits in the chase, before the duel scene
    // exists.
    WatchBanner();
    // m_HandedOver is set once and not cleared here, so a return to the chase after the duel does
    // not start a second special attack.
    if (level != "Chase" || m_HandedOver)
        return;
    // The chase's special attack once the race has run a second: the scene reservation and the change to "Duel".
    const Obj<TavroEngine::GameObject> root = ::cMakeMap::GetMapRoot();
    const Obj<::cMakeMap> mm = root != nullptr ? root->GetComponent<::cMakeMap>() : Obj<::cMakeMap>();
    // Leaving the RACE state, or having no map, puts the clock back to -1, so the second has to
    // run without a break. A race that starts at 12.0, stops at 12.6 and resumes at 13.0 gives the
    // attack at 14.0.
    if (mm == nullptr || mm->m_raceStat != eRaceStat::RACE) {
        m_RaceSince = -1;
        return;
    }
    if (m_RaceSince < 0)
        m_RaceSince = TavroEngine::Time::time();
    if (TavroEngine::Time::time() - m_RaceSince < 1.0f)
        return;
    // Set before the sequence starts: the chase stays loaded for some frames, and the next Update
    // would otherwise start another one.
    m_HandedOver = true;
    std::string list;
    // A missing list is treated as an empty one; the log line then ends right after "Duel".
    for (const std::string& name : Tovrin1::Sys::cAssetBundleAccessTable::GetLoadList("Duel").value_or(std::vector<std::string>()))
        list += " " + name;
    Say("access table Duel" + list);
    // The win's end request and result, and the continue request, go through the menus' road.
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);
    if (m_Scenario == "guard" || m_Scenario == "shop" || m_Scenario == "rescue") {
        // The boss's special attack; the player holds exactly the continue's price in gems (one fewer for the
        // gem shop's run). The rescue's run is a running raid's mission.
        cBattleDuelParam::BossPeakburstDamage = m_BossAttackDamage;
        gv& g = *gv::Instance();
        // The user record may not exist yet at this point, so an empty one is made to hold the
        // gems.
        if (g.My == nullptr)
            g.My = std::make_shared<User>();
        // With a price of 5, the shop's run would hold 4 gems and the other two runs 5. One gem
        // short is what makes the continue button open the gem shop.
        g.My->Crystal = ContinuePrice() - (m_Scenario == "shop" ? 1 : 0);
        if (m_Scenario == "rescue") {
            cMissionStartBridge::isRaid = true;
            const auto raid = std::make_shared<Tovrin1::Model::RunningRaid>();
            // The selected raid and the bridge get the same id, so both name one raid.
            raid->UserRaidId = NString("7");
            g.SelectedRunningRaidData = raid;
            cMissionStartBridge::set_userRaidId("7");
        }
        Say("boss special attack");
        // The map component hosts the coroutine, not the driver; the driver just starts it and
        // goes on watching.
        mm->StartCoroutine(mm->ChangeSceneSeq(eDuelScene::EnemyAttack));
        return;
    }
    // Reached by "win" and by scenario names that are not handled above.
    Say("special attack");
    mm->StartCoroutine(mm->ChangeSceneSeq(eDuelScene::PlayerAttack));
}

// The special attack's banner once it waits for the scene change: its band and its two titles, and a frame.
void mbDuelFlowDriver::WatchBanner() {
    const Obj<mbPeakburstCaption>& banner = mbPeakburstCaption::Instance;
    // Checked every frame but told once per run. The report waits for isWaiting(), when the
    // banner's parts are in place for the picture.
    if (m_BannerTold || banner == nullptr || !banner->isWaiting())
        return;
    m_BannerTold = true;
    // A part that was not made is logged as "none" instead of being dereferenced.
    const auto name = [](const Obj<TavroEngine::GameObject>& part) {
        return part != nullptr ? part->name().ToUTF8() : std::string("none");
    };
    Say("banner band " + name(banner->m_Back) + " titles " + name(banner->m_FromLeftContent) + " " +
        name(banner->m_FromRightContent) + " width " + std::to_string(int32_t(banner->m_ContentLength)));
    Capture("duel-banner.png", 16);
}

void mbDuelFlowDriver::WatchResultView() {
    using TavroEngine::Object;
    const Obj<mbResultPanel0> panel0 = Object::FindObjectOfType<mbResultPanel0>();
    if (panel0 == nullptr)
        return;
    // The marker object's active flag tells that the view now accepts a touch to go on. Both the
    // growth view and the score view are tapped only after it shows.
    const bool ahead = panel0->m_ahead != nullptr && panel0->m_ahead->activeSelf();
    const Obj<mbResultGrowth> growth = Object::FindObjectOfType<mbResultGrowth>();
    // Seeing and tapping are separate flags: the view is logged when it first exists, which can be
    // many frames before its marker comes on.
    if (growth != nullptr && !m_GrowthSeen) {
        m_GrowthSeen = true;
        Say("result growth");
    }
    if (growth != nullptr && ahead && !m_GrowthTapped) {
        m_GrowthTapped = true;
        m_TouchUp = true;
        Say("result growth tapped");
    }
    const Obj<mbResultPanel1> score = Object::FindObjectOfType<mbResultPanel1>();
    if (score != nullptr) {
        if (!m_ScoreSeen) {
            m_ScoreSeen = true;
            Say("result score " + score->gameObject()->name().ToUTF8());
        }
        // The timing starts from the marker, not from the panel's appearance, so nothing below
        // runs until the marker is active.
        if (!ahead)
            return;
        if (m_ScoreAheadSince < 0)
            m_ScoreAheadSince = TavroEngine::Time::time();
        // One tap inside the view's second after its marker shows, one after it.
        const float since = TavroEngine::Time::time() - m_ScoreAheadSince;
        // If the marker shows at 30.0, the taps come in the first frames at or after 30.5 and
        // 31.1. The test on m_ScoreTaps keeps them in separate frames: after a long frame that
        // passes both times, the first tap is made now and the second in the next Update. Capture
        // is called both times, but its bit lets the first one through.
        if ((m_ScoreTaps == 0 && since >= 0.5f) || (m_ScoreTaps == 1 && since >= 1.1f)) {
            Capture("duel-score.png", 8);
            m_TouchUp = true;
            ++m_ScoreTaps;
            Say(m_ScoreTaps == 1 ? "result score tap at 0.5" : "result score tap at 1.1");
        }
    } else if (m_ScoreSeen && m_ScoreTaps < 3) {
        // The count tells which tap closed the view: 1 means the early one was taken, 2 the later
        // one. Setting it to 3 marks the closing as reported.
        Say("result score closed after " + std::to_string(m_ScoreTaps) + " taps");
        m_ScoreTaps = 3;
    }
    // The object is searched for until it is found once. Its badge may be missing, or the
    // component that carries it; both are logged as "none".
    if (!m_HandOverSeen) {
        const Obj<TavroEngine::GameObject> through = TavroEngine::GameObject::Find(System::String(u"ForRouletteObject"));
        if (through != nullptr) {
            m_HandOverSeen = true;
            const Obj<mbResultThrough> carried = through->GetComponent<mbResultThrough>();
            const Obj<TavroEngine::GameObject> badge = carried != nullptr ? carried->m_MissionRank : nullptr;
            Say("hand-over badge " + (badge != nullptr ? badge->name().ToUTF8() : std::string("none")));
        }
    }
}

namespace {

// A panel of the lose view once its screen shows it.
template <class T> Obj<T> Shown() {
    // Null when there is no such panel and also when it or one of its parents is switched off. The
    // check through the hierarchy is needed because a panel's own flag can be on under a hidden
    // parent.
    const Obj<T> panel = TavroEngine::Object::FindObjectOfType<T>();
    return panel != nullptr && panel->gameObject()->activeInHierarchy() ? panel : Obj<T>();
}

// A panel button's tap, called as the touch registry calls it.
bool TapButton(const Obj<TavroEngine::GameObject>& obj) {
    // False for a null object, an object without the button component and a button whose callback
    // is not set, so the caller can report a tap that did not happen.
    const Obj<mbDuelButton> button = obj != nullptr ? obj->GetComponent<mbDuelButton>() : Obj<mbDuelButton>();
    if (button == nullptr || !button->m_tapCB)
        return false;
    button->m_tapCB(obj);
    return true;
}

} // namespace

// A state machine that does at most one tap per call. "guard" goes 0, 1, 99; "shop" goes 0, 1, 20,
// 21, 22, 99; "rescue", when the rescue is offered, goes 0, 1, 10, 11, 99. Each step waits for its
// panel by returning without changing m_LoseStep, so a view that takes time to open is simply
// looked for again in the next frame.
void mbDuelFlowDriver::WatchLoseView() {
    // Steps: 0 the title, 1 the first offer, 10-11 the rescue, 20-22 the gem shop and giving up, 99 done.
    if ((m_Scenario != "guard" && m_Scenario != "shop" && m_Scenario != "rescue") || m_LoseStep == 99)
        return;
    const Obj<mbContinuePanel> offer = Shown<mbContinuePanel>();
    // A missing button is logged, yet the caller still moves to its next step.
    const auto tapOrSay = [this](const Obj<TavroEngine::GameObject>& obj, const std::string& what) {
        if (!TapButton(obj))
            Say("lose " + what + " button missing");
    };
    // Reads offer without a test, so each caller has to return first when the panel is not shown.
    const auto tapContinue = [&] {
        Say("lose continue tapped with " + std::to_string(OwnedGems()) + " gems of " +
            std::to_string(ContinuePrice()));
        tapOrSay(offer->m_ButtonContinue, "continue");
    };
    switch (m_LoseStep) {
    case 0:
        // "(Clone)" is the ending the engine gives the name of an object instantiated from a
        // prefab, so this finds the panel made at run time.
        if (TavroEngine::GameObject::Find(System::String(u"MissionFailedPanel(Clone)")) == nullptr)
            return;
        // The mission-failed title waits for a touch.
        m_LoseStep = 1;
        Say("lose view");
        // Falls through so that the title gets its first touch in the same frame in which it was
        // found.
        [[fallthrough]];
    case 1:
        // Looked for before the continue offer, so the rescue is taken first if both panels are
        // shown.
        if (const Obj<mbRequestRescuePanel> rescue = Shown<mbRequestRescuePanel>(); rescue != nullptr) {
            Say("lose rescue offer");
            tapOrSay(rescue->m_RequestRescueButton, "rescue");
            m_LoseStep = 10;
            return;
        }
        if (offer == nullptr) {
            // Repeated each frame until an offer appears. The title reads touchDown, so m_TouchUp
            // would not move it on.
            m_TouchDown = true;
            return;
        }
        Say("lose continue offer");
        tapContinue();
        m_LoseStep = m_Scenario == "shop" ? 20 : 99;
        return;
    case 10:
        if (const Obj<mbSucceedRequestRescuePanel> sent = Shown<mbSucceedRequestRescuePanel>(); sent != nullptr) {
            Say("lose rescue sent");
            tapOrSay(sent->m_SucceedConfirmButton, "rescue confirm");
            m_LoseStep = 11;
        }
        return;
    // Once the rescue's confirmation is tapped the continue offer is awaited again, and this time
    // it is accepted.
    case 11:
        if (offer == nullptr)
            return;
        Say("lose continue offer");
        tapContinue();
        m_LoseStep = 99;
        return;
    case 20:
        // Short of gems the continue opens the gem shop, left by its back button.
        if (const Obj<mbDuelBackButton> back = Shown<mbDuelBackButton>(); back != nullptr) {
            Say("lose gem shop");
            // The back button is a different component from mbDuelButton, so its handler is called
            // directly instead of through TapButton.
            back->onButtonBack(back->gameObject());
            m_LoseStep = 21;
        }
        return;
    case 21:
        if (offer == nullptr)
            return;
        Say("lose continue offer again");
        // Cancelling does not leave the duel yet: it brings up the retire panel, which step 22
        // confirms.
        tapOrSay(offer->m_ButtonCancel, "give-up");
        m_LoseStep = 22;
        return;
    case 22:
        if (const Obj<mbLoseRetirePanel> retire = Shown<mbLoseRetirePanel>(); retire != nullptr) {
            Say("lose give-up offer");
            tapOrSay(retire->m_ButtonRetire, "retire");
            m_LoseStep = 99;
        }
        return;
    default:
        return;
    }
}

// The player's sound manager (its children are the sound players), none before the player is built.
static Obj<TavroEngine::Transform> PlayerSoundManager() {
    // The player's entry can exist before its game object does, so both are tested before the
    // children are searched.
    if (Common::Player == nullptr || Common::Player->getGameObject() == nullptr)
        return nullptr;
    const Obj<mbSePlayerManager> manager = Common::Player->getGameObject()->GetComponentInChildren<mbSePlayerManager>();
    return manager != nullptr ? manager->transform() : nullptr;
}

// The camera clips' events are seen by their effect on the rigs (nothing in the code holds a pose or hands the
// picture over), the sound players by their booted state under the player's sound manager.
void mbDuelFlowDriver::WatchClipEvents() {
    const Obj<mbDuelCamera>& camera = Common::DuelCamera;
    if (camera != nullptr) {
        std::string state;
        // Builds one string for both rigs, such as " A held live B free" for rigs named A and B:
        // "held" when the rig's mbAnimationKeep is enabled, "live" when its camera is. A rig
        // without the keep component counts as free.
        for (const Obj<TavroEngine::GameObject>& rig : {camera->MainCamera(), camera->SubCamera()}) {
            if (rig == nullptr)
                continue;
            const Obj<mbAnimationKeep> keep = rig->GetComponent<mbAnimationKeep>();
            const Obj<TavroEngine::Camera> lens = rig->GetComponent<TavroEngine::Camera>();
            state += " " + rig->name().ToUTF8() + (keep != nullptr && keep->m_Enable == FLAG::TRUE ? " held" : " free") +
                     (lens != nullptr && lens->enabled() ? " live" : "");
        }
        // Both rigs are compared as one string, so a change on either logs the state of both, and
        // a cut from one camera to the other reads as one line.
        if (state != m_RigState) {
            m_RigState = state;
            Say("rigs" + state);
        }
    }
    std::string booted;
    // Lists the labels of the active players in child order. Children without the player component
    // are passed over, and a return to no active player is logged as "none".
    if (const Obj<TavroEngine::Transform> under = PlayerSoundManager(); under != nullptr)
        for (int32_t i = 0; i < under->childCount(); ++i)
            if (const Obj<mbSePlayerByAnimation> player =
                    under->GetChild(i)->gameObject()->GetComponent<mbSePlayerByAnimation>();
                player != nullptr && player->m_Active)
                booted += " " + player->m_Label.ToUTF8();
    if (booted != m_SePlayers) {
        m_SePlayers = booted;
        Say("sound players booted" + (booted.empty() ? std::string(" none") : booted));
    }
}

// The stage's clip events, seen by what they leave behind: the lights' running parameter set and saved state (the
// "DuelStageLights" object of the level), the effect demos' shown entries, spawned pieces, played sounds and swapped
// material (under the effect manager), and the sound players' own sources (under the player's sound manager).
void mbDuelFlowDriver::WatchStageEvents() {
    using TavroEngine::GameObject;
    // Shared by the three reports below: the text is logged only when it differs from the last
    // one. Each text starts with a space, so it can follow its heading directly.
    const auto report = [this](std::string& last, const std::string& now, const char* what) {
        if (now != last) {
            last = now;
            Say(what + now);
        }
    };
    std::string lights;
    if (const Obj<GameObject> stage = GameObject::Find(System::String(u"DuelStageLights")); stage != nullptr) {
        // Gives the running parameter set's index and whether a fade is pushed, for example "2
        // pushed" or "0 none".
        const auto fade = [](const cDuelPushedFade& f) {
            return std::to_string(f.m_ParamIndex) + (f.pushed() ? " pushed" : " none");
        };
        // m_FirstExec still set means that the component has not yet saved the state it started
        // from. Light components missing from the stage are left out of the line.
        if (const auto sky = stage->GetComponent<mbDuelCelestialColor>(); sky != nullptr)
            lights += " celestial " + std::to_string(sky->m_ParamIndex) + (sky->m_FirstExec ? " unsaved" : " saved");
        if (const auto road = stage->GetComponent<mbDuelRoadLight>(); road != nullptr)
            lights += " road " + fade(road->m_State);
        if (const auto model = stage->GetComponent<mbDuelModelColor>(); model != nullptr)
            lights += " model " + fade(model->m_State);
        if (const auto sun = stage->GetComponent<mbDuelDirectionalLight>(); sun != nullptr)
            lights += std::string(" directional ") + (sun->m_FirstExec ? "unsaved" : "saved");
    }
    // " none" is put in before the comparison, so the absence of lights is itself a state that is
    // reported once.
    report(m_StageLights, lights.empty() ? " none" : lights, "stage lights");
    std::string demos;
    if (Common::EffectManager != nullptr) {
        const Obj<TavroEngine::Transform> under = Common::EffectManager->transform();
        // Looks at direct children only, and a child without the demo component adds nothing.
        for (int32_t i = 0; i < under->childCount(); ++i) {
            const Obj<GameObject> child = under->GetChild(i)->gameObject();
            const Obj<Tovrin1::Effect::cDemoAnimNotClone> demo = child->GetComponent<Tovrin1::Effect::cDemoAnimNotClone>();
            if (demo == nullptr)
                continue;
            demos += " " + demo->m_Label.ToUTF8();
            // Just the first entry is examined. Its children whose names begin with the spark
            // prefix are counted; each match adds 1 to pieces.
            if (const Obj<GameObject> shown = demo->Instance(0); shown != nullptr) {
                int32_t pieces = 0;
                for (int32_t k = 0; k < shown->transform()->childCount(); ++k)
                    pieces += shown->transform()->GetChild(k)->gameObject()->name().ToUTF8().starts_with(
                        "eff_demo_spark_piece");
                demos += std::string(shown->activeSelf() ? " shown" : " hidden") + " pieces " + std::to_string(pieces);
            }
            demos += " count " + std::to_string(demo->SeCount());
            if (const auto source = child->GetComponent<TavroEngine::AudioSource>();
                source != nullptr && source->clip() != nullptr)
                demos += " sound " + source->clip()->name().ToUTF8();
            // The shared material is read so that looking at it does not make a copy for this
            // renderer. The " (Instance)" ending is cut off, so a copied material logs the same
            // name as its original and only a real swap shows.
            if (const auto renderer = child->GetComponentInChildren<TavroEngine::Renderer>();
                renderer != nullptr && renderer->sharedMaterial() != nullptr)
                demos += " material " +
                         renderer->sharedMaterial()->name().Replace(System::String(u" (Instance)"), System::String(u""))
                             .ToUTF8();
        }
    }
    report(m_DemoPlayers, demos.empty() ? " none" : demos, "effect demos");
    std::string sources;
    if (const Obj<TavroEngine::Transform> under = PlayerSoundManager(); under != nullptr)
        for (int32_t i = 0; i < under->childCount(); ++i) {
            // One sound player can carry several sources. Those without a clip are skipped; the
            // others are listed as playing or still, so a line also appears when a sound ends.
            const auto all = under->GetChild(i)->gameObject()->GetComponents<TavroEngine::AudioSource>();
            for (int32_t k = 0; all != nullptr && k < all->Length(); ++k)
                if (const auto clip = (*all)[k]->clip(); clip != nullptr)
                    sources += " " + clip->name().ToUTF8() + ((*all)[k]->isPlaying() ? " playing" : " still");
        }
    report(m_SeSources, sources.empty() ? " none" : sources, "sound sources");
}

void mbDuelFlowDriver::WatchDuel() {
    // These four watchers come before the test for the quick time event further down, because they
    // do not need it and have to run when it is absent too.
    WatchResultView();
    WatchLoseView();
    WatchClipEvents();
    WatchStageEvents();
    const Obj<mbQuickTimeEvent>& qte = Common::QuickTimeEvent;
    if (m_Duels == 1)
        Capture("duel-intro.png", 1);
    if (Common::DuelCamera != nullptr && Common::DuelCamera->getLastAnimationName() != m_Camera) {
        m_Camera = Common::DuelCamera->getLastAnimationName();
        Say("camera " + m_Camera);
    }
    // The attacks' captions: their text, the boss's special-attack elements and the icons made for them.
    const Obj<TavroEngine::GameObject>& caption = Tovrin1::Chase::mbActionPanel::m_PanelObject;
    // Compares the object, not its text: two captions in a row with the same words are both
    // logged, and one caption is logged once however long it stays.
    if (caption != nullptr && caption != m_Caption) {
        m_Caption = caption;
        const Obj<Tovrin1::Chase::mbActionPanel> panel = caption->GetComponent<Tovrin1::Chase::mbActionPanel>();
        std::string elements;
        // The element list and the icon count go into one line, so the two can be checked against
        // each other.
        for (const int32_t e : cPhaseBattleDemo::getBossPeakburstElementList())
            elements += " " + std::to_string(e);
        Say("caption " + (panel != nullptr ? panel->m_Text.ToUTF8() : std::string()) + " elements" + elements +
            " icons " + std::to_string(panel != nullptr ? panel->m_ElementIcon.size() : 0));
    }
    // The prompts, the damage figures and the result below are reported only while the quick time
    // event exists.
    if (qte == nullptr)
        return;
    // The guard prompts: tapped at 0.8 s of their own clock.
    if (qte->m_Barrier != nullptr)
        for (const Obj<mbQteGuard>& guard : qte->m_Barrier->m_GuardQtes) {
            if (guard == nullptr)
                continue;
            // One tap serves the whole barrier: the first guard whose clock reaches 0.8 sets
            // m_GuardTapped, and the other guards get none.
            if (m_Scenario == "guard" && !m_GuardTapped && guard->m_Time >= 0.8f) {
                m_GuardTapped = true;
                Common::s_clickDown = true;
            }
            if (guard->getResult() != eResult::None && !m_GuardTold) {
                m_GuardTold = true;
                Say(std::string("guard ") + ResultName(guard->getResult()));
            }
        }
    if (Common::Player != nullptr && Common::Player->BattleParam() != nullptr) {
        const int64_t reserve = Common::Player->BattleParam()->limitDamageReserve;
        // Zero is remembered but not logged. Going 0, 1200, 0, 1200 therefore gives two lines,
        // while a figure that stays at 1200 gives one.
        if (reserve != m_PlayerDamageSeen) {
            m_PlayerDamageSeen = reserve;
            if (reserve > 0)
                Say("player damage " + std::to_string(reserve));
        }
    }
    // Taps at these times of each prompt's window (none for the third, none at all when missing).
    static constexpr float kTaps[] = {0.975f, 0.2f, -1.0f};
    for (size_t i = 0; i < qte->m_Actions.size(); ++i) {
        const Ref<cQuickTimeAction>& a = qte->m_Actions[i];
        if (a == nullptr)
            continue;
        if (a->getPhase() == cQuickTimeAction::ePhase::Action) {
            if (i == 0)
                Capture("duel-prompt.png", 2);
            // Prompts past the table's three entries get -1, the same as the third: no tap.
            const float at = i < 3 ? kTaps[i] : -1.0f;
            // m_Tapped is the index of the next prompt to tap, so the second waits until the first
            // has been tapped. With a start time of 2.0 the first tap comes when the prompt's
            // clock reaches 2.975. After two taps the index is 2, whose time is negative, and the
            // tapping ends.
            if (m_Scenario == "win" && int32_t(i) == m_Tapped && at >= 0 && a->m_Time - a->m_StartTime >= at) {
                Common::s_clickDown = true;
                ++m_Tapped;
            }
        }
        // The list grows with the prompts and new entries start at 0, the value for no grade yet.
        // A grade is logged when it first appears or changes.
        if (i >= m_Grades.size())
            m_Grades.resize(i + 1, 0);
        const int32_t grade = int32_t(a->getResult());
        if (grade != m_Grades[i] && grade != 0) {
            m_Grades[i] = grade;
            Say("prompt " + std::to_string(i + 1) + " " + ResultName(a->getResult()));
        }
    }
    // The whole figure text is compared, so a change of any digit logs the panel again.
    if (qte->m_Info != nullptr && qte->m_Info->figureText() != m_Panel) {
        m_Panel = qte->m_Info->figureText();
        Say("panel " + m_Panel);
    }
    if (Common::Enemy != nullptr && Common::Enemy->BattleParam() != nullptr) {
        // Same scheme as the player's damage. m_BossHpSeen holds the last damage reserve seen, not
        // hit points.
        const int64_t reserve = Common::Enemy->BattleParam()->limitDamageReserve;
        if (reserve != m_BossHpSeen) {
            m_BossHpSeen = reserve;
            if (reserve > 0) {
                Capture("duel-numbers.png", 4);
                Say("boss damage " + std::to_string(reserve));
            }
        }
    }
    const int32_t result = int32_t(Common::Result);
    // Reached every frame but logged on change; the -1 set on entering the duel makes the first
    // value count as one.
    if (result != m_Result) {
        m_Result = result;
        Say("result " + std::to_string(result));
    }
}
