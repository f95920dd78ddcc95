#pragma once

// The shop's gem-spending box: the offer's question, the gem-use request and its result; its game object is active
// while it shows, and onClick_Default closes it as its default button would. Registers with the menu controller's
// back key when its instance wakes. Main thread only.

#include "engine/script/api/GameObject.h"
#include "game/menu/widgets/MessageBox.h"
#include "game/sys/UniqueComponent.h"

class ShopMessageBox : public UniqueComponent<ShopMessageBox> {
    TAVRO_SCRIPT_CLASS(ShopMessageBox, MyScriptBehaviour)
public:
    // The gem-spending offers the mission screens open (the shop's numbering).
    enum class Shop : int32_t {
        RecoverStamina = 2,
        ExtendOrbium = 3,
        ExtendFriend = 5,
        ExtendWeapon = 7,
        RecoverSupport = 8,
        ExtendBike = 9
    };
    using Selected = MessageBox::Selected;
    using ClickEventHandler = MessageBox::ClickEventHandler;

    // Asks whether to spend gems for `shopType` in the menus' message box (`beforeMessage`, when given, above the
    // question) and hands the answer to `handler`. A Yes with a balance below the price opens the gem shop and
    // answers Yes; a Yes with enough gems sends the gem-use request for the kind ("/use_crystal", purpose = kind)
    // and answers Ok once its result box ("Label_Shop_Done_" + kind, with the new balance) is closed, or No when
    // the request fails; the supporter's recovery (8) answers Yes at once, as its screen sends its own request. No
    // answers No. Without the message box the answer is No. Price and texts are the shop's own
    // ("Label_Shop_Confirm_" + kind).
    static void open(Shop shopType, ClickEventHandler handler, const System::String& beforeMessage);
    // Closes the offer without an answer.
    static void close();
    void onClick_Default();

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
};
