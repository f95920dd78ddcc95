/*
 * Runs the screens after a lost duel as a coroutine and leaves the player's choice in m_result.
 * start() builds the panels and launches Sequence, which moves from state to state through go();
 * go() stores the state and Show puts up the matching panels. Button taps and server replies do
 * not change the state themselves: they set flags that Sequence polls once a frame. The run is
 * over when m_stat is DONE, and m_result is written before that, so a reader that waits for DONE
 * finds the answer in place.
 */
#include "game/duel/cDuelLoseView.h"

#include "engine/core/log/Log.h"
#include "engine/script/api/GameObject.h"
#include "engine/script/api/Transform.h"
#include "game/chase/hud/cRareDropPanel.h"
#include "game/chase/runtime/mbChaseLoadAudio.h"
#include "game/chase/stage/cMakeMap.h"
#include "game/custom/Utility.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/duel/cDuelViewRunner.h"
#include "game/duel/mbDuelButton.h"
#include "game/duel/mbDuelPanels.h"
#include "game/gui3d/common/cCommonWindow.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/mission/cMissionContinueBridge.h"
#include "game/mission/cMissionEndBridge.h"
#include "game/mission/cMissionStartBridge.h"
#include "game/model/cBattleParam.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/roulette/DuelHostBackButton.h"
#include "game/screens/shop/UI_ShopJem.h"
#include "game/sys/NowLoading.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCommonError.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cInput.h"
#include "game/sys/cLayout.h"
#include "game/sys/cMisc.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cTextObj.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

#include <iterator>

