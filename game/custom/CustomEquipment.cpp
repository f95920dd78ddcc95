#include "game/custom/CustomEquipment.h"

#include "game/data/session/gv.h"
#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

namespace Tovrin1::Custom {

TAVRO_REGISTER_SCRIPT_CLASS(CustomEquipment, "Tovrin1.Custom", "Tovrin1.dll") {
    klass.Method<&CustomEquipment::onClick_Close>();
}

void CustomEquipment::initialize() {
    MenuController::RegisterPopupOf(MenuController::Popup::CustomEquipment, this);
}

void CustomEquipment::open(CompleteCallback callback) {
    activate(true);
    setData();
    Callback = std::move(callback);
}

void CustomEquipment::onClick_Close() {
    activate(false);
    if (gv* g = gv::Instance())
        g->resetCustomEquipment();
    MenuController::ClosePopup(*this, Callback);
}

} // namespace Tovrin1::Custom
