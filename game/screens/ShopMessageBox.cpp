#include "game/screens/ShopMessageBox.h"

#include "game/data/session/User.h"
#include "game/data/session/gv.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "game/network/CallResponses.h"
#include "game/network/RequestHelper.h"
#include "game/uikit/Localization.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(ShopMessageBox, "", "Tovrin1.dll") {
    klass.Method<&ShopMessageBox::onClick_Default>();
}

namespace {

// The gem-use request of an accepted offer. Its success shows the result in an OK box and answers Ok when that box
// closes; a failure (the request's own error box has been shown) answers No.
struct GemUse : Tovrin1::Network::UseCrystalListener::IEventListener {
    ShopMessageBox::ClickEventHandler handler;
    int32_t kind = 0;
    void onUseCrystal(Tovrin1::Network::UseCrystalResponse*) override {
        const Obj<MessageBox> box = MessageBox::Instance();
        const gv* g = gv::Instance();
        const int64_t balance = g != nullptr && g->My != nullptr ? g->My->Crystal : 0;
        if (box == nullptr) {
            if (handler)
                handler(MessageBox::Selected::Ok);
            return;
        }
        const System::String key = System::String::FromUTF8("Label_Shop_Done_" + std::to_string(kind));
        box->ok(System::String::Empty(), System::String::Format(Localization::Get(key), balance),
                System::String(MessageBox::Default_Ok_Text),
                [handler = handler](MessageBox::Selected) {
                    if (handler)
                        handler(MessageBox::Selected::Ok);
                },
                MessageBox::Selected::Ok);
    }
    void onUseCrystalFailed(int) override {
        if (handler)
            handler(MessageBox::Selected::No);
    }
};

} // namespace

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
    // A price of 0 means the global values never brought it: offering the spend would show "0 gems" and let the
    // server charge what the player was never told, so the offer is refused before it is asked.
    if (price <= 0) {
        Logger::error("ShopMessageBox: no price for kind " + std::to_string(int32_t(shopType)));
        if (handler)
            handler(Selected::No);
        return;
    }
    const int64_t balance = g != nullptr && g->My != nullptr ? g->My->Crystal : 0;
    const System::String key = System::String::FromUTF8("Label_Shop_Confirm_" + std::to_string(int32_t(shopType)));
    System::String message = System::String::Format(Localization::Get(key), price, balance);
    if (beforeMessage != nullptr && beforeMessage.Length() > 0)
        message = beforeMessage + System::String(u"\n") + message;
    box->yesNo(
        System::String::Empty(), message, System::String(MessageBox::Default_Yes_Text),
        System::String(MessageBox::Default_No_Text),
        [handler = std::move(handler), price, balance, shopType](Selected selected) {
            if (selected == Selected::Yes && balance < price) {
                if (const auto controller = MenuController::Instance(); controller != nullptr)
                    controller->select(System::String(u"Menu_Shop_Jem"), true);
            } else if (selected == Selected::Yes && shopType != Shop::RecoverSupport) {
                // The box spends the gems itself; the supporter's recovery sends its own request on the Yes.
                auto use = std::make_shared<GemUse>();
                use->handler = std::move(handler);
                use->kind = int32_t(shopType);
                Tovrin1::Network::RequestHelper::useCrystal(use, int32_t(shopType), nullptr);
                return;
            }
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
