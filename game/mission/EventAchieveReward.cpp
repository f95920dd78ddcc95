#include "game/mission/EventAchieveReward.h"

#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(EventAchieveReward, "", "Tovrin1.dll") {
    klass.Method<&EventAchieveReward::onClick_Close>();
}

void EventAchieveReward::initialize() {
    MenuController::RegisterPopupOf(MenuController::Popup::EventAchieveReward, this);
}

void EventAchieveReward::open(CompleteCallback callback) {
    activate(true);
    setData();
    Callback = std::move(callback);
}

void EventAchieveReward::onClick_Close() {
    MenuController::ClosePopup(*this, Callback);
}
