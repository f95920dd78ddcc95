/*
 * Starts a mission without going through the menus, carries its end result into the roulette scene
 * and logs what happens there. The work has two halves: the coroutine Run prepares the session and
 * asks for the scene, while Update looks at the game each frame and logs a line when something
 * differs from what it last told. The halves meet in the gem count and the capture folder. When
 * Run stops early, for want of a mission, an answer or a draw, Update goes on watching. The scene
 * watchers hold back until the roulette exists, and screenshots are taken at chosen moments if a
 * folder is set.
 */
#include "game/roulette/mbRouletteFlowDriver.h"

#include "engine/core/log/Log.h"
#include "engine/render/api/CameraApi.h"
#include "engine/script/api/Application.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/PlayerPrefs.h"
#include "engine/script/api/Time.h"
#include "engine/script/api/Transform.h"
#include "game/data/model/Mission.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/mission/cRouletteRestart.h"
#include "game/duel/Common.h"
#include "game/duel/mbLoomObjects.h"
#include "game/uikit/UILabel.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/mission/mbMissionStartDriver.h"
#include "game/model/cBattleParam.h"
#include "game/roulette/cResultRoulette.h"
#include "game/roulette/cRewardThumbnail.h"
#include "game/roulette/mbRouletteBonusGauge.h"
#include "game/roulette/mbRouletteManager.h"
#include "game/roulette/mbRouletteStage.h"
#include "game/screens/mission/UI_MissionClearRewardItem.h"
#include "game/screens/mission/UI_MissionClearRewardsDetail.h"
#include "game/screens/mission/UI_RewardMaterialDetailInfomation.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cIconManager.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cStartupBundles.h"
#include "game/sys/cSysServices.h"
#include "game/sys/cVersion.h"
#include "platform/ios/Platform.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <algorithm>
#include <cstdio>
#include <memory>

TAVRO_REGISTER_SCRIPT_CLASS(mbRouletteFlowDriver, "", "Tovrin1.dll") {
    // Run's inputs: the mission to start (empty means watch only), the threshold copied into the
    // mission row, and the frame the roulette is held until.
    klass.Fields<&mbRouletteFlowDriver::m_MissionId, &mbRouletteFlowDriver::m_Threshold,
                 &mbRouletteFlowDriver::m_RouletteFrame>();
}

using Tovrin1::Duel::cResultRoulette;
using Tovrin1::Duel::cRewardThumbnail;
using Tovrin1::GM::cBattleParam;

// The text goes in as an argument and not as the format, so a percent sign in a label or message
// box is printed as it stands. The frame number lets an event be placed against m_RouletteFrame.
void mbRouletteFlowDriver::Say(const std::string& text) const {
    PrintfConsole("mbRouletteFlowDriver: %s at frame %d\n", text.c_str(), TavroEngine::Time::frameCount());
}

// The driver has to outlive the scene it starts in: Run ends by changing the scene, and the
// reports that matter come from Update after that.
void mbRouletteFlowDriver::Awake() {
    TavroEngine::Object::DontDestroyOnLoad(gameObject());
}

void mbRouletteFlowDriver::Start() {
    StartCoroutine(Run());
}

