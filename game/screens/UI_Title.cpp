/*
 * Takes the player from the tap on the title to the main menu, the prologue or an interrupted
 * roulette. A tap logs in; a new player first enters a name and answers the tutorial question,
 * then two requests, user data and missions, run side by side. When both are done, LoginState,
 * IsTutorialSkip and the flags in gv choose the route. Server replies come through one Listener,
 * and replies and dialog answers hold the title by handle, as it may be gone by then. The finish
 * flags and syncErrorCode join the two syncs, so a retry repeats only what is missing.
 */
#include "game/screens/UI_Title.h"

#include <algorithm>

#include "engine/script/api/Application.h"
#include "engine/script/api/Input.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/db/Database.h"
#include "game/data/model/EventRows.h"
#include "game/data/model/Mission.h"
#include "game/data/model/ProfileRows.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/GameSetting.h"
#include "game/data/session/gv.h"
#include "game/data/util/Alarm.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/grids/UI_SortFilterWindow.h"
#include "game/menu/widgets/BoxKeys.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/menu/widgets/UI_Common.h"
#include "game/network/CallResponses.h"
#include "game/network/IViewer.h"
#include "game/network/PlatformServices.h"
#include "game/network/RequestHelper.h"
#include "game/screens/IdOrder.h"
#include "game/screens/TitleLinks.h"
#include "game/screens/UpdateMessageBox.h"
#include "game/sys/NowLoading.h"
#include "game/sys/PushNotification.h"
#include "game/sys/cBgm.h"
#include "game/sys/cButtonReceiver.h"
#include "game/sys/cCoordinate.h"
#include "game/sys/cDebugSetting.h"
#include "game/sys/cPauseManager.h"
#include "game/sys/cSceneManager.h"
#include "game/sys/cSysServices.h"
#include "game/sys/mbGameManager.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UISprite.h"
#include "game/uikit/UIToggle.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace Tovrin1::Network;
using Tovrin1::Model::Achievement;
using Tovrin1::Model::EventInfo;
using Tovrin1::Model::EventMission;
using Tovrin1::Model::Mission;
using Tovrin1::Sys::cSceneManager;
using Type = CommonErrorHelper::Type;
using Selected = MessageBox::Selected;

TAVRO_REGISTER_SCRIPT_TYPE(UI_Title::MenuDetail, "", "UI_Title/MenuDetail", "Tovrin1.dll") {
    klass.EnumValue("Menu", UI_Title::MenuDetail::Menu);
    klass.EnumValue("InheritConfirmFirst", UI_Title::MenuDetail::InheritConfirmFirst);
    klass.EnumValue("InheritConfirmFinal", UI_Title::MenuDetail::InheritConfirmFinal);
    klass.EnumValue("InheritDeleted", UI_Title::MenuDetail::InheritDeleted);
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_Title, "", "Tovrin1.dll") {
    klass.Fields<&UI_Title::filter, &UI_Title::touchFilter, &UI_Title::touchScreen, &UI_Title::nameInput,
                 &UI_Title::titleScreen, &UI_Title::titleMenu, &UI_Title::titleMenuDetail,
                 &UI_Title::inheritConfirmToggle, &UI_Title::inheritExecuteButton, &UI_Title::nameValue,
                 &UI_Title::version, &UI_Title::menuButtonInfo, &UI_Title::inheritButton, &UI_Title::supportButton,
                 &UI_Title::gpgsButton, &UI_Title::gpgsButtonSprite, &UI_Title::gpgsSigninSpriteName,
                 &UI_Title::gpgsSignoutSpriteName, &UI_Title::maxNameLength>();
    klass.Method<&UI_Title::onClick_TouchScreen>();
    klass.Method<&UI_Title::onClick_Cancel>();
    klass.Method<&UI_Title::onClick_NameEntryDecide>();
    klass.Method<&UI_Title::onClick_Menu>();
    klass.Method<&UI_Title::onClick_ReturnTitle>();
    klass.Method<&UI_Title::onClick_Inherit>();
    klass.Method<&UI_Title::onValueChange_ConfirmToggle>();
    klass.Method<&UI_Title::onValueChange_ConfirmToggle2>();
    klass.Method<&UI_Title::onConfirmToggleChanged>();
    klass.Method<&UI_Title::onClick_InheritHelp>();
    klass.Method<&UI_Title::onClick_Backuped>();
    klass.Method<&UI_Title::onClick_IheritExecute>();
    klass.Method<&UI_Title::onClick_OpenPortway>();
    klass.Method<&UI_Title::onClick_CacheClear>();
    klass.Method<&UI_Title::onClick_Support>();
    klass.Method<&UI_Title::onClick_EMark>();
    klass.Method<&UI_Title::onClick_GooglePlayGameServices>();
}

