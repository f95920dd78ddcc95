/*
 * Passes each call on to the menu bar, the model hooks, the message line and the status panel, and
 * stores the caption and message for reading back.
 */
#include "game/gui3d/old/cCommonScreen.h"

#include "game/gui3d/old/cCommonMessage.h"
#include "game/gui3d/old/cUserStatus.h"

namespace Tovrin1::Common {

namespace {
void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}
} // namespace

// With NO_CHARA_MODEL | NO_USER_STATUS (5), the rider is hidden, the status panel closed and the
// menu bar opened, since 5 & 2 is 0. The message line has no flag and opens every time.
void cCommonScreen::Open(eCommonScreenFlag flag) {
    if (HasFlag(flag, eCommonScreenFlag::NO_COMMON_MENU))
        cCommonMenu::Close();
    else
        cCommonMenu::Open();
    Call(HasFlag(flag, eCommonScreenFlag::NO_CHARA_MODEL) ? s_model.hideChara : s_model.showChara);
    cCommonMessage::Open();
    if (HasFlag(flag, eCommonScreenFlag::NO_USER_STATUS))
        cUserStatus::Close();
    else
        cUserStatus::Open();
}

void cCommonScreen::Close() {
    cCommonMenu::Close();
    Call(s_model.close);
    cCommonMessage::Close();
    cUserStatus::Close();
}

void cCommonScreen::Remove() {
    cCommonMenu::Remove();
    Call(s_model.remove);
    cCommonMessage::Remove();
    cUserStatus::Remove();
}

void cCommonScreen::set_caption(eCaption value) {
    s_caption = value;
    cCommonMenu::SetDisableCaption(value);
}

void cCommonScreen::set_message(const std::string& value) {
    s_message = value;
    cCommonMessage::SetMessage(value);
}

} // namespace Tovrin1::Common