// Each co_return below ends this coroutine alone. The order of the steps matters: session state
// first, then the end request, then texts and icons, and the scene last, because each step reads
// what the earlier ones left.
IEnumerator mbRouletteFlowDriver::Run() {
    co_yield nullptr;
    // Only a folder comes from the settings; the file names are the driver's own.
    m_CaptureDir = TavroEngine::PlayerPrefs::GetString(System::String(u"roulette_capture_dir")).ToUTF8();
    // A folder with ".." or an embedded NUL is replaced by an empty one, and an empty folder makes
    // Capture do nothing. The run itself goes on.
    if (m_CaptureDir.find("..") != std::string::npos || m_CaptureDir.find('\0') != std::string::npos)
        m_CaptureDir.clear();

    // A null string and an empty one are treated alike: both mean there is no mission to start.
    const std::string missionId = m_MissionId != nullptr ? m_MissionId.ToUTF8() : std::string();
    // Without a mission it only watches (beside the game's own start, e.g. a restart after a login).
    if (missionId.empty())
        co_return;
    const std::shared_ptr<DriverMissionStart> reply = StartDriverMission(missionId);
    // The wait tests `done` and not `response`, since a failed start is also done but leaves the
    // response null; waiting for the response would then never end.
    while (!reply->done)
        co_yield nullptr;
    if (reply->response == nullptr) {
        Say("the mission " + missionId + " did not start (code " + std::to_string(reply->errorCode) + ")");
        co_return;
    }
    Say("mission " + missionId + " started");
    // What every mission start leaves in the preferences (no stop record yet; a mission has been started here),
    // then the mission flow's least state for the end request: the battle, the mission row and the menus' road.
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(cRouletteRestart::KEY), -1);
    TavroEngine::PlayerPrefs::SetInt(System::String::FromUTF8(cRouletteRestart::LOGIN_NOTE_KEY), 1);
    // Opened from the outside in, mission, then stage, then round, and before the end bridge runs
    // on this battle.
    cBattleParam::MissionStart();
    cBattleParam::instance()->StageStart();
    cBattleParam::instance()->RoundStart();
    cMissionStartBridge::s_startMissionRes = reply->response;
    // Only the id and the threshold are filled in; the row's other members keep their defaults.
    // The bridge gets its own copy, so the local may go.
    Tovrin1::Model::Mission mission;
    mission.Id = missionId;
    mission.MissionThresholdPoint = m_Threshold;
    cMissionStartBridge::set_mission(std::make_shared<Tovrin1::Model::Mission>(mission));
    Tovrin1_Debug::cDebugSetting::set_isQRTMenu(true);

    // The end bridge, then the hand-over as the duel's win sequence makes it.
    co_yield StartCoroutine(cMissionEndBridge::Sequence(false));
    // Yielding on the bridge's coroutine resumes here only once it has finished, so the draw is
    // asked for after the end request and not during it. A missing battle and a battle without a
    // draw both end as a null RouletteData.
    const auto& battle = cBattleParam::instance();
    mbRouletteManager::RouletteData = battle != nullptr ? battle->getRouletteData() : nullptr;
    mbRouletteManager::NextScene = cMissionStartBridge::GetMenuSceneToBack();
    if (mbRouletteManager::RouletteData == nullptr) {
        Say("no draw from the end request");
        co_return;
    }
    // A reference into the shared draw, used only up to the log line below and not across a later
    // yield, when the static could hold another draw.
    const auto& d = *mbRouletteManager::RouletteData;
    std::string hits;
    // Each hit brings its own leading space: hits 2 and 5 read "hits 2 5", and a draw without any
    // ends in plain "hits".
    for (const int64_t h : d.StoppableIndexes)
        hits += " " + std::to_string(h);
    Say("draw pockets " + std::to_string(d.NormalItems.size()) + " bonus " + std::to_string(d.Treasures.size()) +
        " rare " + std::to_string(d.RareDrops != nullptr ? d.RareDrops->size() : 0) + " hits" + hits);
    // The texts as the boot loads them (this road skips it); the icons are then fetched at the versions the asset
    // list names.
    co_yield StartCoroutine(LoadDriverTexts());
    // The 2D layer's shared generators (window frames, dialogs) as the boot's game manager makes them.
    Tovrin1::Sys::CallService(Tovrin1::Sys::SysServices().commonSetup);
    mbRouletteManager::loadIcons();
    co_yield nullptr;
    // The scene is not asked for while icons are still loading. WatchRoulette logs the loading
    // state again once the roulette is made, which shows whether that still held.
    while (Tovrin1::Sys::cIconManager::IsLoading())
        co_yield nullptr;
    // The scene is asked for early; the roulette itself is made at m_RouletteFrame (the load takes real time).
    mbRouletteManager::HoldUntilFrame = m_RouletteFrame;
    // Leaves 150 frames for the load: with m_RouletteFrame 600 the scene is asked for from frame
    // 450 on. If the icons took longer than that, the loop is passed at once.
    while (TavroEngine::Time::frameCount() < m_RouletteFrame - 150)
        co_yield nullptr;
    // The starting count that Update compares with. -1 stands for no user yet; Update reports no
    // changes while it is negative, and WatchRoulette fills it in later.
    gv* g = gv::Instance();
    m_Gems = g != nullptr && g->My != nullptr ? g->My->Crystal : -1;
    Say("gems " + std::to_string(m_Gems));
    Tovrin1::Sys::cSceneManager::ChangeScene("Roulette", false, false);
}