// Every server call of the title reports here; a reply for a title that is gone is dropped.
class UI_Title::Listener : public LoginListener::IEventListener,
                           public SyncUserDataListener::IEventListener,
                           public GetMissionListener::IEventListener,
                           public CreateCharacterListener::IEventListener,
                           public GetInheritUniqueIdListener::IEventListener {
public:
    // Keeps a handle instead of a plain pointer, which is what lets call() notice that the title
    // is gone.
    explicit Listener(Obj<UI_Title> owner) : m_owner(owner) {}
    void onLogin(LoginResponse* r) override {
        // The lambda runs inside call(), before this method returns, so the raw response pointer
        // is not kept beyond the callback.
        call([r](UI_Title& t) { t.onLogin(r); });
    }
    void onLoginFailed(int code) override {
        call([code](UI_Title& t) { t.onLoginFailed(code); });
    }
    void onLoginProgress(float p) override {
        call([p](UI_Title& t) { t.onProgress(p); });
    }
    void onSyncUserData(SyncUserDataResponse*) override {
        // The payload is not passed on: the title only needs to know that this half of the sync
        // has ended. The mission and creation replies are handled the same way.
        call([](UI_Title& t) { t.onSyncUserData(); });
    }
    void onSyncUserDataFailed(int code) override {
        call([code](UI_Title& t) { t.onSyncUserDataFailed(code); });
    }
    void onSyncUserDataProgress(float p) override {
        call([p](UI_Title& t) { t.onProgress(p); });
    }
    void onGetMission(GetMissionResponse*) override {
        call([](UI_Title& t) { t.onGetMission(); });
    }
    void onGetMissionFailed(int code) override {
        call([code](UI_Title& t) { t.onGetMissionFailed(code); });
    }
    void onGetMissionProgress(float p) override {
        call([p](UI_Title& t) { t.onProgress(p); });
    }
    void onCreateCharacter(CreateCharacterResponse*) override {
        call([](UI_Title& t) { t.onCreateCharacter(); });
    }
    void onCreateCharacterFailed(int code) override {
        call([code](UI_Title& t) { t.onCreateCharacterFailed(code); });
    }
    void onCreateCharacterProgress(float p) override {
        call([p](UI_Title& t) { t.onProgress(p); });
    }
    void onGetInheritUniqueId(GetInheritUniqueIdResponse* r) override {
        call([r](UI_Title& t) { t.onGetInheritUniqueId(r); });
    }
    void onGetInheritUniqueIdFailed(int code) override {
        call([code](UI_Title& t) { t.onGetInheritUniqueIdFailed(code); });
    }

private:
    // The one gate for every reply. It runs the function at once on a living title and otherwise
    // logs and drops it, so the methods above need no check of their own.
    template <class F> void call(F f) {
        if (m_owner != nullptr)
            f(*m_owner.Get());
        else
            Logger::warning("[UI_Title] a reply after the title was gone is dropped");
    }
    Obj<UI_Title> m_owner;
};

namespace {
namespace title {

void SetActive(const Obj<TavroEngine::GameObject>& go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}
// An unbound object counts as inactive, so the key handling can ask about a panel without testing
// it first.
bool IsActive(const Obj<TavroEngine::GameObject>& go) {
    return go != nullptr && go->activeSelf();
}

// Looked up at each use and never stored, since there may be no loading screen at that moment;
// callers test the result.
Obj<NowLoading> Loading() {
    return NowLoading::Instance();
}
void HideLoading() {
    if (Obj<NowLoading> loading = Loading())
        loading->hide();
}

// The loading screen as the facade's indicator: every request of the title shows it.
struct NowLoadingViewer : IViewer {
    void show() override {
        if (Obj<NowLoading> loading = Loading())
            loading->show();
    }
    void showWithProgress() override {
        if (Obj<NowLoading> loading = Loading())
            loading->showWithProgress();
    }
    void hide() override { HideLoading(); }
    void progress(float p) override {
        if (Obj<NowLoading> loading = Loading())
            loading->progress(p);
    }
};

// Dereferences without a test, so gv must exist. Awake creates it when it is missing, before the
// other steps of the title use it.
gv& G() {
    return *gv::Instance();
}

// An OK box of the title's failure tables: caption "Error_Message", the message looked up, the default buttons.
void ErrorBox(const char16_t* messageKey, MessageBox::ClickEventHandler handler) {
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr) {
        Logger::warning("[UI_Title] no message box for " + System::String(messageKey).ToUTF8());
        // With no box to press, the handler is run at once as if OK had been chosen. Flows that go
        // on from the button, such as the login retry, would otherwise stop here.
        if (handler)
            handler(Selected::Ok);
        return;
    }
    box->open(Localization::Get(u"Error_Message"), Localization::Get(messageKey), MessageBox::Kind::Ok,
              std::move(handler), Selected::No, MessageBox::Default_Ok_Text, MessageBox::Default_Yes_Text,
              MessageBox::Default_No_Text);
}

void OpenUrl(const std::string& url) {
    TavroEngine::Application::OpenURL(System::String::FromUTF8(url));
}

} // namespace title
} // namespace
using namespace title;

// ---- wake and start -------------------------------------------------------------------------------------------

