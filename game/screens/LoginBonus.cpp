#include "game/screens/LoginBonus.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "game/menu/framework/MenuHelper.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(LoginBonus, "", "Tovrin1.dll") { klass.Method<&LoginBonus::onClick_Default>(); }

void LoginBonus::initialize() {
    MenuController::RegisterPopupOf(MenuController::Popup::LoginBonus, this);
    MenuController::RegisterBackKeyReceiver(MenuController::BackKeyReceiver::LoginBonus,
                                            MenuController::DefaultClose(this, [](LoginBonus& self) {
                                                if (!self.gameObject()->activeSelf())
                                                    return false;
                                                self.onClick_Default();
                                                return true;
                                            }));
}

void LoginBonus::open(CompleteCallback callback) {
    m_Callback = std::move(callback);
    activate(true);
    if (gv* g = gv::Instance(); g != nullptr && g->Now != nullptr)
        MenuHelper::set_LoginBonusShowedDate(g->Now->ServerTime().Date().ToString());
    setData();
}

void LoginBonus::setData() {
    if (gv* g = gv::Instance())
        g->LoginBonusDayCount = 0;
}

void LoginBonus::onClick_Default() { MenuController::ClosePopup(*this, m_Callback); }