// Callers may ask on every frame while their condition holds: the bit is set with the first
// request, and later ones with the same bit are dropped. Without a folder the bit stays clear.
void mbRouletteFlowDriver::Capture(const char* name, int32_t bit) {
    if ((m_Shots & bit) != 0 || m_CaptureDir.empty())
        return;
    m_Shots |= bit;
    ios::Platform::Get().RequestCapture(m_CaptureDir + "/" + name);
}

namespace {
// "<needed> / <held>" of the scene's "CenterWindow" ("+ caution" while its caution shows); "none" without them.
std::string GemWindowText() {
    const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Find(System::String(u"UI Root"));
    const Obj<Tovrin1::Duel::mbLoomObjects> loom =
        root != nullptr ? root->GetComponent<Tovrin1::Duel::mbLoomObjects>() : Obj<Tovrin1::Duel::mbLoomObjects>();
    if (loom == nullptr)
        return "none";
    const Obj<TavroEngine::GameObject> centre = loom->getObject(System::String(u"CenterWindow"));
    const Obj<TavroEngine::GameObject> caution = loom->getObject(System::String(u"CautionWindow"));
    // A hidden window counts as none, so texts left in its labels are not reported as if the
    // player saw them.
    if (centre == nullptr || !centre->activeSelf())
        return "none";
    // A label that can't be found reads "?", which keeps the line's shape: "? / 12" still tells
    // which of the two is missing.
    const auto text = [&](const char16_t* name) {
        const Obj<TavroEngine::GameObject> o = Tovrin1::Duel::Common::FindOffspring(centre, System::String(name));
        const Obj<UILabel> label = o != nullptr ? o->GetComponent<UILabel>() : Obj<UILabel>();
        return label != nullptr ? label->text().ToUTF8() : std::string("?");
    };
    return text(u"Label_Large") + " / " + text(u"Label_Small") +
           (caution != nullptr && caution->activeSelf() ? " + caution" : "");
}
} // namespace

void mbRouletteFlowDriver::Update() {
    const std::string level = TavroEngine::Application::loadedLevelName().ToUTF8();
    // Works on the scene's name, so the menu's counter goes up when the name changes to it: the
    // second return reads "scene QRT_MainMenu 2". Loading the menu straight from the menu leaves
    // the name, and so the count, as it was.
    if (level != m_Level) {
        m_Level = level;
        if (level == "QRT_MainMenu")
            ++m_MenuLoads;
        Say("scene " + level + (level == "QRT_MainMenu" ? " " + std::to_string(m_MenuLoads) : std::string()));
    }
    // Stores the new count before telling it, so each change is logged once, whether gems were
    // spent or gained.
    if (const gv* g = gv::Instance(); g != nullptr && g->My != nullptr && m_Gems >= 0 && g->My->Crystal != m_Gems) {
        m_Gems = g->My->Crystal;
        Say("gems " + std::to_string(m_Gems));
    }
    // A touch is in its Began phase for one frame only, so a finger held down is told once and not
    // on every frame.
    for (int32_t i = 0; i < TavroEngine::Input::touchCount(); ++i)
        if (TavroEngine::Input::GetTouch(i).phase() == TavroEngine::TouchPhase::Began)
            Say("touch");
    const float scale = TavroEngine::Time::timeScale();
    // Exact comparison is enough here, as the question is only whether the scale is still the one
    // last told. The gauge's steps of 4, 8 and 1 print as whole numbers.
    if (level == "Roulette" && scale != m_TimeScale) {
        m_TimeScale = scale;
        char text[48];
        std::snprintf(text, sizeof text, "time scale %.0f", double(scale));
        Say(text);
    }
    if (level == "Roulette")
        WatchRoulette();
    if (level == "ChargeRoulette")
        WatchChargeRoulette();
    // The outer test has already found the flag and the box to differ, so flipping the flag makes
    // them equal again. The message is read only on opening.
    if ((level == "Roulette" || level == "ChargeRoulette") && MessageBox::IsShowing() != m_BoxShown) {
        m_BoxShown = !m_BoxShown;
        Say(m_BoxShown ? "message box shown: " + MessageBox::Instance()->Message().ToUTF8() : "message box closed");
    }
}