void UI_Title::Awake() {
    // A return to the title after an error drops the session values; the title makes them again, as the boot does,
    // before its login writes into them.
    if (gv::Instance() == nullptr)
        gv::Create();
    // Panels start hidden and the touch area disabled. Taps are let in only by releaseTapScreen, a
    // frame after Start, when the database is open and the listener exists.
    SetActive(filter, false);
    SetActive(titleMenu, false);
    SetActive(nameInput, false);
    isLogin = false;
    if (touchFilter != nullptr)
        touchFilter->set_isEnabled(false);
    SetActive(touchScreen, false);
    Tovrin1::Sys::cBgm::Play(Tovrin1::Sys::eBgmId::BGM_TITLE);
    // On this server setting the inherit, support and info buttons are taken out of the title
    // menu.
    if (Tovrin1_Debug::cDebugSetting::serverIs() == Tovrin1_Debug::eServerIs::EXAMIN) {
        SetActive(inheritButton, false);
        SetActive(supportButton, false);
        SetActive(menuButtonInfo, false);
    }
    // Fade, pause and button state are reached through static calls, not through this scene, so
    // they are set to a known state here instead of being taken as fresh.
    Tovrin1::Sys::cScreen::FadeSet(0);
    Tovrin1::Sys::cPauseManager::Reset();
    Tovrin1::Sys::cButtonReceiver::Clear();
    UI_Common::EnableAudioListener(true);
    if (version != nullptr)
        version->set_text(System::String(u"Version ") + System::String::FromUTF8(GameConfig::getVersionString()));
    SetActive(gpgsButton, false);
}

System::String UI_Title::defaultName() {
    const System::String key(DefaultNameKey);
    // The localized default name is used when its key exists; otherwise the built-in constant
    // stands in, so the field does not show a raw key.
    return Localization::Exists(key) ? Localization::Get(key) : System::String(DefaultName);
}

void UI_Title::Start() {
    // Opened first, because StartSeq asks a frame later whether the store had to be made again.
    RequestHelper::openLocalDatabase();
    m_listener = std::make_shared<Listener>(Obj<UI_Title>(this));
    // A single static viewer serves every title. It has no members and holds no title, so gv can
    // keep it after this screen is gone.
    static const std::shared_ptr<IViewer> s_viewer = std::make_shared<NowLoadingViewer>();
    if (gv* g = gv::Instance())
        g->HttpRequestLoadingViewer = s_viewer;
    if (nameValue != nullptr)
        nameValue->set_value(defaultName());
    StartCoroutine(StartSeq(Obj<UI_Title>(this)));
    Tovrin1::Sys::CallService(Tovrin1::Sys::SysServices().touchEffectStart);
}

// The title comes in as a parameter, so the coroutine keeps its own handle across the wait.
IEnumerator UI_Title::StartSeq(Obj<UI_Title> self) {
    co_yield nullptr;
    // A store that could not be read (or a folder in its place) was made again empty: the person is told that this
    // device's copy starts anew (the server's data comes back at the login) and the title goes on under the box.
    // Not from Start: the scene's box hides itself in its own Start, which may come after.
    if (Database::TakeMadeAgainEmpty())
        ErrorBox(u"Error_Local_Data_Made_Again", {});
    self->releaseTapScreen();
}

void UI_Title::releaseTapScreen() {
    // The state of waiting for a tap, the reverse of what onClick_TouchScreen sets. The start, a
    // cancelled name entry and a failed login or sync that is not retried all come back to it.
    if (touchFilter != nullptr)
        touchFilter->set_isEnabled(true);
    SetActive(touchScreen, true);
    SetActive(filter, false);
}

// ---- login ------------------------------------------------------------------------------------------------------

void UI_Title::onClick_TouchScreen() {
    // Hidden before the login starts, so a second tap cannot send a second login.
    SetActive(touchScreen, false);
    SetActive(filter, true);
    login();
}

void UI_Title::login() {
    // Cleared so that a share left by an earlier sync does not carry over into this login's
    // progress.
    G().NowloadingProgressDivide = 0;
    RequestHelper::login(m_listener, MenuHelper::IsShowedLoginBonus());
    // The saved push settings are applied at each login attempt, retries included, without waiting
    // for the reply.
    if (Obj<Tovrin1::Sys::PushNotification> push = Tovrin1::Sys::PushNotification::Instance())
        push->setConfig(GameSetting::PushNotification(), GameSetting::PushRescue());
}

void UI_Title::onProgress(float p) {
    if (Obj<NowLoading> loading = Loading())
        loading->progress(p);
}

void UI_Title::onLogin(LoginResponse* response) {
    isLogin = true;
    LoginState = response->State;
    // A new player has no character yet, so the sync is put off. The name entry takes over, and
    // onCreateCharacter starts the same two sync calls once the server has accepted the name.
    if (LoginState == UserState::Newer) {
        SetActive(touchScreen, false);
        SetActive(titleScreen, false);
        SetActive(nameInput, true);
        // Stored sort and filter choices are cleared for a new player, so that none from earlier
        // play on this device are used.
        UI_SortFilterWindow::clearSetting();
        return;
    }
    // Two steps on purpose: the first forgets both finish flags, the second sends what is
    // unfinished. A retry calls only the second and so keeps a half that is already done.
    syncRequestInitialize();
    syncRequest();
}