namespace Tovrin1::Duel {

using Sys::eOriginIs;
using TavroEngine::GameObject;
using TavroEngine::Vector3;
using GameObjectRef = cDuelLoseView::GameObjectRef;

namespace {

constexpr const char* PANEL_DIR = "Assets/ABResources/ChaseUI4c/";

void loadingShow() {
    if (const Obj<NowLoading> l = NowLoading::Instance())
        l->show();
}
void loadingHide() {
    // The indicator counts its show calls: hide until it reports hidden (bounded, should it never say so).
    const Obj<NowLoading> l = NowLoading::Instance();
    for (int i = 0; l != nullptr && i < 100 && l->isShowing(); ++i)
        l->hide();
}

void placePanel(const GameObjectRef& obj) {
    if (obj == nullptr)
        return;
    obj->transform()->set_localScale(Vector3(1, 1, 1));
    Sys::cLayout::SetScale(obj->transform());
    obj->SetActive(false);
}

// Shown while its buttons are added: a button takes its hit box from the meshes active when it registers, so a
// button registered on a hidden panel would never answer a touch. The caller hides the panel afterwards.
template <class T> Obj<T> loadPanel(const std::string& path) {
    const GameObjectRef obj = Sys::cMisc::CreateObj(PANEL_DIR + path);
    if (obj == nullptr)
        return nullptr;
    return obj->GetComponent<T>();
}

// Null in, null out: a panel that failed to load can go through the same calls as a loaded one.
GameObjectRef objectOf(const Obj<TavroEngine::Component>& c) {
    return c != nullptr ? c->gameObject() : nullptr;
}

// The two listeners of the view's requests, holding the view until they are answered.
class cLoseRetireListener : public Tovrin1::Network::RetireMissionListener::IEventListener {
public:
    explicit cLoseRetireListener(Ref<cDuelLoseView> v) : m_view(std::move(v)) {}
    void onRetireMission(Tovrin1::Network::RetireMissionResponse*) override { m_view->onRetireMission(); }
    void onRetireMissionFailed(int errorCode) override { m_view->onRetireMissionFailed(errorCode); }
    Ref<cDuelLoseView> m_view;
};
class cLoseRescueListener : public Tovrin1::Network::SendRescueListener::IEventListener {
public:
    explicit cLoseRescueListener(Ref<cDuelLoseView> v) : m_view(std::move(v)) {}
    void onSendRescue(Tovrin1::Network::SendRescueResponse*) override { m_view->onSendRescue(); }
    void onSendRescueFailed(int errorCode) override { m_view->onSendRescueFailed(errorCode); }
    Ref<cDuelLoseView> m_view;
};

// Closes the mission's battle state and resets the camera depth before the scene change is asked
// for.
void toTitle() {
    Tovrin1::GM::cBattleParam::MissionEnd();
    cMissionStartBridge::resetUICommonCameraDepth();
    Sys::cCommonError::ChangeSceneTitle();
}

} // namespace

cDuelLoseView::cDuelLoseView(Obj<TavroEngine::ScriptBehaviour> duel) : m_duel(std::move(duel)) {}

// Built once the view is held by a reference: the buttons' callbacks keep it alive.
void cDuelLoseView::build() {
    Ref<cDuelLoseView> self(this);
    const auto tap = [self](void (cDuelLoseView::*handler)(const GameObjectRef&)) {
        return [self, handler](const GameObjectRef& obj) { (self.Get()->*handler)(obj); };
    };
    // Skips a null object, so a panel that lacks one of its buttons still gets the others.
    const auto button = [&](const GameObjectRef& obj, void (cDuelLoseView::*handler)(const GameObjectRef&)) {
        if (obj != nullptr)
            obj->AddComponent<mbDuelButton>()->setTapCB(tap(handler));
    };

    m_Title = Sys::cMisc::CreateObj(std::string(PANEL_DIR) + "MissionFailedPanel/MissionFailedPanel.prefab");
    if (m_Title != nullptr) {
        Sys::cLayout::SetPosition(m_Title->transform(), Sys::eLayout::CENTER, 426, 135, Z);
        m_Title->transform()->set_localScale(Vector3(1, 1, 1));
        Sys::cLayout::SetScale(m_Title->transform());
    }
    if (const GameObjectRef voice = Sys::cMisc::LoadPrefab("Assets/ABResources/Chase/Char/001/voice003.prefab")) {
        m_PlayerNarration =
            TavroEngine::Object::Instantiate(voice, Vector3(0, 0, 0), TavroEngine::Quaternion::identity())
                .As<GameObject>();
        m_PlayerNarration->set_name(System::String(u"PlayerNarration"));
        if (m_Title != nullptr)
            m_PlayerNarration->transform()->set_parent(m_Title->transform());
        if (const Obj<mbChasePlayVoice> v = m_PlayerNarration->GetComponent<mbChasePlayVoice>()) {
            // The set is chosen before playback is switched on: 1 when the mission's goal is BOSS,
            // 0 for any other goal.
            v->m_PlaySet = ::cMakeMap::m_MissionGoal == Tovrin1::GM::eMissionGoal::BOSS ? 1 : 0;
            v->m_Play = true;
        }
    }

    m_ContinuePanel = loadPanel<mbContinuePanel>("ContinuePanel/ContinuePanel.prefab");
    if (m_ContinuePanel != nullptr) {
        button(m_ContinuePanel->m_ButtonContinue, &cDuelLoseView::tapContinue);
        button(m_ContinuePanel->m_ButtonCancel, &cDuelLoseView::tapCancel);
        button(m_ContinuePanel->m_ButtonShop, &cDuelLoseView::tapShop);
        placePanel(objectOf(m_ContinuePanel));
    }
    m_RetirePanel = loadPanel<mbLoseRetirePanel>("ContinuePanel/LoseRetirePanel.prefab");
    if (m_RetirePanel != nullptr) {
        button(m_RetirePanel->m_ButtonRetire, &cDuelLoseView::tapRetire);
        button(m_RetirePanel->m_ButtonReturn, &cDuelLoseView::tapReturn);
        placePanel(objectOf(m_RetirePanel));
    }

    m_GemShopObject = LoomObject(System::String(u"Menu_Shop_Jem"));
    if (m_GemShopObject != nullptr)
        m_GemShop = m_GemShopObject->GetComponent<UI_ShopJem>();
    SetActiveIf(m_GemShopObject, false);

    m_DuelBackButton = mbDuelBackButton::createObj();
    if (m_DuelBackButton != nullptr) {
        m_DuelBackButton->setCallBackSub([] { PlayViewSe(System::String(u"se_ui_back")); });
        // The gem shop marks the back-out itself once it takes the button; until then the button's own tap does.
        const Obj<mbDuelBackButton> back = m_DuelBackButton;
        m_DuelBackButton->setCallBack([back] {
            if (back != nullptr)
                back->IsEnd = true;
        });
        Tovrin1::Custom::Utility::set2D(m_DuelBackButton->gameObject(), Sys::eLayout::RIGHT, Vector3(773, 592, Z),
                                        Vector3(1, 1, 1), nullptr);
        Sys::cLayout::SetScale(m_DuelBackButton->transform());
        m_DuelBackButton->gameObject()->SetActive(false);
        if (m_GemShop != nullptr)
            m_GemShop->setDuelBackButton(std::make_shared<DuelHostBackButton>(m_DuelBackButton));
    }

    m_TapText = Tovrin1::Common::cCommonWindow3::GenerateObj(282, 41, eOriginIs::CENTER);
    if (m_TapText == nullptr)
        m_TapText = GameObject::Create(System::String(u"CommonWindow3"));
    Sys::cTextObjParam param;
    param.fontSize = 18;
    Sys::cTextObj gen(param);
    if (const GameObjectRef text = gen.GenerateObj(ViewText(u"Text_On_Mission_LoseView_TapToNext"), eOriginIs::CENTER))
        Sys::cMisc::SetChild(text, 0, 0, -1, m_TapText);
    Tovrin1::Custom::Utility::set2D(m_TapText, Sys::eLayout::CENTER, Vector3(426, 598, -950), Vector3(1, 1, 1),
                                    nullptr);
    Sys::cLayout::SetScale(m_TapText->transform());

    m_RescueRequestPanel = loadPanel<mbRequestRescuePanel>("RequestRescuePanel/RequestRescuePanel.prefab");
    if (m_RescueRequestPanel != nullptr) {
        button(m_RescueRequestPanel->m_RequestRescueButton, &cDuelLoseView::tapRequestRescue);
        button(m_RescueRequestPanel->m_CancelRescueButton, &cDuelLoseView::tapCancelRescue);
        placePanel(objectOf(m_RescueRequestPanel));
    }
    m_SucceedRequestRescuePanel =
        loadPanel<mbSucceedRequestRescuePanel>("RequestRescuePanel/SucceedRequestRescuePanel.prefab");
    if (m_SucceedRequestRescuePanel != nullptr) {
        button(m_SucceedRequestRescuePanel->m_SucceedConfirmButton, &cDuelLoseView::tapSucceedRescueConfirm);
        placePanel(objectOf(m_SucceedRequestRescuePanel));
    }

    // Built hidden; Show works out in each state whether it is visible.
    m_rareDropTopPanel = MakeRef<Tovrin1::Chase::cRareDropTopPanel>(::cMakeMap::RareDropVal1, ::cMakeMap::RareDropVal2);
    SetActiveIf(m_rareDropTopPanel->get_obj(), false);

    m_isPauseMenu = Sys::cPauseManager::isPauseMenu();
}

void cDuelLoseView::start() {
    Ref<cDuelLoseView> self(this);
    build();
    if (m_duel != nullptr)
        m_duel->StartCoroutine(RunGuarded(Sequence(), "cDuelLoseView", [self] {
            // Each co_return in Sequence comes after go(DONE), so a normal end stops here with
            // m_result untouched. Any other state means the run was cut short.
            if (self->m_stat == eStat::DONE)
                return;
            // Ended by an exception: nothing was paid; the mission ends.
            self->m_result = eDuelLose::GAMEOVER;
            // Set directly and not through go(), so no panel is touched after the failure.
            self->m_stat = eStat::DONE;
        }));
}

// The return value carries nothing here; the outcome is read from m_stat and m_result. When the
// pause menu closes, Show(true) applies the current state again, which also clears the tap flags
// of the offer on screen.
bool cDuelLoseView::Update() {
    if (const bool menu = Sys::cPauseManager::isPauseMenu(); menu != m_isPauseMenu) {
        m_isPauseMenu = menu;
        Show(!menu);
    }
    return false;
}

void cDuelLoseView::Show(bool f) {
    // Hiding affects the title alone; the panels and m_stat stay as they are.
    if (!f) {
        SetActiveIf(m_Title, false);
        return;
    }
    // Each screen the player is shown, in the engine log: what a run of the game shows of the choice.
    static constexpr const char* kScreens[] = {"lose",         "continue offer", "give-up offer", "gem shop",
                                               "rescue offer", "rescue sent",    "done"};
    // The table is indexed by m_stat, so its entries must keep the order of eStat. A value beyond
    // the seven names logs nothing.
    if (const auto i = size_t(m_stat); i < std::size(kScreens))
        PrintfConsole("cDuelLoseView: %s (%lld of %lld gems)\n", kScreens[i], (long long)OwnedGems(),
                      (long long)ContinuePrice());
    const GameObjectRef cont = objectOf(m_ContinuePanel), retire = objectOf(m_RetirePanel);
    switch (m_stat) {
    case eStat::CONTINUE_CONFIRM:
        // This offer is reached from the lose screen, both rescue screens, the give-up offer and
        // the gem shop, so it closes whatever any of them left open.
        SetActiveIf(objectOf(m_RescueRequestPanel), false);
        SetActiveIf(objectOf(m_SucceedRequestRescuePanel), false);
        SetActiveIf(cont, true);
        SetActiveIf(retire, false);
        if (m_ContinuePanel != nullptr) {
            m_ContinuePanel->showWithoutWindow(true);
            m_ContinuePanel->start();
        }
        SetActiveIf(m_GemShopObject, false);
        SetActiveIf(objectOf(m_DuelBackButton), false);
        SetActiveIf(m_Title, true);
        if (m_Title != nullptr)
            Sys::cMisc::SetEnableRenderer(m_Title, true);
        // Flags from an earlier visit must go. The tap that opened the shop leaves m_TapShop true;
        // if it were still set on the way back, Sequence would open the shop again in the next
        // frame.
        m_TapContinue = m_TapCancel = m_TapShop = false;
        break;
    case eStat::GAMEOVER_CONFIRM:
        // The continue panel is not deactivated under the give-up offer: it gets
        // showWithoutWindow(false) and is handed the retire panel's two texts. The
        // showWithoutWindow(true) of CONTINUE_CONFIRM reverses the former when the player returns.
        if (m_ContinuePanel != nullptr) {
            m_ContinuePanel->showWithoutWindow(false);
            if (m_RetirePanel != nullptr)
                m_ContinuePanel->setOtherText(m_RetirePanel->m_NoticeText, m_RetirePanel->m_MainText);
        }
        SetActiveIf(retire, true);
        SetActiveIf(m_GemShopObject, false);
        m_TapRetire = m_TapReturn = false;
        break;
    case eStat::GEM_SHOP:
        SetActiveIf(objectOf(m_DuelBackButton), true);
        // Only the title's renderers are switched off, so the object stays active together with
        // the narration parented to it. CONTINUE_CONFIRM switches them on again.
        if (m_Title != nullptr)
            Sys::cMisc::SetEnableRenderer(m_Title, false);
        SetActiveIf(cont, false);
        SetActiveIf(retire, false);
        SetActiveIf(m_GemShopObject, true);
        // m_GemShop was taken from m_GemShopObject, so a shop that is not null guarantees the
        // object used below. The completion handler is empty because nothing waits for the shop to
        // finish opening.
        if (m_GemShop != nullptr) {
            m_GemShop->onEnter(::MenuContents::CompleteEventHandler([] {}));
            if (const Obj<UIPanel> panel = m_GemShopObject->GetComponent<UIPanel>(); panel != nullptr)
                panel->set_alpha(1);
        }
        break;
    case eStat::RAID_RESCUE_CONFIRM:
        SetActiveIf(objectOf(m_RescueRequestPanel), true);
        // A failed request that ends in RETRY enters this state again, and the cleared flags make
        // the player tap once more before anything is sent.
        m_TapRequestRescue = m_TapCancelRescue = false;
        break;
    case eStat::RAID_SUCCEED_RESCUE_CONFIRM:
        SetActiveIf(objectOf(m_RescueRequestPanel), false);
        SetActiveIf(objectOf(m_SucceedRequestRescuePanel), true);
        m_TapSucceedRescueConfirm = false;
        break;
    case eStat::DONE:
        // Releases the five buttons of the continue and give-up offers, so they take no more taps
        // while the panels still exist; the panels themselves go in Destroy.
        if (m_ContinuePanel != nullptr)
            for (const GameObjectRef& b :
                 {m_ContinuePanel->m_ButtonContinue, m_ContinuePanel->m_ButtonCancel, m_ContinuePanel->m_ButtonShop})
                if (b != nullptr)
                    Sys::cButtonReceiver::Release(b);
        if (m_RetirePanel != nullptr)
            for (const GameObjectRef& b : {m_RetirePanel->m_ButtonRetire, m_RetirePanel->m_ButtonReturn})
                if (b != nullptr)
                    Sys::cButtonReceiver::Release(b);
        break;
    default:
        break;
    }
    // Evaluated after the switch for each state, so no case has to hide the panel: the two offers
    // show it, and the lose screen, the shop, the rescue screens and DONE do not.
    if (m_rareDropTopPanel != nullptr)
        SetActiveIf(m_rareDropTopPanel->get_obj(),
                    m_stat == eStat::CONTINUE_CONFIRM || m_stat == eStat::GAMEOVER_CONFIRM);
}

void cDuelLoseView::Destroy() {
    Sys::cMisc::DestroyObj(m_TapText);
    Sys::cMisc::DestroyObj(m_Title);
    GameObjectRef cont = objectOf(m_ContinuePanel), retire = objectOf(m_RetirePanel);
    Sys::cMisc::DestroyObj(cont);
    Sys::cMisc::DestroyObj(retire);
    if (m_rareDropTopPanel != nullptr)
        m_rareDropTopPanel->Destroy();
}

void cDuelLoseView::go(eStat stat) {
    // The state has to be stored first, since Show picks its panels by m_stat.
    m_stat = stat;
    Show(true);
}

// ---- taps

void cDuelLoseView::tapContinue(const GameObjectRef& obj) {
    // The price as the values give it: the 128 that stands for a price of 0 is the panel's text only.
    if (gv::Instance() != nullptr && gv::Instance()->My != nullptr &&
        gv::Instance()->My->Crystal < gv::Instance()->ContinueMissionGem) {
        // Too few gems turn the tap into a shop tap. With a price of 5, owning 4 opens the shop
        // while owning exactly 5 passes. If the values are not available the test is skipped and
        // the tap counts as a continue.
        tapShop(obj);
        return;
    }
    // Only notes the wish; no gems are taken here. Sequence turns it into eDuelLose::CONTINUE.
    m_TapContinue = true;
    PlayViewSe(System::String(u"se_ui_select_yes"));
}
void cDuelLoseView::tapShop(const GameObjectRef&) {
    m_TapShop = true;
    PlayViewSe(System::String(u"se_ui_select_yes"));
}
void cDuelLoseView::tapCancel(const GameObjectRef&) {
    m_TapCancel = true;
    PlayViewSe(System::String(u"se_ui_select_no"));
}
void cDuelLoseView::tapRetire(const GameObjectRef&) {
    m_TapRetire = true;
    PlayViewSe(System::String(u"se_ui_select_yes"));
}
void cDuelLoseView::tapReturn(const GameObjectRef&) {
    setTapReturn();
}
// Separate from tapReturn so that the device's back key can take the same way without a button
// object.
void cDuelLoseView::setTapReturn() {
    m_TapReturn = true;
    PlayViewSe(System::String(u"se_ui_select_no"));
}
void cDuelLoseView::tapRequestRescue(const GameObjectRef&) {
    m_TapRequestRescue = true;
    PlayViewSe(System::String(u"se_ui_select_yes"));
}
void cDuelLoseView::tapCancelRescue(const GameObjectRef&) {
    m_TapCancelRescue = true;
    PlayViewSe(System::String(u"se_ui_select_no"));
}
void cDuelLoseView::tapSucceedRescueConfirm(const GameObjectRef&) {
    m_TapSucceedRescueConfirm = true;
    PlayViewSe(System::String(u"se_ui_select_yes"));
}

void cDuelLoseView::retireMission() {
    Sys::cPauseManager::_retireMission(std::make_shared<cLoseRetireListener>(Ref<cDuelLoseView>(this)));
}

// ---- server replies

void cDuelLoseView::onRetireMission() {
    // The dimming and the loading indicator are left up: after this answer Sequence goes straight
    // to DONE, and only its RETRY branch takes them down.
    m_res = eRetireRes::DONE;
}

void cDuelLoseView::onRetireMissionFailed(int32_t errorCode) {
    Logger::info("=== onRetireMissionFailed ===:err" + std::to_string(errorCode));
    loadingHide();
    Ref<cDuelLoseView> self(this);
    // m_res stays EXEC until the callback runs, which keeps Sequence waiting while the error is
    // dealt with. The callback leaves TITLE, on which Sequence goes on waiting for the scene
    // change, or RETRY, which brings the give-up offer back.
    Sys::cCommonError::Process(errorCode, [self](Sys::cCommonError::Type type) {
        if (type == Sys::cCommonError::Type::Title) {
            self->m_res = eRetireRes::TITLE;
            toTitle();
        } else {
            self->m_res = eRetireRes::RETRY;
        }
    });
}

void cDuelLoseView::onSendRescue() {
    Logger::info("=== onSendRescueSucceed ===");
    // Indicator and dimming are cleared here, but the button layer is not: Sequence pops it once
    // it sees the answer.
    loadingHide();
    Sys::cScreen::FadeSet(0);
    m_ReqRescue = eReqRescue::SUCCESS;
}

void cDuelLoseView::onSendRescueFailed(int32_t errorCode) {
    Logger::info("=== onSendRescueFailed ===:err" + std::to_string(errorCode));
    loadingHide();
    Sys::cScreen::FadeSet(0);
    Ref<cDuelLoseView> self(this);
    // The raid's error keys are the mission flow's one table (the continue request answers with the same codes).
    const char* key = cMissionContinueBridge::getRaidErrorKey(errorCode);
    if (key == nullptr) {
        Sys::cCommonError::Process(errorCode, [self](Sys::cCommonError::Type type) {
            // On the way to the title m_ReqRescue stays NONE, so Sequence keeps waiting and shows
            // no further offer before the scene changes.
            if (type == Sys::cCommonError::Type::Title)
                toTitle();
            else
                self->m_ReqRescue = eReqRescue::RETRY;
        });
        return;
    }
    System::String message = Localization::Get(System::String::FromUTF8(key));
    // Code 263 alone lets the player go on: its message stands as it is and the answer leads to
    // the continue offer. Any other code with a raid key gets the extra sentence added, and its
    // answer, GOTO_HOME, ends the mission through raidFailedEnd.
    if (errorCode != 263)
        message = message + ViewText(u"Error_Send_Rescue_GoTo_Home");
    m_ErrorMessage = message;
    const eReqRescue answer = errorCode == 263 ? eReqRescue::SELECT_CONTINUE : eReqRescue::GOTO_HOME;
    const Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr) {
        // No box to ask with: the answer it would give.
        m_ReqRescue = answer;
        return;
    }
    // The answer is stored when the box is closed, not now, so Sequence stays in its wait while
    // the message is being read. With an Ok box there is one answer, which is why the selection is
    // ignored.
    box->open(
        ViewText(u"Error_Message"), message, MessageBox::Kind::Ok,
        [self, answer](MessageBox::Selected) { self->m_ReqRescue = answer; }, MessageBox::Selected::No,
        System::String(MessageBox::Default_Ok_Text), System::String(MessageBox::Default_Yes_Text),
        System::String(MessageBox::Default_No_Text));
}

