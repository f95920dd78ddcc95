/*
 * Chooses the texts by a flag and opens the shared message box. The two flags run opposite ways:
 * `cancel` true asks about taking the mark off, while `protectedNow` true reports that it is set.
 * Neither function changes the mark; that is left to the caller's `onYes`, and the result box is
 * opened by a separate call.
 */
#include "game/custom/FavouriteBoxes.h"

#include "game/menu/widgets/MessageBox.h"
#include "game/uikit/Localization.h"

namespace Tovrin1::Custom {

using System::String;

void AskFavouriteChange(bool cancel, std::function<void()> onYes) {
    Obj<MessageBox> box = MessageBox::Instance();
    // With no box to ask in, `onYes` is dropped unrun, so the mark is never changed without an
    // answer.
    if (box == nullptr)
        return;
    box->open(
        Localization::Get(cancel ? u"Caption_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Check"
                                 : u"Caption_Menu_Custom_Weapon_Selected_ChangeFavorite_Check"),
        Localization::Get(cancel ? u"Message_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Check"
                                 : u"Message_Menu_Custom_Weapon_Selected_ChangeFavorite_Check"),
        MessageBox::Kind::YesNo,
        [onYes = std::move(onYes)](MessageBox::Selected selected) {
            // The callback owns `onYes`, since the answer comes after this function has returned.
            // An empty `onYes` is allowed and makes Yes do nothing.
            if (selected == MessageBox::Selected::Yes && onYes)
                onYes();
        },
        MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
        // The yes text as its key: the box looks its button texts up (a text looked up already is no key).
        String(cancel ? u"Confirm_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Yes"
                      : u"Confirm_Menu_Custom_Weapon_Selected_ChangeFavorite_Yes"),
        String(MessageBox::Default_Cancel_Text));
}

void ShowFavouriteResult(bool protectedNow) {
    // Nothing waits for this box's answer, hence the null callback. After a mark is taken off the
    // caller passes false and the Cancel texts show.
    if (Obj<MessageBox> box = MessageBox::Instance())
        box->open(Localization::Get(protectedNow ? u"Caption_Menu_Custom_Weapon_Selected_ChangeFavorite_Result"
                                                 : u"Caption_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Result"),
                  Localization::Get(protectedNow ? u"Message_Menu_Custom_Weapon_Selected_ChangeFavorite_Result"
                                                 : u"Message_Menu_Custom_Weapon_Selected_ChangeFavoriteCancel_Result"),
                  MessageBox::Kind::Ok, nullptr, MessageBox::Selected::No, String(MessageBox::Default_Ok_Text),
                  String(MessageBox::Default_Yes_Text), String(MessageBox::Default_No_Text));
}

} // namespace Tovrin1::Custom