void UI_Title::onLoginFailed(int errorCode) {
    Obj<UI_Title> self(this);
    // Shared ending of the known login errors: open a page if there is one, then log in again. The
    // page opens even when the title is gone; only the login needs it.
    auto again = [self](const std::string& url) {
        if (!url.empty())
            OpenUrl(url);
        if (self != nullptr)
            self->login();
    };
    switch (errorCode) {
    case 27:
        ErrorBox(u"Error_Device_Update_Failed", [again](Selected) { again(""); });
        return;
    case 123:
        ErrorBox(u"Message_Menu_Title_Account_Locked", [again](Selected) {
            // Read when the button is pressed, not when the box opens; should gv be gone by then,
            // the configured address is used.
            again(gv::Instance() ? gv::Instance()->SupportUrl() : GameConfig::Support_Url());
        });
        return;
    case 124:
        ErrorBox(u"Label_Error_Maintenance_Message", [again](Selected) { again(GameConfig::Official_Site_Url()); });
        return;
    case 215:
        if (Obj<UpdateMessageBox> box = UpdateMessageBox::Instance()) {
            box->open(
                Localization::Get(u"Error_Current_App_Version_Need_Update"),
                Localization::Get(u"Error_Current_App_Version_Need_Update_Message"), UpdateMessageBox::UpdateKind::Ok,
                [again](UpdateMessageBox::UpdateSelected) { again(GameConfig::Store_Url()); },
                UpdateMessageBox::UpdateSelected::No, u"Label_App_Version_Need_Update", u"Label_UpdateMessageBox_Yes",
                u"Label_UpdateMessageBox_No");
        } else {
            Logger::warning("[UI_Title] no update box: the store page opens at once");
            again(GameConfig::Store_Url());
        }
        return;
    default:
        MenuHelper::processCommonError(errorCode, [self](Type type) {
            // delete_ is called whatever the player answers, and before the check on the title, so
            // it does not depend on this screen still being there.
            if (Database* db = Database::Instance())
                db->delete_();
            if (self == nullptr)
                return;
            if (type == Type::Retry)
                self->login();
            else
                self->releaseTapScreen();
        });
        return;
    }
}

// ---- synchronisation --------------------------------------------------------------------------------------------

void UI_Title::syncRequestInitialize() {
    gv& g = G();
    // The share of progress that lies behind the sync. After a character creation the count is 3,
    // so this gives 1/3, and checkSyncFinish raises it to 2/3 when one half is done. A count of 0
    // gives 0 and avoids the division.
    g.NowloadingProgressDivide = g.NowloadingProgressDivideNum != 0 ? 1.0f / float(g.NowloadingProgressDivideNum) : 0;
    IsFinishSyncUserData = false;
    IsFinishSyncMission = false;
    syncErrorCode = 0;
    g.IsLastLoginSync = false;
    // Stays set while the two requests overlap; checkSyncFinish lowers it only when both have
    // succeeded.
    g.IsParallelSync = true;
    if (Obj<NowLoading> loading = Loading())
        loading->showWithProgress();
}

void UI_Title::syncRequest() {
    // The old error must go before sending: a leftover code would make the first success of this
    // round report a failure.
    syncErrorCode = 0;
    isLogin = false;
    // If user data succeeded and missions failed, a retry finds the first flag set and sends only
    // the mission request.
    if (!IsFinishSyncUserData)
        RequestHelper::syncUserDataRequest(m_listener);
    if (!IsFinishSyncMission)
        RequestHelper::getMissionRequest(m_listener);
}

void UI_Title::onSyncUserData() {
    IsFinishSyncUserData = true;
    checkSyncFinish();
}

void UI_Title::onGetMission() {
    IsFinishSyncMission = true;
    checkSyncFinish();
}

void UI_Title::checkSyncFinish() {
    gv& g = G();
    // Called after each success, so the order of the replies does not matter: the first one falls
    // through to the lines below, the second one moves on.
    if (IsFinishSyncUserData && IsFinishSyncMission) {
        g.IsParallelSync = false;
        HideLoading();
        // LoginState still holds the login's answer, as creating the character does not change it.
        // A new player who keeps the tutorial goes straight to the prologue; everyone else is
        // routed by checkLogin.
        if (LoginState == UserState::Newer && !IsTutorialSkip)
            executePrologueMission();
        else
            checkLogin();
        return;
    }
    g.NowloadingProgressDivide = g.NowloadingProgressDivideNum != 0 ? 2.0f / float(g.NowloadingProgressDivideNum) : 0;
    // The other request failed earlier and its error was held back. Now that nothing is running
    // any more, it can be shown.
    if (syncErrorCode != 0)
        syncFailed(syncErrorCode);
}

