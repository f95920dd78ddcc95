#pragma once

// The least of the shop's message box that the menu's back key reaches: its game object is active while it shows,
// and onClick_Default closes it as its default button would. The shop's issue completes it in place. Registers with
// the menu controller's back key when its instance wakes. Main thread only.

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
    // question) and hands the answer to `handler`; a Yes with a balance below the price also opens the gem shop.
    // Without the message box the answer is No. Price and texts are the shop's own ("Label_Shop_Confirm_" + kind).
    static void open(Shop shopType, ClickEventHandler handler, const System::String& beforeMessage);
    // Closes the offer without an answer.
    static void close();
    void onClick_Default();

protected:
    void initialize() override;

private:
    void Awake() { UniqueAwake(); }
};