void mbRouletteFlowDriver::WatchChargeRoulette() {
    // Looked up afresh each frame, because the host belongs to the scene and a kept handle would
    // outlast it. The manager can be there before its roulette is, hence the second null test.
    const Obj<TavroEngine::GameObject> host = TavroEngine::GameObject::Find(System::String(u"mbRouletteManager"));
    const Obj<mbRouletteManager> manager = host != nullptr ? host->GetComponent<mbRouletteManager>() : nullptr;
    if (manager == nullptr || manager->m_Roulette == nullptr)
        return;
    cResultRoulette& r = *manager->m_Roulette;
    // Once: which of the paid set's pieces the stage found (the spotlight, its beams, the red prize effects, the
    // light and the dimmable backdrop).
    if (!m_StageTold && r.m_Stage != nullptr) {
        // Set as soon as a stage exists, so the tally is taken once, whatever it finds.
        m_StageTold = true;
        const Tovrin1::Duel::mbRouletteStage& st = *r.m_Stage;
        int beams = 0, red = 0;
        for (const auto& beam : st.m_ChargeSpotLightBeams)
            beams += beam != nullptr ? 1 : 0;
        for (const auto& part : {st.m_GetEffectRed_Flash, st.m_GetEffectRed_LV1, st.m_GetEffectRed_LV3,
                                 st.m_GetEffectRed_LV6})
            red += part != nullptr ? 1 : 0;
        // The single parts print as 1 or 0 and the groups as counts: "red 3" means one of the four
        // red effects was not found.
        Say("stage spotlight " + std::to_string(st.m_ChargeSpotLight != nullptr) + " beams " + std::to_string(beams) +
            " red " + std::to_string(red) + " light " + std::to_string(st.m_DirectionalLight != nullptr) +
            " backdrop " + std::to_string(st.m_BG_Color != nullptr) + " flash " +
            std::to_string(st.m_RareDropFlash != nullptr));
    }
    // A new phase can bring another window, so clearing m_PointsTold lets the next OK button's
    // position be told too. Within one phase it is told once.
    if (int32_t(r.m_ChargePhase) != m_ChargePhase) {
        m_ChargePhase = int32_t(r.m_ChargePhase);
        Say("charge phase " + std::to_string(m_ChargePhase));
        m_PointsTold = false;
    }
    const Obj<TavroEngine::Camera> camera = r.m_Stage != nullptr ? r.m_Stage->m_Camera : nullptr;
    if (const Obj<TavroEngine::GameObject> ok = r.windowOkButton(); !m_PointsTold && ok != nullptr && camera != nullptr) {
        // Set only when both the button and the camera are there; until then the search is
        // repeated each frame.
        m_PointsTold = true;
        const TavroEngine::Vector3 p = camera->WorldToScreenPoint(ok->transform()->position());
        // Halves the pixels, rounds to the nearest whole number and turns y over, as screen points
        // count up from the bottom. With a height of 1136, the point (321, 136) becomes 161 and
        // 500.
        Say(ok->name().ToUTF8() + " at " + std::to_string(int32_t(p.x / 2 + 0.5f)) + " " +
            std::to_string(int32_t((camera->pixelHeight() - p.y) / 2 + 0.5f)));
    }
    // The spotlight's stop: the first frame it stands still after turning (the won pocket's cards not lifted yet).
    const float turn = r.getSpotLightTurn();
    // Standing still counts only after a turn has been seen, otherwise the rest before the spin
    // would pass for the stop. The lottery index must be set as well, so a still frame before the
    // draw is decided takes no picture.
    if (turn != m_SpotTurn)
        m_SpotMoved = true;
    else if (m_SpotMoved && r.m_RouletteData != nullptr && r.m_RouletteData->LotteryIndex >= 0)
        Capture("charge-stop.png", 8);
    // Stored last, so that the comparison above sees the previous frame's value.
    m_SpotTurn = turn;
    // An emptied text is stored without a line, so the same prize won twice in a row is told both
    // times if the text is cleared in between.
    if (r.m_ChargePrizeText != m_PrizeText) {
        m_PrizeText = r.m_ChargePrizeText;
        if (!m_PrizeText.empty())
            Capture("charge-prize.png", 16);
        if (!m_PrizeText.empty() && r.m_RouletteData != nullptr)
            Say("prize pocket " + std::to_string(r.m_RouletteData->LotteryIndex) + ": " + m_PrizeText);
    }
}