void UI_Title::onSyncUserDataFailed(int errorCode) {
    // The first failure is only noted while the other request runs, so one dialog covers both. If
    // user data fails with 5 and missions then with 7, the second call finds 5 noted and reports
    // 5. If missions had already succeeded, the error is shown at once. Zero means no error
    // throughout.
    if (syncErrorCode != 0)
        syncFailed(syncErrorCode);
    else if (IsFinishSyncMission)
        syncFailed(errorCode);
    else
        syncErrorCode = errorCode;
}

void UI_Title::onGetMissionFailed(int errorCode) {
    // The mirror of onSyncUserDataFailed, tested against the other flag; the two must change
    // together, or one order of replies would end without a dialog.
    if (syncErrorCode != 0)
        syncFailed(syncErrorCode);
    else if (IsFinishSyncUserData)
        syncFailed(errorCode);
    else
        syncErrorCode = errorCode;
}

void UI_Title::syncFailed(int errorCode) {
    HideLoading();
    syncErrorCode = errorCode;
    Obj<UI_Title> self(this);
    MenuHelper::processCommonError(errorCode, [self](Type type) {
        if (self == nullptr)
            return;
        if (type == Type::Retry)
            self->syncRequest();
        else
            self->releaseTapScreen();
    });
}

// ---- routing ----------------------------------------------------------------------------------------------------

void UI_Title::checkLogin() {
    isLogin = true;
    StartCoroutine(checkLoginSeq(Obj<UI_Title>(this)));
}

IEnumerator UI_Title::checkLoginSeq(Obj<UI_Title> self) {
    co_yield nullptr;
    gv& g = G();
    // The order of the tests is the priority: an interrupted roulette comes before everything,
    // then an unfinished start, then the achievement check, and the plain main menu last.
    if (g.IsRouletteInterrupt) {
        self->interruptRoulette();
    } else if (self->LoginState < UserState::Created) {
        // A new player who chose to skip goes to the menu. Other states below Created need their
        // first mission, which is read from the mission list.
        if (self->LoginState == UserState::Newer && self->IsTutorialSkip) {
            self->StartCoroutine(changeMainMenuSeq(self));
        } else {
            RequestHelper::getMissionList([self](std::vector<Mission> list) {
                if (self != nullptr)
                    self->onGetMissionList(std::move(list));
            });
        }
    } else if (MenuHelper::IsCreateAPPlayerPrefs()) {
        try {
            RequestHelper::getAchievementList({[self](std::vector<Achievement> list) {
                                                   if (self != nullptr)
                                                       self->onGetAchievementList(std::move(list));
                                               },
                                               [self] {
                                                   if (self != nullptr)
                                                       self->onGetAchievementListFailed();
                                               }});
        } catch (const System::Exception&) {
            self->onGetAchievementListFailed(); // no database to read from
        }
    } else {
        self->StartCoroutine(changeMainMenuSeq(self));
    }
}

// Sorts the caller's list in place and returns a pointer into it, so the result is good only as
// long as that list is alive and unchanged.
const Mission* UI_Title::FindFirstMission(std::vector<Mission>& list, const System::String& firstMissionId) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Mission& a, const Mission& b) { return IdOrder::Less(a.Id, b.Id); });
    const std::string wanted = firstMissionId.IsNull() ? std::string() : firstMissionId.ToUTF8();
    // With no wanted id the first pass returns the lowest mission in id order; with one, only an
    // exact match counts. An empty list, or an id that is not there, gives null.
    for (const Mission& mission : list)
        if (wanted.empty() || mission.Id.value_or("") == wanted)
            return &mission;
    return nullptr;
}

void UI_Title::onGetMissionList(std::vector<Mission> list) {
    gv& g = G();
    const System::String first = g.FirstMissionId ? System::String::FromUTF8(*g.FirstMissionId) : System::String();
    // No match keeps the mission already held (the mission sync stores the forced tutorial's one there); the
    // prologue start reports a failed read when there is none at all.
    if (const Mission* mission = FindFirstMission(list, first))
        g.MissionData = std::make_shared<Mission>(*mission);
    else
        Logger::warning("[UI_Title] the first mission is not in the local mission list");
    executePrologueMission();
}

void UI_Title::onGetAchievementList(std::vector<Achievement> list) {
    // Only cleared achievements count. One cleared and received with one not cleared gives true; a
    // cleared one not yet received makes it false. An empty list gives true.
    bool all = true;
    for (const Achievement& a : list)
        if (a.IsClear)
            all = all && a.IsReceipt;
    StartCoroutine(getAchievementListSeq(Obj<UI_Title>(this), all));
}

IEnumerator UI_Title::getAchievementListSeq(Obj<UI_Title> self, bool allReceipt) {
    // The flag is written and the route taken only when the game manager is ready; until then the
    // coroutine gives way once a frame.
    while (!mbGameManager::IsReady())
        co_yield nullptr;
    MenuHelper::set_IsAPAllReceipt(allReceipt);
    // Tested again here, since frames may have passed since checkLoginSeq took its decision.
    if (G().IsRouletteInterrupt)
        self->interruptRoulette();
    else
        self->StartCoroutine(changeMainMenuSeq(self));
}

