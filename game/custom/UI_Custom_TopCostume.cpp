/*
 * Registers the costume screen's button handlers, fades it in on entry and hands back to the
 * MenuController, doing nothing when there is none.
 */
#include "game/custom/UI_Custom_TopCostume.h"

#include "game/custom/CustomKit.h"
#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

using namespace Tovrin1::Custom::Kit;

TAVRO_REGISTER_SCRIPT_CLASS(UI_Custom_TopCostume, "", "Tovrin1.dll") {
    using S = UI_Custom_TopCostume;
    // The favourite and sort handlers have empty bodies but are registered all the same, so both
    // names still resolve to a method.
    klass.Method<&S::onClick_Favorite>();
    klass.Method<&S::onClick_Sort>();
    klass.Method<&S::onClick_Back>();
}

void UI_Custom_TopCostume::onEnter(CompleteEventHandler handler) {
    MenuContents::onEnter(std::move(handler));
    BindHeaderBack(this);
    // Nothing to read: the screen shows at once.
    startFadeIn();
}

void UI_Custom_TopCostume::onClick_Back() {
    Logger::info("Click => Custom_TopCostume_Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->back();
}
