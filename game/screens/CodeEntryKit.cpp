/*
 * Cleans the text of a code field for its submit and turns a refused request into what the player
 * sees. A refusal takes one of two ways: the screen's own message in a plain box, or the common
 * dialog whose answer decides what follows.
 */
#include "game/screens/CodeEntryKit.h"

#include "game/data/util/Logger.h"
#include "game/menu/framework/CommonErrorHelper.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIInput.h"

#include <string>

using System::String;

String CodeEntryKit::FieldText(const Obj<UIInput>& field) {
    return field != nullptr ? field->value() : String::Empty();
}

void CodeEntryKit::DropLineBreaks(const Obj<UIInput>& field) {
    // Both characters go separately, so either line ending is covered: "AB\r\nCD" becomes "ABCD".
    if (field != nullptr)
        field->set_value(
            FieldText(field).Replace(String(u"\r"), String::Empty()).Replace(String(u"\n"), String::Empty()));
}

void CodeEntryKit::ErrorBox(const char16_t* key) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(Localization::Get(u"Error_Message"), Localization::Get(key), MessageBox::Kind::Ok, nullptr,
                  MessageBox::Selected::No, String(u"Label_MessageBox_Ok"), String(u"Label_MessageBox_Yes"),
                  String(u"Label_MessageBox_No"));
}

void CodeEntryKit::AnswerFailure(int errorCode, const char16_t* ownKey, const char* screen,
                                 std::function<bool()> retry) {
    // The screen's own message ends the matter: no common dialog opens and `retry` is dropped
    // without being called.
    if (ownKey != nullptr) {
        ErrorBox(ownKey);
        return;
    }
    // `screen` is captured as a bare pointer, so its text must outlive the dialog; a string
    // literal does.
    MenuHelper::processCommonError(errorCode, [errorCode, screen, retry = std::move(retry)](CommonErrorHelper::Type type) {
        // Tested before the chosen type, so code 12 neither changes the scene nor runs `retry`,
        // whatever was pressed.
        if (errorCode == 12)
            Logger::error(std::string("[") + screen + "] the account portal could not be reached");
        else if (type == CommonErrorHelper::Type::Title)
            MenuHelper::changeSceneTitle();
        else if (type == CommonErrorHelper::Type::Retry && retry())
            return;
        else
            Logger::error("その他エラー");
    });
}