void UI_Title::onGetAchievementListFailed() {
    CommonErrorHelper::answer(218, nullptr); // a read is not sent again: no retry
}

void UI_Title::changeMainMenu() {
    StartCoroutine(changeMainMenuSeq(Obj<UI_Title>(this)));
}

IEnumerator UI_Title::changeMainMenuSeq(Obj<UI_Title> self) {
    (void)self;
    while (!mbGameManager::IsReady())
        co_yield nullptr;
    MenuHelper::UpdateAPWork();
    // The callback captures nothing of the title, so the scene change does not depend on this
    // object.
    Alarm::create([] { cSceneManager::ChangeScene("QRT_MainMenu", false, false); }, 1.0f, String(u"Alarm"));
}

// ---- interrupted roulette ---------------------------------------------------------------------------------------

void UI_Title::interruptRoulette() {
    Obj<UI_Title> self(this);
    // First of three readings in a row, mission, event mission and event. Each one stores its row
    // in gv and asks for the next; a missing row ends the chain early, but startRoulette is
    // reached in every case.
    RequestHelper::getMission(
        [self](std::optional<Mission> mission) {
            if (self != nullptr)
                self->onGetInterruptMission(mission ? &*mission : nullptr);
        },
        G().InterruptMissionId);
}

void UI_Title::onGetInterruptMission(const Mission* mission) {
    gv& g = G();
    // A missing mission clears the old one, so the roulette does not start with the data of an
    // earlier mission.
    g.MissionData = mission ? std::make_shared<Mission>(*mission) : nullptr;
    // Outside an event, or without a mission to take the event mission's id from, there is nothing
    // more to read.
    if (!g.IsInterruptEventMission || mission == nullptr) {
        startRoulette();
        return;
    }
    Obj<UI_Title> self(this);
    RequestHelper::getEventMission(
        [self](std::optional<EventMission> row) {
            if (self != nullptr)
                self->onGetEventMission(row ? &*row : nullptr);
        },
        mission->EventMissionId);
}

void UI_Title::onGetEventMission(const EventMission* eventMission) {
    gv& g = G();
    g.SelectedEventMissionData = eventMission ? std::make_shared<EventMission>(*eventMission) : nullptr;
    if (eventMission == nullptr) {
        startRoulette();
        return;
    }
    Obj<UI_Title> self(this);
    RequestHelper::getEventInfo(
        [self](std::optional<EventInfo> row) {
            if (self != nullptr)
                self->onGetEventInfo(row ? &*row : nullptr);
        },
        eventMission->EventId);
}

void UI_Title::onGetEventInfo(const EventInfo* eventInfo) {
    gv& g = G();
    g.EventInfoData = eventInfo ? std::make_shared<EventInfo>(*eventInfo) : nullptr;
    // The event mission is dropped along with its event, so the two are either both set or both
    // null.
    if (eventInfo == nullptr)
        g.SelectedEventMissionData = nullptr;
    startRoulette();
}

void UI_Title::startRoulette() {
    MenuHelper::UpdateAPWork();
    // The title's loading viewer is taken out of gv before leaving, so requests after this point
    // no longer use it.
    G().HttpRequestLoadingViewer = nullptr;
    TitleLinks::StartRouletteRestart();
}

// ---- back key and cancel ----------------------------------------------------------------------------------------

void UI_Title::Update() {
    Obj<NowLoading> loading = Loading();
    // Keys are ignored while the loading screen shows, so a request under way cannot be cancelled
    // or repeated from the keyboard.
    if (loading != nullptr && loading->isShowing())
        return;
    // A shown box answers Return and Escape itself (BoxKeys.h); the back key "a" answers the common box's default
    // here. The update box is not answered by the back key: it goes on to the panels or the exit confirmation, so a
    // stray press never sends the player to the store.
    if (MessageBox::IsShowing()) {
        // This branch returns either way: while the common box is open, no press reaches the
        // panels behind it.
        if (BoxKeys::TakeBackPress(true))
            MessageBox::Instance()->onClick_Default();
        return;
    }
    if (UpdateMessageBox::IsShowing() && !TavroEngine::Input::GetKeyDown(TavroEngine::KeyCode::A))
        return; // Return and Escape stay the update box's own
    // Escape and the back key go back a step, Return presses the shown page's decide button.
    const BoxKeys::Press press = BoxKeys::TakeFramePress(true);
    if (press == BoxKeys::Press::None)
        return;
    if (press == BoxKeys::Press::Decide) {
        pressDecide();
        return;
    }
    // With a panel open, back closes or steps back within it; on the bare title it asks whether to
    // quit.
    if (IsActive(titleMenu) || IsActive(nameInput)) {
        onClick_Cancel();
    } else if (Obj<MessageBox> box = MessageBox::Instance()) {
        // Needs nothing from the title, so one static handler serves each opening. Only Yes quits;
        // other answers leave the title as it was.
        static const MessageBox::ClickEventHandler s_exit = [](Selected selected) {
            if (selected == Selected::Yes)
                TavroEngine::Application::Quit();
        };
        box->open(Localization::Get(u"Caption_Exit_Confirmation"), Localization::Get(u"Message_Exit_Confirmation"),
                  MessageBox::Kind::YesNo, s_exit, Selected::No, MessageBox::Default_Ok_Text,
                  u"Confirm_Exit_Confirmation_Yes", MessageBox::Default_Cancel_Text);
    }
}

