/*
 * Switches the game's language and changes the player's nationality. The language screen stores
 * the choice, applies it to Localization and refreshes its label. The nationality window asks for
 * the list each time it is enabled, keeps a map from name to id, and tracks the current choice in
 * selectedNationality. A change runs from confirmation to ChangeNationality(), and its answer
 * returns through Listener to the success or failure method.
 */
#include "game/screens/UI_OthersLanguage.h"

#include "game/data/session/GameSetting.h"
#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/CommonInformation.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIAtlas.h"
#include "game/uikit/UIFont.h"
#include "game/uikit/UILabel.h"
#include "game/uikit/UIPopupList.h"
#include "platform/runtime/ScriptClassBuilder.h"

using System::String;

TAVRO_REGISTER_SCRIPT_CLASS(UI_OthersLanguage, "", "Tovrin1.dll") {
    klass.Fields<&UI_OthersLanguage::selectedLanguage, &UI_OthersLanguage::nationalityWindow>();
    klass.Method<&UI_OthersLanguage::onClick_Japanese>();
    klass.Method<&UI_OthersLanguage::onClick_English>();
    klass.Method<&UI_OthersLanguage::onClick_Nationality>();
    klass.Method<&UI_OthersLanguage::onClick_Back>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_OtherLanguageItem, "", "Tovrin1.dll") {
    klass.Fields<&UI_OtherLanguageItem::language>();
    klass.Method<&UI_OtherLanguageItem::onClick>();
}

TAVRO_REGISTER_SCRIPT_CLASS(UI_NationalityWindow, "", "Tovrin1.dll") {
    klass.Fields<&UI_NationalityWindow::NationalityPopup, &UI_NationalityWindow::NationalityLabel>();
    klass.Method<&UI_NationalityWindow::onChange_Nationality>();
    klass.Method<&UI_NationalityWindow::onClick_ChangeNationality>();
    klass.Method<&UI_NationalityWindow::onClick_CancelNationality>();
}

namespace {
// The names carry a prefix of their own: the screens' files share one unity build.
String LangKey(const char16_t* key) {
    return Localization::Get(key);
}
// A nationality's name as shown: the text of its key.
String LangNationName(const std::string& name) {
    // Nothing chosen yet is an empty name; it is shown as empty text and not looked up as a key.
    return name.empty() ? String::Empty() : Localization::Get(String::FromUTF8(name));
}
// A notice with one button and no callback; without a MessageBox nothing is shown.
void LangOk(const String& caption, const String& message) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(caption, message, MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No,
                  String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"), String(u"Label_MessageBox_No"));
}
} // namespace

// ---- the language screen ----------------------------------------------------------------------------------------

void UI_OthersLanguage::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    if (Obj<CommonInformation> header = CommonInformation::Instance()) {
        header->setClickBackHandler(CommonInformation::ClickBackHandler(
            Obj<UI_OthersLanguage>(this), [](UI_OthersLanguage& s) { s.onClick_Back(); }));
        header->setCommonBackActive();
    }
    // Starts closed, so onClick_Nationality turns it from inactive to active and OnEnable loads a
    // fresh list.
    if (nationalityWindow != nullptr)
        nationalityWindow->SetActive(false);
    setData();
    startFadeIn();
}

void UI_OthersLanguage::setData() {
    // The key is built from the stored language name: "English" gives
    // "Label_Common_Language_English".
    if (selectedLanguage != nullptr)
        selectedLanguage->set_text(
            Localization::Get(String::FromUTF8("Label_Common_Language_" + GameSetting::LocalizationLanguage())));
}

void UI_OthersLanguage::onClick_Japanese() {
    // The order matters: the next line reads the stored setting back, and setData() must come
    // after the switch so that its label is looked up in the new language.
    GameSetting::set_LocalizationLanguage("Japanese");
    Localization::set_language(String::FromUTF8(GameSetting::LocalizationLanguage()));
    setData();
}

void UI_OthersLanguage::onClick_English() {
    GameSetting::set_LocalizationLanguage("English");
    // The same chain as for Japanese: without this line the setting would change but the text
    // lookups would stay in the former language.
    Localization::set_language(String::FromUTF8(GameSetting::LocalizationLanguage()));
    setData();
}

void UI_OthersLanguage::onClick_Nationality() {
    if (nationalityWindow != nullptr)
        nationalityWindow->SetActive(true);
}

void UI_OthersLanguage::onClick_Back() {
    Logger::info("Click => Back Button");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}

void UI_OtherLanguageItem::onClick() {
    Logger::info("Click => LanguageItem");
}

// ---- the nationality window -------------------------------------------------------------------------------------

class UI_NationalityWindow::Listener : public Tovrin1::Network::ChangeNationalityListener::IEventListener {
public:
    // Keeps a handle to the window, which each answer tests before passing the result on.
    explicit Listener(Obj<UI_NationalityWindow> window) : m_Window(std::move(window)) {}
    // The response is not read; the success message is built from the window's own
    // selectedNationality.
    void onChangeNationality(Tovrin1::Network::ChangeNationalityResponse*) override {
        if (m_Window != nullptr)
            m_Window->onChangeNationality();
    }
    void onChangeNationalityFailed(int code) override {
        if (m_Window != nullptr)
            m_Window->onChangeNationalityFailed(code);
    }

private:
    Obj<UI_NationalityWindow> m_Window;
};

