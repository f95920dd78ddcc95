#include "game/screens/ShopMessageBox.h"

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(ShopMessageBox, "", "Tovrin1.dll") {
    klass.Method<&ShopMessageBox::onClick_Default>();
}

void ShopMessageBox::initialize() {
    MenuController::RegisterBackKeyReceiver(MenuController::BackKeyReceiver::ShopMessageBox,
                                            MenuController::DefaultClose(this, [](ShopMessageBox& self) {
                                                if (!self.gameObject()->activeSelf())
                                                    return false;
                                                self.onClick_Default();
                                                return true;
                                            }));
}

void ShopMessageBox::open(Shop shopType, ClickEventHandler handler, const System::String& beforeMessage) {
    const Obj<MessageBox> box = MessageBox::Instance();
    if (box == nullptr) {
        if (handler)
            handler(Selected::No);
        return;
    }
    const gv* g = gv::Instance();
    int64_t price = 0;
    if (g != nullptr) {
        switch (shopType) {
        case Shop::RecoverSupport: price = g->RecoverSupporterGem; break;
        case Shop::ExtendOrbium: price = g->ExtendOrbiumGem; break;
        case Shop::ExtendFriend: price = g->ExtendFriendGem; break;
        case Shop::ExtendWeapon: price = g->ExtendWeaponGem; break;
        case Shop::ExtendBike: price = g->ExtendBikeGem; break;
        default: price = g->RecoverGasolineGem; break;
        }
    }
    const int64_t balance = g != nullptr && g->My != nullptr ? g->My->Crystal : 0;
    const System::String key = System::String::FromUTF8("Label_Shop_Confirm_" + std::to_string(int32_t(shopType)));
    System::String message = System::String::Format(Localization::Get(key), price, balance);
    if (beforeMessage != nullptr && beforeMessage.Length() > 0)
        message = beforeMessage + System::String(u"\n") + message;
    box->yesNo(
        System::String::Empty(), message, System::String(MessageBox::Default_Yes_Text),
        System::String(MessageBox::Default_No_Text),
        [handler = std::move(handler), price, balance](Selected selected) {
            if (selected == Selected::Yes && balance < price)
                if (const auto controller = MenuController::Instance(); controller != nullptr)
                    controller->select(System::String(u"Menu_Shop_Jem"), true);
            if (handler)
                handler(selected);
        },
        Selected::No);
}

void ShopMessageBox::close() {
    if (const Obj<MessageBox> box = MessageBox::Instance(); box != nullptr && box->isShowing())
        box->close();
}

void ShopMessageBox::onClick_Default() {
    activate(false);
}