void UI_Title::pressDecide() {
    // The name entry is tested first, as it is a panel of its own and not one of the
    // titleMenuDetail pages.
    if (IsActive(nameInput)) {
        onClick_NameEntryDecide();
        return;
    }
    if (!IsActive(titleMenu) || titleMenuDetail == nullptr)
        return;
    for (int32_t i = 0; i < titleMenuDetail->Length(); ++i) {
        const Obj<TavroEngine::GameObject>& page = (*titleMenuDetail)[i];
        if (page == nullptr || !page->activeInHierarchy())
            continue;
        // The array position is read as the MenuDetail value, so the bound pages must stand in the
        // order of that enum; swapped pages would run each other's button.
        switch (MenuDetail(i)) {
        case MenuDetail::Menu: // a list of choices: none is the decide button
            break;
        case MenuDetail::InheritConfirmFirst:
            onClick_Backuped();
            break;
        case MenuDetail::InheritConfirmFinal:
            // Asks for both checks first, as a tap on the button does.
            onClick_IheritExecute();
            break;
        case MenuDetail::InheritDeleted:
            onClick_OpenPortway();
            break;
        }
        // The first page that is shown decides, and pages after it are not looked at.
        return;
    }
}

void UI_Title::onClick_Cancel() {
    if (IsActive(nameInput)) {
        SetActive(nameInput, false);
        SetActive(titleScreen, true);
        // Back to the tap: the login that led to the name entry is given up, and the next tap logs
        // in anew.
        releaseTapScreen();
        isLogin = false;
        return;
    }
    const int32_t pages = titleMenuDetail != nullptr ? titleMenuDetail->Length() : 0;
    for (int32_t i = 0; i < pages; ++i) {
        const Obj<TavroEngine::GameObject>& page = (*titleMenuDetail)[i];
        if (page == nullptr || !page->activeInHierarchy())
            continue;
        switch (MenuDetail(i)) {
        case MenuDetail::Menu:
            SetActive(titleMenu, false);
            break;
        case MenuDetail::InheritConfirmFirst:
        case MenuDetail::InheritConfirmFinal:
            changeMenuDetail(MenuDetail::Menu);
            break;
        // Back does nothing on this page and leaves it open, while the two confirmation pages
        // above return to the menu's first page.
        case MenuDetail::InheritDeleted:
            break;
        }
        return;
    }
    // Reached only when no page is shown; the menu itself is then closed.
    SetActive(titleMenu, false);
}

// ---- name entry and character creation -------------------------------------------------------------------------

System::String UI_Title::CleanName(const System::String& name, int32_t maxLength) {
    if (name.IsNull())
        return System::String::Empty();
    // Line breaks go before the cut, so they do not use up the allowed length: "ab\r\ncd" with a
    // limit of 3 gives "abc". A negative limit means no cut, and a limit of 0 gives an empty name.
    System::String joined = name.Replace(u"\r", u"").Replace(u"\n", u"");
    if (maxLength >= 0 && joined.Length() > maxLength)
        joined = joined.Substring(0, maxLength);
    return joined;
}

void UI_Title::onClick_NameEntryDecide() {
    if (nameValue == nullptr)
        return;
    System::String name = CleanName(nameValue->value(), maxNameLength);
    // Written back because createCharacterRequest reads the name from the field later, so the
    // field must hold the cleaned text.
    nameValue->set_value(name);
    if (name.Length() == 0)
        return;
    // The trimmed text is used only for this test. A name of nothing but spaces is refused and the
    // field emptied, while spaces around a real name stay in it.
    if (MenuHelper::trimStringSpace(name).Length() == 0) {
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(Localization::Get(u"Error_Message"), Localization::Get(u"Error_Input_String_Empty"),
                      MessageBox::Kind::Ok, nullptr, Selected::No, MessageBox::Default_Ok_Text,
                      MessageBox::Default_Yes_Text, MessageBox::Default_No_Text);
        nameValue->set_value(System::String::Empty());
        return;
    }
    // Hidden while the questions are open; a name the server refuses brings it back through
    // showNameEntry.
    SetActive(nameInput, false);
    confirmTutorialSkip();
}