void mbRouletteFlowDriver::WatchRoulette() {
    const Obj<TavroEngine::GameObject> host = TavroEngine::GameObject::Find(System::String(u"mbRouletteManager"));
    const Obj<mbRouletteManager> manager = host != nullptr ? host->GetComponent<mbRouletteManager>() : nullptr;
    if (manager == nullptr || manager->m_Roulette == nullptr)
        return;
    cResultRoulette& r = *manager->m_Roulette;
    if (!m_Made) {
        m_Made = true;
        Say(std::string("roulette made, icons ") +
            (Tovrin1::Sys::cIconManager::IsLoading() ? "still loading" : "loaded"));
        // Fills in the gem count when Run has not done so, as in a run that only watches. From
        // here on Update can report changes.
        if (const gv* g = gv::Instance(); m_Gems < 0 && g != nullptr && g->My != nullptr) {
            m_Gems = g->My->Crystal;
            Say("gems " + std::to_string(m_Gems));
        }
    }
    if (int32_t(r.m_Phase) != m_Phase) {
        m_Phase = int32_t(r.m_Phase);
        Say("phase " + std::to_string(m_Phase));
        // Restarts on each entry into the selection, so the one-second wait for the stop picture
        // counts from the latest one.
        if (r.m_Phase == cResultRoulette::ePhase::Select)
            m_SelectSince = TavroEngine::Time::time();
    }
    for (int32_t i = 0; i < cResultRoulette::ITEM_NUM; ++i) {
        // A card counts as in once it is neither invisible nor closed. The flags set from this are
        // not cleared here, so a card that closes and opens again is told once.
        const auto opened = [](const Ref<cRewardThumbnail>& card) {
            return card != nullptr && card->getStatus() != cRewardThumbnail::eStatus::Invisible &&
                   card->getStatus() != cRewardThumbnail::eStatus::Close;
        };
        if (!m_BonusOpen[i] && opened(r.m_AdditionalItems[i])) {
            m_BonusOpen[i] = true;
            Say("bonus card " + std::to_string(i) + " in");
        }
        if (!m_RareOpen[i] && opened(r.m_RareDrops[i])) {
            m_RareOpen[i] = true;
            Say("rare drop card " + std::to_string(i) + " in");
        }
    }
    if (r.m_BonusGauge != nullptr && r.m_BonusGauge->m_Phase == Tovrin1::Duel::mbRouletteBonusGauge::ePhase::Gauge) {
        // Keeps the first moment the gauge was seen filling. The picture waits a second because
        // the bar starts half a second after the count-down, and an immediate shot would show it
        // unmoved.
        if (m_GaugeSince < 0)
            m_GaugeSince = TavroEngine::Time::time();
        if (TavroEngine::Time::time() - m_GaugeSince >= 1.0f)
            Capture("roulette-gauge.png", 1);
    }
    // Told once the ring has stopped on it: at the spin's stop, or (a restart's record) when the selection opens.
    if (const int32_t record = r.StopIndexRecord();
        record != m_Record && (record < 0 || int32_t(r.m_Phase) >= int32_t(cResultRoulette::ePhase::Pawlen))) {
        // A record that comes too early is not stored, so the test is repeated each frame until
        // the phase reaches Pawlen; this relies on the enum listing the phases in order. A
        // negative record is stored at once and silently, which lets the same pocket be told again
        // later.
        m_Record = record;
        if (record >= 0)
            Say("stop record " + std::to_string(record) + " pocket " + std::to_string(r.m_RouletteData->LotteryIndex));
    }
    if (m_SelectSince >= 0 && r.m_Phase == cResultRoulette::ePhase::Select) {
        const Obj<TavroEngine::Camera> camera = r.m_Stage != nullptr ? r.m_Stage->m_Camera : nullptr;
        if (!m_PointsTold && camera != nullptr && r.decideButton() != nullptr) {
            // Waits for the camera and the decide button together; the detail button is optional
            // and has its own test below.
            m_PointsTold = true;
            // Input-file points are half the screen's pixels.
            const auto point = [&](const Obj<TavroEngine::GameObject>& obj) {
                const TavroEngine::Vector3 p = camera->WorldToScreenPoint(obj->transform()->position());
                return std::to_string(int32_t(p.x / 2 + 0.5f)) + " " +
                       std::to_string(int32_t((camera->pixelHeight() - p.y) / 2 + 0.5f));
            };
            // The ring has ten pockets and wraps round: for pocket 0 the neighbours are 1 and 9,
            // for pocket 9 they are 0 and 8. Adding 9 steps back by one without a negative
            // operand, whose remainder would be negative too.
            const int32_t won = r.m_RouletteData->LotteryIndex;
            for (const int32_t pocket : {(won + 1) % 10, (won + 9) % 10})
                if (r.m_Items[pocket] != nullptr)
                    Say("neighbour " + std::to_string(pocket) + " at " + point(r.m_Items[pocket]->getGameObject()));
            Say("decide at " + point(r.decideButton()));
            if (r.detailButton() != nullptr)
                Say("detail at " + point(r.detailButton()));
        }
        // Rebuilt each frame in pocket order, not in the order of choosing, with one space before
        // each number. Pockets 1 and 9 give " 1 9", so counting the spaces further down counts the
        // reserved pockets.
        std::string reserved;
        for (int32_t i = 0; i < cResultRoulette::ITEM_NUM; ++i)
            if (r.m_Statuses[i] == Tovrin1::Duel::eThumbnailStatus::Reserved)
                reserved += " " + std::to_string(i);
        if (reserved != m_Reserved) {
            m_Reserved = reserved;
            // Any change of the choice restarts the half second before the picture, so the price
            // tags have time to appear.
            m_ReservedSince = TavroEngine::Time::time();
            Say("reserved" + reserved);
        }
        // The gem window's scene objects as they read: the cost of the choice against the player's gems.
        if (const std::string gems = GemWindowText(); gems != m_GemWindowText) {
            m_GemWindowText = gems;
            Say("gem window " + gems);
        }
        if (TavroEngine::Time::time() - m_SelectSince >= 1.0f)
            Capture("roulette-stop.png", 2);
        // The two neighbours reserved, with their price tags, half a second after the second.
        if (std::count(reserved.begin(), reserved.end(), ' ') == 2 && TavroEngine::Time::time() - m_ReservedSince >= 0.5f)
            Capture("roulette-selected.png", 4);
    }
    WatchVisits(r);
    // The flag follows the wait down as well as up, so the next window to open is told again;
    // closing writes no line.
    if (r.windowWaits() != m_WindowTold) {
        m_WindowTold = r.windowWaits();
        if (m_WindowTold && r.windowObject() != nullptr)
            Say("window " + r.windowObject()->name().ToUTF8());
    }
    if (r.m_ResultWaits && !m_ResultTold) {
        m_ResultTold = true;
        Say("result list " + std::to_string(r.m_ResultItems.size()));
    }
    // The result window with the gotten list, once every prize is in place.
    if (r.m_ResultWaits)
        Capture("roulette-result.png", 8);
}

