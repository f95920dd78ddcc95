#include "game/mission/UI_RaidClear.h"

#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_RaidClear, "", "Tovrin1.dll") {
    klass.Method<&UI_RaidClear::onClick_Close>();
}

void UI_RaidClear::initialize() {
    MenuController::RegisterPopupOf(MenuController::Popup::RaidClear, this);
}

void UI_RaidClear::open(CompleteCallback callback) {
    m_Callback = std::move(callback);
    activate(true);
}

void UI_RaidClear::onClick_Close() {
    MenuController::ClosePopup(*this, m_Callback);
}
