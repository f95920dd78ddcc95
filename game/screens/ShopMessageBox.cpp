#include "game/screens/ShopMessageBox.h"

#include "game/menu/framework/MenuController.h"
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

void ShopMessageBox::onClick_Default() {
    activate(false);
}