void UI_NationalityWindow::OnEnable() {
    Obj<UI_NationalityWindow> self(this);
    // A request that throws a System::Exception before any answer ends in the same failure method
    // as a failed answer, so the player sees an error either way.
    try {
        Tovrin1::Network::RequestHelper::getNationalityList({[self](std::vector<Tovrin1::Model::Nationality> list) {
                                                                 if (self != nullptr)
                                                                     self->onGetNationalityList(std::move(list));
                                                             },
                                                             [self] {
                                                                 if (self != nullptr)
                                                                     self->onGetNationalityListFailed();
                                                             }});
    } catch (const System::Exception&) {
        onGetNationalityListFailed();
    }
}

// Fills the popup in the order received and builds the lookup that ChangeNationality() needs. When
// the player's own nationality is in the list it becomes the selection; otherwise the former
// selection and label stay.
void UI_NationalityWindow::onGetNationalityList(std::vector<Tovrin1::Model::Nationality> list) {
    Logger::info("===call onGetNationality===");
    const gv* g = gv::Instance();
    // Without a session, a user or a nationality this is empty, and then only an entry with an
    // empty name would match below.
    const std::string mine = g != nullptr && g->My != nullptr ? g->My->Nationality.value_or("") : std::string();
    auto names = MakeRef<UIPopupList::StringList>();
    std::map<std::string, std::string> ids;
    for (const Tovrin1::Model::Nationality& n : list) {
        const std::string name = n.Name.value_or("");
        // A repeated name keeps the last id: ("A", "1") followed by ("A", "2") leaves "2", though
        // the popup lists "A" twice.
        ids[name] = n.Id.value_or("");
        names->Add(String::FromUTF8(name));
        if (name == mine) {
            selectedNationality = name;
            if (NationalityLabel != nullptr)
                NationalityLabel->set_text(LangNationName(name));
        }
    }
    // The popup gets the raw names, not the localized ones, because onChange_Nationality reads its
    // value back as the key into nationalityList.
    if (NationalityPopup != nullptr)
        NationalityPopup->items = names;
    // Replaces the whole map, so no id from an earlier list remains.
    nationalityList = std::move(ids);
}

void UI_NationalityWindow::onGetNationalityListFailed() {
    Logger::info("===call onGetNationalityFailed===");
    // The callback is empty, so the choice in the error dialog starts no new request from here;
    // enabling the window again does.
    MenuHelper::processCommonError(0, [](CommonErrorHelper::Type) {});
}

void UI_NationalityWindow::onChange_Nationality() {
    if (NationalityPopup == nullptr)
        return;
    // Changes the local choice only; nothing is sent until the player confirms.
    selectedNationality = NationalityPopup->value().ToUTF8();
    if (NationalityLabel != nullptr)
        NationalityLabel->set_text(LangNationName(selectedNationality));
    Logger::info("Select Nationality => " + selectedNationality);
}

void UI_NationalityWindow::onClick_ChangeNationality() {
    Logger::info("Click => ChangeNationality");
    Obj<MessageBox> box = MessageBox::Instance();
    // No box means no confirmation, and so no change is sent.
    if (box == nullptr)
        return;
    Obj<UI_NationalityWindow> self(this);
    box->open(
        LangKey(u"Caption_ChangeNationality"),
        String::Format(LangKey(u"Message_ChangeNationality"), LangNationName(selectedNationality)),
        MessageBox::Kind::YesNo,
        [self](MessageBox::Selected s) {
            // Any other answer leaves the window open with the selection as it was. The window is
            // tested because it may have gone while the box was open.
            if (s == MessageBox::Selected::Yes && self != nullptr)
                self->ChangeNationality();
        },
        MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(u"Confirm_ChangeNationality_Yes"),
        String(u"Label_Menu_Cancel"));
}

// Runs after the confirmation and again on a retry, looking the id up each time, so a retry
// follows the selection of that moment. The name serves only for the lookup; the request carries
// the id.
void UI_NationalityWindow::ChangeNationality() {
    // A name the list does not hold (none chosen yet) has no id to send.
    const auto it = nationalityList.find(selectedNationality);
    if (it == nationalityList.end()) {
        Logger::warning("[UI_NationalityWindow] no nationality named " + selectedNationality + "; nothing sent");
        return;
    }
    // One listener serves every request of this window, retries included.
    if (m_Listener == nullptr)
        m_Listener = std::make_shared<Listener>(Obj<UI_NationalityWindow>(this));
    Tovrin1::Network::RequestHelper::changeNationality(m_Listener, it->second);
}

// Closes without resetting selectedNationality; the next list sets it back to the player's own
// nationality if that is listed.
void UI_NationalityWindow::onClick_CancelNationality() {
    Logger::info("Click => CancelNationality");
    gameObject()->SetActive(false);
}

void UI_NationalityWindow::onChangeNationality() {
    Logger::info("===call onChangeNationality===");
    LangOk(LangKey(u"Caption_ChangeNationality_Success"),
           String::Format(LangKey(u"Message_ChangeNationality_Success"), LangNationName(selectedNationality)));
    // Closing here means the next opening enables the window again and reloads the list.
    gameObject()->SetActive(false);
}

void UI_NationalityWindow::onChangeNationalityFailed(int errorCode) {
    Logger::info("===call onChangeNationalityFailed===");
    // This code gets its own message with no retry, and the window stays open for another try.
    if (errorCode == 43) {
        LangOk(LangKey(u"Error_Message"), LangKey(u"Error_Stamina_Update_Failed"));
        return;
    }
    Obj<UI_NationalityWindow> self(this);
    MenuHelper::processCommonError(errorCode, [self](CommonErrorHelper::Type type) {
        // Retry needs the window and does nothing once it has gone; the return to the title does
        // not depend on it. Other choices have no effect here.
        if (type == CommonErrorHelper::Type::Retry && self != nullptr)
            self->ChangeNationality();
        else if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
    });
}
