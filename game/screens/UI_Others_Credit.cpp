/*
 * Fades the credits in on entry and lets the page's button select the others menu by name instead
 * of stepping back.
 */
#include "game/screens/UI_Others_Credit.h"

#include "game/data/util/Logger.h"
#include "game/menu/framework/MenuController.h"
#include "platform/runtime/ScriptClassBuilder.h"

TAVRO_REGISTER_SCRIPT_CLASS(UI_Others_Credit, "", "Tovrin1.dll") {
    klass.Method<&UI_Others_Credit::onClick_Back>();
}

void UI_Others_Credit::onEnter(CompleteEventHandler handler) {
    // The handler is moved into the base entry and mustn't be used after this.
    MenuContents::onEnter(std::move(handler));
    startFadeIn();
}

void UI_Others_Credit::onClick_Back() {
    Logger::info("Click => Help Back");
    if (Obj<MenuController> menus = MenuController::Instance())
        menus->select(System::String(u"Menu_Others"), true);
    startFadeIn();
}