void UI_Title::confirmTutorialSkip() {
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    Obj<UI_Title> self(this);
    box->open(
        System::String::Empty(), Localization::Get(u"Message_Title_ConfirmTutorialSkip"), MessageBox::Kind::YesNo,
        [self](Selected selected) {
            if (self == nullptr)
                return;
            // Yes here means playing the tutorial. No does not skip yet: it leads to a second
            // question, where Yes skips and No returns here, so skipping takes two matching
            // answers.
            if (selected == Selected::Yes) {
                self->IsTutorialSkip = false;
                self->createCharacterRequest();
            } else if (selected == Selected::No) {
                self->reconfirmTutorialSkip();
            }
        },
        Selected::No, MessageBox::Default_Ok_Text, u"Label_Title_ConfirmTutorialSkip_MessageBox_Yes",
        u"Label_Title_ConfirmTutorialSkip_MessageBox_No");
}

void UI_Title::reconfirmTutorialSkip() {
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    Obj<UI_Title> self(this);
    box->open(
        System::String::Empty(), Localization::Get(u"Message_Title_ReconfirmTutorialSkip"), MessageBox::Kind::YesNo,
        [self](Selected selected) {
            if (self == nullptr)
                return;
            if (selected == Selected::Yes) {
                // Set before the request, which sends it to the server; the routing after the sync
                // reads the same field.
                self->IsTutorialSkip = true;
                self->createCharacterRequest();
            } else if (selected == Selected::No) {
                self->confirmTutorialSkip();
            }
        },
        Selected::No, MessageBox::Default_Ok_Text, u"Label_Title_ReConfirmTutorialSkip_MessageBox_Yes",
        u"Label_Title_ReConfirmTutorialSkip_MessageBox_No");
}

void UI_Title::createCharacterRequest() {
    gv& g = G();
    // Three parts share the progress: the creation with an offset of 0, then the two syncs, whose
    // offsets syncRequestInitialize and checkSyncFinish work out from this number.
    g.NowloadingProgressDivideNum = 3;
    g.NowloadingProgressDivide = 0;
    const System::String name = nameValue != nullptr ? nameValue->value() : System::String::Empty();
    RequestHelper::createCharacter(m_listener, name.ToUTF8(), IsTutorialSkip);
}

void UI_Title::onCreateCharacter() {
    HideLoading();
    Tovrin1::AdTracker::sendEvent(GameConfig::AdTracking_Id_Name);
    // The login's sync was put off for a new player, so both flags are reset here and both
    // requests sent.
    syncRequestInitialize();
    syncRequest();
}

void UI_Title::onCreateCharacterFailed(int errorCode) {
    StartCoroutine(failedCreateCharacterSeq(Obj<UI_Title>(this), errorCode));
}

IEnumerator UI_Title::failedCreateCharacterSeq(Obj<UI_Title> self, int errorCode) {
    // The failure is handled a frame after the reply, outside the listener's callback.
    co_yield nullptr;
    Logger::warning("[UI_Title] character creation failed: " + std::to_string(errorCode));
    HideLoading();
    self->failedCreateCharacter(errorCode);
}

void UI_Title::failedCreateCharacter(int errorCode) {
    Obj<UI_Title> self(this);
    // The entry comes back with its text still in the field, so the player can correct the refused
    // name.
    auto showNameEntry = [self](Selected) {
        if (self != nullptr)
            SetActive(self->nameInput, true);
    };
    switch (errorCode) {
    case 10:
        ErrorBox(u"Error_User_Create_Failed", nullptr);
        // The scene change does not wait for the box, which has no handler; codes 10 and 26 both
        // start the title afresh.
        MenuHelper::changeSceneTitle();
        return;
    case 26:
        ErrorBox(u"Error_User_Created", nullptr);
        MenuHelper::changeSceneTitle();
        return;
    case 11:
        ErrorBox(u"Error_Ng_Word_Failed", showNameEntry);
        return;
    case 231:
        ErrorBox(u"Error_Invalid_Word", showNameEntry);
        return;
    default:
        MenuHelper::processCommonError(errorCode, [self](Type type) {
            // A retry sends the same name and tutorial choice again without asking; only the Title
            // answer reloads the scene.
            if (type == Type::Retry) {
                if (self != nullptr)
                    self->createCharacterRequest();
            } else if (type == Type::Title) {
                MenuHelper::changeSceneTitle();
            }
        });
        return;
    }
}

void UI_Title::executePrologueMission() {
    // A mission start already under way makes a second call do nothing.
    if (TitleLinks::IsMissionStartBusy())
        return;
    if (G().MissionData == nullptr) {
        // The mission sync brought no first mission: reported as a failed read, not started empty.
        Logger::warning("[UI_Title] no first mission to start");
        CommonErrorHelper::answer(218, nullptr); // a read is not sent again: no retry
        return;
    }
    TavroEngine::Application::set_targetFrameRate(30);
    HideLoading();
    // As in startRoulette, the title's viewer is withdrawn before the next sequence takes over.
    G().HttpRequestLoadingViewer = nullptr;
    TitleLinks::StartMissionSequence();
}

// Here beside the listener's definition: the title menu's file sees only its declaration.
void UI_Title::getInheritUniqueId() {
    // The answer comes back through the Listener, so Start must have made m_listener before this
    // is called.
    Tovrin1::Network::RequestHelper::getInheritUniqueId(m_listener);
}