// ---- the sequence

void cDuelLoseView::waitServer(bool dim) {
    if (dim)
        Sys::cScreen::FadeSet(0.75f);
    loadingShow();
    // Each call pushes one layer and needs exactly one PopLayer. The indicator needs no such
    // pairing, since loadingHide repeats until it is hidden.
    Sys::cButtonReceiver::PushLayer();
}

IEnumerator cDuelLoseView::raidFailedEnd() {
    // The end runs on the game manager, which outlives the duel scene; without one it runs here.
    if (const Obj<mbGameManager> gm = mbGameManager::get_instance(); gm != nullptr)
        co_yield gm->StartCoroutine(cMissionEndBridge::Sequence(raidFail));
    else
        co_yield cMissionEndBridge::Sequence(raidFail);
    loadingHide();
    // Pops the layer of the waitServer call that has to come before this coroutine. In the rescue
    // case the request's own layer is already popped by then, and Sequence has pushed a second one
    // for this end.
    Sys::cButtonReceiver::PopLayer();
    Sys::cScreen::FadeSet(0);
    m_result = eDuelLose::GAMEOVER;
    go(eStat::DONE);
}

IEnumerator cDuelLoseView::Sequence() {
    m_result = eDuelLose::NONE;
    go(eStat::LOSE);
    // One frame passes before touches are looked at, so a touch that begins in the frame the view
    // opens does not skip the lose screen.
    co_yield nullptr;
    while (!cViewInput::TouchDown())
        co_yield nullptr;
    // Scaled to nothing instead of destroyed, so Destroy still finds the object.
    if (m_TapText != nullptr)
        m_TapText->transform()->set_localScale(Vector3(0, 0, 0));
    // Only a raid in the RUNNING state offers the rescue first; any other mission goes straight to
    // the continue offer.
    go(cMissionStartBridge::raidType() == eRaidType::RUNNING ? eStat::RAID_RESCUE_CONFIRM : eStat::CONTINUE_CONFIRM);

    while (true) {
        // Being at the top, this yield makes each pass cost a frame, whichever case breaks out
        // below. A state set by go() is therefore first polled in the next frame.
        co_yield nullptr;
        switch (m_stat) {
        case eStat::RAID_RESCUE_CONFIRM:
            if (m_TapRequestRescue) {
                m_TapRequestRescue = false;
                // After a failed try this still holds RETRY, and without the reset the wait below
                // would end before the new request is answered.
                m_ReqRescue = eReqRescue::NONE;
                Tovrin1::Network::RequestHelper::sendRescueRequest(
                    std::make_shared<cLoseRescueListener>(Ref<cDuelLoseView>(this)),
                    NString(cMissionStartBridge::userRaidId()));
                waitServer(true);
                while (m_ReqRescue == eReqRescue::NONE)
                    co_yield nullptr;
                // Popped before the answer is looked at, so each branch starts with the layers
                // balanced.
                Sys::cButtonReceiver::PopLayer();
                switch (m_ReqRescue) {
                case eReqRescue::SUCCESS:
                    go(eStat::RAID_SUCCEED_RESCUE_CONFIRM);
                    break;
                case eReqRescue::SELECT_CONTINUE:
                    go(eStat::CONTINUE_CONFIRM);
                    break;
                case eReqRescue::GOTO_HOME:
                    waitServer(true);
                    co_yield raidFailedEnd();
                    co_return;
                // RETRY lands here: the same offer is put up again and the player decides anew.
                default:
                    go(eStat::RAID_RESCUE_CONFIRM);
                    break;
                }
            } else if (m_TapCancelRescue) {
                go(eStat::CONTINUE_CONFIRM);
            }
            break;
        case eStat::RAID_SUCCEED_RESCUE_CONFIRM:
            if (m_TapSucceedRescueConfirm)
                go(eStat::CONTINUE_CONFIRM);
            break;
        case eStat::CONTINUE_CONFIRM:
            // Continue is tested before the shop and the shop before cancel, so if two flags are
            // up in the same frame the earlier test wins.
            if (m_TapContinue) {
                m_result = eDuelLose::CONTINUE;
                go(eStat::DONE);
                co_return;
            }
            if (m_TapShop) {
                go(eStat::GEM_SHOP);
                // The shop is waited for inside this case, so the offer's flags are not polled
                // meanwhile. Without a back button the loop ends at once, as nothing could ever
                // end it.
                while (m_DuelBackButton != nullptr && !m_DuelBackButton->IsEnd)
                    co_yield nullptr;
                // The flag outlives the visit; left true, it would close the next visit to the
                // shop as soon as it opened.
                if (m_DuelBackButton != nullptr)
                    m_DuelBackButton->IsEnd = false;
                if (m_GemShop != nullptr)
                    m_GemShop->onLeave(::MenuContents::CompleteEventHandler([] {}));
                // The number of gems may have changed in the shop, so the panel's figure is
                // renewed before the offer returns.
                if (m_ContinuePanel != nullptr)
                    m_ContinuePanel->updateGemNumber();
                go(eStat::CONTINUE_CONFIRM);
            } else if (m_TapCancel) {
                // NONE means "not given up yet" in the next state, which reads it to tell return
                // from retire.
                m_result = eDuelLose::NONE;
                go(eStat::GAMEOVER_CONFIRM);
            }
            break;
        case eStat::GAMEOVER_CONFIRM: {
            // The device's back key is the give-up offer's way back; the offers take no other key (a key must
            // never spend gems or give up the mission).
            if (Sys::cInput::GetEscape())
                setTapReturn();
            // Retire wins over return if both are set. Retire alone: m_result becomes GAMEOVER and
            // the code runs on to the end. Return alone: m_result is still NONE, so the test below
            // leads back to the continue offer.
            if (m_TapRetire)
                m_result = eDuelLose::GAMEOVER;
            if (!m_TapRetire && !m_TapReturn)
                break;
            if (m_result == eDuelLose::NONE) {
                go(eStat::CONTINUE_CONFIRM);
                break;
            }
            // Without this setting the view ends here with GAMEOVER and sends no request.
            if (!Tovrin1_Debug::cDebugSetting::isQRTMenu()) {
                go(eStat::DONE);
                co_return;
            }
            // A raid is not given up by the retire request; it ends through the mission's own end
            // sequence with raidFail.
            if (cMissionStartBridge::isRaid()) {
                waitServer(true);
                co_yield raidFailedEnd();
                co_return;
            }
            Sys::cScreen::FadeSet(0.75f);
            loadingShow();
            // Set before the request goes out: an earlier failed try leaves RETRY here, which
            // would end the wait below at once.
            m_res = eRetireRes::EXEC;
            retireMission();
            Sys::cButtonReceiver::PushLayer();
            // TITLE: the error dialog has sent the game to the title; that scene change ends the view.
            while (m_res == eRetireRes::EXEC || m_res == eRetireRes::TITLE)
                co_yield nullptr;
            Sys::cButtonReceiver::PopLayer();
            if (m_res == eRetireRes::RETRY) {
                Sys::cScreen::FadeSet(0);
                loadingHide();
                // m_result was set to GAMEOVER by the tap that failed. Were it kept, a tap on
                // return in the renewed offer would pass the NONE test above and give up the
                // mission.
                m_result = eDuelLose::NONE;
                go(eStat::GAMEOVER_CONFIRM);
                break;
            }
            // Reached when the server has accepted; m_result still holds the GAMEOVER set by the
            // retire tap.
            go(eStat::DONE);
            co_return;
        }
        default:
            break;
        }
    }
}

TAVRO_REGISTER_SCRIPT_CLASS(cDuelLoseView, "Tovrin1.Duel", "Tovrin1.dll") {}

} // namespace Tovrin1::Duel
