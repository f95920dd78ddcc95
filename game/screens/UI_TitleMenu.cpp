// The title menu of UI_Title: account transfer (the releasing side: the server issues a new id, the device drops
// its local data, the player continues on the portal), cache clear, and the support and portal links.

#include "engine/script/api/Application.h"
#include "engine/script/api/YieldInstruction.h"
#include "game/data/db/Database.h"
#include "game/data/session/GameConfig.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/screens/UI_Title.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIButton.h"
#include "game/uikit/UIToggle.h"

using Type = CommonErrorHelper::Type;
using Selected = MessageBox::Selected;

namespace {
void MenuOpenUrl(const std::string& url) {
    TavroEngine::Application::OpenURL(System::String::FromUTF8(url));
}
// Shared by the account transfer and the cache clear. A missing database is only logged, so both
// callers carry on to their next step either way.
void MenuDeleteLocalData() {
    if (Database* db = Database::Instance())
        db->delete_();
    else
        Logger::warning("[UI_Title] no local database to delete");
}
} // namespace

void UI_Title::onClick_Menu() {
    StartCoroutine(clickMenuSeq(Obj<UI_Title>(this)));
}

// Yields once before it shows the menu, so the work happens when the coroutine is resumed and not
// inside the click. The screen comes in as a by-value handle, which the coroutine frame keeps
// across the yield.
IEnumerator UI_Title::clickMenuSeq(Obj<UI_Title> self) {
    co_yield nullptr;
    if (self->titleMenu != nullptr)
        self->titleMenu->SetActive(true);
    self->changeMenuDetail(MenuDetail::Menu);
}

void UI_Title::onClick_ReturnTitle() {
    if (titleMenu != nullptr)
        titleMenu->SetActive(false);
}

// Shows the page whose position equals the enum value and hides the others, so titleMenuDetail
// must follow the order of MenuDetail. With four pages and a value of 2, page 2 goes on and pages
// 0, 1 and 3 go off. Null entries are skipped but still hold their position.
void UI_Title::changeMenuDetail(MenuDetail menuDetail) {
    if (titleMenuDetail == nullptr)
        return;
    for (int32_t i = 0; i < titleMenuDetail->Length(); ++i)
        if (Obj<TavroEngine::GameObject> page = (*titleMenuDetail)[i]; page != nullptr)
            page->SetActive(i == int32_t(menuDetail));
}

void UI_Title::onClick_Inherit() {
    changeMenuDetail(MenuDetail::InheritConfirmFirst);
    // Ticks from an earlier visit are cleared, so the player has to confirm again; the button is
    // shown but stays disabled until a toggle change finds the whole set ticked.
    if (inheritConfirmToggle != nullptr)
        for (const Obj<UIToggle>& toggle : *inheritConfirmToggle)
            if (toggle != nullptr)
                toggle->set_value(false);
    if (inheritExecuteButton != nullptr) {
        inheritExecuteButton->gameObject()->SetActive(true);
        MenuHelper::setEnableCanPressButton(inheritExecuteButton, false);
    }
}

// The new value is ignored: one tick says nothing about the others, so the whole set is read
// again.
void UI_Title::onValueChange_ConfirmToggle(bool) {
    if (inheritExecuteButton != nullptr)
        MenuHelper::setEnableCanPressButton(inheritExecuteButton, isAllChecked());
}

void UI_Title::onValueChange_ConfirmToggle2(bool value) {
    onValueChange_ConfirmToggle(value);
}

// No toggle list counts as confirmed, and so does an empty one, but a null entry inside a list
// counts as unticked and keeps the result false.
bool UI_Title::isAllChecked() {
    if (inheritConfirmToggle == nullptr)
        return true;
    for (const Obj<UIToggle>& toggle : *inheritConfirmToggle)
        if (toggle == nullptr || !toggle->value())
            return false;
    return true;
}

void UI_Title::onClick_InheritHelp() {
    if (gv* g = gv::Instance())
        MenuOpenUrl(g->DataBuckupHelpUrl.value_or(""));
}

void UI_Title::onClick_Backuped() {
    changeMenuDetail(MenuDetail::InheritConfirmFinal);
}

void UI_Title::onClick_IheritExecute() {
    // Checked again at the click, since this step leads to the loss of the local data and must not
    // rest on the button's state alone.
    if (!isAllChecked()) {
        if (Obj<MessageBox> box = MessageBox::Instance())
            box->open(System::String::Empty(), Localization::Get(u"Message_Title_Inherit_AllCheck"),
                      MessageBox::Kind::Ok, nullptr, Selected::No, MessageBox::Default_Ok_Text,
                      MessageBox::Default_Yes_Text, MessageBox::Default_No_Text);
        return;
    }
    getInheritUniqueId();
}

// The id is stored before startInhert() because onClick_OpenPortway() later builds the portal link
// from it.
void UI_Title::onGetInheritUniqueId(Tovrin1::Network::GetInheritUniqueIdResponse* response) {
    inheritUniqueId = System::String::FromUTF8(response->newId.value_or(""));
    startInhert();
}

// No local data has been touched at this point, as the deletion waits for a successful reply.
// Retry sends the request again if the screen still exists; any other answer goes back to the
// title.
void UI_Title::onGetInheritUniqueIdFailed(int errorCode) {
    Obj<UI_Title> self(this);
    MenuHelper::processCommonError(errorCode, [self](Type type) {
        if (type == Type::Retry) {
            if (self != nullptr)
                self->getInheritUniqueId();
        } else {
            MenuHelper::changeSceneTitle();
        }
    });
}

void UI_Title::startInhert() {
    // Only now, with the new id issued, is the local data given up.
    MenuDeleteLocalData();
    changeMenuDetail(MenuDetail::InheritDeleted);
}

void UI_Title::onClick_OpenPortway() {
    MenuOpenUrl(GameConfig::getInhertUrl(inheritUniqueId.IsNull() ? std::string() : inheritUniqueId.ToUTF8()));
}

void UI_Title::onClick_CacheClear() {
    if (isLogin)
        return;
    Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr)
        return;
    // Captures nothing, so one static copy serves each click; the box for the closing message is
    // fetched afresh. An answer other than Yes leaves the data alone.
    static const MessageBox::ClickEventHandler s_confirmed = [](Selected selected) {
        if (selected != Selected::Yes)
            return;
        MenuDeleteLocalData();
        if (Obj<MessageBox> done = MessageBox::Instance())
            done->open(Localization::Get(u"Caption_CacheClear_Completed"),
                       Localization::Get(u"Message_CacheClear_Completed"), MessageBox::Kind::Ok, nullptr, Selected::No,
                       MessageBox::Default_Ok_Text, MessageBox::Default_Yes_Text, MessageBox::Default_No_Text);
    };
    box->open(Localization::Get(u"Caption_CacheClear_Confirmation"),
              Localization::Get(u"Message_CacheClear_Confirmation"), MessageBox::Kind::YesNo, s_confirmed, Selected::No,
              MessageBox::Default_Ok_Text, u"Confirm_CacheClear_Confirmation_Yes", MessageBox::Default_Cancel_Text);
}

void UI_Title::onClick_Support() {
    if (gv* g = gv::Instance())
        MenuOpenUrl(g->SupportUrl());
}

void UI_Title::onClick_EMark() {
    MenuOpenUrl(GameConfig::Portway_Emark_Url());
}
