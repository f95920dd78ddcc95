/*
 * Gives the profile screens null-tolerant access to the session's player record and the menu
 * singletons: each helper looks its object up at the call, and without it does nothing or returns
 * an empty result. RefusedBlank is the check to make before sending an edited value, and true
 * means that the send must not go on. The replies come back through Listener, which passes each
 * event to the one editor it was constructed with.
 */
#pragma once

// What the profile screens share: the player's own values, labels, menu moves, the editors' error box, their fields
// and the refusal of a blank value, and the one listener both editors' calls answer to. Main thread only.

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/network/CallResponses.h"
#include "game/network/DefaultRequestListener.h"
#include "game/screens/UI_OthersChangeComment.h"
#include "game/screens/UI_OthersChangeName.h"
#include "game/uikit/Localization.h"
#include "game/uikit/UIInput.h"
#include "game/uikit/UILabel.h"

namespace OthersProfileKit {

// The record stays owned by the session values; the pointer is for use at once, not for keeping,
// and is null before there is a record.
inline const User* Me() {
    const gv* g = gv::Instance();
    return g != nullptr ? g->My.get() : nullptr;
}
// `field` picks the text by member pointer; a missing record and an unset value both give the
// empty string.
inline System::String MyText(const NString User::*field) {
    const User* me = Me();
    return System::String::FromUTF8(me != nullptr ? (me->*field).value_or("") : "");
}
inline void ProfileLabel(const Obj<UILabel>& label, const System::String& text) {
    if (label != nullptr)
        label->set_text(text);
}
inline void ProfileSelect(const char16_t* name) {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String(name), true);
}
inline void ProfileBack() {
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
inline void ProfileError(const char16_t* key) {
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(Localization::Get(u"Error_Message"), Localization::Get(key), MessageBox::Kind::Ok, nullptr,
                  MessageBox::Selected::No, System::String(u"Label_MessageBox_Ok"),
                  System::String(u"Label_MessageBox_Yes"), System::String(u"Label_MessageBox_No"));
}
inline System::String FieldOf(const Obj<UIInput>& field) {
    return field != nullptr ? field->value() : System::String::Empty();
}
// Blank: refused here (the field emptied), nothing sent.
inline bool RefusedBlank(const Obj<UIInput>& field) {
    // The trimmed copy only decides: three spaces trim to length 0 and are refused, while " Bo "
    // passes and stays in the field as typed. A null field reads as empty, so it is refused too.
    if (MenuHelper::trimStringSpace(FieldOf(field)).Length() != 0)
        return false;
    ProfileError(u"Error_Input_String_Empty");
    if (field != nullptr)
        field->set_value(System::String::Empty());
    return true;
}

} // namespace OthersProfileKit

// One listener for both editors: each holds its own, bound to itself.
class UI_OthersChangeName::Listener : public Tovrin1::Network::ChangeNameListener::IEventListener,
                                      public Tovrin1::Network::ChangeSelfIntroductionListener::IEventListener {
public:
    // Each constructor sets one handle and leaves the other null, so the events of the other
    // editor's call fall through the null tests below.
    explicit Listener(Obj<UI_OthersChangeName> name) : m_Name(std::move(name)) {}
    explicit Listener(Obj<UI_OthersChangeComment> comment) : m_Comment(std::move(comment)) {}
    void onChangeName(Tovrin1::Network::ChangeNameResponse*) override {
        if (m_Name != nullptr)
            m_Name->onChangeName();
    }
    void onChangeNameFailed(int code) override {
        if (m_Name != nullptr)
            m_Name->onChangeNameFailed(code);
    }
    void onChangeSelfIntroduction(Tovrin1::Network::ChangeSelfIntroductionResponse*) override {
        if (m_Comment != nullptr)
            m_Comment->onChangeSelfIntroduction();
    }
    void onChangeSelfIntroductionFailed(int code) override {
        if (m_Comment != nullptr)
            m_Comment->onChangeSelfIntroductionFailed(code);
    }

private:
    Obj<UI_OthersChangeName> m_Name;
    Obj<UI_OthersChangeComment> m_Comment;
};