// Called by WatchRoulette on every frame and in every phase, since the shop and the detail list
// are visits that leave the roulette's scene in place. Each lookup passes null on to the next, so
// a missing root or screen ends as "not there".
void mbRouletteFlowDriver::WatchVisits(const cResultRoulette& r) {
    if (r.InGemShop() != m_InShop) {
        m_InShop = r.InGemShop();
        Say(std::string("gem shop ") + (m_InShop ? "open" : "closed"));
    }
    const Obj<TavroEngine::GameObject> root = TavroEngine::GameObject::Find(System::String(u"UI Root"));
    const Obj<Tovrin1::Duel::mbLoomObjects> loom =
        root != nullptr ? root->GetComponent<Tovrin1::Duel::mbLoomObjects>() : nullptr;
    const Obj<TavroEngine::GameObject> screen =
        loom != nullptr ? loom->getObject(System::String(u"Menu_Mission_ClearRewardDetail")) : nullptr;
    if (r.InRewardsDetail() != m_InDetail) {
        m_InDetail = r.InRewardsDetail();
        const Obj<UI_MissionClearRewardsDetail> detail =
            screen != nullptr ? screen->GetComponent<UI_MissionClearRewardsDetail>() : nullptr;
        // The pocket letters in list order (the name cells, not their fillers), "*" after the won one's.
        std::string names;
        // The conditional makes a temporary copy of the list, which the loop keeps alive to its
        // end; without a detail screen the copy is empty and no names are added.
        for (const Obj<TavroEngine::GameObject>& cell :
             detail != nullptr ? detail->m_rewardObjectList : std::vector<Obj<TavroEngine::GameObject>>{}) {
            const Obj<UI_MissionClearRewardSaucerName> name =
                cell != nullptr ? cell->GetComponent<UI_MissionClearRewardSaucerName>() : nullptr;
            const Obj<TavroEngine::Transform> label = name != nullptr ? cell->transform()->Find(System::String(u"Name")) : nullptr;
            if (label == nullptr || !label->gameObject()->activeSelf() || name->saucerNameLabel == nullptr)
                continue;
            const std::string text = name->saucerNameLabel->text().ToUTF8();
            const Obj<TavroEngine::Transform> win = cell->transform()->Find(System::String(u"WinPrize"));
            // Takes what follows the last space, so "Pocket B" gives "B". A text without a space
            // is taken whole, because npos + 1 wraps to 0. With the won mark a list may read
            // "detail open: A B* C".
            names += " " + text.substr(text.rfind(' ') + 1) +
                     (win != nullptr && win->gameObject()->activeSelf() ? "*" : "");
        }
        Say(m_InDetail ? "detail open:" + names : std::string("detail closed"));
        // Starts the ten-frame wait for the layout. Closing sets it too, but the check below also
        // needs the list open, and reopening sets it anew.
        m_DetailFrame = TavroEngine::Time::frameCount();
    }
    // Once the list has been laid out: the won pocket's prize cell (the first reward cell) as an input-file point.
    if (m_InDetail && m_DetailFrame >= 0 && TavroEngine::Time::frameCount() >= m_DetailFrame + 10) {
        // Cleared before the search, so there is one attempt for each opening even if no suitable
        // cell turns up.
        m_DetailFrame = -1;
        const Obj<UI_MissionClearRewardsDetail> detail =
            screen != nullptr ? screen->GetComponent<UI_MissionClearRewardsDetail>() : nullptr;
        const Obj<TavroEngine::Transform> eye = root->transform()->Find(System::String(u"Camera"));
        const Obj<TavroEngine::Camera> camera = eye != nullptr ? eye->gameObject()->GetComponent<TavroEngine::Camera>() : nullptr;
        for (const Obj<TavroEngine::GameObject>& cell :
             detail != nullptr ? detail->m_rewardObjectList : std::vector<Obj<TavroEngine::GameObject>>{})
            if (const Obj<UI_MissionClearRewardItem> item =
                    cell != nullptr ? cell->GetComponent<UI_MissionClearRewardItem>() : nullptr;
                item != nullptr && item->m_item != nullptr && camera != nullptr) {
                const TavroEngine::Vector3 p = camera->WorldToScreenPoint(cell->transform()->position());
                Say("detail cell " + std::to_string(item->m_item->ID) + " at " + std::to_string(int32_t(p.x / 2 + 0.5f)) +
                    " " + std::to_string(int32_t((camera->pixelHeight() - p.y) / 2 + 0.5f)));
                // Name cells and cells without an item fail the test above, so the loop stops at
                // the first cell holding a real prize.
                break;
            }
    }
    const Obj<TavroEngine::Transform> info =
        root != nullptr ? root->transform()->Find(System::String(u"rewardMaterialInfo")) : nullptr;
    const Obj<UI_RewardMaterialDetailInfomation> panel =
        info != nullptr ? info->gameObject()->GetComponent<UI_RewardMaterialDetailInfomation>() : nullptr;
    // 0 is no panel, 1 a panel that still holds m_equipParam and is told as loading, 2 one that no
    // longer holds it and is told as shown. States 1 and 2 imply a panel, so the lines below may
    // read its material id.
    const int32_t state = panel == nullptr ? 0 : panel->m_equipParam != nullptr ? 1 : 2;
    if (state != m_PanelState) {
        m_PanelState = state;
        if (state == 1)
            Say("material panel " + panel->m_rewardMaterialId + " loading");
        else if (state == 2)
            Say("material panel " + panel->m_rewardMaterialId + " shown");
        else
            Say("material panel closed");
    }
}
