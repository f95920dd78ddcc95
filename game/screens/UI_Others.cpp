/*
 * Runs a hub of buttons that lead to other menus or to web pages. onEnter either calls
 * initialize() at once or starts a coroutine that calls it when the tutorial's explanation step is
 * over. initialize() decides which buttons are visible and then fades the screen in. The click
 * methods go through OthersSelect to the MenuController, or hand an address to
 * Application::OpenURL.
 */
#include "game/screens/UI_Others.h"

#include "engine/script/api/Application.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/tutorial/UI_Tutorial.h"
#include "game/sys/cDebugSetting.h"
#include "game/uikit/Localization.h"
#include "game/uikit/LoomUtils.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others, "", "Tovrin1.dll") {
    klass.Fields<&UI_Others::CooperationButtons, &UI_Others::gpgsButton, &UI_Others::gpgsButtonMessage,
                 &UI_Others::dataBackupButton, &UI_Others::inheritButton>();
    klass.Method<&UI_Others::onClick_Help>();
    klass.Method<&UI_Others::onClick_Credit>();
    klass.Method<&UI_Others::onClick_UserSetting>();
    klass.Method<&UI_Others::onClick_UsePolicy>();
    klass.Method<&UI_Others::onClick_SerialCode>();
    klass.Method<&UI_Others::onClick_SelectLanguage>();
    klass.Method<&UI_Others::onClick_GameSetting>();
    klass.Method<&UI_Others::onClick_OfficialSite>();
    klass.Method<&UI_Others::onClick_Achievement>();
    klass.Method<&UI_Others::onClick_EMark>();
    klass.Method<&UI_Others::onClick_License>();
    klass.Method<&UI_Others::onClick_Support>();
    klass.Method<&UI_Others::onClick_loginGpgs>();
    klass.Method<&UI_Others::onClick_DataBackup>();
    klass.Method<&UI_Others::onClick_FriendCode>();
}

namespace {
// The click is logged even when there is no MenuController; the selection is then dropped.
void OthersSelect(const char* log, const char16_t* name) {
    Logger::info(log);
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(String(name), true);
}
// No tutorial instance counts as no explanation, so the screen then starts without waiting.
bool InExplanation() {
    Obj<UI_Tutorial> tutorial = UI_Tutorial::Instance();
    return tutorial != nullptr && tutorial->isExplanationStep();
}
} // namespace

void UI_Others::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    Logger::info("----Others onEnter---");
    // The base class already has the handler at this point; only the button setup and the fade-in
    // wait for the tutorial.
    if (InExplanation())
        StartCoroutine(waitExplanationStepFinish(Obj<UI_Others>(this)));
    else
        initialize();
}

// Static, with the screen passed as a handle, so the coroutine's frame holds its own handle and
// not a bare this pointer. It yields after each check that still finds an explanation, so the wait
// does not block the main thread.
IEnumerator UI_Others::waitExplanationStepFinish(Obj<UI_Others> self) {
    while (InExplanation())
        co_yield nullptr;
    // The screen may have gone during the wait, so the handle is tested before use.
    if (self != nullptr)
        self->initialize();
}

void UI_Others::initialize() {
    if (Obj<CommonInformation> header = CommonInformation::Instance())
        header->setCommonBackNonActive();
    const gv* g = gv::Instance();
    // Set in both directions, so a new visit follows the current session. A null session counts as
    // no usable cooperation and hides these buttons; null array entries are skipped.
    if (CooperationButtons != nullptr)
        for (const Obj<TavroEngine::GameObject>& go : *CooperationButtons)
            if (go != nullptr)
                go->SetActive(g != nullptr && g->IsUsableSomeCooperation);
    if (gpgsButtonMessage != nullptr)
        TavroLibs::LoomUtils::setText(gpgsButtonMessage, Localization::Get(u"Label_Menu_Other_GameCenter"));
    // Hidden on every pass, whatever the session or server; its click method has an empty body.
    if (gpgsButton != nullptr)
        gpgsButton->SetActive(false);
    // These checks only hide. Nothing in this class turns the two buttons on again, so their
    // visible state has to come from outside it.
    if (Tovrin1_Debug::cDebugSetting::serverIs() == Tovrin1_Debug::eServerIs::EXAMIN) {
        if (dataBackupButton != nullptr)
            dataBackupButton->SetActive(false);
        if (inheritButton != nullptr)
            inheritButton->SetActive(false);
    }
    // Applies on every server: with UsableInvite false, or no session, the inherit button is
    // hidden while the data-backup button keeps its state. With UsableInvite true the button is
    // left as the check above left it.
    if ((g == nullptr || !g->UsableInvite) && inheritButton != nullptr)
        inheritButton->SetActive(false);
    // Comes last, so the fade-in starts with the buttons already in their final state.
    startFadeIn();
}

void UI_Others::onClick_Help() {
    Logger::info("Click => Help");
    TavroEngine::Application::OpenURL(String::FromUTF8(GameConfig::Help_Url()));
}
void UI_Others::onClick_Credit() {
    OthersSelect("Click => Credit", u"Menu_Others_Credit");
}
void UI_Others::onClick_UserSetting() {
    OthersSelect("Click => UserSetting", u"Menu_Others_UserSetting");
}
void UI_Others::onClick_UsePolicy() {
    OthersSelect("Click => UsePolicy", u"Menu_Others_UsePolicy");
}
void UI_Others::onClick_SerialCode() {
    OthersSelect("Click => SerialCode", u"Menu_Others_SerialCode");
}
void UI_Others::onClick_SelectLanguage() {
    OthersSelect("Click => SelectLanguage", u"Menu_Others_Language");
}
void UI_Others::onClick_GameSetting() {
    OthersSelect("Click => GameSetting", u"Menu_Others_GameSetting");
}
void UI_Others::onClick_OfficialSite() {
    Logger::info("Click => OfficialSite");
    TavroEngine::Application::OpenURL(String::FromUTF8(GameConfig::Official_Site_Url()));
}
void UI_Others::onClick_Achievement() {
    OthersSelect("Click => Achievement", u"Menu_Others_AchievementList");
}
void UI_Others::onClick_EMark() {
    Logger::info("Click => EMark");
    TavroEngine::Application::OpenURL(String::FromUTF8(GameConfig::Portway_Emark_Url()));
}
void UI_Others::onClick_License() {
    OthersSelect("Click => License", u"Menu_Others_License");
}
void UI_Others::onClick_Support() {
    Logger::info("Click => Support");
    // This address comes from the session, so without one the click is just logged. The other web
    // pages take theirs from GameConfig and need no session.
    if (const gv* g = gv::Instance())
        TavroEngine::Application::OpenURL(String::FromUTF8(g->SupportUrl()));
}
void UI_Others::onClick_DataBackup() {
    OthersSelect("Click => DataBackup", u"Menu_Others_DataBackup");
}
// The method says FriendCode, but the log and the menu name say InviteCode; the registration uses
// the method's name.
void UI_Others::onClick_FriendCode() {
    OthersSelect("Click => InviteCode", u"Menu_Others_InviteCode");
}
